/*
 * Lays out the car block of a quote screen in code and fills it from a quote. build() creates the
 * views as children of the header and hands them back in a Views struct, which the caller keeps
 * and passes to fill() when a quote is there. Picture address, placeholder and title come from
 * SearchListCell, so a car looks the same here as in the result list. The model line is put
 * together here because it also carries the seat count.
 */
#include "selfdrive_search/QuoteCarHeader.h"

#include "core/foundation/CompartmentText.h"
#include "core/ui/AppPalette.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIControlState.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/ViewExt.h"
#include "platform/ui/WebImageCache.h"
#include "selfdrive_search/SearchInterfaceParts.h"
#include "selfdrive_search/SearchListCell.h"
#include "selfdrive_search/models/SelfDriveQuotationInfo.h"

namespace
{
const QColor kQuoteCarHeaderCaptionGrey(110, 110, 110);
const QColor kQuoteCarHeaderOrange(220, 129, 62);
} // namespace

// All frames are fixed for a header 320 wide. The picture ends at y 68, 8 above the bottom of the
// 76 pt block, and the brand and model labels stop at x 240, where the picture button begins.
QuoteCarHeader::Views QuoteCarHeader::build(QWidget* header)
{
    using Parts = SearchInterfaceParts;
    Views views;
    views.picture = new UIImageView(header);
    views.picture->setGeometry(10, 8, 90, 60);
    views.picture->setContentMode(UIViewContentModeScaleAspectFit);
    views.name
        = Parts::label(header, QRectF(110, 8, 200, 22), UIFont::boldSystemFontOfSize(16), AppPalette::darkText());
    views.brand
        = Parts::label(header, QRectF(110, 32, 130, 18), UIFont::systemFontOfSize(13), kQuoteCarHeaderCaptionGrey);
    views.model
        = Parts::label(header, QRectF(110, 50, 130, 18), UIFont::systemFontOfSize(13), kQuoteCarHeaderCaptionGrey);
    views.pictures = new UIButton(header);
    views.pictures->setGeometry(240, 40, 70, 26);
    views.pictures->setFont(UIFont::systemFontOfSize(13));
    views.pictures->setTitle(QStringLiteral("车型图片"), UIControlStateNormal);
    views.pictures->setTitleColor(kQuoteCarHeaderOrange, UIControlStateNormal);
    views.pictures->setTitleColor(kQuoteCarHeaderOrange.darker(140), UIControlStateHighlighted);
    ViewExt::strokeWithWidthWithColorWithRadius(views.pictures, 1, kQuoteCarHeaderOrange, 3);
    return views;
}

// Each part brings its own leading slash, so any of them may be missing. With an empty compartment
// text, 5 seats and gear "MT", the text grows to "/5座/手动" and ends as "5座/手动". A seat count below
// 1 or another gear code adds nothing.
QString QuoteCarHeader::carModel(const SelfDriveQuotationInfo& quote)
{
    QString model;
    model += CompartmentText::text(quote.compartment());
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

// The views are QPointers, so one that was not set or has since been destroyed reads as null and
// is passed over while the others are still filled.
void QuoteCarHeader::fill(const SelfDriveQuotationInfo& quote, const Views& views)
{
    if (views.picture) {
        // The result list's picture: the same address, the same placeholder.
        WebImageCache::sharedCache()->setImageWithURL(views.picture, SearchListCell::pictureURL(quote),
            ImageLibrary::imageNamed(SearchListCell::placeholderImageName()));
        ViewExt::strokeWithWidthWithColorWithRadius(views.picture, 1, QColor(210, 210, 210, 210), 0);
    }
    if (views.name)
        views.name->setText(SearchListCell::titleText(quote));
    if (views.brand)
        views.brand->setText(quote.brandName());
    if (views.model)
        views.model->setText(carModel(quote));
}
