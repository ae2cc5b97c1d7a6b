/*
 * Fetches one order by its number and shows that number and the order's state on two labels.
 * viewDidLoad builds the labels first and then starts the request, so the number has to be set
 * before the view loads. The model reports back through respondFromRequestCode, which fills the
 * labels on success and shows the model's failure text otherwise.
 */
#include "orders/OrderDetailsSummaryController.h"

#include "core/model/MVTResult.h"
#include "core/ui/AppPalette.h"
#include "core/ui/ViewControllerExt.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/ViewExt.h"

OrderDetailsSummaryController::OrderDetailsSummaryController(QObject* parent)
    : BaseViewController(parent)
{
    ViewControllerExt::setTitle(this, QStringLiteral("订单详情"));
}

OrderDetailsSummaryController::~OrderDetailsSummaryController()
{
    // A request may still be under way when the screen goes; without this its answer could reach a
    // destroyed delegate.
    if (m_detaModel)
        m_detaModel->clearDelegateAndCancel();
}

void OrderDetailsSummaryController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    QWidget* page = view();
    ViewExt::setBackgroundColor(page, QColor(244, 244, 244));
    qreal top = 15;
    // Going through the members' addresses lets one loop create both labels. Their tops are 15 and
    // 45: each is 24 high and the step is 30, which leaves 6 between them.
    for (QPointer<UILabel>* slot : {&m_snLabel, &m_stateLabel}) {
        auto* label = new UILabel;
        label->setFont(UIFont::systemFontOfSize(15));
        label->setTextColor(AppPalette::darkText());
        ViewExt::addSubview(page, label);
        ViewExt::setFrame(label, QRectF(15, top, ViewExt::width(page) - 30, 24));
        top += 30;
        *slot = label;
    }
    detailsLoding();
}

void OrderDetailsSummaryController::detailsLoding()
{
    // The model is made on the first load and reused by later ones, so its delegate is set just
    // once.
    if (!m_detaModel) {
        m_detaModel = new VadedoOrderDetails(this);
        m_detaModel->setDelegate(this);
    }
    ViewControllerExt::showIndicator(this);
    m_detaModel->loading(m_sn);
}

void OrderDetailsSummaryController::respondFromRequestCode(int requestCode, int resultCode, MVTModel* data)
{
    (void)requestCode;
    (void)data;
    // Hidden before the result is looked at, so that a failure does not leave the indicator
    // turning.
    ViewControllerExt::hideIndicator(this);
    if (resultCode != MVTResult::Success) {
        ViewControllerExt::alertTitle(this, QString(), m_detaModel->failureText());
        return;
    }
    m_snLabel->setText(QStringLiteral("订单号：") + m_detaModel->snStr());
    m_stateLabel->setText(QStringLiteral("订单状态：") + m_detaModel->stStr());
}
