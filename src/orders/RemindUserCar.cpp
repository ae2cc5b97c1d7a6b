#include "orders/RemindUserCar.h"

#include "core/model/MVTResult.h"
#include "core/ui/AppPalette.h"
#include "core/ui/MapButton.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIControlState.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/ViewExt.h"

namespace
{
const QString kNibName = QStringLiteral("RemindUserCar");

UILabel* makeLabel(QWidget* card, const QRect& frame, const QFont& font)
{
    auto* label = new UILabel(card);
    label->setGeometry(frame);
    label->setFont(font);
    label->setNumberOfLines(0);
    label->setTextColor(AppPalette::darkText());
    return label;
}

// The interface file: a 280 x 180 white card, the lines at the top, the two buttons at the
// bottom and a cover with a spinner over it while the order loads.
QList<QObject*> buildRemindFile(QObject*)
{
    auto* card = new RemindUserCar;
    card->resize(280, 180);
    ViewExt::setBackgroundColor(card, Qt::white);
    card->setRemindUser(makeLabel(card, QRect(15, 12, 250, 60), UIFont::boldSystemFontOfSize(15)));
    card->setOrderNumber(makeLabel(card, QRect(15, 78, 250, 40), UIFont::systemFontOfSize(14)));

    auto* map = new MapButton(card);
    map->move(15, 135);
    card->setMap(map);
    auto* ok = new UIButton(card);
    ok->setGeometry(185, 132, 80, 34);
    ok->setTitle(QStringLiteral("知道了"), UIControlStateNormal);
    ok->setTitleColor(QColor(0, 102, 204), UIControlStateNormal);
    card->setOkBtn(ok);

    auto* cover = new QWidget(card);
    cover->setGeometry(0, 0, 280, 180);
    ViewExt::setBackgroundColor(cover, AppPalette::veilWhite());
    auto* spinner = new UIActivityIndicatorView(UIActivityIndicatorView::StyleGray, cover);
    ViewExt::setCenter(spinner, QPointF(140, 90));
    card->setIndicatorView(cover);
    card->setActivityIndicatorView(spinner);
    return {card};
}
} // namespace

RemindUserCar::RemindUserCar(QWidget* parent)
    : QWidget(parent)
{
}

RemindUserCar::~RemindUserCar()
{
    if (m_orderModel)
        m_orderModel->clearDelegateAndCancel();
}

RemindUserCar* RemindUserCar::instanceFromNib()
{
    if (!NibRegistry::hasNib(kNibName))
        NibRegistry::registerNib(kNibName, buildRemindFile);
    return NibRegistry::firstObjectOfType<RemindUserCar>(kNibName);
}

QString RemindUserCar::reminderText()
{
    return QStringLiteral("尊敬的客户，您的订单即将到用车时间，请按时取车。");
}

void RemindUserCar::setOkBtn(UIButton* button)
{
    m_okBtn = button;
    if (button)
        button->addTarget(
            this, [this](UIControl*) { selectorOk(); }, UIControl::TouchUpInside);
}

void RemindUserCar::orderDetails(const QString& sn)
{
    if (m_activityIndicatorView)
        m_activityIndicatorView->startAnimating();
    if (m_map)
        m_map->setEnabled(false);
    if (!m_orderModel) {
        m_orderModel = new VadedoOrderDetails(this);
        m_orderModel->setDelegate(this);
    }
    m_orderModel->loading(sn);
}

void RemindUserCar::respondFromRequestCode(int requestCode, int resultCode, MVTModel* data)
{
    (void)requestCode;
    (void)data;
    if (m_activityIndicatorView)
        m_activityIndicatorView->stopAnimating();
    delete m_indicatorView;
    if (resultCode != MVTResult::Success) {
        if (m_remindUser)
            m_remindUser->setText(m_orderModel->failureText());
        return;
    }
    if (m_remindUser)
        m_remindUser->setText(reminderText());
    if (m_orderNumber)
        m_orderNumber->setText(QStringLiteral("订单号：") + m_orderModel->snStr());
}

void RemindUserCar::selectorOk()
{
    hide();
    deleteLater();
}
