#include "chauffeur/DaiJiaFillInformationViewController.h"

#include "chauffeur/models/DaiJiaGetSourceDiscountsModel.h"
#include "chauffeur/models/DaijiaCarMessage.h"
#include "chauffeur/models/DaijiaDriveQuotationInfo.h"
#include "chauffeur/models/DaijiaRequestParam.h"
#include "chauffeur/views/DaijiaSearchListCell.h"
#include "core/ui/AppPalette.h"
#include "core/ui/InterfaceParts.h"
#include "core/ui/ViewControllerExt.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/ViewExt.h"

namespace
{
const QColor kOrange(255, 128, 0);
} // namespace

DaiJiaFillInformationViewController::DaiJiaFillInformationViewController(QObject* parent)
    : UIViewController(parent)
{
}

void DaiJiaFillInformationViewController::loadView()
{
    using Parts = InterfaceParts;
    auto* page = new QWidget;
    page->resize(320, 416);
    ViewExt::setBackgroundColor(page, AppPalette::pageGrey());
    m_carLabel = Parts::label(page, QRectF(10, 12, 300, 24), UIFont::boldSystemFontOfSize(16), AppPalette::darkText());
    m_supplierLabel = Parts::label(page, QRectF(10, 42, 200, 22), UIFont::systemFontOfSize(14), AppPalette::darkText());
    m_priceLabel
        = Parts::label(page, QRectF(210, 42, 100, 22), UIFont::boldSystemFontOfSize(16), kOrange, UITextAlignmentRight);
    setView(page);
}

void DaiJiaFillInformationViewController::pushFrom(UIViewController* screen,
    const std::shared_ptr<DaijiaDriveQuotationInfo>& quote, const std::shared_ptr<DaijiaRequestParam>& param,
    const std::shared_ptr<DaiJiaGetSourceDiscountsModel>& discounts, const std::shared_ptr<DaijiaCarMessage>& header)
{
    if (!screen || !screen->navigationController() || !quote)
        return;
    auto* form = new DaiJiaFillInformationViewController;
    form->setQuotationInfo(quote);
    form->setRequestParam(param);
    form->setGetSdisModel(discounts);
    form->setDaijiaCarMessage(header);
    screen->navigationController()->pushViewController(form, true);
}

void DaiJiaFillInformationViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    ViewControllerExt::setTitle(this, QStringLiteral("填写资料"));
    ViewControllerExt::navBackButton(this);
    if (!m_quotationInfo)
        return;
    m_carLabel->setText(DaijiaSearchListCell::titleText(m_quotationInfo->mYear(), m_quotationInfo->carName()));
    m_supplierLabel->setText(m_quotationInfo->pliersName());
    m_priceLabel->setText(QStringLiteral("￥%1").arg(m_quotationInfo->totalPrice()));
}
