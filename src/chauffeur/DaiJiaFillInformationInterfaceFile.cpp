/*
 * Builds the fixed frame of the order form in code and registers it as a nib, so the form's views
 * come from build(). A 320 by 416 page gets the car header, the scroll view and the price bar. The
 * views that the form fills in later are gathered in one Outlets struct and handed over in a
 * single call at the end. Taps on the picture and on Book go straight back to the form.
 */
#include "chauffeur/DaiJiaFillInformationInterfaceFile.h"

#include "chauffeur/DaiJiaFillInformationViewController.h"
#include "core/ui/AmountLabel.h"
#include "core/ui/AppPalette.h"
#include "core/ui/InterfaceParts.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/ViewExt.h"

namespace
{
const QString kDaiJiaFillInformationInterfaceFileNibName = QStringLiteral("DaiJiaFillInformationViewController");
const QColor kDaiJiaFillInformationInterfaceFileCaptionGrey(110, 110, 110);
const QColor kDaiJiaFillInformationInterfaceFileOrange(255, 128, 0);

using Parts = InterfaceParts;
using Form = DaiJiaFillInformationViewController;
using File = DaiJiaFillInformationInterfaceFile;

QWidget* carHeader(QWidget* page, Form* form, Form::Outlets& outlets)
{
    auto* car = new QWidget(page);
    ViewExt::setFrame(car, QRectF(0, 0, 320, File::kHeaderHeight));
    ViewExt::setBackgroundColor(car, Qt::white);
    auto* picture = new UIImageView(car);
    ViewExt::setFrame(picture, QRectF(10, 8, 90, 60));
    picture->setContentMode(UIViewContentModeScaleAspectFit);
    // The button has the picture's own frame and is made after it, so it lies on top and takes the
    // tap. form is null when build() was given an owner of another type, hence the check inside.
    Parts::button(car, QRectF(10, 8, 90, 60), form, [form] {
        if (form)
            form->viewCarSeriesPictures();
    });
    const QColor dark = AppPalette::darkText();
    outlets.vCarInfo = car;
    outlets.imvCarPic = picture;
    outlets.lblCarName = Parts::label(car, QRectF(110, 6, 200, 20), UIFont::boldSystemFontOfSize(16), dark);
    outlets.lblCarBrand = Parts::label(
        car, QRectF(110, 27, 200, 16), UIFont::systemFontOfSize(13), kDaiJiaFillInformationInterfaceFileCaptionGrey);
    outlets.lblCarModel = Parts::label(
        car, QRectF(110, 43, 200, 16), UIFont::systemFontOfSize(13), kDaiJiaFillInformationInterfaceFileCaptionGrey);
    outlets.lblCompany = Parts::label(
        car, QRectF(110, 59, 200, 16), UIFont::systemFontOfSize(13), kDaiJiaFillInformationInterfaceFileCaptionGrey);
    // The rule takes the header's last row of pixels: 76 - 1 = 75.
    Parts::line(car, QRectF(0, File::kHeaderHeight - 1, 320, 1), AppPalette::lineGrey());
    return car;
}

void bottomBar(QWidget* page, Form* form, Form::Outlets& outlets)
{
    auto* bar = new QWidget(page);
    // 416 - 46 puts the bar at 370 here; the form moves it once the real height of its view is
    // known.
    ViewExt::setFrame(bar, QRectF(0, File::kPageHeight - File::kBarHeight, 320, File::kBarHeight));
    ViewExt::setBackgroundColor(bar, QColor(51, 51, 51));
    outlets.vTotalView = bar;
    outlets.lblTotalCost = AmountLabel::showWhole(Parts::label(
        bar, QRectF(10, 0, 128, 45), UIFont::boldSystemFontOfSize(28), kDaiJiaFillInformationInterfaceFileOrange));
    // The old price's strike, as wide as that price's label.
    auto* strike = Parts::line(bar, QRectF(10, 34, 56, 1), Qt::white);
    strike->setHidden(true);
    outlets.sknewView = strike;
    // Starts at x 70, inside the first label's 10 to 138. The two fit side by side only after
    // showChangedPrice() has narrowed the first one to 56, so this one starts hidden.
    UILabel* renewed = Parts::label(
        bar, QRectF(70, 0, 130, 45), UIFont::boldSystemFontOfSize(28), kDaiJiaFillInformationInterfaceFileOrange);
    renewed->setHidden(true);
    outlets.lblnewTotalCost = AmountLabel::showWhole(renewed);
    outlets.btnBook = Parts::barButton(
        bar, QRectF(220, 6, 90, 34), QStringLiteral("预订"), form,
        [form] {
            if (form)
                form->book();
        },
        true);
}
} // namespace

void DaiJiaFillInformationInterfaceFile::registerNib()
{
    // Each form's constructor calls this, so the check keeps it to one registration.
    if (!NibRegistry::hasNib(kDaiJiaFillInformationInterfaceFileNibName))
        NibRegistry::registerNib(kDaiJiaFillInformationInterfaceFileNibName, build);
}

QList<QObject*> DaiJiaFillInformationInterfaceFile::build(QObject* owner)
{
    auto* form = qobject_cast<Form*>(owner);
    auto* page = new QWidget;
    page->resize(320, kPageHeight);
    ViewExt::setBackgroundColor(page, AppPalette::pageGrey());
    Form::Outlets outlets;
    auto* scroll = new UIScrollView(page);
    // The room left between header and bar: 416 - 76 - 46 = 294.
    ViewExt::setFrame(scroll, QRectF(0, kHeaderHeight, 320, kPageHeight - kHeaderHeight - kBarHeight));
    // No content height yet: the form's layout adds it as sections are stacked.
    scroll->setContentSize(QSizeF(320, 0));
    outlets.scrollView = scroll;
    carHeader(page, form, outlets);
    bottomBar(page, form, outlets);
    if (form)
        form->setOutlets(outlets);
    return {page};
}
