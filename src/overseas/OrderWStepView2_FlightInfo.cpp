/*
 * Builds the block that asks for the arrival flight and keeps the answers in one FlightInfo
 * record. flightInfoView makes the block, folded; addFlightInfoDateTime has to follow, since it
 * starts the record for a day and creates the time picker. Input then reaches the record by three
 * paths: the number when its field ends editing, the day through displayArriveDate, the time
 * through actionSheetDone. The switch folds and unfolds the form, and the resize delegate is told
 * the old and the new size.
 */
#include "overseas/OrderWStepView2_FlightInfo.h"

#include "core/ui/AppPalette.h"
#include "core/ui/InterfaceParts.h"
#include "core/ui/KeyboardToolbar.h"
#include "overseas/OrderWFormRows.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/ViewExt.h"

namespace
{
const QString kOrderWStepView2FlightInfoNibName = QStringLiteral("OrderWStepView2_FlightInfo");
// Used for the new record and for the picker, so both start on the same time.
const QString kDefaultTime = QStringLiteral("10:00");

// The interface file: under the switch's place, the form with the flight number, the arrival
// day (month, day and weekday) and the arrival time.
QList<QObject*> orderWStepView2FlightInfoBuildFile(QObject*)
{
    using Rows = OrderWFormRows;
    // Built without a parent and at the unfolded height of 190: the form takes 40 to 180 and
    // leaves 10 below it. flightInfoView folds the block afterwards.
    auto* block = new OrderWStepView2_FlightInfo;
    ViewExt::setFrame(block, QRectF(0, 0, 320, OrderWStepView2_FlightInfo::kUnfoldedHeight));
    QWidget* form = Rows::form(block, QRectF(10, 40, 300, 140));
    block->formView = form;
    block->flightNoTextField = Rows::fieldRow(form, 0, QStringLiteral("航班号"), QStringLiteral("如：CA983"), 0);
    block->flightNoTextField->setKeyboardType(UIKeyboardTypeASCIICapable);
    // Makes the block hear the field's events; textFieldDidEndEditing is how the typed number gets
    // into the record.
    block->flightNoTextField->setDelegate(block);

    const qreal dayTop = Rows::kRowHeight;
    // The button spans the whole row and is made before the row's labels, so that they are stacked
    // above it.
    auto* dateView
        = InterfaceParts::button(form, QRectF(0, dayTop, 300, 48), block, [block] { block->go2SelectedArriveDate(); });
    block->dateView = dateView;
    InterfaceParts::label(form, QRectF(12, dayTop, Rows::kCaptionWidth, 48), UIFont::systemFontOfSize(15),
        QColor(136, 136, 136), UITextAlignmentLeft, QStringLiteral("到达日期"));
    const QColor dark = AppPalette::darkText();
    // The three day labels start without text; showArriveDate fills them.
    block->dayLabel = InterfaceParts::label(
        form, QRectF(92, dayTop + 4, 40, 40), UIFont::boldSystemFontOfSize(28), dark, UITextAlignmentCenter);
    block->monthLabel = InterfaceParts::label(
        form, QRectF(134, dayTop + 6, 60, 18), UIFont::systemFontOfSize(13), dark, UITextAlignmentLeft);
    block->weekLabel = InterfaceParts::label(
        form, QRectF(134, dayTop + 24, 60, 18), UIFont::systemFontOfSize(13), QColor(136, 136, 136));
    Rows::rule(form, dayTop + 48);

    const qreal timeTop = dayTop + 48;
    block->timeView
        = InterfaceParts::button(form, QRectF(0, timeTop, 300, 48), block, [block] { block->go2SelectedArriveTime(); });
    InterfaceParts::label(form, QRectF(12, timeTop, Rows::kCaptionWidth, 48), UIFont::systemFontOfSize(15),
        QColor(136, 136, 136), UITextAlignmentLeft, QStringLiteral("到达时间"));
    block->timeLabel = InterfaceParts::label(
        form, QRectF(92, timeTop, 120, 48), UIFont::boldSystemFontOfSize(20), dark, UITextAlignmentLeft);
    return {block};
}
} // namespace

OrderWStepView2_FlightInfo::OrderWStepView2_FlightInfo(QWidget* parent)
    : QWidget(parent)
{
}

OrderWStepView2_FlightInfo::~OrderWStepView2_FlightInfo()
{
    // The picker's callback holds a raw this, so the picker must not outlive the block. The
    // pointer is null when no picker was made or it is already gone, and deleting null does
    // nothing.
    delete m_timeActionSheetPicker;
}

OrderWStepView2_FlightInfo* OrderWStepView2_FlightInfo::flightInfoView()
{
    // Registers the build function once; later calls find the name and reuse it.
    if (!NibRegistry::hasNib(kOrderWStepView2FlightInfoNibName))
        NibRegistry::registerNib(kOrderWStepView2FlightInfoNibName, orderWStepView2FlightInfoBuildFile);
    auto* block = NibRegistry::firstObjectOfType<OrderWStepView2_FlightInfo>(kOrderWStepView2FlightInfoNibName);
    if (!block)
        return nullptr;
    if (block->formView)
        ViewExt::strokeWithWidthWithColor(block->formView, 1, AppPalette::borderGrey());
    auto* box = new CheckboxView(QRectF(8, 8, 304, 25), QStringLiteral("我将在航班抵达后提车"), 0, 1, block, block);
    // The 39 wide button leaves a gap of 6 before the label at 45, which runs to the right edge of
    // the box: 45 + 259 = 304.
    box->button()->setGeometry(0, 0, 39, 19);
    box->button()->setBackgroundImage(ImageLibrary::imageNamed(QStringLiteral("switch_off.png")), UIControlStateNormal);
    const QPixmap on = ImageLibrary::imageNamed(QStringLiteral("switch_on.png"));
    box->button()->setBackgroundImage(on, UIControlStateSelected);
    box->button()->setBackgroundImage(on, UIControlStateHighlighted);
    box->label()->setGeometry(45, 0, 259, 20);
    box->sizeToFit();
    box->makeSelfClickable();
    box->show();
    block->m_isAirportCBox = box;
    // Brings the block from 190 down to 40. A new block has no resize delegate yet, so the caller
    // learns the folded height from obtainViewHeight.
    block->toggleFoldFlight(false);
    return block;
}

// Replaces the whole record: empty flight number, the given day, 10:00. On a further call the
// picker is reused and only set back.
void OrderWStepView2_FlightInfo::addFlightInfoDateTime(const QString& date)
{
    m_flightInfo = FlightInfo(QStringLiteral(""), HolidayDate(date, QStringLiteral("")), kDefaultTime);
    // The fresh record knows nothing of the switch, so its state is carried over; otherwise record
    // and visible form could disagree.
    m_flightInfo.setSelected(m_isAirportCBox && m_isAirportCBox->isSelected());
    if (!m_timeActionSheetPicker) {
        m_timeActionSheetPicker = new TimeActionSheetPicker(
            TimeActionSheetPicker::ArrivalTime, this, [this](ActionSheetPicker* sheet) { actionSheetDone(sheet); },
            TimeActionSheetPicker::Action());
    }
    // Runs the picker's done step by hand without showing it: "10:00" is set, read back with
    // obtainTimeString, stored in the record and written to timeLabel.
    m_timeActionSheetPicker->setSelectedTime(kDefaultTime);
    actionSheetDone(m_timeActionSheetPicker);
    showArriveDate();
}

// Without a date the current day stays. With one only the day changes; flight number and time are
// kept.
void OrderWStepView2_FlightInfo::displayArriveDate(const std::optional<HolidayDate>& date)
{
    if (!date)
        return;
    m_flightInfo.setArriveDate(*date);
    showArriveDate();
}

void OrderWStepView2_FlightInfo::showArriveDate()
{
    const HolidayDate date = m_flightInfo.arriveDate();
    if (monthLabel)
        monthLabel->setText(date.monthString());
    if (dayLabel)
        dayLabel->setText(date.dayString());
    if (weekLabel)
        weekLabel->setText(date.weekString());
}

// Judges the record, not the text on screen: a flight number still being typed counts only once
// its field has ended editing.
bool OrderWStepView2_FlightInfo::validateInfo()
{
    return m_flightInfo.validateInfo();
}

qreal OrderWStepView2_FlightInfo::obtainViewHeight() const
{
    return ViewExt::height(this);
}

// Changes the form, the height and the record's selected mark together so that they agree.
// Unfolding from 40 reports heights 40 and 190, from which a delegate can work out the 150 gained.
// The switch itself is not touched, so a direct call leaves it as it was.
void OrderWStepView2_FlightInfo::toggleFoldFlight(bool unfold)
{
    // Taken before the height changes, because the delegate gets both sizes.
    const QSizeF old = ViewExt::size(this);
    if (formView)
        formView->setHidden(!unfold);
    ViewExt::setHeight(this, unfold ? kUnfoldedHeight : kFoldedHeight);
    m_flightInfo.setSelected(unfold);
    if (MVTViewResizeDelegate* delegate = m_viewResizeDelegate.get())
        delegate->didViewResizeWithFlag(m_flag, old, QSizeF(old.width(), ViewExt::height(this)));
}

// The alert belongs to switching off, not on; folding follows the switch in both cases.
void OrderWStepView2_FlightInfo::checkedChange(CheckboxView*, bool value)
{
    if (!value) {
        (new UIAlertView(
             QStringLiteral("请正确填写您的到达航班号，航班发生延误时租车公司将根据航班到港信息为您保留车辆。"
                            "如果航班号暂不确定，请不要勾选“我将在航班抵达后提车”，"
                            "请在航班确认后务必联系客服为您添加航班号。"),
             QString(), nullptr, QStringLiteral("好")))
            ->show();
    }
    toggleFoldFlight(value);
}

void OrderWStepView2_FlightInfo::closeKeyboard()
{
    if (m_keyboardToolbarHelper)
        m_keyboardToolbarHelper->didDone(m_keyboardToolbarHelper->toolbar());
}

// Only asks for a day: the record stays as it is until displayArriveDate brings one. Without a
// delegate nothing happens beyond closing the keyboard.
void OrderWStepView2_FlightInfo::go2SelectedArriveDate()
{
    closeKeyboard();
    if (MVTDateSelectorDelegate* delegate = m_dateSelectorDelegate.get())
        delegate->willBeginSelectDate(m_flightInfo.arriveDate(), 2);
}

void OrderWStepView2_FlightInfo::go2SelectedArriveTime()
{
    closeKeyboard();
    // There is no picker before addFlightInfoDateTime has run.
    if (!m_timeActionSheetPicker)
        return;
    // Set from the record at each opening, so the picker starts on the stored time and not where
    // it was last left.
    m_timeActionSheetPicker->setSelectedTime(m_flightInfo.arriveTime());
    m_timeActionSheetPicker->show();
}

// Reached from the picker's callback and directly from addFlightInfoDateTime. Null or a sheet of
// another kind is ignored. The label is filled from the record, so it shows what was stored.
void OrderWStepView2_FlightInfo::actionSheetDone(ActionSheetPicker* sheet)
{
    auto* picker = qobject_cast<TimeActionSheetPicker*>(sheet);
    if (!picker)
        return;
    m_flightInfo.setArriveTime(picker->obtainTimeString());
    if (timeLabel)
        timeLabel->setText(m_flightInfo.arriveTime());
}

void OrderWStepView2_FlightInfo::actionDidNext()
{
    if (m_keyboardToolbarHelper)
        m_keyboardToolbarHelper->didNext(m_keyboardToolbarHelper->toolbar());
}

// The number field is the one field handed to the helper, as day and time are chosen through
// buttons. The helper is not owned.
void OrderWStepView2_FlightInfo::setKeyboardToolbarHelper(KeyboardToolbarHelper* helper)
{
    m_keyboardToolbarHelper = helper;
    if (helper)
        helper->addBeListenField(flightNoTextField);
}

void OrderWStepView2_FlightInfo::textFieldDidBeginEditing(UITextField* textField)
{
    if (m_keyboardToolbarHelper)
        m_keyboardToolbarHelper->setCurrentField(textField);
}

void OrderWStepView2_FlightInfo::textFieldDidEndEditing(UITextField* textField)
{
    if (textField == flightNoTextField)
        m_flightInfo.setFlightNo(textField->text());
}

bool OrderWStepView2_FlightInfo::textFieldShouldReturn(UITextField*)
{
    actionDidNext();
    return true;
}
