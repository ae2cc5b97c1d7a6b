/*
 * Builds the itinerary sections of the order form and keeps what is entered in them: day rows with
 * times and a remark, travel plans and two airport boxes. Closing a day row in didXiaGaiBtn calls
 * didBaoCun, which rewrites that row's entry and requests a price check; the reply arrives in
 * respondFromRequestCode. A time pick first records the row and which of its times is meant, and
 * actionSheetDone writes the result there. setInputs has to come before addStrokeView, because a
 * new row reads its times from those objects once, when it is made.
 */
#include "chauffeur/DaijiaItinerary.h"

#include "chauffeur/DaijiaFormLayout.h"
#include "chauffeur/models/DaijiaCarMessage.h"
#include "chauffeur/models/DaijiaDriveQuotationInfo.h"
#include "chauffeur/models/DaijiaRequestParam.h"
#include "chauffeur/models/DaijiaSubmitModel.h"
#include "chauffeur/models/ZhiDailyOrderValidate.h"
#include "chauffeur/views/StrokeView.h"
#include "chauffeur/views/TravelPlan.h"
#include "core/foundation/StringExt.h"
#include "core/model/MVTResult.h"
#include "core/ui/IndicatorView.h"
#include "core/ui/KeyboardToolbarHelper.h"
#include "core/ui/TimeActionSheetPicker.h"
#include "places/CalendarViewController.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/ViewExt.h"

namespace
{
constexpr qreal kDaijiaItineraryRowHeight = 75;
constexpr qreal kOpenHeight = 140;
constexpr qreal kTallNoteOpenHeight = 162;
// A closed row is its note plus 57, so a one-line note of 18 gives 75, the height a new row starts
// with.
constexpr qreal kOneLineNote = 18;
constexpr qreal kClosedBelowNote = 57;
constexpr qreal kSectionX = 10;
constexpr qreal kSectionTop = 10;
constexpr int kDirectSource = 3;
const QString kDaijiaItineraryLoading = QStringLiteral("正在加载，请稍候...");

QString labelText(const UILabel* label)
{
    return label ? label->text() : QString();
}

void setHeight(QWidget* view, qreal height)
{
    QRectF frame = ViewExt::frame(view);
    frame.setHeight(height);
    ViewExt::setFrame(view, frame);
}

qreal noteHeight(const StrokeView* section)
{
    // A section without a note label counts as having a note of height 0.
    return section->isBeiZhuNeiRouLabel ? ViewExt::height(section->isBeiZhuNeiRouLabel) : 0;
}
} // namespace

DaijiaItinerary::DaijiaItinerary(UIViewController* form, const DaijiaFormLayout* layout,
    KeyboardToolBarHelperDelegate* keyboardDelegate, QObject* parent)
    : QObject(parent)
    , m_form(form)
    , m_layout(layout)
    , m_keyboardDelegate(keyboardDelegate)
{
}

DaijiaItinerary::~DaijiaItinerary() = default;

void DaijiaItinerary::setInputs(const std::shared_ptr<DaijiaDriveQuotationInfo>& quote,
    const std::shared_ptr<DaijiaRequestParam>& param, const std::shared_ptr<DaijiaCarMessage>& header)
{
    // The three objects are shared, not copied: a time or date picked later is written into the
    // caller's own request. Null is allowed, as the readers test for it and use empty text or
    // zero.
    m_quote = quote;
    m_param = param;
    m_header = header;
}

void DaijiaItinerary::setTimeActionSheetPicker(TimeActionSheetPicker* picker)
{
    m_timeActionSheetPicker = picker;
}

UIScrollView* DaijiaItinerary::scrollView() const
{
    return m_layout ? m_layout->scrollView() : nullptr;
}

KeyboardToolbarHelper* DaijiaItinerary::newKeyboardHelper(QObject* owner) const
{
    auto* helper = new KeyboardToolbarHelper(owner);
    helper->setDelegete(m_keyboardDelegate);
    return helper;
}

void DaijiaItinerary::appendSection(QWidget* view, bool bordered) const
{
    // fillView adds to the view's own x, so the margin has to be set before it runs.
    ViewExt::setX(view, kSectionX);
    if (bordered)
        DaijiaFormLayout::strokeView(view);
    if (m_layout)
        m_layout->fillView(view, kSectionTop);
}

// The day rows.

QString DaijiaItinerary::endTime(int startHour, const QString& minute, int hours, int days)
{
    // No days would leave nothing to share the hours over.
    int hour = startHour + (days > 0 ? hours / days : 0);
    // A start at 20 with 24 hours over 3 days gives 28, which becomes 4 and reads "04" before the
    // minutes. Exactly 24 is kept as 24.
    if (hour > 24)
        hour -= 24;
    return QStringLiteral("%1:%2").arg(hour, 2, 10, QLatin1Char('0')).arg(minute);
}

QString DaijiaItinerary::entryOf(const StrokeView* section, bool encodeRemark)
{
    QString remark = DaijiaSubmitModel::groupText(section->isBeiZhuField ? section->isBeiZhuField->text() : QString());
    if (encodeRemark)
        remark = StringExt::encodeString(remark);
    // The leading comma lets didBaoCun put the entries straight after the discount part without a
    // separator.
    return QStringLiteral(",[%1,%2,%3,%4]")
        .arg(labelText(section->isShangcheTimeLabel), labelText(section->isXiacheTimeLabel), remark)
        .arg(section->isYes());
}

void DaijiaItinerary::addStrokeView(int day)
{
    StrokeView* section = StrokeView::instanceFromNib();
    if (!section)
        return;
    // The tag is the day counted from 1. didBaoCun uses it to find the row's entry in m_saveArray,
    // so rows have to be added in day order, starting with day 1.
    ViewExt::setTag(section, day);
    section->registerKeyboardHelper(newKeyboardHelper(section));
    section->setTarget(this);
    section->setSelXiugai([this](StrokeView* row) { didXiaGaiBtn(row); });
    section->setSelShanche([this](StrokeView* row) { didShangche(row); });
    section->setSelXiache([this](StrokeView* row) { didXiache(row); });
    m_skView = section;

    // A new row starts closed: its editing parts are hidden and the note label stands in for the
    // remark field.
    for (QWidget* part : std::initializer_list<QWidget*>{section->isZhuyiShixianLabel, section->isShangcheButton,
             section->isXiacheButton, section->isShangcheShijianLabel, section->isXiacheShijianLabel,
             section->isShangcheTimeLabel, section->isXiacheTimeLabel, section->isBeiZhuField,
             section->isZaiwaiGuoyeLabel, section->isYesButton, section->isNoButton, section->isYesLabel,
             section->isNoLabel}) {
        if (part)
            ViewExt::setHidden(part, true);
    }
    if (section->isBeiZhuNeiRouLabel)
        ViewExt::setHidden(section->isBeiZhuNeiRouLabel, false);

    section->setDay(QStringLiteral("第%1天").arg(day));
    const QString start = m_header ? m_header->pCarTime() : QString();
    // The hours are shared evenly over the days: a start at 9 with 16 hours over 2 days ends at
    // 17.
    const QString end = endTime(m_param ? m_param->hour().toInt() : 0, m_param ? m_param->minute() : QString(),
        m_quote ? m_quote->lHours() : 0, m_header ? m_header->day() : 0);
    section->setDateTime(QStringLiteral("用车时间:%1-%2").arg(start, end));
    // The times the summary shows are the day's times until others are picked: closing an
    // untouched row would otherwise sum it up as "用车时间:-" and enter no times.
    section->setShangcheTime(start);
    section->setXiacheTime(end);
    if (section->isBeiZhuLabel)
        ViewExt::setY(section->isBeiZhuLabel, 43);
    if (section->isBeiZhuNeiRouLabel)
        ViewExt::setY(section->isBeiZhuNeiRouLabel, 44);

    // The entry is read from the section's labels, so it can be taken only after both times are
    // set.
    m_saveArray.append(entryOf(section, true));

    // fillView adds the view's own y to the content height and takes the new content height from
    // the view's bottom edge, so y and height have to be final before the section is appended.
    ViewExt::setY(section, 0);
    setHeight(section, kDaijiaItineraryRowHeight);
    appendSection(section, true);
}

void DaijiaItinerary::moveBackViewFromView(QWidget* view, qreal amount, bool type)
{
    UIScrollView* scroll = scrollView();
    if (!view || !scroll)
        return;
    // A true type moves the views down and grows the content; false moves them up and shrinks it.
    // A row going from 75 to 140 moves them by 65.
    const qreal distance = type ? amount : -amount;
    const qreal top = ViewExt::y(view);
    for (QWidget* below : ViewExt::subviews(scroll->contentView())) {
        // Only views that start lower than this one move, so its own position and the sections
        // above stay put.
        if (below != view && ViewExt::y(below) > top)
            ViewExt::setY(below, ViewExt::y(below) + distance);
    }
    // A scroll view was found above, which means that m_layout is set too.
    m_layout->growContent(distance);
}

void DaijiaItinerary::didXiaGaiBtn(StrokeView* section)
{
    if (!section)
        return;
    m_skView = section;
    const qreal note = noteHeight(section);
    // This height only measures the move and is replaced in both branches below. A one-line note
    // gives 140 - 75 = 65. A note of 36 gives 162 - 36 - 75 = 51, less because such a row is
    // already taller than 75 when closed.
    setHeight(section, note > kOneLineNote ? kTallNoteOpenHeight - note : kOpenHeight);
    // The button's selected state tells whether the row is opening or closing; it is read here,
    // not changed.
    const bool open = section->isXiuGaiButton && section->isXiuGaiButton->isSelected();
    moveBackViewFromView(section, ViewExt::height(section) - kDaijiaItineraryRowHeight, open);
    if (open) {
        setHeight(section, kOpenHeight);
    } else {
        didBaoCun(section);
        setHeight(section, kDaijiaItineraryRowHeight);
        // A note of 36 leaves the closed row 93 high, so the whole note stays visible.
        setHeight(section, noteHeight(section) + kClosedBelowNote);
    }
    DaijiaFormLayout::strokeView(section);
}

// The times.

void DaijiaItinerary::pickTime(StrokeView* section, bool pickUp, const QString& preset)
{
    // The two flags are opposites, so a pick goes to one time of one row. They are set before the
    // picker shows because actionSheetDone has nothing else to tell it the target.
    m_selShangche = pickUp;
    m_selXiache = !pickUp;
    m_skView = section;
    if (!m_timeActionSheetPicker)
        return;
    m_timeActionSheetPicker->setSelectedTime(preset);
    m_timeActionSheetPicker->show();
}

void DaijiaItinerary::didShangche(StrokeView* section)
{
    pickTime(section, true, QStringLiteral("10:00"));
}

void DaijiaItinerary::didXiache(StrokeView* section)
{
    pickTime(section, false, QStringLiteral("18:00"));
}

void DaijiaItinerary::actionSheetDone(TimeActionSheetPicker* picker)
{
    if (!picker)
        return;
    if (m_param) {
        m_param->setHour(picker->obtainHourString());
        m_param->setMinute(picker->obtainMinuteString());
    }
    if (m_skView && m_selShangche)
        m_skView->setShangcheTime(picker->obtainTimeString());
    if (m_skView && m_selXiache)
        m_skView->setXiacheTime(picker->obtainTimeString());
    // With the flags cleared, a following pick from selectTime, which sets none, changes the
    // request and no row.
    m_selShangche = false;
    m_selXiache = false;
}

// The price re-check.

void DaijiaItinerary::didBaoCun(StrokeView* section)
{
    if (!section)
        return;
    if (m_form)
        IndicatorView::startSharedInView(m_form->view(), kDaijiaItineraryLoading);
    // Each check gets a renewed model, and respondFromRequestCode compares against it to tell the
    // current reply from an older one.
    ZhiDailyOrderValidate* model = m_validateModel.renew(this);
    model->setRequestCode(kValidateCode);

    QStringList entries;
    // Only the closed row is read again; the other days keep their stored entries. The row tagged
    // 2 replaces the entry at index 1.
    for (qsizetype i = 0; i < m_saveArray.size(); ++i)
        entries.append(i + 1 == ViewExt::tag(section) ? entryOf(section, false) : m_saveArray.at(i));
    // The entry is stored before the reply comes, so it stays even when the check fails.
    m_saveArray = entries;
    // Without a discount callback, two days give "[0],[0]" followed by the two bracketed entries,
    // each bringing its own comma.
    const QString youHui
        = (m_discountId ? m_discountId() : QStringLiteral("[0]")) + QStringLiteral(",[0]") + entries.join(QString());
    const QString time = m_header ? QStringLiteral("%1 %2").arg(m_header->pCarDate(), m_header->pCarTime()) : QString();
    model->loading(m_quote ? m_quote->daijiaID() : QString(), kDirectSource, StringExt::encodeString(time), youHui);
}

void DaijiaItinerary::respondFromRequestCode(int requestCode, int resultCode, MVTModel* data)
{
    // A reply from a model that has since been renewed is ignored, so an old price cannot
    // overwrite the answer to the latest check.
    if (requestCode != kValidateCode || !m_validateModel || data != m_validateModel.get())
        return;
    // The indicator stops before the result is tested, so a failed check does not leave it
    // turning. After a failure neither price callback runs.
    IndicatorView::stopShared();
    if (resultCode != MVTResult::Success)
        return;
    const QString oPice = m_validateModel->oPice();
    const QString nPice = m_validateModel->nPice();
    // The prices are compared as text, so "100" and "100.0" count as a change.
    if (oPice == nPice) {
        if (m_priceReset)
            m_priceReset();
    } else if (m_priceChanged) {
        m_priceChanged(oPice, nPice);
    }
}

// The travel plans, the address and the flight number.

void DaijiaItinerary::generateTravelPlan(int day)
{
    TravelPlan* plan = TravelPlan::loadFromNib();
    if (!plan)
        return;
    m_tPlan = plan;
    plan->registerKeyboardHelper(newKeyboardHelper(plan));
    plan->setTarget(this);
    plan->setIsPlanDic([this](UITextView* textView) { isPlanDic(textView); });
    if (plan->dayLabel)
        plan->dayLabel->setText(QStringLiteral("第%1天").arg(day));
    // The tag counts from 0 and becomes part of the key in isPlanDic: the plan of day 3 is kept as
    // "txt2".
    if (plan->plan)
        ViewExt::setTag(plan->plan, day - 1);
    appendSection(plan, true);
}

TravelPlan* DaijiaItinerary::appendAirportBox(qreal height, bool wholeView) const
{
    TravelPlan* plan = TravelPlan::loadFromNib();
    if (!plan)
        return nullptr;
    plan->registerKeyboardHelper(newKeyboardHelper(plan));
    if (plan->dayLabel)
        ViewExt::setHidden(plan->dayLabel, true);
    // Only the size of this box lasts for the whole view, as appendSection places it afterwards.
    const QRectF box(0, 0, 300, height);
    // The content grows to the bottom of the whole view. With wholeView that is the box itself, so
    // the next section follows right below it; otherwise the plan keeps its own height and only
    // the inner parts are resized. The null entry is skipped in the loop.
    for (QWidget* part : std::initializer_list<QWidget*>{wholeView ? plan : nullptr, plan->planImage, plan->plan}) {
        if (part)
            ViewExt::setFrame(part, box);
    }
    appendSection(plan, false);
    return plan;
}

void DaijiaItinerary::generateZhiTravelPlan()
{
    // If the interface file gives no view, the earlier pointer is kept.
    if (TravelPlan* plan = appendAirportBox(81, false))
        m_tPlan = plan;
}

void DaijiaItinerary::generateZhiTravelFiliNub()
{
    if (TravelPlan* plan = appendAirportBox(30, true))
        m_tPlanFilNub = plan;
}

void DaijiaItinerary::isPlanDic(UITextView* textView)
{
    if (!textView)
        return;
    // The tag was set in generateTravelPlan, so each day's text view writes to its own key and
    // typing again replaces the earlier text.
    const QString key = QStringLiteral("txt%1").arg(ViewExt::tag(textView));
    // An erased plan is dropped, or the order would carry the text it replaced.
    if (textView->text().isEmpty())
        m_planDic.remove(key);
    else
        m_planDic.insert(key, textView->text());
}

// The date and the time of the search, which no section offers.

void DaijiaItinerary::selectDate()
{
    // The date is copied into the optional, which stays empty when the request has none yet.
    std::optional<HolidayDate> chosen;
    if (m_param && m_param->selectedDate())
        chosen = *m_param->selectedDate();
    willBeginSelectDate(chosen, CalendarViewController::CalendarTypePickup);
}

void DaijiaItinerary::willBeginSelectDate(const std::optional<HolidayDate>& date, int type)
{
    if (m_form)
        CalendarViewController::pushFrom(m_form, this, type, date, CalendarViewController::kChauffeurWindow);
}

void DaijiaItinerary::didSelectedHolidayDate(const HolidayDate& date, int)
{
    // A new object replaces the old one instead of changing it, so a holder of the earlier pointer
    // still sees the earlier date.
    if (m_param)
        m_param->setSelectedDate(std::make_shared<HolidayDate>(date));
}

void DaijiaItinerary::selectTime()
{
    if (!m_timeActionSheetPicker)
        return;
    // The picker opens at the header's time. No row flag is set here, so the pick is meant for the
    // request's hour and minute.
    m_timeActionSheetPicker->setSelectedTime(m_header ? m_header->pCarTime() : QString());
    m_timeActionSheetPicker->show();
}
