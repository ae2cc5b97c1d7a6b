/*
 * Stacks the tip bar, flight, drivers, customer and countries blocks in the content view, with the
 * content height serving as the place where the next block goes. Blocks may be missing, so each
 * use tests its pointer first. When a block reports a new size, didViewResizeWithFlag moves those
 * below it and adjusts the content by the same amount. Validation runs from top to bottom and
 * keeps the first failing block's message. The keyboard callbacks scroll to the field being typed
 * in, while the note lifts the whole step instead.
 */
#include "overseas/OrderWStepView2.h"

#include "core/ui/AppPalette.h"
#include "core/ui/InterfaceParts.h"
#include "platform/ui/KeyboardService.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/ViewExt.h"

namespace
{
const QString kTipsNib = QStringLiteral("OrderWStepView2_Tips");

// The tip bar's interface file: one line on a pale orange strip.
QList<QObject*> buildTips(QObject*)
{
    auto* bar = new QWidget;
    ViewExt::setFrame(bar, QRectF(0, 0, 320, OrderWStepView2::kTipsHeight));
    ViewExt::setBackgroundColor(bar, QColor(255, 244, 224));
    InterfaceParts::label(bar, QRectF(10, 0, 300, OrderWStepView2::kTipsHeight), UIFont::systemFontOfSize(11),
        QColor(204, 102, 0), UITextAlignmentLeft, QStringLiteral("请按证件上的姓名填写，以免影响取车"));
    return {bar};
}

QWidget* loadTips()
{
    // Registered on first use only, so later steps reuse the same builder.
    if (!NibRegistry::hasNib(kTipsNib))
        NibRegistry::registerNib(kTipsNib, buildTips);
    return qobject_cast<QWidget*>(NibRegistry::firstObject(kTipsNib));
}
} // namespace

OrderWStepView2::OrderWStepView2(bool atAirport, bool needSecondDriver, bool needThirdDriver, const QString& site,
    const QString& date, QWidget* parent)
    : OrderWStepView(parent)
    , m_atAirport(atAirport)
    , m_needSecondDriver(needSecondDriver)
    , m_needThirdDriver(needThirdDriver)
    , m_aSite(site)
    , m_formDate(date)
{
    // The height must start at 0, because the blocks below read it as their top.
    setContentSize(QSizeF(ViewExt::width(this), 0));
    if (QWidget* tips = loadTips()) {
        ViewExt::setFrame(tips, QRectF(0, 0, 320, kTipsHeight));
        ViewExt::addSubview(contentView(), tips);
        m_tipsView = tips;
        setContentSize(QSizeF(contentSize().width(), kTipsHeight));
    }
    // The flight block exists only for a pick-up at an airport; otherwise the pointer stays null
    // and flightInfo returns null.
    if (m_atAirport && (m_flightInfoView = OrderWStepView2_FlightInfo::flightInfoView())) {
        m_flightInfoView->addFlightInfoDateTime(m_formDate);
        m_flightInfoView->setViewResizeDelegate(this);
        m_flightInfoView->setFlag(kFlightFlag);
        addBlock(m_flightInfoView, contentSize().height(), m_flightInfoView->obtainViewHeight());
    }
    if ((m_driverInfosView = OrderWStepView2_DriverInfos::driverInfosView())) {
        // The forms take their flags before the block is placed, so its height is already theirs.
        m_driverInfosView->resetNeedSecondDriver(m_needSecondDriver);
        m_driverInfosView->resetNeedThirdDriver(m_needThirdDriver);
        // Connected only after the flags are set. A resize reported earlier would grow the
        // content, and addBlock would then count the same height again.
        m_driverInfosView->setViewResizeDelegate(this, kDriversFlag);
        addBlock(m_driverInfosView, contentSize().height(), m_driverInfosView->obtainViewHeight());
    }
    if ((m_customerInfoView = OrderWStepView2_CustomerInfo::customerInfoView(m_aSite))) {
        m_customerInfoView->setRegionSelectorDelegate(m_regionSelectorDelegate.get());
        addBlock(m_customerInfoView, contentSize().height(), m_customerInfoView->obtainViewHeight());
    }
    if ((m_oCountriesView = OrderWStepView2_OtherCountries::otherCountriesView())) {
        m_oCountriesView->selectorBegin = [this] { isBegin(); };
        m_oCountriesView->selectorEnd = [this] { isEnd(); };
        m_oCountriesView->selectorBtn = [this] { onClickBtn(); };
        m_oCountriesView->selectorNoteBegin = [this] { isNoteBegin(); };
        m_oCountriesView->selectorNoteEnd = [this] { isNoteEnd(); };
        ViewExt::addSubview(contentView(), m_oCountriesView);
        ViewExt::setY(m_oCountriesView, ViewExt::y(m_oCountriesView) + contentSize().height() + 20);
        // 20 of the 30 is the gap left above the block, which leaves 10 below it when the block's
        // own y is 0.
        growContent(ViewExt::height(m_oCountriesView) + 30);
    }
}

// The block's own y is kept as an extra offset. With top 130, a y of 5 and a height of 200, the
// block lands at 135 and the content grows from 130 to 330.
void OrderWStepView2::addBlock(QWidget* block, qreal top, qreal height)
{
    ViewExt::setY(block, ViewExt::y(block) + top);
    ViewExt::addSubview(contentView(), block);
    growContent(height);
}

// A negative amount shrinks the content; the width stays as it is.
void OrderWStepView2::growContent(qreal by)
{
    setContentSize(QSizeF(contentSize().width(), contentSize().height() + by));
}

// Kept here as well as handed on, so the step holds it even without a flight block.
void OrderWStepView2::setDateSelectorDelegate(MVTDateSelectorDelegate* delegate)
{
    m_dateSelectorDelegate = delegate;
    if (m_flightInfoView)
        m_flightInfoView->setDateSelectorDelegate(delegate);
}

void OrderWStepView2::setRegionSelectorDelegate(MVTRegionSelectorDelegate* delegate)
{
    m_regionSelectorDelegate = delegate;
    if (m_customerInfoView)
        m_customerInfoView->setRegionSelectorDelegate(delegate);
}

// The order of these calls is the order in which the bar steps through the fields, so it follows
// the blocks from top to bottom.
void OrderWStepView2::handKeyboardToolbarHelper(KeyboardToolbarHelper* helper)
{
    if (m_flightInfoView)
        m_flightInfoView->setKeyboardToolbarHelper(helper);
    if (m_driverInfosView)
        m_driverInfosView->setKeyboardToolbarHelper(helper);
    if (m_customerInfoView)
        m_customerInfoView->setKeyboardToolbarHelper(helper);
}

void OrderWStepView2::displayArriveDate(const std::optional<HolidayDate>& date)
{
    if (m_flightInfoView)
        m_flightInfoView->displayArriveDate(date);
}

void OrderWStepView2::displayRegion(const Region& region)
{
    if (m_customerInfoView)
        m_customerInfoView->displayRegion(region);
}

void OrderWStepView2::resetNeedSecondDriver(bool need)
{
    m_needSecondDriver = need;
    if (m_driverInfosView)
        m_driverInfosView->resetNeedSecondDriver(need);
}

// The flag is stored even without a drivers block. With one, a change in its height comes back
// through didViewResizeWithFlag.
void OrderWStepView2::resetNeedThirdDriver(bool need)
{
    m_needThirdDriver = need;
    if (m_driverInfosView)
        m_driverInfosView->resetNeedThirdDriver(need);
}

// Ends editing first, so that the text still being typed is stored before it is checked. The first
// block that fails ends the check and leaves its message in m_message; a missing block counts as
// passed, and success clears the message.
bool OrderWStepView2::validateInfos()
{
    endEditing();
    if (m_flightInfoView && !m_flightInfoView->validateInfo()) {
        m_message = m_flightInfoView->flightInfo()->message();
        return false;
    }
    if (m_driverInfosView && !m_driverInfosView->validateInfo(m_aSite)) {
        m_message = m_driverInfosView->message();
        return false;
    }
    if (m_customerInfoView && !m_customerInfoView->validateInfo(m_aSite)) {
        m_message = m_customerInfoView->customerInfo()->message();
        return false;
    }
    m_message = QString();
    return true;
}

// The alert shows the message validateInfos has just left, so a caller that wants no alert calls
// that method instead.
bool OrderWStepView2::validateInfosAndWarning()
{
    const bool valid = validateInfos();
    if (!valid)
        (new UIAlertView(QString(), m_message, nullptr, QStringLiteral("好")))->show();
    return valid;
}

FlightInfo* OrderWStepView2::flightInfo() const
{
    return m_flightInfoView ? m_flightInfoView->flightInfo() : nullptr;
}

DriverInfo* OrderWStepView2::firstDriver() const
{
    return m_driverInfosView ? m_driverInfosView->firstDriver() : nullptr;
}

DriverInfo* OrderWStepView2::secondDriver() const
{
    return m_driverInfosView ? m_driverInfosView->secondDriver() : nullptr;
}

DriverInfo* OrderWStepView2::thirdDriver() const
{
    return m_driverInfosView ? m_driverInfosView->thirdDriver() : nullptr;
}

CustomerInfo* OrderWStepView2::customerInfo() const
{
    return m_customerInfoView ? m_customerInfoView->customerInfo() : nullptr;
}

NoteAndOtherCountries* OrderWStepView2::noteAndCointries() const
{
    return m_oCountriesView ? m_oCountriesView->isNoteAndOtherCountries() : nullptr;
}

// Moves only what lies below the block that changed. If the drivers grow from 200 to 260, the
// content gains 60 and the customer and countries blocks go down by 60; the flight flag moves the
// drivers block too. A shrinking block gives a negative difference and pulls them up.
void OrderWStepView2::didViewResizeWithFlag(int flag, const QSizeF& fromSize, const QSizeF& toSize)
{
    const qreal d = toSize.height() - fromSize.height();
    growContent(d);
    if (flag == kFlightFlag && m_driverInfosView)
        ViewExt::setY(m_driverInfosView, ViewExt::y(m_driverInfosView) + d);
    for (QWidget* block : {static_cast<QWidget*>(m_customerInfoView), static_cast<QWidget*>(m_oCountriesView)}) {
        if (block)
            ViewExt::setY(block, ViewExt::y(block) + d);
    }
}

void OrderWStepView2::isBegin()
{
    // The delegate only decides whether the callback may run; nothing is called on it here.
    if (m_selectGoToOtherCountryViewDelegate && m_selectGoToOtherCountrySelector)
        m_selectGoToOtherCountrySelector();
}

void OrderWStepView2::isEnd()
{
    endEditing();
    // Undoes the lift made by isNoteBegin and does nothing visible when there was none.
    ViewExt::setY(this, 0);
}

// Folds or unfolds the countries block, judging the present state by its height, as there is no
// separate flag. Folding also drops the chosen countries, both in the block and here. Content and
// offset change by the same step, so the distance from the visible part to the content's end stays
// the same.
void OrderWStepView2::onClickBtn()
{
    if (!m_oCountriesView)
        return;
    // Read before the content changes size, so the step is applied to the position the user had
    // scrolled to.
    QPointF offset = contentOffset();
    if (ViewExt::height(m_oCountriesView) >= kCountriesUnfolded) {
        ViewExt::setHeight(m_oCountriesView, kCountriesFolded);
        if (m_oCountriesView->isChooseView)
            m_oCountriesView->isChooseView->hide();
        growContent(-kCountriesStep);
        offset.ry() -= kCountriesStep;
        m_oCountriesView->clearAllGoToCountries();
        m_goToCountries.reset();
    } else {
        ViewExt::setHeight(m_oCountriesView, kCountriesUnfolded);
        growContent(kCountriesStep);
        offset.ry() += kCountriesStep;
        if (m_oCountriesView->isChooseView)
            m_oCountriesView->isChooseView->show();
    }
    setContentOffset(offset, true);
}

void OrderWStepView2::isNoteBegin()
{
    // Not one of the bar's steps, the note is still the input the bar's "完成" closes.
    if (KeyboardToolbarHelper* helper = keyboardToolbarHelper(); helper && m_oCountriesView)
        helper->setCurrentField(m_oCountriesView->noteView);
    // Lifted above a drawn keyboard only: with none, the lift would put the next tap into
    // another field.
    if (KeyboardService::sharedService().drawsKeyboard())
        ViewExt::setY(this, -150);
}

void OrderWStepView2::isNoteEnd()
{
    isEnd();
}

void OrderWStepView2::keyboardToolBarDidShow(KeyboardToolbarHelper*, KeyboardToolbar*, double, UITextInput* sender)
{
    // The note has its own lift: brought to the top as well, it would go under the page's header.
    if (m_oCountriesView && sender == m_oCountriesView->noteView)
        return;
    qreal y = offsetInContent(sender);
    // Leaves 8 of space above the field: one at 107 scrolls to 99, while one at 10 or less is near
    // enough to the top to be used as it is.
    if (y > 10)
        y -= 8;
    setContentOffset(QPointF(0, y));
}

// Scrolling to a field near the bottom can go past the last full page. With content of 900 in a
// view of 334 the end is 566, so an offset of 700 comes back to 566. isEnd then closes any field
// still open and takes back the note's lift.
void OrderWStepView2::keyboardToolbarDidHide(KeyboardToolbarHelper*, KeyboardToolbar*, double, UITextInput*)
{
    const qreal end = contentSize().height() - ViewExt::height(this);
    if (contentOffset().y() > end)
        setContentOffset(QPointF(contentOffset().x(), end));
    isEnd();
}
