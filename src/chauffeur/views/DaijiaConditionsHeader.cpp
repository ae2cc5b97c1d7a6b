/*
 * Builds the two-line search band of the quote screens and fills it from a search's conditions.
 * build() creates the widgets and hands them back as guarded pointers; the class keeps no state,
 * so the caller holds on to Views and passes it to display(). There the service type decides which
 * conditions go on which line and which icon marks them.
 */
#include "chauffeur/views/DaijiaConditionsHeader.h"

#include "core/ui/AppPalette.h"
#include "core/ui/InterfaceParts.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/UIControlState.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/ViewExt.h"

#include <QWidget>

namespace
{
const QColor kDaijiaConditionsHeaderGrey(120, 120, 120);
const QString kDropOff = QStringLiteral("ic_dropoff.png");
} // namespace

DaijiaConditionsHeader::Views DaijiaConditionsHeader::build(QWidget* parent)
{
    using Parts = InterfaceParts;
    // The band belongs to the parent and the parts to the band, so Qt deletes them together and
    // the pointers in Views then turn null.
    auto* band = new QWidget(parent);
    ViewExt::setFrame(band, QRectF(0, 0, 320, kHeight));
    ViewExt::setBackgroundColor(band, Qt::white);
    UIButton* icons[2] = {};
    UILabel* lines[2] = {};
    for (int row = 0; row < 2; ++row) {
        // The rows start at 5 and 27 and are 20 high, so the second ends at 47, above the dividing
        // line at 51.
        const qreal y = 5 + row * 22;
        // Marks only: the header opens nothing.
        icons[row] = new UIButton(band);
        ViewExt::setFrame(icons[row], QRectF(8, y, 20, 20));
        icons[row]->setAttribute(Qt::WA_TransparentForMouseEvents);
        lines[row]
            = Parts::label(band, QRectF(32, y, 170, 20), UIFont::boldSystemFontOfSize(14), AppPalette::darkText());
    }
    UILabel* when = Parts::label(
        band, QRectF(204, 5, 108, 20), UIFont::systemFontOfSize(13), kDaijiaConditionsHeaderGrey, UITextAlignmentRight);
    Parts::line(band, QRectF(0, kHeight - 1, 320, 1), AppPalette::lineGrey());
    return Views{icons[0], lines[0], icons[1], lines[1], when};
}

QString DaijiaConditionsHeader::placeText(const QString& city, const QString& point)
{
    // With the city "北京", the point "北京南站" stays as it is and "首都机场" becomes "北京首都机场". An empty
    // city gives the point alone, since every text starts with an empty one; an empty point gives
    // the city alone.
    return point.startsWith(city) ? point : city + point;
}

void DaijiaConditionsHeader::display(const Views& views, const Conditions& conditions)
{
    // Both icons start as the drop-off mark, so a branch names an icon just where it differs.
    QString cityText, cityIcon = kDropOff, pointText, pointIcon = kDropOff;
    bool known = true;
    if (conditions.type == QLatin1String("4")) {
        cityText = conditions.place;
        pointText = conditions.days;
        pointIcon = QStringLiteral("ic_number.png");
    } else if (conditions.type == QLatin1String("8")) {
        cityText = conditions.city;
        pointText = conditions.colour;
        pointIcon = QStringLiteral("ic_color.png");
    } else if (conditions.type == QLatin1String("6")) {
        // Types "6" and "7" show the same two conditions in opposite order: the airport comes
        // first for "6" and second for "7".
        cityText = conditions.airport;
        cityIcon = QStringLiteral("ic_airpick.png");
        pointText = conditions.place;
    } else if (conditions.type == QLatin1String("7")) {
        cityText = conditions.place;
        pointText = conditions.airport;
        pointIcon = QStringLiteral("ic_airdrop.png");
    } else {
        known = false;
    }
    // The icons are set before the test for an unknown type, the texts after it, so in that case
    // the date also keeps its earlier text.
    if (views.cityBtnIcon)
        views.cityBtnIcon->setImage(ImageLibrary::imageNamed(cityIcon), UIControlStateNormal);
    if (views.pointBtnIcon)
        views.pointBtnIcon->setImage(ImageLibrary::imageNamed(pointIcon), UIControlStateNormal);
    if (!known)
        return;
    if (views.cityLabel)
        views.cityLabel->setText(cityText);
    if (views.pointLabel)
        views.pointLabel->setText(pointText);
    if (views.dateTimeLabel)
        views.dateTimeLabel->setText(conditions.date);
}
