/*
 * Walks the step 2 and step 3 booking forms from the home screen to their filled records, against
 * a test server and a fixed date. The registered flow builds a small host screen. A step view asks
 * that host for a picker, the host pushes it, and the answer comes back through a delegate call or
 * a shared list. The fixture starts the server and registers the flow before the test launches the
 * rental, and it gathers log lines from then on. The test ends by searching the home folder and
 * those lines for the card's number and code.
 */
#include "EndToEndSteps.h"
#include "FormFingers.h"
#include "HomeWindow.h"
#include "OverseasFormSteps.h"
#include "PayRoad.h"
#include "PinnedClock.h"
#include "StandinServer.h"
#include "TestSupport.h"

#include "core/flow/FlowRouter.h"
#include "core/forms/DriverLicenceSelectorController.h"
#include "core/ui/KeyboardToolbar.h"
#include "core/ui/KeyboardToolbarHelper.h"
#include "overseas/CountryViewController.h"
#include "overseas/GoToOtherCountryViewController.h"
#include "overseas/OrderWStepView2.h"
#include "overseas/OrderWStepView3.h"
#include "places/CalendarViewController.h"
#include "platform/ui/KeyboardService.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIPickerView.h"
#include "platform/ui/ViewExt.h"

#include <QDirIterator>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <cctype>

namespace
{

// Stands where the booking screen will be: it holds step 2 or step 3 of a booking and opens
// their pickers as the booking screen does.
class BookingFormsHost : public UIViewController, public MVTDateSelectorDelegate, public MVTRegionSelectorDelegate
{
public:
    BookingFormsHost() { setTitle(QStringLiteral("填写资料")); }

    // Step 2 for a "ct" car at an airport, with a second driver, as the booking makes it.
    void showStep2()
    {
        // Built once and kept, so a later call brings back the same view with what was typed in
        // it; the two driver switches below are set again on each call.
        if (!step2) {
            step2 = new OrderWStepView2(true, true, false, QStringLiteral("ct"), QStringLiteral("2025-10-20"));
            step2->setDateSelectorDelegate(this);
            step2->setRegionSelectorDelegate(this);
            step2->setSelectGoToOtherCountryViewDelegate(this);
            // The further countries come through this callback, not through the date or region
            // delegate, and their result returns in viewWillAppear.
            step2->setSelectGoToOtherCountrySelector([this] { loadSelectOtherCountryView(); });
        }
        show(step2);
        step2->resetNeedSecondDriver(true);
        step2->resetNeedThirdDriver(false);
        step2->setKeyboardToolbarHelper(&keyboardToolbarHelper);
    }
    void showStep3(const QString& site)
    {
        // A step 3 view is made afresh for each site. On the first call the pointer is null and
        // the delete does nothing.
        delete step3;
        step3 = new OrderWStepView3(site);
        show(step3);
        step3->setKeyboardToolbarHelper(&keyboardToolbarHelper);
    }

    void willBeginSelectDate(const std::optional<HolidayDate>& date, int type) override
    {
        // The type goes along with the request because didSelectedHolidayDate uses it to tell
        // which field the day is for.
        auto* calendar = new CalendarViewController(type, date, CalendarViewController::kOverseasWindow);
        calendar->setDelegate(this);
        navigationController()->pushViewController(calendar, true);
    }
    void didSelectedHolidayDate(const HolidayDate& date, int type) override
    {
        // Type 2 is the flight's arrival date; a day of another type is dropped.
        if (type == 2 && step2)
            step2->displayArriveDate(date);
    }
    void willBeginSelectRegion(const std::optional<Region>& region, const std::optional<Region>&, int type,
        const std::optional<Region>&, const std::optional<Region>&) override
    {
        // Of the regions passed in, just the first is used, to mark the current choice; with none
        // chosen the picker gets an empty id.
        auto* picker = new CountryViewController(type, QString(), QString(), QString());
        picker->setSelectedRegionId(region ? region->regionId() : QString());
        picker->setDelegate(this);
        navigationController()->pushViewController(picker, true);
    }
    void didSelectedRegion(const Region& region, int type) override
    {
        // Type 4 is the contact's country or region; other types are dropped.
        if (type == 4 && step2)
            step2->displayRegion(region);
    }
    void loadSelectOtherCountryView()
    {
        auto* picker = new GoToOtherCountryViewController;
        // The test later expects this same id as the "region" value of the request the picker
        // sends.
        picker->setCountryId(QStringLiteral("10158"));
        // Step 2 and the picker must hold the same list, since the picker has no delegate here to
        // report through. A list is therefore made before the first visit; later visits reuse it
        // and so start from the earlier picks.
        if (!step2->goToCountries())
            step2->setGoToCountries(std::make_shared<QStringList>());
        picker->setGoToCountries(step2->goToCountries());
        navigationController()->pushViewController(picker, true);
        // Marks the host's next appearance as the return from this picker, which is when
        // viewWillAppear reads the list.
        isGoToCountry = true;
    }

    // show() makes both views children of the host's view, which then owns them; these pointers
    // turn null when the views are deleted.
    QPointer<OrderWStepView2> step2;
    QPointer<OrderWStepView3> step3;
    // One helper serves both steps, so the test can reach the toolbar through the host whichever
    // step is shown.
    KeyboardToolbarHelper keyboardToolbarHelper;
    bool isGoToCountry = false;

protected:
    void viewWillAppear(bool animated) override
    {
        UIViewController::viewWillAppear(animated);
        // The flag keeps a return from the calendar or the region picker from rewriting the
        // countries. After Canada and Mexico are picked, the text becomes "加拿大,墨西哥".
        if (step2 && isGoToCountry && step2->goToCountries()) {
            step2->oCountriesView()->setGoToCountryComponents(step2->goToCountries()->join(QLatin1Char(',')));
            isGoToCountry = false;
        }
    }

private:
    void show(QWidget* stepView)
    {
        // Hides the other step without deleting it, so its contents stay.
        for (QWidget* shown : ViewExt::subviews(view()))
            shown->hide();
        stepView->setParent(view());
        // Qt hides a widget when it gets a new parent, so show() has to come after setParent().
        stepView->show();
        ViewExt::setFrame(stepView, ViewExt::bounds(view()));
    }
};

// Every line the program logs while it lives.
QStringList& loggedLines()
{
    static QStringList lines;
    return lines;
}

// Qt takes a plain function as its message handler, which can carry no fixture pointer; hence the
// static list. Lines are kept and not passed on to the earlier handler.
void keepLine(QtMsgType, const QMessageLogContext&, const QString& message)
{
    loggedLines().append(message);
}

class OverseasBookingFormsEndToEndTest : public ::testing::Test
{
protected:
    // If the server does not start, the fatal check leaves SetUp at once and the test body is not
    // run, though TearDown still is.
    void SetUp() override
    {
        ASSERT_NE(standin.start(), 0);
        EndToEndSteps::freshAppOn(standin, QDate(2025, 9, 20));
        FlowRouter::shared().registerFlow(FlowRouter::kOverseasInquiry, [this] {
            // The flow makes the host when it is launched; until then the fixture's pointer is
            // null.
            host = new BookingFormsHost;
            return host.data();
        });
        // The list is static and outlives a fixture, so it is emptied before the handler starts to
        // fill it.
        loggedLines().clear();
        previousHandler = qInstallMessageHandler(keepLine);
    }
    void TearDown() override
    {
        // A null previousHandler, as after a failed start, gives back Qt's default handler.
        qInstallMessageHandler(previousHandler);
        // The test's delegate is a local of the test body, so the earlier one is put back before
        // the app is closed.
        UIApplication::sharedApplication()->setDelegate(previousDelegate);
        EndToEndSteps::closeApp();
        // The registered flow captures this fixture and must not outlast it.
        FlowRouter::shared().clear();
    }

    template <class T> T* waitForTop() { return EndToEndSteps::waitForTop<T>(navigation); }
    static void typeInto(UITextInput* field, const QString& text) { typeText(field, text); }
    static void tapInStep(OrderWStepView* step, QWidget* view) { OverseasFormSteps::tapInStep(step, view); }
    // The text standing on its own in the bytes: a three-digit code inside a longer run of
    // letters and digits (the device's random identifier in the keychain) is not the code.
    static bool holdsAlone(const QByteArray& bytes, const QByteArray& text)
    {
        // The cast matters for bytes above 127, as in UTF-8 Chinese text: isalnum is undefined for
        // negative values, which a signed char would give.
        const auto isWordByte = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
        // A hit inside a longer run does not end the search. In "a739b 739" the hit at 1 is
        // refused because of the "a" before it; the hit at 6 follows a space and ends the bytes,
        // so the answer is true.
        for (qsizetype at = bytes.indexOf(text); at >= 0; at = bytes.indexOf(text, at + 1)) {
            const qsizetype end = at + text.size();
            if ((at == 0 || !isWordByte(bytes.at(at - 1))) && (end == bytes.size() || !isWordByte(bytes.at(end))))
                return true;
        }
        return false;
    }
    // Files under the test's home holding the text; pictures hold no typed text.
    static QStringList filesHolding(const QString& text)
    {
        QStringList found;
        // Without the Hidden filter, dot files and dot folders would be left out of the search.
        QDirIterator files(QDir::homePath(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            if (path.endsWith(QLatin1String(".png")) || path.endsWith(QLatin1String(".jpg")))
                continue;
            QFile file(path);
            if (file.open(QIODevice::ReadOnly) && holdsAlone(file.readAll(), text.toUtf8()))
                found << file.fileName();
        }
        return found;
    }

    // Declared first, so the clock is set before the other members are built and released after
    // them. The expiry wheels' expected rows depend on this date.
    PinnedClock pin{QDate(2025, 9, 20)};
    StandinServer standin;
    QPointer<BookingFormsHost> host;
    // Set at the start of the test body; waitForTop needs it.
    UINavigationController* navigation = nullptr;
    // Read while the fixture is built, before the test puts its own delegate in place.
    QObject* previousDelegate = UIApplication::sharedApplication()->delegate();
    QtMessageHandler previousHandler = nullptr;
};

TEST_F(OverseasBookingFormsEndToEndTest, TheTravellerAndCardFormsOfACarAtAnAirportFillAndCheckThemselves)
{
    HomeWindow app;
    navigation = app.navigation;
    HomeDelegate application(navigation);
    UIApplication::sharedApplication()->setDelegate(&application);
    app.home->launchWorldRental();
    // The checks that later steps rest on are fatal, because going on would use a null pointer or
    // the wrong screen.
    ASSERT_NE(waitForTop<BookingFormsHost>(), nullptr);
    host->showStep2();
    OrderWStepView2* step = host->step2;
    OrderWStepView2_FlightInfo* flight = step->flightInfoView();

    // The flight: folded on the pick-up day at 10:00; opened, numbered, arriving on 21 October at 14:30.
    EXPECT_EQ(flight->obtainViewHeight(), 40);
    EXPECT_EQ(flight->dayLabel->text(), QStringLiteral("20"));
    EXPECT_EQ(flight->timeLabel->text(), QStringLiteral("10:00"));
    tapInStep(step, flight->isAirportCBox()->control());
    ASSERT_EQ(flight->obtainViewHeight(), 190);
    typeInto(flight->flightNoTextField, QStringLiteral("CA983"));
    // This tap makes the host push the calendar, and the picked day returns through
    // didSelectedHolidayDate to the flight row.
    tapInStep(step, flight->dateView);
    EndToEndSteps::pickDay(navigation, QDate(2025, 10, 21));
    ASSERT_EQ(waitForTop<BookingFormsHost>(), host.data());
    tapInStep(step, flight->timeView);
    flight->timeActionSheetPicker()->setSelectedTime(QStringLiteral("14:30"));
    tapSheetDone(flight->timeActionSheetPicker());

    // The main driver (a seventh character refused) with an international licence.
    OrderWStepView2_DriverInfo* first = step->driverInfosView()->firstDriverView();
    typeInto(first->firstNameTF, QStringLiteral("欧阳"));
    typeInto(first->lastNameTF, QStringLiteral("一二三四五六七"));
    tapInStep(step, first->driverlicence);
    auto* licences = waitForTop<DriverLicenceSelectorController>();
    ASSERT_NE(licences, nullptr);
    // Section 0, row 3 is the licence the record later gives as "国际驾照(IDP)".
    EndToEndSteps::tapRow(licences->tableView(), {0, 3});
    licences->done();
    ASSERT_EQ(waitForTop<BookingFormsHost>(), host.data());
    // The second driver, "女士".
    OrderWStepView2_DriverInfo* second = step->driverInfosView()->secondDriverView();
    typeInto(second->firstNameTF, QStringLiteral("李"));
    typeInto(second->lastNameTF, QStringLiteral("娜"));
    // The first driver's title is left untouched and is expected as "Mr."; this tap makes the
    // second driver's "Ms.".
    tapInStep(step, second->femaleCheckBox()->control());

    // The contact in Hong Kong, first with an address the check refuses.
    OrderWStepView2_CustomerInfo* contact = step->customerInfoView();
    contact->go2SelectCountry();
    auto* countries = waitForTop<CountryViewController>();
    // The list has to be on screen before a row can be looked up by its name.
    ASSERT_TRUE(countries && EndToEndSteps::listShown());
    EndToEndSteps::tapRow(countries->tableView(), EndToEndSteps::firstRowOf(countries, QStringLiteral("中国香港")));
    ASSERT_EQ(waitForTop<BookingFormsHost>(), host.data());
    typeInto(contact->firstNameTF, QStringLiteral("王"));
    typeInto(contact->lastNameTF, QStringLiteral("小明"));
    typeInto(contact->cityTF, QStringLiteral("香港"));
    typeInto(contact->phoneTF, QStringLiteral("85291234567"));
    typeInto(contact->emailTF, QStringLiteral("wang@example"));
    EXPECT_FALSE(step->validateInfosAndWarning());
    EXPECT_EQ(takeAlert(), QStringLiteral("邮箱地址格式不正确！"));
    typeInto(contact->emailTF, QStringLiteral(".travel"));

    // Further countries: Canada and Mexico from North America.
    tapInStep(step, step->oCountriesView()->clickBtn);
    tapInStep(step, step->oCountriesView()->selectCountryBtn);
    auto* picker = waitForTop<GoToOtherCountryViewController>();
    ASSERT_NE(picker, nullptr);
    // The groups come from the server, so the test waits for them before it reads the continent or
    // picks a row.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !picker->headGroup().isEmpty(); }, 10000));
    EXPECT_EQ(picker->currentContinent(), QStringLiteral("north_america"));
    OverseasFormSteps::pickCountries(picker, 5, {QStringLiteral("加拿大"), QStringLiteral("墨西哥")});
    ASSERT_EQ(picker->chips().size(), 2);
    // Going back is all it takes to hand over the picks: the host's viewWillAppear copies the
    // shared list to the button.
    navigation->popViewControllerAnimated(false);
    ASSERT_EQ(waitForTop<BookingFormsHost>(), host.data());
    EXPECT_EQ(
        step->oCountriesView()->selectCountryBtn->titleForState(UIControlStateNormal), QStringLiteral("加拿大,墨西哥"));
    const QList<QUrlQuery> asked = EndToEndSteps::logged(standin, ContinentCountryModel::path());
    // One visit to the picker must cause exactly one request.
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].queryItemValue(QStringLiteral("region")), QStringLiteral("10158"));
    typeInto(step->oCountriesView()->noteView, QStringLiteral("需要儿童座椅"));
    // The bar's "完成" closes the note as it closes any field, and no longer covers 下一步.
    KeyboardToolbar* bar = host->keyboardToolbarHelper.toolbar();
    ASSERT_TRUE(bar->isVisible());
    EndToEndSteps::tap(bar->doneButton());
    EXPECT_EQ(KeyboardService::sharedService().firstResponder(), nullptr);
    EXPECT_FALSE(bar->isVisible());

    // The streamed takeAlert() runs only when the check fails, and then shows the warning that
    // stopped the form.
    EXPECT_TRUE(step->validateInfosAndWarning()) << takeAlert().toStdString();
    EXPECT_EQ(step->flightInfo()->flightNo(), QStringLiteral("CA983"));
    EXPECT_TRUE(step->flightInfo()->selected());
    EXPECT_EQ(step->flightInfo()->arriveDate().dateString(), QStringLiteral("2025-10-21"));
    EXPECT_EQ(step->flightInfo()->arriveTime(), QStringLiteral("14:30"));
    EXPECT_EQ(step->firstDriver()->lastName(), QStringLiteral("一二三四五六"));
    EXPECT_EQ(step->firstDriver()->licence(), QStringLiteral("国际驾照(IDP)"));
    EXPECT_EQ(step->firstDriver()->title(), QStringLiteral("Mr."));
    EXPECT_EQ(step->secondDriver()->firstName(), QStringLiteral("李"));
    EXPECT_EQ(step->secondDriver()->title(), QStringLiteral("Ms."));
    EXPECT_TRUE(step->secondDriver()->selected());
    EXPECT_FALSE(step->thirdDriver()->selected());
    EXPECT_EQ(step->customerInfo()->country().name(), QStringLiteral("中国香港"));
    EXPECT_EQ(step->customerInfo()->email(), QStringLiteral("wang@example.travel"));
    EXPECT_EQ(step->customerInfo()->phone(), QStringLiteral("85291234567"));
    EXPECT_EQ(step->noteAndCointries()->countries(), QStringLiteral("加拿大,墨西哥"));
    EXPECT_EQ(step->noteAndCointries()->note(), QStringLiteral("需要儿童座椅"));

    // Step 3 for a "tj" car.
    const QString number = QStringLiteral("5500 0000 0000 0004");
    const QString cvc = QStringLiteral("739");
    host->showStep3(QStringLiteral("tj"));
    OrderWStepView3_CreditCardInfo* card = host->step3->creditCardInfoView();
    typeInto(card->cardholderTF, QStringLiteral("WANG XIAOMING"));
    typeInto(card->cardNoTF, number);
    card->actionbtnVisa();
    // Row 1 of the card types is recorded as "4", so the record's value is not the row number.
    card->sheetPicker()->picker()->selectRow(1, 0, false);
    tapSheetDone(card->sheetPicker());
    card->actionbtnBankName();
    // This row names no bank itself: closing the sheet raises an alert with a text field, and the
    // name typed there becomes the record's bank name.
    card->sheetPicker()->picker()->selectRow(14, 0, false);
    tapSheetDone(card->sheetPicker());
    ASSERT_NE(UIAlertView::topAlert(), nullptr);
    UIAlertView::topAlert()->textFieldAtIndex(0)->setText(QStringLiteral("招商银行"));
    UIAlertView::topAlert()->tapButtonAtIndex(0);
    typeInto(card->cvcTF, cvc);
    // No expiry is made up: the row asks for one, and so does the check.
    EXPECT_EQ(card->expiryYearLabel->text(), QStringLiteral("请选择"));
    EXPECT_TRUE(card->expiryMonthLabel->text().isEmpty());
    EXPECT_TRUE(card->expiryYearUnit->isHidden());
    EXPECT_FALSE(host->step3->validateInfosAndWarning());
    EXPECT_EQ(takeAlert(), QStringLiteral("请选择信用卡有效期！"));
    TestSupport::savePicture(&app.window, QStringLiteral("e2e_overseas_card_no_expiry"));
    // The wheels open at this month, then at the month chosen.
    UIPickerView* wheels = card->timeActionSheetPicker()->picker();
    card->actionSelectExpiryDate();
    // Rows count from 0: the first wheel starts at the current year, 2025, and row 8 of the second
    // is September.
    EXPECT_EQ(wheels->selectedRowInComponent(0), 0);
    EXPECT_EQ(wheels->selectedRowInComponent(1), 8);
    // Only the year moves, to row 1, which is 2026; the month stays at row 8, so the record later
    // reads "2026-09".
    wheels->selectRow(1, 0, false);
    tapSheetDone(card->timeActionSheetPicker());
    EXPECT_EQ(card->expiryYearLabel->text(), QStringLiteral("2026"));
    EXPECT_FALSE(card->expiryYearUnit->isHidden());
    // Moves both wheels without pressing done. Opening the sheet again must bring back the
    // confirmed rows 1 and 8, not these.
    wheels->selectRow(4, 0, false);
    wheels->selectRow(0, 1, false);
    card->actionSelectExpiryDate();
    EXPECT_EQ(wheels->selectedRowInComponent(0), 1);
    EXPECT_EQ(wheels->selectedRowInComponent(1), 8);
    tapSheetDone(card->timeActionSheetPicker());
    EXPECT_TRUE(host->step3->validateInfosAndWarning()) << takeAlert().toStdString();
    CreditCardInfo* record = host->step3->creditCardInfo();
    EXPECT_EQ(record->cardNo(), number);
    EXPECT_EQ(record->creditcardtype(), QStringLiteral("4"));
    EXPECT_EQ(record->bankName(), QStringLiteral("招商银行"));
    EXPECT_EQ(record->expiryDateString(), QStringLiteral("2026-09"));
    EXPECT_EQ(record->cvc(), cvc);
    // Sets the expiry directly, past the sheet, to a month the check counts as over on the pinned
    // date.
    card->displayExpiryYear(2025, 8);
    EXPECT_FALSE(host->step3->validateInfosAndWarning());
    EXPECT_EQ(takeAlert(), QStringLiteral("信用卡已过期！"));

    // The card's number and code went nowhere.
    for (const QString& secret : {number, QString(number).remove(QLatin1Char(' ')), cvc}) {
        EXPECT_TRUE(filesHolding(secret).isEmpty()) << filesHolding(secret).join(' ').toStdString();
        // Log lines are held to a stricter test than files: the text may not occur even inside a
        // longer run of letters or digits.
        for (const QString& line : loggedLines())
            EXPECT_FALSE(line.contains(secret)) << line.toStdString();
    }
}

} // namespace
