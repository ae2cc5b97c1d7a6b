/*
 * Checks how a chauffeur order is validated, sent and followed up, against a loopback server.
 * bookingFor() builds a booking from a quote source and a service type, which together decide the
 * contact view, the request path and the format; fillContact() makes that view pass its checks and
 * book() sends the order. Source 4 goes to the platform path with named fields, sources 2 and 3 to
 * a path per service type with one bracketed text. A lost answer leads to a look-up in the order
 * list, and an outcome still unknown outlives the booking in a file, so cases that leave requests
 * hanging delete it.
 */
#include "chauffeur/DaijiaOrderBooking.h"

#include "ScreenServerTest.h"
#include "TestSupport.h"

#include "account/UserCarMessageController.h"
#include "account/models/SignInRecord.h"
#include "chauffeur/DaijiaFormChoices.h"
#include "chauffeur/DaijiaFormLayout.h"
#include "chauffeur/models/DaijiaCarMessage.h"
#include "chauffeur/models/DaijiaDriveQuotationInfo.h"
#include "chauffeur/models/DaijiaRequestParam.h"
#include "chauffeur/views/DaiJiaOrder_Input.h"
#include "chauffeur/views/DaiJia_Air_Order_Input.h"
#include "chauffeur/views/DaiJia_TC_Order_Input.h"
#include "core/model/RequestAssist.h"
#include "core/ui/IndicatorView.h"
#include "core/ui/KeyboardToolBarHelperDelegate.h"
#include "core/ui/ViewControllerExt.h"
#include "orders/SubmissionOutcome.h"
#include "orders/VadedoOrderDetailsViewController.h"
#include "orders/models/PendingSubmissions.h"
#include "platform/base/AppConfig.h"
#include "platform/base/AppPaths.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIControlState.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/ViewExt.h"
#include "platform/ui/ViewLayer.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaObject>
#include <QPointer>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace
{
const QString kDaily = QStringLiteral("/Interface/v120906/DailyOrderSubmit.php");
const QString kAirpick = QStringLiteral("/Interface/v120906/AirpickOrderSubmit.php");
const QString kAirdrop = QStringLiteral("/Interface/v120906/AirdropOrderSubmit.php");
const QString kPlatform = QStringLiteral("/Interface/Velmora/SaveDaijiaOrder.php");
const QString kOrderList = QStringLiteral("/orders/v121128/OrderList.php");
// The order number is a JSON number above the 32-bit range, and the details screen is expected to
// get it digit for digit as a string.
const LoopbackResponse kBooked = LoopbackResponse::json(R"({"success":true,"data":{"i":131107600009}})");
// The start of "ui" for source 3: the payer's name, gender and telephone, the same for the
// contact, then userxNum and xlTextField. The comma typed in the contact's name is already
// full-width here, since a plain one would shift the fields behind it.
const QString kPeople = QStringLiteral("王五,1,13700137000,张，三,1,13800138000,2,1");

// A plain screen holding the form's scroll view, as the order form does.
class FormScreen : public UIViewController
{
public:
    // Clears itself when the page that owns the scroll view is destroyed.
    QPointer<UIScrollView> scroll;

protected:
    void loadView() override
    {
        auto* page = new QWidget;
        page->resize(320, 416);
        scroll = new UIScrollView(page);
        scroll->setGeometry(0, 0, 320, 416);
        setView(page);
    }
};

// Does nothing on purpose: the tests only compare its address with the delegate that the contact
// view's keyboard helper reports.
class KeyboardDelegate : public KeyboardToolBarHelperDelegate
{
public:
    void keyboardToolBarDidShow(KeyboardToolbarHelper*, KeyboardToolbar*, double, UITextInput*) override { }
    void keyboardToolbarDidHide(KeyboardToolbarHelper*, KeyboardToolbar*, double, UITextInput*) override { }
};

class DaijiaOrderBookingTest : public ScreenServerTest
{
protected:
    DaijiaOrderBookingTest()
        : ScreenServerTest({"host.chauffeur", "host.interface", "host.orders", "host.account"}, {}, Scheme::Https)
    {
    }

    // The scroll view exists once loadView() has run, so the screen is pushed before the layout is
    // given its scroll view.
    void SetUp() override
    {
        ScreenServerTest::SetUp();
        screen = new FormScreen;
        navigation->pushViewController(screen, false);
        layout.setScrollView(screen->scroll);
    }
    // The booking was given plain pointers to the screen, the layout and the keyboard delegate, so
    // it goes first. The indicator is stopped after that and before the base class tears down the
    // rest.
    void TearDown() override
    {
        booking.reset();
        IndicatorView::stopShared();
        ScreenServerTest::TearDown();
    }

    // The booking of a quote of the source for a search of the type, with its contact view.
    DaijiaOrderBooking& bookingFor(int source, const QString& type)
    {
        // Quote and header are made anew on each call, so nothing a case set on them reaches the
        // next one.
        quote = std::make_shared<DaijiaDriveQuotationInfo>();
        quote->setSourceId(source);
        quote->setDaijiaID(QStringLiteral("101"));
        quote->setCarId(10301);
        quote->setPliersId(201);
        quote->setTotalPrice(Amount::fromYuan(880));
        quote->setLHours(8);
        header = std::make_shared<DaijiaCarMessage>();
        header->setRequestID(type);
        header->setPCarDate(QStringLiteral("2030-05-06"));
        header->setPCarTime(QStringLiteral("09:30"));
        // The ids all differ, so a field filled from the wrong one shows up in the comparison of
        // the request.
        header->setPCarCityId(310100);
        header->setPCarPointId(310106);
        header->setPCarAirId(3101);
        header->setDCarAirId(3102);
        header->setDCarCityPointId(310113);
        header->setDay(2);
        // The assignment destroys an earlier booking after the new one has been constructed.
        booking = std::make_unique<DaijiaOrderBooking>(screen, &layout, &keyboard);
        booking->setInputs(quote, std::make_shared<DaijiaRequestParam>(), header);
        // The view depends on both values: type 7 gets the plain contact view from source 2 but
        // the airport view from source 4.
        booking->generateContactView(DaijiaOrderBooking::contactKindFor(type, source));
        return *booking;
    }

    // Every check of the contact view passes; texts with commas and brackets on purpose.
    void fillContact()
    {
        // One of three accessors answers for the view made by bookingFor(). This first branch is
        // source 3's full view, which has a payer besides the contact.
        if (DaiJiaOrder_Input* full = booking->inputView()) {
            full->fkName->setText(QStringLiteral("王五"));
            full->fkPhone->setText(QStringLiteral("13700137000"));
            full->txfName->setText(QStringLiteral("张,三"));
            full->txfPhone->setText(QStringLiteral("13800138000"));
            full->userxNum->setText(QStringLiteral("2"));
            full->xlTextField->setText(QStringLiteral("1"));
            full->txfEmail->setText(QStringLiteral("a@b.cn"));
            full->txvNote->setText(QStringLiteral("a,b]"));
            return;
        }
        // The airport view derives from the plain contact view, so both are filled through the
        // base type; what it has on top, the flight number, is set at the end.
        DaiJia_TC_Order_Input* contact = booking->inputAirView();
        if (!contact)
            contact = booking->inputTcView();
        // A failed ASSERT leaves this helper but not the calling test.
        ASSERT_NE(contact, nullptr);
        contact->txfName->setText(QStringLiteral("张三"));
        contact->txfPhone->setText(QStringLiteral("13800138000"));
        contact->txfEmail->setText(QStringLiteral("a@b.cn"));
        contact->txvNote->setText(QStringLiteral("a,b]"));
        contact->piontNote->setText(QStringLiteral("静安寺"));
        if (DaiJia_Air_Order_Input* air = booking->inputAirView())
            air->txfFlight->setText(QStringLiteral("MU5102"));
    }

    // The next case books the same car at the same time: what the last one left out would
    // rightly be looked up and asked about first.
    static void forgetWhatWasLeftOut() { QFile::remove(AppPaths::documentsFile(PendingSubmissions::fileName())); }
    // Books and waits for the one request of the path.
    RecordedRequest bookAt(const QString& path, DaijiaFormChoices& choices)
    {
        // The reply hangs, so the request can be examined while the order is still running. The
        // price is an order of unknown outcome, which the callers clear away before they book the
        // same thing again.
        answer(path, LoopbackResponse::hanging());
        booking->book(choices);
        // EXPECT and not ASSERT, because the fatal macros cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(TestSupport::waitUntil([&] { return server.requestCount(path) == 1; }, 10000));
        return server.lastRequest();
    }

    // Drops the four keys that are not the order's own and returns the rest as a set. Comparing
    // whole sets ignores the order of the parameters but still catches a missing or an additional
    // one; a pair sent twice would count once.
    static QSet<QString> ownPairs(const RecordedRequest& request)
    {
        QSet<QString> pairs;
        for (const QString& pair : request.queryPairs()) {
            const QString key = pair.section(QLatin1Char('='), 0, 0);
            if (key != QLatin1String("terminal_type") && key != QLatin1String("imei")
                && key != QLatin1String("hashcode") && key != QLatin1String("app_type"))
                pairs.insert(pair);
        }
        return pairs;
    }

    // A guarded pointer, so that a test can wait for the screen's destruction by watching it turn
    // null.
    QPointer<FormScreen> screen;
    DaijiaFormLayout layout;
    KeyboardDelegate keyboard;
    std::shared_ptr<DaijiaDriveQuotationInfo> quote;
    std::shared_ptr<DaijiaCarMessage> header;
    std::unique_ptr<DaijiaOrderBooking> booking;
};

// The moment so many seconds ago, as the order list gives it in Beijing time.
QString placedAgo(int seconds)
{
    // Goes through UTC and a named zone, so the text does not depend on the time zone of the
    // machine running the tests.
    return QDateTime::currentDateTimeUtc()
        .addSecs(-seconds)
        .toTimeZone(QTimeZone(QByteArrayLiteral("Asia/Shanghai")))
        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Builds one row of the list answer. The default status is one that a look-up may accept; a test
// passes another to have the row passed over.
QJsonObject listRow(const char* sn, const QString& type, const char* pickUp, const QString& placed,
    const QString& status = QStringLiteral("待确认"))
{
    return {{"sn", sn}, {"otp", type}, {"rt", pickUp}, {"at", placed}, {"stn", status}};
}

LoopbackResponse listOf(const QJsonArray& rows)
{
    return LoopbackResponse::json(
        QJsonDocument(QJsonObject{{"success", true}, {"data", rows}}).toJson(QJsonDocument::Compact));
}

// Both invoice rows are ticked together because one without the other is refused for source 3 and
// source 2.
DaijiaFormChoices invoiceTicked(const QString& title, const QString& address)
{
    DaijiaFormChoices choices;
    choices.isInvoiceSelected = true;
    choices.invoiceHeader = title;
    choices.isInvoiceAddrSelected = true;
    choices.invoiceAddr = address;
    return choices;
}
} // namespace

TEST_F(DaijiaOrderBookingTest, EachQuoteGetsItsContactViewPlacedAndReady)
{
    struct Case {
        int source;
        QString type;
        const char* view;
        QString caption;
    };
    const QString pickUp = QStringLiteral("  上车地址-填写详细地址让司机更好为你服务");
    const QString dropOff = QStringLiteral("  下车地址-填写详细地址让司机更好为你服务");
    // Source 3 gets the full view for both types listed. For the airport view, type 6 asks for the
    // drop-off address and type 7 for the pick-up address.
    const Case cases[] = {
        {3, "4", "DaiJiaOrder_Input", {}},
        {3, "6", "DaiJiaOrder_Input", {}},
        {2, "4", "DaiJia_TC_Order_Input", {}},
        {2, "7", "DaiJia_TC_Order_Input", {}},
        {4, "8", "DaiJia_TC_Order_Input", {}},
        {2, "6", "DaiJia_Air_Order_Input", dropOff},
        {4, "7", "DaiJia_Air_Order_Input", pickUp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.source).arg(c.type).toStdString());
        // The starting height of 50 makes the position predictable: with a gap of 10 the view
        // begins at 60, and the content then grows to the view's bottom.
        screen->scroll->setContentSize(QSizeF(320, 50));
        bookingFor(c.source, c.type);
        DaiJiaInputView* view = booking->contactView();
        ASSERT_NE(view, nullptr);
        EXPECT_STREQ(view->metaObject()->className(), c.view);
        EXPECT_EQ(view->parentWidget(), screen->scroll->contentView());
        EXPECT_EQ(ViewExt::frame(view).topLeft(), QPointF(10, 60));
        EXPECT_EQ(screen->scroll->contentSize().height(), ViewExt::maxY(view));
        const ViewLayer* layer = ViewLayer::layerOf(view);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->borderWidth(), 1);
        ASSERT_NE(view->keyboardHelper(), nullptr);
        EXPECT_EQ(view->keyboardHelper()->delegete(), &keyboard);
        EXPECT_EQ(view->target(), screen.data());
        // The gender starts as true, which the numeric getters below report as 1.
        EXPECT_TRUE(view->obtainSex());
        if (auto* full = qobject_cast<DaiJiaOrder_Input*>(view)) {
            EXPECT_EQ(std::make_pair(full->txfSex(), full->fkSex()), std::make_pair(1, 1));
        }
        // Matches the airport view too, since that derives from this class; both blocks then run
        // for it.
        if (auto* contact = qobject_cast<DaiJia_TC_Order_Input*>(view)) {
            EXPECT_EQ(contact->gender(), 1);
        }
        if (auto* air = qobject_cast<DaiJia_Air_Order_Input*>(view)) {
            EXPECT_EQ(air->obtainPiontlab(), c.caption);
        }

        // The identity-kind control has nothing to ask of this form.
        UIButton idKind;
        ViewExt::setTag(&idKind, DaiJiaInputView::kIdKindTag);
        view->onClick(&idKind);
        EXPECT_TRUE(view->obtainSex());
        EXPECT_TRUE(UIAlertView::visibleAlerts().isEmpty());

        // Source 3 shows the same view for types 4 and 6, so one picture of it will do.
        if (c.source != 3 || c.type == QLatin1String("4"))
            TestSupport::savePicture(screen->view(),
                QStringLiteral("DaijiaOrderBooking_%1_%2_%3").arg(QLatin1String(c.view)).arg(c.source).arg(c.type));
        // The contact view belongs to the scroll view's content and would stay there for the next
        // case. It is deleted by hand, after the booking that refers to it.
        booking.reset();
        delete view;
    }
}

TEST_F(DaijiaOrderBookingTest, InvoiceRowsMustAgree)
{
    struct Case {
        bool invoice;
        bool address;
        bool passes;
        QString alert;
        QString iseSelected;
        QString title;
    };
    // The rows agree when both are ticked or both are not. A refusal leaves iseSelected unset and
    // the typed texts alone; agreeing on no invoice sets "false" and clears title and address.
    const Case cases[] = {
        {true, true, true, {}, "true", "某公司"},
        {true, false, false, "请选择发票邮寄地址", {}, "某公司"},
        {false, true, false, "请选择领取发票", {}, "某公司"},
        {false, false, true, {}, "false", ""},
    };
    // One booking serves all four cases, since what the check changes lies in the choices, made
    // anew for each case.
    bookingFor(3, "4");
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.invoice).arg(c.address).toStdString());
        DaijiaFormChoices choices;
        choices.isInvoiceSelected = c.invoice;
        choices.isInvoiceAddrSelected = c.address;
        choices.invoiceHeader = QStringLiteral("某公司");
        choices.invoiceAddr = QStringLiteral("静安");
        // The check writes to the choices it is given: besides its result it settles iseSelected
        // and the texts that will be sent.
        EXPECT_EQ(booking->isSelectedInvoice(choices), c.passes);
        EXPECT_EQ(alertMessage(), c.alert);
        if (alert()) {
            EXPECT_TRUE(alert()->title().isEmpty());
            EXPECT_EQ(alert()->buttonTitleAtIndex(0), QStringLiteral("好"));
            // Dismissed here so that the next case does not read this alert as its own.
            alert()->dismissWithClickedButtonIndex(0, false);
        }
        EXPECT_EQ(choices.iseSelected, c.iseSelected);
        EXPECT_EQ(choices.invoiceHeader, c.title);
        EXPECT_EQ(choices.invoiceAddr.isEmpty(), c.title.isEmpty());
    }
}

TEST_F(DaijiaOrderBookingTest, DirectOrdersCarryEveryContactFormatFieldByField)
{
    struct Case {
        int source;
        QString type;
        DaijiaFormChoices choices;
        QString path;
        QString o;
        QString ui;
    };
    // A title with brackets and an address with a comma show that these texts are made full-width,
    // as the contact's are.
    DaijiaFormChoices daily = invoiceTicked(QStringLiteral("某[公司]"), QStringLiteral("上海,静安"));
    // Takes the first place in "o". The cases that leave it empty send [0] there.
    daily.isgetSdisId = QStringLiteral("[12]");
    // A day entry in the form the itinerary saves it, with its leading comma and the note already
    // full-width; it is appended to "o" as it stands.
    daily.saveArray = {QStringLiteral(",[09:00,20:00,接机，送公司,1]")};
    // Unticked rows clear what was typed; the sign row was never ticked.
    DaijiaFormChoices pickUp;
    pickUp.invoiceHeader = QStringLiteral("旧抬头");
    pickUp.addressText = QStringLiteral("静安寺");
    pickUp.flightText = QStringLiteral("MU5102");
    // Day entries are set although this is an airport order: the expected "o" stays at "[0],[0]",
    // so they are sent for the daily type alone.
    pickUp.saveArray = daily.saveArray;
    DaijiaFormChoices dropOff;
    dropOff.addressText = QStringLiteral("虹桥,T2");
    // Ticked and filled on a type 7 order, yet both places stay empty in the expected text; only
    // type 6 fills the first of them, with "false" when unticked.
    dropOff.isSelectedAir = true;
    dropOff.isAirNei = QStringLiteral("张先生");
    DaijiaFormChoices dailyOption = invoiceTicked(QStringLiteral("某公司"), QStringLiteral("静安"));
    dailyOption.offersSpares = true;
    dailyOption.keyForSpare = QStringLiteral("2");
    dailyOption.textForSpare = QStringLiteral("换车");
    // No options offered: booked with option 0 and no text.
    DaijiaFormChoices noOptions;
    DaijiaFormChoices dropOffOption;
    dropOffOption.offersSpares = true;
    dropOffOption.keyForSpare = QStringLiteral("1");
    dropOffOption.textForSpare = QStringLiteral("取消订单");

    // Empty places keep their commas, because the receiver can tell the fields by position alone.
    // In source 2's text the address comes fourth for types 4 and 7 and fifth for type 6, the
    // point id 310106 goes with type 4 only, and the option key and text close the list.
    const Case cases[] = {
        {3, "4", daily, kDaily, "[12],[0],[09:00,20:00,接机，送公司,1]",
            "[" + kPeople + ",,,true,某［公司］,上海，静安,,,,a@b.cn,a，b］]"},
        {3, "6", pickUp, kAirpick, "[0],[0]", "[" + kPeople + ",,静安寺,false,,,false,,MU5102,a@b.cn,a，b］]"},
        {3, "7", dropOff, kAirdrop, "[0],[0]", "[" + kPeople + ",虹桥，T2,,false,,,,,,a@b.cn,a，b］]"},
        {2, "4", dailyOption, kDaily, "[0],[0]",
            "[张三,1,13800138000,静安寺,,true,某公司,静安,,a@b.cn,a，b］,310106,2,换车]"},
        {2, "6", noOptions, kAirpick, "[0],[0]", "[张三,0,13800138000,,静安寺,false,,,MU5102,a@b.cn,a，b］,,0,]"},
        {2, "7", dropOffOption, kAirdrop, "[0],[0]", "[张三,1,13800138000,静安寺,,false,,,,a@b.cn,a，b］,,1,取消订单]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.source).arg(c.type).toStdString());
        server.clearRequests();
        bookingFor(c.source, c.type);
        fillContact();
        // One case has the airport view, source 2 with type 6, and it is the one that expects
        // gender 0.
        if (DaiJia_Air_Order_Input* air = booking->inputAirView())
            air->btnFemale->sendActionsForControlEvents(UIControl::TouchUpInside);
        // book() takes the choices by reference and changes them, so it works on a copy of the
        // table's entry.
        DaijiaFormChoices choices = c.choices;
        const RecordedRequest request = bookAt(c.path, choices);
        EXPECT_EQ(request.path, c.path);
        EXPECT_EQ(ownPairs(request),
            QSet<QString>(
                {"i=101", QStringLiteral("s=%1").arg(c.source), "t=2030-05-06 09:30", "o=" + c.o, "ui=" + c.ui}));
        // Still true because the reply hangs.
        EXPECT_TRUE(booking->isOrdering());
        // The fields stay as typed.
        EXPECT_EQ(booking->contactView()->obtainNote(), QStringLiteral("a,b]"));
        // The request is still open here. Ending the booking first and then deleting its record
        // lets the next case start without a question about this one.
        booking.reset();
        forgetWhatWasLeftOut();
    }
}

TEST_F(DaijiaOrderBookingTest, PlatformOrdersCarryTheirFieldTable)
{
    struct Case {
        QString type;
        DaijiaFormChoices choices;
        QSet<QString> pairs;
    };
    // What the three types have in common. The note goes out exactly as typed, plain comma and
    // bracket included: with a key for each value there are no separators to protect.
    const QSet<QString> common{"rt=2030-05-06 09:30", "ci=10301", "pi=201", "pdi=310106", "pds=2", "p=880", "uuc=1",
        "id=101", "pci=310100", "lh=8", "pai=3101", "ddi=310113", "rn=张三", "m=13800138000", "e=a@b.cn", "re=a,b]"};
    DaijiaFormChoices daily;
    // The address row stays unticked. Sources 2 and 3 would refuse this, but a platform order goes
    // out and carries the title as "it".
    daily.isInvoiceSelected = true;
    daily.invoiceHeader = QStringLiteral("某公司");
    daily.offersSpares = true;
    daily.keyForSpare = QStringLiteral("2");
    daily.textForSpare = QStringLiteral("换车");
    // Plan texts become parameters of their own, with the dictionary's key as the name.
    daily.planDic = {{"txt0", "先去公司"}};
    // No options offered: no "fo" or "ft".
    DaijiaFormChoices airport;
    // The address field goes out as "pa" for types 4 and 7 and as "da" for type 6. Both airport
    // types add the flight number, and type 7 also sends the second airport id as "dai".
    const Case cases[] = {
        {"4", daily,
            common
                + QSet<QString>{"ot=4", "g=1", "pa=静安寺", "in=true", "it=某公司", "fo=2", "ft=换车",
                    "txt0=先去公司"}},
        {"6", airport, common + QSet<QString>{"ot=6", "g=1", "da=静安寺", "fn=MU5102", "in=false"}},
        {"7", airport, common + QSet<QString>{"ot=7", "g=1", "pa=静安寺", "fn=MU5102", "in=false", "dai=3102"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type.toStdString());
        server.clearRequests();
        bookingFor(4, c.type);
        fillContact();
        DaijiaFormChoices choices = c.choices;
        EXPECT_EQ(ownPairs(bookAt(kPlatform, choices)), c.pairs);
        booking.reset();
        forgetWhatWasLeftOut();
    }

    // A female contact sends no "g". Another telephone: the airport booking left hanging above
    // stays of unknown outcome, and the same intent would be looked up and asked about first.
    server.clearRequests();
    bookingFor(4, "6");
    fillContact();
    booking->inputAirView()->txfPhone->setText(QStringLiteral("13900139000"));
    booking->inputAirView()->btnFemale->sendActionsForControlEvents(UIControl::TouchUpInside);
    DaijiaFormChoices choices;
    // The key must be absent altogether; an empty or zero "g" would fail here.
    EXPECT_FALSE(bookAt(kPlatform, choices).hasQueryKey("g"));
}

TEST_F(DaijiaOrderBookingTest, NothingIsSentUntilEveryCheckPasses)
{
    struct Case {
        const char* name;
        int source;
        QString type;
        bool fill;
        bool invoiceAlone;
        bool chooseOption;
        QString alert;
    };
    // Where a case breaks several rules at once, the alert tells which check comes first: the
    // contact view, then the invoice rows, then the option. Type 8 of sources 2 and 3 passes those
    // checks and still sends nothing, without an alert.
    const Case cases[] = {
        {"contact view first", 3, "4", false, true, true, "付款人姓名不能为空"},
        {"invoice next", 3, "4", true, true, true, "请选择发票邮寄地址"},
        {"invoice before the option", 2, "7", true, true, false, "请选择发票邮寄地址"},
        {"option of source 2", 2, "4", true, false, false, "请选择处理方式"},
        {"option of source 4", 4, "6", true, false, false, "请选择处理方式"},
        {"wedding car of source 3", 3, "8", true, false, true, ""},
        {"wedding car of source 2", 2, "8", true, false, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bookingFor(c.source, c.type);
        if (c.fill)
            fillContact();
        DaijiaFormChoices choices;
        choices.isInvoiceSelected = c.invoiceAlone;
        // Options are on offer in every case, so an empty keyForSpare means that the user has not
        // chosen yet.
        choices.offersSpares = true;
        if (c.chooseOption)
            choices.keyForSpare = QStringLiteral("1");
        booking->book(choices);
        // A request leaves asynchronously, so a count of zero read straight after book() would
        // prove nothing.
        ASSERT_TRUE(server.awaitBarrier());
        // Counted over all paths, so an order sent to a wrong one would be noticed as well.
        EXPECT_EQ(server.requestCount(), 0);
        EXPECT_FALSE(booking->isOrdering());
        EXPECT_FALSE(IndicatorView::sharedIndicatorView()->isStarting());
        EXPECT_EQ(alertMessage(), c.alert);
        if (c.alert == QStringLiteral("请选择处理方式") && c.source == 2)
            TestSupport::savePicture(&window, QStringLiteral("DaijiaOrderBooking_choose_option"));
        if (alert())
            alert()->dismissWithClickedButtonIndex(0, false);
        booking.reset();
    }
}

TEST_F(DaijiaOrderBookingTest, OneOrderRunsAtATimeUnderTheIndicator)
{
    bookingFor(2, "7");
    fillContact();
    DaijiaFormChoices choices;
    bookAt(kAirdrop, choices);
    EXPECT_TRUE(IndicatorView::sharedIndicatorView()->isStarting());
    EXPECT_EQ(IndicatorView::sharedIndicatorView()->text(), QStringLiteral("正在加载，请稍候..."));
    // The first order is still hanging; this second press has to be swallowed without a request of
    // its own.
    booking->book(choices);
    ASSERT_TRUE(server.awaitBarrier());
    EXPECT_EQ(server.requestCount(kAirdrop), 1);
    // A form that goes away takes its indicator with it.
    booking.reset();
    EXPECT_FALSE(IndicatorView::sharedIndicatorView()->isStarting());
}

// Covers answers whose meaning is certain: refused, or never sent. Both end in the failure alert
// and leave the form usable, which is why each case books again at once and expects to reach the
// details screen.
TEST_F(DaijiaOrderBookingTest, TheAnswerOpensTheOrderOrSaysWhyNot)
{
    struct Case {
        const char* name;
        int source;
        QString type;
        QString path;
        std::optional<LoopbackResponse> reply; // none: the host is a port nobody listens on
        QString host;
        QString message;
        bool plain = false; // the host the server itself, over plain http
    };
    // A refusal shows the server's own text and an unreachable host gives an empty message. The
    // last case points the host at the test server over plain http, so a count of zero there shows
    // that the request was held back and not merely lost.
    const Case cases[] = {
        {"refused direct", 3, "4", kDaily, LoopbackResponse::json(R"({"success":false,"text":"该车型已约满"})"), {},
            "该车型已约满"},
        {"refused platform", 4, "4", kPlatform, LoopbackResponse::json(R"({"success":false,"text":"库存不足"})"), {},
            "库存不足"},
        // Never sent, so nothing can have been booked: the failure, and booking again is safe.
        {"not sent direct", 2, "6", kAirpick, std::nullopt, "host.chauffeur", ""},
        {"not sent platform", 4, "7", kPlatform, std::nullopt, "host.interface", ""},
        // The contact data goes over TLS only: the user is told why nothing went.
        {"not sent without TLS", 2, "6", kAirpick, std::nullopt, "host.chauffeur", RequestAssist::insecureHostText(),
            true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        bookingFor(c.source, c.type);
        fillContact();
        if (c.reply)
            answer(c.path, *c.reply);
        else
            AppConfig::setOverride(c.host,
                c.plain ? QString(server.baseUrl()).replace("https:", "http:") : LoopbackServer::closedPortUrl(true));
        DaijiaFormChoices choices;
        booking->book(choices);
        // Waits for the alert, whose title is the same for a refusal and for an order that was not
        // sent; the message tells them apart.
        ASSERT_TRUE(TestSupport::waitUntil([] { return alert() != nullptr; }, 10000));
        EXPECT_EQ(alert()->title(), QStringLiteral("下订单失败"));
        EXPECT_EQ(alert()->message(), c.message);
        EXPECT_EQ(alert()->buttonTitleAtIndex(0), QStringLiteral("好"));
        if (c.source == 3)
            TestSupport::savePicture(&window, QStringLiteral("DaijiaOrderBooking_order_failed"));
        alert()->dismissWithClickedButtonIndex(0, false);
        EXPECT_EQ(navigation->topViewController(), screen.data());
        EXPECT_FALSE(booking->isOrdering());
        EXPECT_FALSE(IndicatorView::sharedIndicatorView()->isStarting());
        ASSERT_TRUE(server.awaitBarrier());
        // One request if the server refused, none if the order never left.
        EXPECT_EQ(server.requestCount(c.path), c.reply ? 1 : 0);
        // Told as failed, never looked up.
        EXPECT_EQ(server.requestCount(kOrderList), 0);

        // The entries stay; the next attempt is a new order that can succeed, without a question.
        if (!c.reply)
            AppConfig::setOverride(c.host, server.baseUrl());
        answer(c.path, kBooked);
        booking->book(choices);
        ASSERT_TRUE(TestSupport::waitUntil([&] { return top<VadedoOrderDetailsViewController>() != nullptr; }, 10000));
        // The count runs on from the first attempt: a refused order makes two requests, one that
        // never left makes one.
        EXPECT_EQ(server.requestCount(c.path), c.reply ? 2 : 1);
        auto* details = top<VadedoOrderDetailsViewController>();
        EXPECT_EQ(details->sn(), QStringLiteral("131107600009"));
        EXPECT_EQ(details->isWpush(), 1);
        // The details screen has to go so that the order form is on top again when the next case
        // starts. No record file is deleted in this test: each outcome was certain, so nothing is
        // left to be asked about.
        navigation->popViewControllerAnimated(false);
        booking.reset();
    }
}

TEST_F(DaijiaOrderBookingTest, ALostAnswerIsLookedUpAndTheListedOrderOpensAsBooked)
{
    struct Case {
        const char* name;
        int source;
        QString type;
        QString path;
        LoopbackResponse reply;
        bool signedIn;
        QString telephone; // the look-up's "query"; none when signed in
    };
    // Four ways to be left without a usable answer: a dropped connection, an error page, truncated
    // JSON, and a success without an order number. The order may exist in each of them, so the
    // list is asked instead of reporting a failure.
    const Case cases[] = {
        // The full contact view books under the payer's mobile.
        {"dropped after sending", 3, "4", kDaily, LoopbackResponse::dropped(), false, "13700137000"},
        {"a gateway's page", 2, "6", kAirpick, LoopbackResponse::text("<html>502 Bad Gateway</html>", 502), false,
            "13800138000"},
        {"cut JSON", 4, "4", kPlatform, LoopbackResponse::json(R"({"success":true,"da)"), false, "13800138000"},
        {"booked without a number", 4, "7", kPlatform, LoopbackResponse::json(R"({"success":true,"data":{}})"), true,
            {}},
    };
    // The numbers are padded to five digits behind the prefix: 5 gives 131100000005, the next case
    // 131100000006. Counting from 5 keeps clear of the rows ending in 1 to 4 that must be passed
    // over.
    int number = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case's order a number of its own: one handed off before is never taken again.
        const QString booked = QStringLiteral("1311000%1").arg(number++, 5, 10, QLatin1Char('0'));
        server.clearRequests();
        // Starts signed out in each case, since the sign-in decides whether the look-up carries a
        // telephone.
        SignInRecord::clear();
        if (c.signedIn)
            SignInRecord::saveLoginCookie(QStringLiteral("PHPSESSID=s1;"), QStringLiteral("13800138000"));
        bookingFor(c.source, c.type);
        fillContact();
        answer(c.path, c.reply);
        // Only the order of this service type and pick-up time, placed since the tap, is this one.
        LoopbackResponse list = listOf({listRow("131100000001", c.type, "2030-05-06 09:30", placedAgo(600)),
            listRow("131100000002", c.type == "4" ? "6" : "4", "2030-05-06 09:30", placedAgo(0)),
            listRow("131100000003", c.type, "2030-05-07 09:30", placedAgo(0)),
            listRow("131100000004", c.type, "2030-05-06 09:30", placedAgo(0), "已取消"),
            listRow(qPrintable(booked), c.type, "2030-05-06 09:30:00", placedAgo(0))});
        // Four rows fail in one point each: placed ten minutes ago, another type, another day,
        // cancelled. The fifth matches although its time has seconds and the order's has none. The
        // delay keeps the look-up open long enough to examine the overlay and press again.
        list.delayMs = 400;
        answer(kOrderList, list);
        DaijiaFormChoices choices;
        booking->book(choices);

        // The overlay says what happens, and taps meanwhile send nothing.
        ASSERT_TRUE(TestSupport::waitUntil([&] { return server.requestCount(kOrderList) == 1; }, 10000));
        // The overlay of this screen, not the shared indicator that covers the sending of the
        // order.
        IndicatorView* overlay = ViewControllerExt::existingIndicatorView(screen);
        ASSERT_NE(overlay, nullptr);
        EXPECT_TRUE(overlay->isVisible());
        EXPECT_EQ(overlay->text(), SubmissionOutcome::kCheckingText);
        EXPECT_EQ(alert(), nullptr);
        // A second press during the look-up. The counts of one order and one list request further
        // down show that it had no effect.
        booking->book(choices);

        ASSERT_TRUE(TestSupport::waitUntil([&] { return top<VadedoOrderDetailsViewController>() != nullptr; }, 10000));
        auto* details = top<VadedoOrderDetailsViewController>();
        EXPECT_EQ(details->sn(), booked);
        EXPECT_EQ(details->isWpush(), 1);
        EXPECT_EQ(alert(), nullptr);
        EXPECT_EQ(server.requestCount(c.path), 1);
        EXPECT_EQ(server.requestCount(kOrderList), 1);
        const RecordedRequest lookUp = server.requestsTo(kOrderList).value(0);
        EXPECT_EQ(lookUp.queryValue("query"), c.telephone);
        // The key itself must be missing when signed in; comparing values alone could not tell a
        // missing key from an empty one.
        EXPECT_EQ(lookUp.hasQueryKey("query"), !c.telephone.isEmpty());
        navigation->popViewControllerAnimated(false);
        booking.reset();
    }
    // The sign-in record is not part of the fixture, so it is cleared here to keep it from
    // reaching other tests.
    SignInRecord::clear();
}

TEST_F(DaijiaOrderBookingTest, ALostAnswerNotListedIsToldUnknownAndBookingAgainAsksFirst)
{
    struct Case {
        const char* name;
        LoopbackResponse list;
    };
    // An empty list and an unanswered one must read the same to the user: neither proves that the
    // order does not exist.
    const Case cases[] = {
        {"not in the list", listOf({})},
        {"the list lost too", LoopbackResponse::dropped()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        bookingFor(2, "7");
        fillContact();
        answer(kAirdrop, LoopbackResponse::dropped());
        answer(kOrderList, c.list);
        DaijiaFormChoices choices;
        booking->book(choices);
        ASSERT_TRUE(TestSupport::waitUntil([] { return alert() != nullptr; }, 10000));
        EXPECT_EQ(alert()->title(), SubmissionOutcome::kUnknownTitle);
        EXPECT_EQ(alert()->message(), SubmissionOutcome::kUnknownMessage);
        EXPECT_EQ(alert()->buttonTitleAtIndex(0), SubmissionOutcome::kShowOrders);
        EXPECT_EQ(alert()->buttonTitleAtIndex(1), QStringLiteral("好"));
        IndicatorView* overlay = ViewControllerExt::existingIndicatorView(screen);
        // Either is fine: the overlay may be gone or merely hidden, but it must not cover the
        // form.
        EXPECT_TRUE(!overlay || overlay->isHidden());
        EXPECT_FALSE(booking->isOrdering());
        // Button 1 closes the alert and stays on the form; button 0 is the one offering the order
        // list.
        alert()->dismissWithClickedButtonIndex(1, false);
        EXPECT_EQ(navigation->topViewController(), screen.data());

        // The next order is looked up again, then asks; "取消" sends nothing.
        booking->book(choices);
        // The list still answers as before, so the second look-up finds nothing either, and now
        // the user has to decide.
        ASSERT_TRUE(TestSupport::waitUntil([] { return alert() != nullptr; }, 10000));
        EXPECT_EQ(alert()->message(), SubmissionOutcome::kSendAgainQuestion);
        EXPECT_EQ(alert()->buttonTitleAtIndex(0), QStringLiteral("取消"));
        EXPECT_EQ(alert()->buttonTitleAtIndex(1), SubmissionOutcome::kSendAgain);
        alert()->tapButtonAtIndex(0);
        ASSERT_TRUE(server.awaitBarrier());
        // Still the one request from the first press: neither the look-up nor the cancelled
        // question sent an order.
        EXPECT_EQ(server.requestCount(kAirdrop), 1);
        EXPECT_FALSE(booking->isOrdering());

        // "再次提交" sends one order.
        answer(kAirdrop, kBooked);
        // Cancelling did not settle the open order, so this third press asks once more before it
        // may send.
        booking->book(choices);
        ASSERT_TRUE(TestSupport::waitUntil([] { return alert() != nullptr; }, 10000));
        alert()->tapButtonAtIndex(1);
        ASSERT_TRUE(TestSupport::waitUntil([&] { return top<VadedoOrderDetailsViewController>() != nullptr; }, 10000));
        EXPECT_EQ(top<VadedoOrderDetailsViewController>()->sn(), QStringLiteral("131107600009"));
        // Three presses made two requests: the lost one and the confirmed one.
        EXPECT_EQ(server.requestCount(kAirdrop), 2);
        navigation->popViewControllerAnimated(false);
        booking.reset();
    }

    // A form opened afresh starts clean.
    server.clearRequests();
    // The same car, type and time as before, but the confirmed order was answered, so no open
    // outcome is left and this one goes out without a question.
    bookingFor(2, "7");
    fillContact();
    DaijiaFormChoices choices;
    booking->book(choices);
    // Checked right after book(), before the request arrives: no question may come up first.
    EXPECT_EQ(alert(), nullptr);
    EXPECT_TRUE(TestSupport::waitUntil([&] { return server.requestCount(kAirdrop) == 1; }, 10000));
}

TEST_F(DaijiaOrderBookingTest, AFormClosedDuringTheLookUpTakesItAlong)
{
    bookingFor(3, "4");
    fillContact();
    // The dropped answer starts the look-up, and the hanging list keeps it running while the form
    // is closed.
    answer(kDaily, LoopbackResponse::dropped());
    answer(kOrderList, LoopbackResponse::hanging());
    DaijiaFormChoices choices = invoiceTicked(QStringLiteral("某公司"), QStringLiteral("静安"));
    booking->book(choices);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return server.requestCount(kOrderList) == 1; }, 10000));
    navigation->popViewControllerAnimated(false);
    // The screen is really destroyed here while the fixture still holds the booking, which
    // therefore has to cope with a screen that is gone.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return screen.isNull(); }, 10000));
    // Gives late callbacks time to run, so the checks below would notice an alert or a details
    // screen opened after the form has closed.
    TestSupport::spin(100);
    // Closing ends the look-up but not the doubt: the order stays marked as unknown, so that a
    // later attempt can ask about it.
    EXPECT_FALSE(booking->outcome()->isBusy());
    EXPECT_TRUE(booking->outcome()->isUnknownPending()) << "the order may exist: kept";
    EXPECT_EQ(alert(), nullptr);
    EXPECT_EQ(top<VadedoOrderDetailsViewController>(), nullptr);
    booking.reset();
}

TEST_F(DaijiaOrderBookingTest, ASavedDriverFillsTheContactView)
{
    bookingFor(2, "6");
    // Set back to zero after the contact view was placed, so that the button comes at the gap of
    // 10 from the top.
    screen->scroll->setContentSize(QSizeF(320, 0));
    UIButton* button = booking->genApplyUserInfoButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(ViewExt::frame(button), QRectF(10, 10, 300, 44));
    EXPECT_EQ(button->titleForState(UIControlStateNormal), QStringLiteral("常用提车人信息"));
    button->sendActionsForControlEvents(UIControl::TouchUpInside);
    auto* drivers = top<UserCarMessageController>();
    ASSERT_NE(drivers, nullptr);
    EXPECT_FALSE(drivers->isFromMyMovanta());
    EXPECT_EQ(drivers->target(), booking.get());

    // The drivers screen hands its choice over by the operation's name.
    const QVariantMap woman{{"rn", "李娜"}, {"ge", 2}, {"m", "13900139000"}, {"e", "li@b.cn"}};
    // The method is looked up by name at run time, so renaming it or changing its QVariantMap
    // parameter would still compile and fail only here. The direct connection runs it before the
    // call returns, and the fields can be read at once.
    ASSERT_TRUE(QMetaObject::invokeMethod(
        drivers->target(), drivers->selectUser().constData(), Qt::DirectConnection, Q_ARG(QVariantMap, woman)));
    DaiJia_Air_Order_Input* air = booking->inputAirView();
    EXPECT_EQ(air->obtainName(), QStringLiteral("李娜"));
    EXPECT_EQ(air->obtainPhone(), QStringLiteral("13900139000"));
    EXPECT_EQ(air->obtainEmail(), QStringLiteral("li@b.cn"));
    EXPECT_TRUE(air->btnFemale->isSelected());
    EXPECT_FALSE(air->btnMale->isSelected());
    // Gender 2 in the saved record is female, which the view reports as 0.
    EXPECT_EQ(air->gender(), 0);

    bookingFor(3, "4");
    // Here "ge" is the string "1", while the record above held a number; both forms have to be
    // understood.
    booking->updateUser({{"rn", "王强"}, {"ge", "1"}, {"m", "13700137000"}, {"e", "w@b.cn"}});
    DaiJiaOrder_Input* full = booking->inputView();
    EXPECT_EQ(full->obtainName(), QStringLiteral("王强"));
    EXPECT_TRUE(full->btnMale->isSelected());
    EXPECT_FALSE(full->btnFemale->isSelected());
    EXPECT_EQ(full->txfSex(), 1);
    // A record with nothing but a gender must still switch both the buttons and the number, from 1
    // to 0.
    booking->updateUser({{"ge", 2}});
    EXPECT_EQ(full->txfSex(), 0);
    EXPECT_TRUE(full->btnFemale->isSelected());
}
