#include "selfdrive_search/QuoteCarHeader.h"

#include "core/ui/AppPalette.h"
#include "platform/base/AppConfig.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIControlState.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/ViewExt.h"
#include "platform/ui/WebImageCache.h"
#include "selfdrive_search/LabelMaker.h"
#include "selfdrive_search/models/SelfDriveQuotationInfo.h"

#include <QUrl>

namespace
{
bool isWebAddress(const QString& address)
{
    const QUrl url(address);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

} // namespace

QuoteCarHeader::Views QuoteCarHeader::build(QWidget* header)
{
    Views views;
    views.picture = new UIImageView(header);
    views.picture->setGeometry(10, 8, 90, 60);
    views.picture->setContentMode(UIViewContentModeScaleAspectFit);
    views.name
        = LabelMaker::make(header, QRect(110, 8, 200, 22), UIFont::boldSystemFontOfSize(16), AppPalette::darkText());
    views.brand
        = LabelMaker::make(header, QRect(110, 32, 130, 18), UIFont::systemFontOfSize(13), QColor(110, 110, 110));
    views.model
        = LabelMaker::make(header, QRect(110, 50, 130, 18), UIFont::systemFontOfSize(13), QColor(110, 110, 110));
    views.pictures = new UIButton(header);
    views.pictures->setGeometry(240, 40, 70, 26);
    views.pictures->setFont(UIFont::systemFontOfSize(13));
    views.pictures->setTitle(QStringLiteral("车型图片"), UIControlStateNormal);
    views.pictures->setTitleColor(QColor(220, 129, 62), UIControlStateNormal);
    views.pictures->setTitleColor(QColor(160, 90, 40), UIControlStateHighlighted);
    ViewExt::strokeWithWidthWithColorWithRadius(views.pictures, 1, QColor(220, 129, 62), 3);
    return views;
}

QString QuoteCarHeader::pictureUrl(const SelfDriveQuotationInfo& quote)
{
    const QString address = quote.carPictrueURL().isEmpty()
        ? AppConfig::host(QStringLiteral("picture")) + QStringLiteral("/car_pic/%1_90.jpg").arg(quote.carID())
        : quote.carPictrueURL() + QStringLiteral("_90.jpg");
    return isWebAddress(address) ? address : QString();
}

QString QuoteCarHeader::carName(const SelfDriveQuotationInfo& quote)
{
    if (quote.modelYear() >= 1)
        return QStringLiteral("%1款%2").arg(quote.modelYear()).arg(quote.carName());
    return quote.carName();
}

QString QuoteCarHeader::carModel(const SelfDriveQuotationInfo& quote)
{
    QString model;
    if (!quote.compartment().isEmpty() && quote.compartment() != QLatin1String("0"))
        model += QStringLiteral("%1厢").arg(quote.compartment());
    if (quote.seatCount() >= 1)
        model += QStringLiteral("/%1座").arg(quote.seatCount());
    if (quote.grear() == QLatin1String("MT"))
        model += QStringLiteral("/手动");
    else if (quote.grear() == QLatin1String("AT"))
        model += QStringLiteral("/自动");
    if (model.startsWith(QLatin1Char('/')))
        model.remove(0, 1);
    return model;
}

void QuoteCarHeader::fill(
    const SelfDriveQuotationInfo& quote, UIImageView* picture, UILabel* name, UILabel* brand, UILabel* model)
{
    if (picture) {
        WebImageCache::sharedCache()->setImageWithURL(
            picture, pictureUrl(quote), ImageLibrary::imageNamed(QStringLiteral("List-DefaultCarPic.png")));
        ViewExt::strokeWithWidthWithColorWithRadius(picture, 1, QColor(210, 210, 210, 210), 0);
    }
    if (name)
        name->setText(carName(quote));
    if (brand)
        brand->setText(quote.brandName());
    if (model)
        model->setText(carModel(quote));
}
