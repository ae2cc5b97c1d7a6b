/*
 * Builds and fills a panel with two equal halves, pick-up at the left and return at the right.
 * buildFile creates the view and runs buildEnd once per half, storing the labels in an End, so
 * that filling code can treat both ends alike. The long setter passes the regions, sub-regions and
 * dates to their own steps; date texts are parsed, then spread over day, month, weekday and time
 * labels. Only the sub-region step changes the view's height.
 */
#include "core/booking/RentalInfoView.h"

#include "core/ui/AppPalette.h"
#include "core/ui/InsetsLabel.h"
#include "platform/system/BeijingTime.h"
#include "platform/ui/LabelExt.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/ViewExt.h"

#include <QLocale>

namespace
{
const QString kRentalInfoViewNibName = QStringLiteral("RentalInfoView");
const QString kDateFormat = QStringLiteral("yyyy-MM-dd HH:mm");
// The space a sub-region's text is measured in.
const QSizeF kSubRegionBounds(139, 100);
const QColor kDayColor(255, 128, 0);
const QColor kRentalInfoViewCaptionGrey(136, 136, 136);

UILabel* makeLabel(QWidget* parent, const QRect& frame, const QFont& font, const QColor& color)
{
    auto* label = new UILabel(parent);
    label->setGeometry(frame);
    label->setFont(font);
    label->setTextColor(color);
    return label;
}
} // namespace

RentalInfoView::RentalInfoView(QWidget* parent)
    : QWidget(parent)
{
}

QList<QObject*> RentalInfoView::buildFile(QObject*)
{
    auto* view = new RentalInfoView;
    view->resize(300, 116);
    // A plain child QWidget does not paint its background by itself, so view and divider both ask
    // for it.
    view->setAutoFillBackground(true);
    ViewExt::setBackgroundColor(view, Qt::white);
    view->buildEnd(view->m_rent, 0);
    view->buildEnd(view->m_return, 150);
    auto* divider = new QWidget(view);
    divider->setGeometry(150, 8, 1, 70);
    divider->setAutoFillBackground(true);
    ViewExt::setBackgroundColor(divider, AppPalette::lineGrey());
    return {view};
}

// All x positions are relative to the half's left edge, 0 or 150. The region label is 139 wide,
// the same as the width in kSubRegionBounds; change both together, or the measured height no
// longer belongs to the label.
void RentalInfoView::buildEnd(End& end, int left)
{
    end.country
        = makeLabel(this, QRect(left + 10, 6, 130, 20), UIFont::boldSystemFontOfSize(15), AppPalette::darkText());
    end.day = makeLabel(this, QRect(left + 10, 28, 42, 36), UIFont::boldSystemFontOfSize(30), kDayColor);
    end.month = makeLabel(this, QRect(left + 56, 30, 84, 16), UIFont::systemFontOfSize(12), kRentalInfoViewCaptionGrey);
    end.week = makeLabel(this, QRect(left + 56, 46, 84, 16), UIFont::systemFontOfSize(12), kRentalInfoViewCaptionGrey);
    end.time = makeLabel(this, QRect(left + 10, 64, 130, 18), UIFont::systemFontOfSize(14), AppPalette::darkText());
    auto* region = new InsetsLabel(this);
    region->setGeometry(left + 6, 88, 139, 22);
    region->setFont(UIFont::systemFontOfSize(13));
    region->setTextColor(AppPalette::darkText());
    region->setBackgroundColor(AppPalette::pageGrey());
    region->setNumberOfLines(0);
    region->setLineBreakMode(UILineBreakModeWordWrap);
    end.region = region;
}

RentalInfoView* RentalInfoView::instanceFromNib()
{
    // Registers the builder on first need, under the name used for the lookup below.
    if (!NibRegistry::hasNib(kRentalInfoViewNibName))
        NibRegistry::registerNib(kRentalInfoViewNibName, &RentalInfoView::buildFile);
    return NibRegistry::firstObjectOfType<RentalInfoView>(kRentalInfoViewNibName);
}

void RentalInfoView::setRentRegionSetRentSubRegionSetRentDateSetReturnRegionSetReturnSubRegionSetReturnDate(
    const QString& rentRegion, const QString& rentSubRegion, const QString& rentDate, const QString& returnRegion,
    const QString& returnSubRegion, const QString& returnDate)
{
    setRentRegionReturnRegion(rentRegion, returnRegion);
    setRentSubRegion(rentSubRegion, returnSubRegion);
    setRentDateStr(rentDate, returnDate);
    // The border comes last, after setRentSubRegion has settled the view's height.
    ViewExt::strokeWithWidthWithColor(this, 1, AppPalette::lineGrey());
}

void RentalInfoView::setRentDateStr(const QString& rentDate, const QString& returnDate)
{
    setRentDate(BeijingTime::read(rentDate, kDateFormat), BeijingTime::read(returnDate, kDateFormat));
}

void RentalInfoView::setRentDate(const QDateTime& rentDate, const QDateTime& returnDate)
{
    fillDate(m_rent, rentDate);
    fillDate(m_return, returnDate);
}

// The month needs the validity check because its suffix would otherwise stand alone as "月"; a
// valid March date gives "03月". The weekday is formatted after converting to the Beijing zone,
// since near midnight the device's own zone could name a neighbouring day.
void RentalInfoView::fillDate(const End& end, const QDateTime& date)
{
    const bool valid = date.isValid();
    if (end.month)
        end.month->setText(
            valid ? QStringLiteral("%1月").arg(BeijingTime::text(date, QStringLiteral("MM"))) : QString());
    if (end.day)
        end.day->setText(BeijingTime::text(date, QStringLiteral("dd")));
    if (end.time)
        end.time->setText(BeijingTime::text(date, QStringLiteral("HH:mm")));
    // The weekday's short name in the device's language.
    if (end.week)
        end.week->setText(
            valid ? QLocale().toString(date.toTimeZone(BeijingTime::zone()), QStringLiteral("ddd")) : QString());
}

void RentalInfoView::setRentRegionReturnRegion(const QString& rentRegion, const QString& returnRegion)
{
    if (m_rent.country)
        m_rent.country->setText(rentRegion);
    if (m_return.country)
        m_return.country->setText(returnRegion);
}

// The two sub-regions appear together or not at all: one empty text hides both labels and cuts the
// view to 86, just above their top at 88.
void RentalInfoView::setRentSubRegion(const QString& rentSubRegion, const QString& returnSubRegion)
{
    InsetsLabel* rent = m_rent.region;
    InsetsLabel* back = m_return.region;
    if (!rent || !back)
        return;
    if (rentSubRegion.isEmpty() || returnSubRegion.isEmpty()) {
        rent->hide();
        back->hide();
        ViewExt::setHeight(this, kHeightWithoutSubRegions);
        return;
    }
    const UIEdgeInsets insets{0, 7, 0, 4};
    rent->setInsets(insets);
    back->setInsets(insets);
    const QFont font = UIFont::systemFontOfSize(13);
    // The taller of the two texts decides, so that both labels keep one common height.
    const double needed
        = qMax(LabelExt::sizeWithFont(rentSubRegion, font, kSubRegionBounds, UILineBreakModeWordWrap).height(),
            LabelExt::sizeWithFont(returnSubRegion, font, kSubRegionBounds, UILineBreakModeWordWrap).height());
    if (needed > ViewExt::height(rent) || needed > ViewExt::height(back)) {
        // Taken before the labels are resized, or the difference would be 0. The pick-up label can
        // stand for both, as they are built 22 high and only ever resized together. A need of 32
        // gives 10, and a view of 116 becomes 126; a need of 22 or less changes nothing.
        const double grown = needed - ViewExt::height(rent);
        ViewExt::setHeight(rent, needed);
        ViewExt::setHeight(back, needed);
        ViewExt::setHeight(this, ViewExt::height(this) + grown);
    }
    rent->show();
    back->show();
    rent->setText(rentSubRegion);
    back->setText(returnSubRegion);
}
