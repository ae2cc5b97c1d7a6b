/*
 * Fills in the step's form for flight, drivers, contact, countries and note by typing, tapping and
 * picking, then compares the records behind it and the layout. Text goes from a field into its
 * record when editing ends, and the checks also store the field still being edited. They go from
 * flight to drivers to contact and keep the text of the first failure in message(). Blocks that
 * open or close shift what lies below, so the tests note positions beforehand and compare
 * differences. Date, region and country choices are made outside the step: it only sends a
 * request, and the test plays the host and hands the choice back.
 */
#include "overseas/OrderWStepView2.h"

#include "FormFingers.h"
#include "ScreenStackTest.h"
#include "TestSupport.h"

#include "core/ui/KeyboardToolbar.h"
#include "core/ui/KeyboardToolbarHelper.h"
#include "platform/ui/KeyboardService.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/ViewExt.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace
{

// A date and region host that only records what the step asks for.
struct PickerRequests : public MVTDateSelectorDelegate, public MVTRegionSelectorDelegate {
    void willBeginSelectDate(const std::optional<HolidayDate>& date, int type) override
    {
        // An empty optional is recorded as the text of a default date, so a request without a day
        // is still counted instead of being lost.
        dates.append({date.value_or(HolidayDate()).dateString(), type});
    }
    // Choosing is left out on purpose: the tests pass the chosen value to the step themselves,
    // through displayArriveDate or displayRegion.
    void didSelectedHolidayDate(const HolidayDate&, int) override { }
    void willBeginSelectRegion(const std::optional<Region>& region, const std::optional<Region>&, int type,
        const std::optional<Region>&, const std::optional<Region>&) override
    {
        // Only the region currently chosen and the request type are kept; the other regions that
        // come along are ignored.
        regions.append({region.value_or(Region()).regionId(), type});
    }
    void didSelectedRegion(const Region&, int) override { }
    QList<std::pair<QString, int>> dates;
    QList<std::pair<QString, int>> regions;
};

// Holds one step at a time, directly in the window. The toolbar helper is a member and the step is
// deleted in TearDown, so the helper outlives each step it was given to.
class OrderWStepView2Test : public ScreenStackTest
{
protected:
    void TearDown() override
    {
        closeAlerts();
        // Harmless when a test has already deleted its step, because the pointer is null by then.
        delete step;
        ScreenStackTest::TearDown();
    }
    // The flags say whether the pick-up is at an airport and whether a second and a third driver
    // are needed. An earlier step is not deleted here, so a test that builds several has to do
    // that itself.
    OrderWStepView2* make(bool airport, bool second, bool third)
    {
        step = new OrderWStepView2(airport, second, third, QStringLiteral("ct"), QStringLiteral("2025-10-01"));
        step->setParent(&window);
        // The step is lower than its content, so it has to scroll. The keyboard test depends on
        // that.
        step->setGeometry(0, 64, 320, 416);
        step->show();
        return step;
    }
    static void typeInto(UITextInput* field, const QString& text) { typeText(field, text); }
    // Fills every record so the checks pass.
    void fillAll()
    {
        // There is a flight block only for an airport pick-up.
        if (OrderWStepView2_FlightInfo* flight = step->flightInfoView())
            typeInto(flight->flightNoTextField, QStringLiteral("CA983"));
        // All three driver forms exist whatever the flags say, so none is null here. The ones not
        // needed are filled too, which lets a test switch a driver on later without typing again.
        for (OrderWStepView2_DriverInfo* form : {step->driverInfosView()->firstDriverView(),
                 step->driverInfosView()->secondDriverView(), step->driverInfosView()->thirdDriverView()}) {
            // firstName holds the surname and lastName the given name, and the check's messages
            // follow this: an empty firstName asks for the 姓, an empty lastName for the 名.
            typeInto(form->firstNameTF, QStringLiteral("王"));
            typeInto(form->lastNameTF, QStringLiteral("明"));
        }
        OrderWStepView2_CustomerInfo* contact = step->customerInfoView();
        typeInto(contact->firstNameTF, QStringLiteral("王"));
        typeInto(contact->lastNameTF, QStringLiteral("小明"));
        typeInto(contact->cityTF, QStringLiteral("上海"));
        typeInto(contact->phoneTF, QStringLiteral("13800138000"));
        // Typed last, so it is still being edited when this returns. Its text reaches the record
        // only when editing ends or a check runs.
        typeInto(contact->emailTF, QStringLiteral("wang@example.com"));
    }
    QList<UITextInput*> barFields()
    {
        // The delegate is cleared first, so that finding the step there afterwards proves that the
        // step set itself. Handing over the helper is also what makes the step fill in its list of
        // fields.
        helper.setDelegete(nullptr);
        step->setKeyboardToolbarHelper(&helper);
        return helper.fields();
    }

    QPointer<OrderWStepView2> step;
    KeyboardToolbarHelper helper;
};

TEST_F(OrderWStepView2Test, WithoutAnAirportTheDriversFollowTheTipBarAndComeFirstInTheChecks)
{
    make(false, false, false);
    EXPECT_EQ(step->flightInfoView(), nullptr);
    // Without a flight block nothing stands between the tip bar and the drivers.
    EXPECT_EQ(ViewExt::y(step->driverInfosView()), OrderWStepView2::kTipsHeight);
    EXPECT_EQ(ViewExt::height(step->driverInfosView()), OrderWStepView2_DriverInfo::kFullHeight);
    EXPECT_EQ(ViewExt::y(step->customerInfoView()), ViewExt::maxY(step->driverInfosView()));
    EXPECT_EQ(ViewExt::y(step->oCountriesView()), ViewExt::maxY(step->customerInfoView()) + 20);
    // The folded countries block is 175 high and starts 20 below the contact block, so it ends at
    // 195. The content goes on to 205, which leaves 10 below the block.
    EXPECT_EQ(step->contentSize().height(), ViewExt::maxY(step->customerInfoView()) + 175 + 30);
    EXPECT_EQ(step->flightInfo(), nullptr);
    EXPECT_FALSE(step->validateInfos());
    // With no flight to check, an empty form fails at the first thing asked of the driver, the
    // surname.
    EXPECT_EQ(step->message(), QStringLiteral("请输入驾驶员的‘姓’！"));
    TestSupport::savePicture(step, QStringLiteral("step2-not-at-airport"));
}

TEST_F(OrderWStepView2Test, TheFlightSwitchUnfoldsAndFoldsEveryBlockBelowIt)
{
    make(true, false, false);
    OrderWStepView2_FlightInfo* flight = step->flightInfoView();
    // A fresh block: the pick-up day at "10:00", switch off, not selected.
    EXPECT_EQ(flight->obtainViewHeight(), 40);
    EXPECT_FALSE(flight->isAirportCBox()->isSelected());
    EXPECT_FALSE(step->flightInfo()->selected());
    EXPECT_EQ(step->flightInfo()->arriveDate().dateString(), QStringLiteral("2025-10-01"));
    EXPECT_EQ(flight->timeLabel->text(), QStringLiteral("10:00"));
    EXPECT_EQ(flight->dayLabel->text(), QStringLiteral("01"));
    // Positions with the flight block folded. The rest of the test checks against these, so it
    // does not depend on the heights of the other blocks.
    const qreal drivers = ViewExt::y(step->driverInfosView());
    const qreal contact = ViewExt::y(step->customerInfoView());
    const qreal countries = ViewExt::y(step->oCountriesView());
    const qreal content = step->contentSize().height();

    // On: no alert, 190 high, everything under it 150 lower.
    QTest::mouseClick(flight->isAirportCBox()->control(), Qt::LeftButton);
    EXPECT_EQ(UIAlertView::topAlert(), nullptr);
    // Open is 190 against 40 when folded, so everything below must move by exactly 150.
    EXPECT_EQ(flight->obtainViewHeight(), 190);
    EXPECT_TRUE(step->flightInfo()->selected());
    EXPECT_EQ(ViewExt::y(step->driverInfosView()), drivers + 150);
    EXPECT_EQ(ViewExt::y(step->customerInfoView()), contact + 150);
    EXPECT_EQ(ViewExt::y(step->oCountriesView()), countries + 150);
    EXPECT_EQ(step->contentSize().height(), content + 150);
    // A selected flight needs its number, and comes first in the checks.
    EXPECT_FALSE(step->validateInfos());
    // The drivers' names are missing as well, yet the flight number is reported, which shows that
    // the flight is checked before them.
    EXPECT_EQ(step->message(), QStringLiteral("请输入航班号！"));
    TestSupport::savePicture(step, QStringLiteral("step2-flight-open"));

    // Off: the alert, and back exactly.
    QTest::mouseClick(flight->isAirportCBox()->control(), Qt::LeftButton);
    // The alert belongs to switching off only. It is taken away here, so it does not cover what
    // follows.
    EXPECT_TRUE(takeAlert().startsWith(QStringLiteral("请正确填写您的到达航班号")));
    EXPECT_EQ(flight->obtainViewHeight(), 40);
    // Folding must restore the noted positions exactly. A shift added on opening but not fully
    // taken back would grow with each toggle.
    EXPECT_EQ(ViewExt::y(step->driverInfosView()), drivers);
    EXPECT_EQ(ViewExt::y(step->oCountriesView()), countries);
    EXPECT_EQ(step->contentSize().height(), content);
}

TEST_F(OrderWStepView2Test, TheArrivalDayAndTimeComeFromTheirPickers)
{
    make(true, false, false);
    PickerRequests pickers;
    step->setDateSelectorDelegate(&pickers);
    step->setRegionSelectorDelegate(&pickers);
    OrderWStepView2_FlightInfo* flight = step->flightInfoView();
    flight->go2SelectedArriveDate();
    ASSERT_EQ(pickers.dates.size(), 1);
    // The step opens no date picker of its own. It passes on the day now stored, here the pick-up
    // day, with the type number of the request.
    EXPECT_EQ(pickers.dates[0], (std::pair<QString, int>{QStringLiteral("2025-10-01"), 2}));
    // No day means that nothing was chosen, and the stored day has to survive that.
    step->displayArriveDate(std::nullopt);
    EXPECT_EQ(step->flightInfo()->arriveDate().dateString(), QStringLiteral("2025-10-01"));
    step->displayArriveDate(HolidayDate(QStringLiteral("2025-10-03"), QString()));
    EXPECT_EQ(step->flightInfo()->arriveDate().dateString(), QStringLiteral("2025-10-03"));
    EXPECT_EQ(flight->dayLabel->text(), QStringLiteral("03"));
    EXPECT_EQ(flight->monthLabel->text(), QStringLiteral("10月"));

    flight->go2SelectedArriveTime();
    TimeActionSheetPicker* picker = flight->timeActionSheetPicker();
    // The time sheet opens at the stored time. Moving it is not enough: the record and the label
    // are checked after Done has been tapped.
    EXPECT_EQ(picker->obtainTimeString(), QStringLiteral("10:00"));
    picker->setSelectedTime(QStringLiteral("14:30"));
    tapSheetDone(picker);
    EXPECT_EQ(step->flightInfo()->arriveTime(), QStringLiteral("14:30"));
    EXPECT_EQ(flight->timeLabel->text(), QStringLiteral("14:30"));

    step->customerInfoView()->go2SelectCountry();
    ASSERT_EQ(pickers.regions.size(), 1);
    // A fresh contact already has a country, so the request carries its id and not an empty one.
    EXPECT_EQ(pickers.regions[0], (std::pair<QString, int>{QStringLiteral("CN"), 4}));
    step->displayRegion(Region(QStringLiteral("2"), QStringLiteral("中国香港")));
    EXPECT_EQ(step->customerInfo()->country().name(), QStringLiteral("中国香港"));
    EXPECT_EQ(step->customerInfoView()->countryLabel->text(), QStringLiteral("中国香港"));
}

TEST_F(OrderWStepView2Test, DriversShowAndCheckOnlyWhenNeeded)
{
    make(false, true, true);
    OrderWStepView2_DriverInfos* drivers = step->driverInfosView();
    // The first form takes 240 and each further one 184, so three drivers need 608.
    EXPECT_EQ(drivers->obtainViewHeight(), 240 + 184 + 184);
    EXPECT_EQ(drivers->firstDriverView()->titleLabel->text(), QStringLiteral("驾驶员"));
    EXPECT_EQ(drivers->thirdDriverView()->titleLabel->text(), QStringLiteral("副驾驶2"));
    EXPECT_EQ(step->firstDriver()->licence(), QStringLiteral("中国驾照"));
    TestSupport::savePicture(step, QStringLiteral("step2-three-drivers"));
    const qreal contact = ViewExt::y(step->customerInfoView());

    // The second goes: the third moves under the first, the blocks below move up by 184.
    step->resetNeedSecondDriver(false);
    EXPECT_EQ(ViewExt::y(drivers->thirdDriverView()), 240);
    EXPECT_EQ(drivers->obtainViewHeight(), 240 + 184);
    EXPECT_EQ(ViewExt::y(step->customerInfoView()), contact - 184);
    // The record carries the flag too, and that is how the checks know to skip this driver.
    EXPECT_FALSE(step->secondDriver()->selected());

    fillAll();
    EXPECT_TRUE(step->validateInfos()) << step->message().toStdString();
    // A needed second driver without a given name.
    step->resetNeedSecondDriver(true);
    // Field and record are emptied together, so the check finds no given name whichever of the two
    // it reads.
    drivers->secondDriverView()->lastNameTF->setText(QString());
    step->secondDriver()->setLastName(QString());
    // Unlike validateInfos, which only leaves the text in message(), this variant also shows it as
    // an alert.
    EXPECT_FALSE(step->validateInfosAndWarning());
    EXPECT_EQ(takeAlert(), QStringLiteral("请输入副驾驶的‘名’！"));
    // Not needed: no longer checked.
    step->resetNeedSecondDriver(false);
    EXPECT_TRUE(step->validateInfos());
}

TEST_F(OrderWStepView2Test, NamesTakeSixCharactersAndTheTitleBoxesTakeTurns)
{
    make(false, false, false);
    OrderWStepView2_DriverInfo* form = step->driverInfosView()->firstDriverView();
    // Seven characters are typed and the seventh is refused, while the six before it stay.
    typeInto(form->firstNameTF, QStringLiteral("一二三四五六七"));
    EXPECT_EQ(form->firstNameTF->text(), QStringLiteral("一二三四五六"));
    // Replacing within the first six is taken.
    form->firstNameTF->findChild<QLineEdit*>()->setSelection(0, 1);
    // The character has no key of its own, so the event carries an unknown key and the text
    // itself.
    QTest::sendKeyEvent(QTest::Click, form->firstNameTF->findChild<QLineEdit*>(), Qt::Key_unknown, QStringLiteral("王"),
        Qt::NoModifier);
    EXPECT_EQ(form->firstNameTF->text(), QStringLiteral("王二三四五六"));
    // The name reaches the record when the field gives up the focus, so this has to come before
    // the record is read.
    form->firstNameTF->resignFirstResponder();
    EXPECT_EQ(step->firstDriver()->firstName(), QStringLiteral("王二三四五六"));

    // The ticked "先生" box switches to "女士"; the chosen box then ignores taps.
    EXPECT_EQ(step->firstDriver()->title(), QStringLiteral("Mr."));
    QTest::mouseClick(form->maleCheckBox()->control(), Qt::LeftButton);
    EXPECT_EQ(step->firstDriver()->title(), QStringLiteral("Ms."));
    EXPECT_TRUE(form->femaleCheckBox()->isSelected());
    EXPECT_FALSE(form->maleCheckBox()->isSelected());
    // The chosen box lets mouse events pass through, so it cannot be unticked and one title always
    // remains chosen.
    EXPECT_TRUE(form->femaleCheckBox()->control()->testAttribute(Qt::WA_TransparentForMouseEvents));
    QTest::mouseClick(form->maleCheckBox()->control(), Qt::LeftButton);
    EXPECT_EQ(step->firstDriver()->title(), QStringLiteral("Mr."));
    form->setDriverInfoLicence(QStringLiteral("国际驾照(IDP)"));
    // Setting the licence has to reach both the record and the label, since the choice is not made
    // in the form itself.
    EXPECT_EQ(step->firstDriver()->licence(), QStringLiteral("国际驾照(IDP)"));
    EXPECT_EQ(form->driverlicence->text(), QStringLiteral("国际驾照(IDP)"));
}

TEST_F(OrderWStepView2Test, TheBarStepsThroughTheShownFieldsForEachDriverChoice)
{
    for (const auto& [second, third] : {std::pair{false, false}, {true, false}, {false, true}, {true, true}}) {
        make(true, second, third);
        const OrderWStepView2_DriverInfos* drivers = step->driverInfosView();
        // The expected order is that of the screen from top to bottom: flight number, two names
        // for each shown driver, five contact fields. That makes 8 fields with one driver and 12
        // with three.
        QList<UITextInput*> expected{step->flightInfoView()->flightNoTextField};
        expected << drivers->firstDriverView()->firstNameTF << drivers->firstDriverView()->lastNameTF;
        if (second)
            expected << drivers->secondDriverView()->firstNameTF << drivers->secondDriverView()->lastNameTF;
        if (third)
            expected << drivers->thirdDriverView()->firstNameTF << drivers->thirdDriverView()->lastNameTF;
        const OrderWStepView2_CustomerInfo* contact = step->customerInfoView();
        expected << contact->firstNameTF << contact->lastNameTF << contact->cityTF << contact->phoneTF
                 << contact->emailTF;
        EXPECT_EQ(barFields(), expected) << second << third;
        // Set again, the list is built afresh, not doubled.
        EXPECT_EQ(barFields().size(), expected.size());
        EXPECT_EQ(helper.delegete(), step);
        // make does not delete the old step, so each round removes its own before the next is
        // built.
        delete step;
        step = nullptr;
    }
}

TEST_F(OrderWStepView2Test, ContactFieldsStoreByTagAndTheFirstFailureIsShown)
{
    make(false, false, false);
    fillAll();
    OrderWStepView2_CustomerInfo* contact = step->customerInfoView();
    EXPECT_EQ(step->customerInfo()->city(), QStringLiteral("上海"));
    // The field still being typed in is stored by the check itself.
    contact->emailTF->setText(QString());
    typeInto(contact->emailTF, QStringLiteral("wang@example"));
    // The field has not been left yet, so this failure also shows that the check picked up the
    // unfinished text. The address lacks a dot after the @ part.
    EXPECT_FALSE(step->validateInfosAndWarning());
    EXPECT_EQ(takeAlert(), QStringLiteral("邮箱地址格式不正确！"));
    // Back in the field, as a user goes back to it, to type the rest.
    contact->emailTF->becomeFirstResponder();
    typeInto(contact->emailTF, QStringLiteral(".travel"));
    EXPECT_TRUE(step->validateInfos());
    EXPECT_EQ(step->customerInfo()->email(), QStringLiteral("wang@example.travel"));
    // Two failing blocks: only the first one's text.
    step->firstDriver()->setFirstName(QString());
    step->customerInfo()->setCity(QString());
    EXPECT_FALSE(step->validateInfosAndWarning());
    EXPECT_EQ(takeAlert(), QStringLiteral("请输入驾驶员的‘姓’！"));
    // The alert just taken was the only one. A second for the city would still be on top here.
    EXPECT_EQ(UIAlertView::topAlert(), nullptr);
    // A field with another tag stores nothing.
    UITextField stray;
    ViewExt::setTag(&stray, 9);
    stray.setText(QStringLiteral("x"));
    // Called directly with a field that is not part of the form. Fields are told apart by tag, so
    // an unknown tag must not end up in one of the records.
    contact->textFieldDidEndEditing(&stray);
    EXPECT_EQ(step->customerInfo()->email(), QStringLiteral("wang@example.travel"));
}

TEST_F(OrderWStepView2Test, TheCountriesBlockFoldsAwayItsCountriesAndTheNoteEndsOnReturn)
{
    make(false, false, false);
    OrderWStepView2_OtherCountries* block = step->oCountriesView();
    int opened = 0;
    QObject opener;
    step->setSelectGoToOtherCountryViewDelegate(&opener);
    step->setSelectGoToOtherCountrySelector([&opened] { ++opened; });
    const qreal content = step->contentSize().height();

    QTest::mouseClick(block->clickBtn, Qt::LeftButton);
    // Open is 312 against 175 when folded, a difference of 137 by which the content grows as well.
    EXPECT_EQ(ViewExt::height(block), 312);
    EXPECT_FALSE(block->isChooseView->isHidden());
    EXPECT_EQ(step->contentSize().height(), content + 137);
    QTest::mouseClick(block->selectCountryBtn, Qt::LeftButton);
    EXPECT_EQ(opened, 1);
    // The list goes to the step and the text to the block, two separate calls that the test makes
    // in place of the country screen.
    step->setGoToCountries(std::make_shared<QStringList>(QStringList{QStringLiteral("加拿大")}));
    block->setGoToCountryComponents(QStringLiteral("加拿大"));
    EXPECT_EQ(block->selectCountryBtn->titleForState(UIControlStateNormal), QStringLiteral("加拿大"));
    // Scrolled down on purpose, so that folding has an offset to correct: taking 137 from 200
    // leaves 63.
    step->setContentOffset(QPointF(0, 200));
    TestSupport::savePicture(step, QStringLiteral("step2-countries-open"));

    QTest::mouseClick(block->clickBtn, Qt::LeftButton);
    EXPECT_EQ(ViewExt::height(block), 175);
    EXPECT_TRUE(block->isChooseView->isHidden());
    EXPECT_EQ(step->contentSize().height(), content);
    EXPECT_EQ(step->contentOffset().y(), 200 - 137);
    // Folding counts as withdrawing the choice. The record, the button's title and the step's list
    // must all be cleared, or a country no longer shown would still be stored.
    EXPECT_TRUE(step->noteAndCointries()->countries().isNull());
    EXPECT_TRUE(block->selectCountryBtn->titleForState(UIControlStateNormal).isEmpty());
    EXPECT_EQ(step->goToCountries(), nullptr);

    // The note: lifted while typed, the return key ends it without a line break.
    typeInto(block->noteView, QStringLiteral("儿童座椅"));
    // The step itself is moved up for the note, not scrolled. Afterwards its top is expected at 0,
    // not at the 64 where make placed it.
    EXPECT_EQ(ViewExt::y(step), -150);
    EXPECT_TRUE(block->noteLabel->isHidden());
    // Sent to the inner edit, where real keys arrive. The events are then processed so that
    // whatever the key has posted is done before the checks.
    QTest::keyClick(block->noteView->findChild<QPlainTextEdit*>(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_FALSE(block->noteView->isFirstResponder());
    EXPECT_EQ(block->noteView->text(), QStringLiteral("儿童座椅"));
    EXPECT_EQ(step->noteAndCointries()->note(), QStringLiteral("儿童座椅"));
    EXPECT_EQ(ViewExt::y(step), 0);
    // The hint hidden during typing has to come back when editing ends with an empty text.
    block->noteView->becomeFirstResponder();
    block->noteView->setText(QString());
    block->noteView->resignFirstResponder();
    EXPECT_FALSE(block->noteLabel->isHidden());
}

// "完成" on the bar closes whatever was typed in, the note too, which is none of the bar's
// steps: coming from a field of the bar, with the bar up, the user types into each input of the
// step in turn and taps "完成"; no input keeps the keyboard, and the bar, which covers 下一步,
// is gone.
TEST_F(OrderWStepView2Test, DoneOnTheBarClosesEveryInputTheNoteToo)
{
    // All three drivers and the flight are asked for, so that the bar has its longest list of
    // steps.
    make(true, true, true);
    step->setKeyboardToolbarHelper(&helper);
    KeyboardToolbar* bar = helper.toolbar();
    // A bar without a parent counts as gone too, so the check holds whether it is hidden or taken
    // out of the window.
    const auto barShown = [bar] { return bar->parentWidget() && bar->isVisible(); };
    // Collected from the step and not from the helper, because inputs that are missing in the
    // bar's list are what this test is about.
    const QList<UITextInput*> inputs = step->findChildren<UITextInput*>();
    // If the note were not found, the loop would pass without testing the case that matters.
    ASSERT_TRUE(inputs.contains(step->oCountriesView()->noteView.data()));
    for (UITextInput* input : inputs) {
        SCOPED_TRACE(ViewExt::tag(input));
        SCOPED_TRACE(input->metaObject()->className());
        // Starts each round in a field of the bar, so the bar is up before the focus moves on to
        // the input under test.
        typeInto(helper.fields().first(), QStringLiteral("C"));
        ASSERT_TRUE(barShown());
        typeInto(input, QStringLiteral("1"));
        ASSERT_TRUE(input->isFirstResponder());
        ASSERT_TRUE(barShown());
        QTest::mouseClick(bar->doneButton(), Qt::LeftButton);
        // Checked at the shared keyboard service and not at the input, so a focus that merely
        // moved to another field counts as a failure.
        EXPECT_EQ(KeyboardService::sharedService().firstResponder(), nullptr);
        EXPECT_FALSE(barShown());
        EXPECT_EQ(ViewExt::y(step), 0);
        // Has nothing to do when all went well. After a failed expectation it ends the editing, so
        // the next input does not fail because of this one.
        step->endEditing();
    }
}

TEST_F(OrderWStepView2Test, TheKeyboardBringsTheFieldUpAndClampsOnHide)
{
    make(false, true, false);
    UITextField* field = step->customerInfoView()->cityTF;
    // The field's top in content coordinates, added up over three levels: field in its parent,
    // parent in the contact block, block in the step.
    const qreal y = ViewExt::y(field) + ViewExt::y(field->parentWidget()) + ViewExt::y(step->customerInfoView());
    // The notification is called directly, so no real keyboard is needed. The field must come to
    // rest 8 below the top edge.
    step->keyboardToolBarDidShow(&helper, nullptr, 260, field);
    EXPECT_EQ(step->contentOffset(), QPointF(0, y - 8));
    // An offset as large as the content lies beyond the end and would show nothing. When the
    // keyboard goes, it has to be brought back to the last valid one, the content height less the
    // step's own height.
    step->setContentOffset(QPointF(0, step->contentSize().height()));
    step->keyboardToolbarDidHide(&helper, nullptr, 260, field);
    EXPECT_EQ(step->contentOffset().y(), step->contentSize().height() - ViewExt::height(step));
}

} // namespace
