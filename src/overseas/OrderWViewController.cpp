/*
 * Runs the booking of an overseas car as four steps in one screen: checking the order, filling in
 * the details, paying, and the booked order's page. The step bar drives it: selecting a button
 * calls stepByStepSelectingAtIndex, which opens the step's view in the content area, and the next
 * button checks the current step, keeps its data in members and selects the following button. The
 * preview model supplies the car, the extras and the prices; the submitter is built from the kept
 * data at the third step. Both answer through respondFromRequestCode, and a successful booking
 * comes back through showBooked with the reference number the last page needs. The step views are
 * kept when they are swapped out, so that going back finds them as they were left.
 */
#include "overseas/OrderWViewController.h"

#include "core/forms/PayItem.h"
#include "core/foundation/Amount.h"
#include "core/foundation/ValueReading.h"
#include "core/model/MVTResult.h"
#include "core/ui/AmountLabel.h"
#include "core/ui/AppPalette.h"
#include "core/ui/FailureAlert.h"
#include "core/ui/IndicatorView.h"
#include "core/ui/InterfaceParts.h"
#include "core/ui/KeyboardToolbarHelper.h"
#include "core/ui/ViewControllerExt.h"
#include "orders/SubmissionOutcome.h"
#include "orders/WebOrderWStepView4.h"
#include "orders/models/OrderWListItem.h"
#include "overseas/CountryViewController.h"
#include "overseas/GoToOtherCountryViewController.h"
#include "overseas/MessageTipsView.h"
#include "overseas/OrderWStepView1.h"
#include "overseas/OrderWStepView2.h"
#include "overseas/OrderWStepView3.h"
#include "overseas/OrderWViewController_StepByStep.h"
#include "overseas/models/CarInfoWModel.h"
#include "overseas/models/CreditCardInfo.h"
#include "overseas/models/ExtraLocalPay.h"
#include "overseas/models/ExtraOrderPay.h"
#include "overseas/models/OrderPreviewWModel.h"
#include "overseas/models/OrderWSubmitter.h"
#include "places/CalendarViewController.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/ViewAlpha.h"
#include "platform/ui/ViewExt.h"
#include "platform/web/WebView.h"

namespace
{
const QString kOrderWViewControllerTitles[]
    = {QStringLiteral("核对订单"), QStringLiteral("填写资料"), QStringLiteral("付款信息"), QStringLiteral("预订成功")};
const QColor kOrderWViewControllerOrange(255, 102, 0);
constexpr qreal kStep4Height = 470;
constexpr qreal kStep4TallHeight = 462;
constexpr double kTipsFadeSeconds = 1.0;
// The type numbers that come back from the calendar and the country picker; an answer with another
// type is ignored.
constexpr int kArrivalDate = 2;
constexpr int kResidenceCountry = 4;

// "tj" and "ha" have pages of their own; every other site books as "ct".
bool isCtSite(const QString& site)
{
    return site != QLatin1String("tj") && site != QLatin1String("ha");
}

// The interface file: the area of the step shown below the step bar, and the price bar at the
// bottom with the kind of amount, the yuan amount, the dollar line and the next button.
QList<QObject*> buildScreenFile(QObject* owner)
{
    // With an owner of another type the cast gives null: the views are still built, but without
    // the next button and with nothing handed to a screen.
    auto* screen = qobject_cast<OrderWViewController*>(owner);
    const qreal height = UIScreen::mainScreen()->isTallScreen() ? 504 : 416;
    auto* view = new QWidget;
    ViewExt::setFrame(view, QRectF(0, 0, 320, height));
    ViewExt::setBackgroundColor(view, AppPalette::pageGrey());
    auto* content = new QWidget(view);
    const qreal top = OrderWViewController_StepByStep::kHeight;
    const qreal bar = OrderWViewController::kPriceBarHeight;
    // Only a starting frame; layoutContent sets it again from the real step bar and price bar.
    ViewExt::setFrame(content, QRectF(0, top, 320, height - top - bar));
    auto* bottom = new QWidget(view);
    ViewExt::setFrame(bottom, QRectF(0, height - bar, 320, bar));
    ViewExt::setBackgroundColor(bottom, Qt::white);
    InterfaceParts::line(bottom, QRectF(0, 0, 320, 1), AppPalette::lineGrey());
    UILabel* kind
        = InterfaceParts::label(bottom, QRectF(10, 5, 60, 20), UIFont::systemFontOfSize(13), AppPalette::darkText());
    UILabel* rmb = InterfaceParts::label(
        bottom, QRectF(70, 2, 140, 24), UIFont::boldSystemFontOfSize(18), kOrderWViewControllerOrange);
    UILabel* dol
        = InterfaceParts::label(bottom, QRectF(10, 27, 210, 16), UIFont::systemFontOfSize(10), QColor(130, 130, 130));
    UIButton* next = nullptr;
    if (screen) {
        next = InterfaceParts::barButton(bottom, QRectF(222, 6, 90, 34), QStringLiteral("下一步"), screen, {}, true);
        next->addTarget(
            screen, [screen](UIControl* control) { screen->onClick(control); }, UIControl::TouchUpInside);
        ViewExt::setTag(next, OrderWViewController::kNextButtonTag);
        screen->vContent = content;
        screen->vBottom = bottom;
        screen->lblTcPrice = kind;
        screen->lblRmb = AmountLabel::showWhole(rmb);
        screen->lblDol = AmountLabel::showWhole(dol);
        screen->btnNextSetp = next;
    }
    return {view};
}

// A null pointer stands for a missing record. The pointer leads into the screen's own member, so
// it is good only until that member is assigned again.
template <class T> const T* recordOf(const std::optional<T>& record)
{
    return record ? &*record : nullptr;
}

// The reverse of recordOf: takes a copy, so that later typing in the step does not alter what
// "next" accepted.
template <class T> std::optional<T> copyOf(const T* record)
{
    return record ? std::optional<T>(*record) : std::nullopt;
}

// A view that has a parent is deleted by it, as Qt does with children, so only one without a
// parent may be deleted here. The pointer is null if the view has already gone.
template <class View> void deleteIfLoose(const QPointer<View>& view)
{
    if (view && !view->parentWidget())
        delete view.data();
}
} // namespace

OrderWViewController::OrderWViewController(QObject* parent)
    : UIViewController(nibName(), parent)
    , m_submissionOutcome(new SubmissionOutcome(this, this))
{
    // A refusal says the service's words alone; a failure says the booking's own.
    m_submissionOutcome->setWords({.failedMessage = OrderWSubmitter::networkFailureText(), .retry = false});
    // The way to the last step: the outcome calls this with the booked order's number.
    m_submissionOutcome->setHandOff([this](const QString& referenceNo) { showBooked(referenceNo); });
    // Registered under the name the base class was given, and only by the first screen made.
    if (!NibRegistry::hasNib(nibName()))
        NibRegistry::registerNib(nibName(), buildScreenFile);
    ViewControllerExt::setTitle(this, kOrderWViewControllerTitles[0]);
}

OrderWViewController::~OrderWViewController()
{
    // Both hold this screen as their delegate, and the preview model is shared with step 1, so it
    // can outlive the screen. Without the cancelling, a late answer would reach an object that is
    // gone.
    if (m_previewModel)
        m_previewModel->clearDelegateAndCancel();
    if (m_orderWSubmitter)
        m_orderWSubmitter->clearDelegateAndCancel();
    // The shared overlay outlives the screen; only its use here ends.
    IndicatorView* shared = IndicatorView::sharedIndicatorView();
    // The overlay is stopped only if it lies in this screen's own view; one that another screen
    // has put up is left running. viewIfLoaded is used so that closing the screen does not build a
    // view just to look at it.
    if (QWidget* view = viewIfLoaded(); view && shared->parentWidget()
        && (shared->parentWidget() == view || view->isAncestorOf(shared->parentWidget())))
        IndicatorView::stopShared();
    // Steps taken out of the content area belong to nobody else.
    deleteIfLoose(m_stepView1);
    deleteIfLoose(m_stepView2);
    deleteIfLoose(m_stepView3);
    deleteIfLoose(m_stepView4);
}

OrderWSubmitter* OrderWViewController::orderWSubmitter() const
{
    return m_orderWSubmitter;
}

bool OrderWViewController::submitting() const
{
    return m_submissionOutcome->isSending();
}

OrderWStepView1* OrderWViewController::stepView1() const
{
    return m_stepView1;
}

OrderWStepView2* OrderWViewController::stepView2() const
{
    return m_stepView2;
}

OrderWStepView3* OrderWViewController::stepView3() const
{
    return m_stepView3;
}

WebOrderWStepView4* OrderWViewController::stepView4() const
{
    return m_stepView4;
}

MessageTipsView* OrderWViewController::tipsView() const
{
    return m_tipsView;
}

KeyboardToolbarHelper* OrderWViewController::keyboardToolbarHelper() const
{
    return m_keyboardToolbarHelper;
}

OrderPreviewWModel* OrderWViewController::previewModel() const
{
    return m_previewModel.get();
}

OrderWViewController_StepByStep* OrderWViewController::stepByStep() const
{
    return m_stepByStep;
}

// Null until the step bar is handed over; the code that uses it checks for that.
void OrderWViewController::setStepByStep(OrderWViewController_StepByStep* bar)
{
    m_stepByStep = bar;
}

void OrderWViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    ViewControllerExt::setTitle(this, kOrderWViewControllerTitles[0]);
    ViewControllerExt::navBackButton(this);
    OrderWViewController_StepByStep::loadFromNib(this);
    if (m_stepByStep) {
        m_stepByStep->setOwner(this);
        m_stepByStep->setSelector([this](int index) { stepByStepSelectingAtIndex(index); });
        // Steps before the current one can be tapped, the others not. With index 2 the loop
        // enables 0 and 1 and disables 2 and 3; the lines after it enable 2 again and select it.
        for (int i = 0; i < m_stepByStep->count(); ++i) {
            if (i < m_selectedIndex)
                m_stepByStep->enableButtonAtIndex(i);
            else
                m_stepByStep->disableButtonAtIndex(i);
        }
        ViewExt::addSubview(view(), m_stepByStep);
        m_stepByStep->enableButtonAtIndex(m_selectedIndex);
        // Selecting opens the step through the selector set above, so it comes after the selector,
        // the button states and the bar's place in the view.
        m_stepByStep->selectButtonAtIndex(m_selectedIndex, true);
    }
    writePriceBar();
}

void OrderWViewController::viewWillAppear(bool animated)
{
    // The flag is set only when the picker was really pushed, and is cleared here so that other
    // returns to the screen leave the text alone. The names are joined with commas; a missing list
    // gives an empty text.
    UIViewController::viewWillAppear(animated);
    // Back from the picker of further countries, which worked on the step's own list.
    if (m_stepView2 && m_isGoToCountry) {
        if (OrderWStepView2_OtherCountries* countries = m_stepView2->oCountriesView()) {
            const std::shared_ptr<QStringList> names = m_stepView2->goToCountries();
            countries->setGoToCountryComponents(names ? names->join(QLatin1Char(',')) : QString());
        }
        m_isGoToCountry = false;
    }
}

void OrderWViewController::viewDidLayoutSubviews()
{
    UIViewController::viewDidLayoutSubviews();
    layoutContent();
}

// Steps.

void OrderWViewController::stepByStepSelectingAtIndex(int index)
{
    if (index < 0 || index >= kStepCount)
        return;
    // Set before the step opens, because a retry and "next" both work from this index. Going back
    // from step 2 to step 0 disables buttons 1, 2 and 3.
    m_selectedIndex = index;
    // Forward goes only by "next", which takes and checks the step's choices again.
    if (m_stepByStep) {
        for (int later = index + 1; later < kStepCount; ++later)
            m_stepByStep->disableButtonAtIndex(later);
    }
    selectStep(index);
}

void OrderWViewController::selectStep(int index)
{
    switch (index) {
    case 0:
        openStep0();
        break;
    case 1:
        openStep1();
        break;
    case 2:
        openStep2();
        break;
    case 3:
        openStep3();
        break;
    default:
        break;
    }
}

// Loads the preview only while step 1 has no view yet. Later visits show the kept view with its
// choices, and the price bar is then already up from the step they came from.
void OrderWViewController::openStep0()
{
    ViewControllerExt::setTitle(this, kOrderWViewControllerTitles[0]);
    if (m_stepView1) {
        showInContent(m_stepView1);
        return;
    }
    // The model is kept after a failure, so a retry calls loading on the same one.
    if (!m_previewModel) {
        m_previewModel = std::make_shared<OrderPreviewWModel>(m_clid, m_carId, m_site, this);
        m_previewModel->setRequestCode(kPreviewRequest);
    }
    showPriceBar(false);
    IndicatorView::startSharedInView(vContent, QStringLiteral("正在加载，请稍候..."));
    m_previewModel->loading();
}

void OrderWViewController::openStep1()
{
    if (m_previewModel)
        m_formDate = m_previewModel->fromDate();
    ViewControllerExt::setTitle(this, kOrderWViewControllerTitles[1]);
    // Made once: the airport, site and date passed here are not renewed on later visits. The
    // toolbar helper made along with it also serves step 3.
    if (!m_stepView2) {
        m_stepView2 = new OrderWStepView2(m_atAirport, m_needSecondDriver, m_needThirdDriver, m_site, m_formDate);
        m_stepView2->setDateSelectorDelegate(this);
        m_stepView2->setRegionSelectorDelegate(this);
        m_stepView2->setSelectGoToOtherCountryViewDelegate(this);
        m_stepView2->setSelectGoToOtherCountrySelector([this] { loadSelectOtherCountryView(); });
        m_keyboardToolbarHelper = new KeyboardToolbarHelper(this);
    }
    // Set on every visit, since the user may have gone back and changed the extra drivers in step
    // 1.
    m_stepView2->resetNeedSecondDriver(m_needSecondDriver);
    m_stepView2->resetNeedThirdDriver(m_needThirdDriver);
    m_stepView2->setKeyboardToolbarHelper(m_keyboardToolbarHelper);
    showInContent(m_stepView2);
}

void OrderWViewController::openStep2()
{
    ViewControllerExt::setTitle(this, kOrderWViewControllerTitles[2]);
    showPriceBar(true);
    if (!m_stepView3)
        m_stepView3 = new OrderWStepView3(m_site);
    m_stepView3->setKeyboardToolbarHelper(m_keyboardToolbarHelper);
    showInContent(m_stepView3);
}

// Opened after showBooked has stored the reference number, which the page is generated from.
void OrderWViewController::openStep3()
{
    ViewControllerExt::setTitle(this, kOrderWViewControllerTitles[3]);
    showPriceBar(false);
    if (m_stepView4) {
        showInContent(m_stepView4);
        return;
    }
    WebOrderWStepView4* page = WebOrderWStepView4::instanceFromNib();
    if (!page)
        return;
    page->generateSubViews(m_referenceNo);
    page->setTarget(this);
    page->setIsMap([this] { isMap(); });
    page->setIsNoCanGb([this] { isNoCanGoBack(); });
    // Stored before the page is shown, so that layoutContent recognises it and keeps the height
    // set next instead of stretching it over the area.
    m_stepView4 = page;
    ViewExt::setHeight(page, UIScreen::mainScreen()->isTallScreen() ? kStep4TallHeight : kStep4Height);
    showInContent(page);
    // A booked order is not to be edited or sent again, so the earlier steps are closed and the
    // back button leaves for the first screen of the stack.
    if (m_stepByStep) {
        for (int step = 0; step < 3; ++step)
            m_stepByStep->disableButtonAtIndex(step);
    }
    ViewControllerExt::navBackButtonWithTitle(this, QStringLiteral("国际租车"));
    ViewControllerExt::changeNavBackButtonTarget(
        this, this, [this](UIControl*) { back2HomeViewController(); }, UIControl::TouchUpInside);
    layoutContent();
}

// Puts one step in the content area and takes the others out. They lose their parent but are not
// deleted; the members still point to them, and the destructor deletes those left loose. The
// loading overlay is left where it is.
void OrderWViewController::showInContent(QWidget* stepView)
{
    if (!vContent || !stepView)
        return;
    for (QWidget* shown : ViewExt::subviews(vContent)) {
        if (shown != stepView && shown != IndicatorView::sharedIndicatorView())
            ViewExt::removeFromSuperview(shown);
    }
    ViewExt::addSubview(vContent, stepView);
    layoutContent();
}

bool OrderWViewController::isStep4Shown() const
{
    return m_stepView4 && vContent && m_stepView4->parentWidget() == vContent;
}

void OrderWViewController::showPriceBar(bool shown)
{
    // Nothing to do when the bar is already as asked: hidden is true and shown is false, or the
    // other way round. Only a real change lays the content out again.
    if (!vBottom || ViewExt::isHidden(vBottom) != shown)
        return;
    ViewExt::setHidden(vBottom, !shown);
    layoutContent();
}

// Gives the content area the room between the step bar and the price bar, or down to the page's
// end while the price bar is hidden. With the step bar ending at 40 and the price bar starting at
// 450, the area is 410 high. It does nothing before the view is loaded.
void OrderWViewController::layoutContent()
{
    QWidget* page = viewIfLoaded();
    if (!page || !vContent)
        return;
    const qreal top = m_stepByStep ? ViewExt::maxY(m_stepByStep) : ViewExt::y(vContent);
    const qreal bottom = ViewExt::height(page);
    if (vBottom)
        ViewExt::setFrame(vBottom, QRectF(0, bottom - kPriceBarHeight, ViewExt::width(page), kPriceBarHeight));
    const qreal end = vBottom && !ViewExt::isHidden(vBottom) ? ViewExt::y(vBottom) : bottom;
    // Kept at zero or above, for a page still too small to hold both bars.
    qreal height = qMax<qreal>(0, end - top);
    // The order page keeps its own height, but never so much that its end could not be reached.
    if (isStep4Shown()) {
        // The page can shrink here but not grow back: 470 in a room of 430 becomes 430 and stays
        // so if the room later grows to 500. The area then takes the page's height.
        ViewExt::setHeight(m_stepView4, qMin(ViewExt::height(m_stepView4), height));
        height = ViewExt::height(m_stepView4);
    }
    ViewExt::setFrame(vContent, QRectF(0, top, ViewExt::width(page), height));
    // The other steps fill the area. The order page has had its height set above, and the overlay
    // keeps its own frame.
    for (QWidget* shown : ViewExt::subviews(vContent)) {
        if (shown != m_stepView4 && shown != IndicatorView::sharedIndicatorView())
            ViewExt::setFrame(shown, ViewExt::bounds(vContent));
    }
}

// The preview.

void OrderWViewController::respondFromRequestCode(int requestCode, int resultCode, MVTModel* data)
{
    if (requestCode == kPreviewRequest && m_previewModel && data == m_previewModel.get())
        answerPreview(resultCode);
    else if (requestCode == kBookingRequest && m_orderWSubmitter && data == m_orderWSubmitter)
        answerBooking(resultCode);
}

void OrderWViewController::answerPreview(int resultCode)
{
    IndicatorView::stopShared();
    // The step is made first, because that counts the prices which writePriceBar then shows. The
    // tips box comes last and so lies over the step.
    if (resultCode == MVTResult::Success) {
        makeStepView1();
        showInContent(m_stepView1);
        showPriceBar(true);
        writePriceBar();
        makeTipsView();
    } else if (resultCode == MVTResult::Failed) {
        // A failed request can be retried: the alert reports to this screen, and its button 1
        // selects the current step again.
        FailureAlert::show(RequestFailure::failed(m_previewModel.get(), QStringLiteral("加载数据失败了，是否重试")),
            {.network = false, .retry = true, .cancel = QStringLiteral("取消")}, this);
    } else {
        // Any other result means an answer that cannot be used. The area is emptied and the alert
        // has no delegate, so it leads to no retry.
        if (vContent) {
            for (QWidget* shown : ViewExt::subviews(vContent))
                ViewExt::removeFromSuperview(shown);
        }
        showPriceBar(false);
        (new UIAlertView(
             QStringLiteral("抱歉"), QStringLiteral("返回的数据异常，请稍候再试..."), nullptr, QStringLiteral("好")))
            ->show();
    }
}

// Button 0 is the cancel button and does nothing. Selecting the current step again runs openStep0,
// which loads once more because step 1 has no view yet.
void OrderWViewController::alertViewClickedButtonAtIndex(UIAlertView*, int buttonIndex)
{
    if (buttonIndex == 1 && m_stepByStep)
        m_stepByStep->selectButtonAtIndex(m_selectedIndex, true);
}

void OrderWViewController::makeStepView1()
{
    if (m_stepView1)
        return;
    auto* step = new OrderWStepView1(m_previewModel, navigationController());
    step->setOwnerRequestment(this);
    step->setSelRequestment([this](bool agreed) { setBottomButtonState(agreed); });
    step->setOwnerPayItem(this);
    step->setSelPayItem([this](PayItem* item) { setBottomPriceWithPayItem(item); });
    step->generateSubViews();
    // Stored only after generateSubViews, so a pay item reported during the building is ignored by
    // setBottomPriceWithPayItem. countPrices at the end takes in whatever values the extras have
    // by then.
    m_stepView1 = step;
    if (lblTcPrice)
        lblTcPrice->setText(paysDeposit() ? QStringLiteral("实付订金") : QStringLiteral("实付全额"));
    countPrices();
}

// Only a "ct" site can take a deposit; "tj" and "ha" pay in full whatever the car's payment type
// says.
bool OrderWViewController::paysDeposit() const
{
    const std::shared_ptr<CarInfoWModel> car = m_previewModel ? m_previewModel->carInfo() : nullptr;
    return isCtSite(m_site) && car && CarInfoWModel::text(car->paymentType()) == QLatin1String("partpaid");
}

// Keeps two pairs of figures: the totals are the car's price without extras, the prices are what
// is paid now with them. A car of 1000 with a deposit of 200 and one chosen extra of 150 gives a
// total of 1000 and a price of 350.
void OrderWViewController::countPrices()
{
    const std::shared_ptr<CarInfoWModel> car = m_previewModel ? m_previewModel->carInfo() : nullptr;
    m_totalRmb = car ? Amount::read(car->price_rmb()) : Amount();
    m_totalDol = car ? Amount::read(car->price_dol()) : Amount();
    m_priceRmb = car ? Amount::read(paysDeposit() ? car->isDeposit_rmb() : car->price_rmb()) : Amount();
    // Starts from the full price even with a deposit. The dollar sum is shown and checked only for
    // "ha", which never pays a deposit here.
    m_priceDol = m_totalDol;
    if (!m_previewModel)
        return;
    // Summed afresh from what is taken now: an unreadable extra given back takes its
    // unreadable figure with it, which no subtraction could.
    for (const std::shared_ptr<ExtraOrderPay>& extra : m_previewModel->orderPays()) {
        // The value only decides whether the extra counts; its price is then added once, as it
        // stands.
        if (extra->value() == 0)
            continue;
        m_priceRmb = m_priceRmb + extra->price_rmb();
        m_priceDol = m_priceDol + extra->price_dol();
    }
}

// Made once for the screen. After fading out the box stays as a member, so it is not shown a
// second time.
void OrderWViewController::makeTipsView()
{
    if (m_tipsView || !m_previewModel)
        return;
    MessageTipsView* box = MessageTipsView::instanceFromNib();
    if (!box)
        return;
    box->setTager(this);
    box->setSelector([this] { hideTipsView(); });
    ViewExt::addSubview(view(), box);
    box->refreshView(m_previewModel->ctTips());
    m_tipsView = box;
}

void OrderWViewController::hideTipsView()
{
    // Faded out, the box lets every tap through to the step under it.
    if (m_tipsView)
        ViewAlpha::animateAlpha(m_tipsView, 0, kTipsFadeSeconds);
}

// The price bar.

void OrderWViewController::writePriceBar()
{
    // Three cases: a site that names no dollar figure gets a fixed sentence, a readable sum is put
    // into the text, and an unreadable one is said to be so.
    if (lblDol) {
        lblDol->setText(!promisesDollars() ? QStringLiteral("费用将按实时汇率转为美元结算")
                : m_priceDol.isPrice()     ? QStringLiteral("费用将以$%1美元结算").arg(m_priceDol.figure())
                                           : Amount::unreadableText());
    }
    if (lblRmb)
        lblRmb->setText(m_priceRmb.totalText());
    // Looks at the button again with the last known agreement, since new prices may have changed
    // what isPriced says.
    setBottomButtonState(m_agreed);
}

// The agreement is remembered even while the price keeps the button off. If the user agrees while
// an extra is unreadable and then gives that extra back, writePriceBar turns the button on without
// a second tap.
void OrderWViewController::setBottomButtonState(bool enabled)
{
    m_agreed = enabled;
    // Nothing goes on to be booked at a price that is none.
    if (btnNextSetp)
        btnNextSetp->setEnabled(enabled && isPriced());
}

bool OrderWViewController::promisesDollars() const
{
    return m_site == QLatin1String("ha");
}

bool OrderWViewController::isPriced() const
{
    // Where the bar names the dollars to be charged, the booking sends that figure too.
    const bool dollars = !promisesDollars() || (m_priceDol.isPrice() && m_totalDol.isPrice());
    return m_priceRmb.isPrice() && m_totalRmb.isPrice() && dollars;
}

void OrderWViewController::setBottomPriceWithPayItem(PayItem* item)
{
    if (!item || !m_stepView1)
        return;
    // The new value must be stored before the count, which reads it from the extra. An extra paid
    // at the store is only stored, as it has no part in the price bar.
    if (const std::shared_ptr<ExtraOrderPay> extra = m_stepView1->extraOrderPayOf(item)) {
        extra->setValue(item->value());
        countPrices();
        writePriceBar();
    } else if (const std::shared_ptr<ExtraLocalPay> extra = m_stepView1->extraLocalPayOf(item)) {
        extra->setValue(item->value());
    }
}

// Next.

void OrderWViewController::onClick(QObject* sender)
{
    auto* widget = qobject_cast<QWidget*>(sender);
    if (!widget || ViewExt::tag(widget) != kNextButtonTag)
        return;
    switch (m_selectedIndex) {
    case 0:
        if (!m_previewModel || !isPriced())
            return;
        // Step 2 is built from these choices, so they are taken before moving on. The option list
        // is kept for the submitter.
        m_atAirport = m_previewModel->isAtAirport();
        // The second driver goes under a different key on a "ct" site; the third has the same key
        // everywhere.
        m_needSecondDriver = isCheckedOption(isCtSite(m_site) ? QStringLiteral("101.EQP") : QStringLiteral("opt_51"));
        m_needThirdDriver = isCheckedOption(QStringLiteral("opt_56"));
        m_optionAry = m_previewModel->obtainQueryArray();
        didNextStep();
        break;
    case 1:
        // The step itself warns about what is missing; on a refusal nothing is copied and the
        // earlier records stay.
        if (!m_stepView2 || !m_stepView2->validateInfosAndWarning())
            return;
        // A block the step does not show (the flight away from airports) has no record.
        m_flightInfo = copyOf(m_stepView2->flightInfo());
        m_driverInfo = copyOf(m_stepView2->firstDriver());
        m_secondDriverInfo = copyOf(m_stepView2->secondDriver());
        m_thirdDriverInfo = copyOf(m_stepView2->thirdDriver());
        m_customerInfo = copyOf(m_stepView2->customerInfo());
        m_isNoteAndOtherCountries = copyOf(m_stepView2->noteAndCointries());
        didNextStep();
        break;
    case 2:
        // The busy check comes first, so a second tap during a booking neither replaces the
        // submitter nor sends the order twice.
        if (m_submissionOutcome->isBusy() || !isPriced() || !m_stepView3 || !m_stepView3->validateInfosAndWarning())
            return;
        prepareSubmitter();
        // The submitter must exist by now, since the intent is read from it. The outcome is given
        // submit as the way to start the request.
        m_submissionOutcome->send(m_orderWSubmitter->intent(), [this] { return submit(); });
        break;
    default:
        break;
    }
}

// Each element is a map read by its first key alone, with that key's value as the number taken.
// {"opt_51": 1} makes "opt_51" checked; 0, an unreadable value or no such element leaves it
// unchecked. If a key came twice, the last one would decide.
bool OrderWViewController::isCheckedOption(const QString& key) const
{
    bool checked = false;
    if (!m_previewModel)
        return checked;
    for (const QVariant& element : m_previewModel->obtainQueryArray()) {
        const QVariantMap pair = element.toMap();
        if (pair.isEmpty() || pair.firstKey() != key)
            continue;
        checked = ValueReading::intValue(pair.first()).value_or(0) > 0;
    }
    return checked;
}

// Enables the next button before selecting it, because later steps are kept disabled. From index 1
// it moves to 2; from the last step it does nothing.
void OrderWViewController::didNextStep()
{
    if (!m_stepByStep || m_selectedIndex + 1 >= kStepCount)
        return;
    const int next = m_selectedIndex + 1;
    m_stepByStep->enableButtonAtIndex(next);
    m_stepByStep->selectButtonAtIndex(next, true);
}

void OrderWViewController::prepareSubmitter()
{
    // Each attempt gets a submitter of its own. The old one is cut off from this screen first,
    // then deleted later rather than at once, in case it is still on the call stack.
    if (m_orderWSubmitter) {
        m_orderWSubmitter->clearDelegateAndCancel();
        m_orderWSubmitter->deleteLater();
    }
    // Records that were never taken go in as null pointers. The card is read straight from step 3
    // and not kept in a member of this screen.
    m_orderWSubmitter = new OrderWSubmitter(m_previewModel.get(), recordOf(m_flightInfo), recordOf(m_driverInfo),
        recordOf(m_secondDriverInfo), recordOf(m_thirdDriverInfo), recordOf(m_customerInfo),
        m_stepView3->creditCardInfo(), m_optionAry, recordOf(m_isNoteAndOtherCountries), this);
    m_orderWSubmitter->setDelegate(this);
    m_orderWSubmitter->setRequestCode(kBookingRequest);
}

bool OrderWViewController::submit()
{
    if (!m_orderWSubmitter)
        return false;
    // Over everything, the back button included: the booking is not to be left half-way.
    IndicatorView::startSharedInView(view()->window(), QStringLiteral("提交订单中，请稍候..."));
    // Sent after the overlay is up, so that even an immediate answer finds it there to stop.
    m_orderWSubmitter->submitOrder();
    return true;
}

void OrderWViewController::answerBooking(int resultCode)
{
    // The booked order's page takes the overlay over as it loads; an order without its number
    // is looked up first.
    if (resultCode != MVTResult::Success || m_orderWSubmitter->orderId().isEmpty())
        IndicatorView::stopShared();
    m_submissionOutcome->answer(m_orderWSubmitter);
}

void OrderWViewController::showBooked(const QString& referenceNo)
{
    // The order page takes the overlay over as it loads.
    m_referenceNo = referenceNo;
    // Moving on opens the order page, which reads the number stored above, so the two lines cannot
    // change places.
    didNextStep();
}

// The order page.

void OrderWViewController::isMap()
{
    WebOrderWStepView4::showMapBar(this, [this] { map(); });
}

void OrderWViewController::map()
{
    // The map is a page inside the order's web view, so leaving it means going back there and not
    // closing the screen.
    if (WebView* page = m_stepView4 ? m_stepView4->isWebView() : nullptr)
        page->goBack();
}

void OrderWViewController::isNoCanGoBack()
{
    WebOrderWStepView4::showPageBar(this, QStringLiteral("预定成功"), [this] { back(); });
}

void OrderWViewController::back()
{
    back2HomeViewController();
}

void OrderWViewController::back2HomeViewController()
{
    if (UINavigationController* navigation = navigationController())
        navigation->popToRootViewControllerAnimated(true);
}

// Step 2's pickers.

void OrderWViewController::loadSelectOtherCountryView()
{
    if (!m_stepView2)
        return;
    auto* picker = new GoToOtherCountryViewController;
    picker->setCountryId(m_countryId);
    // The step and the picker hold the same list, so what is picked is in the step without being
    // handed back. It is made here if the step has none yet.
    if (!m_stepView2->goToCountries())
        m_stepView2->setGoToCountries(std::make_shared<QStringList>());
    picker->setGoToCountries(m_stepView2->goToCountries());
    if (UINavigationController* navigation = navigationController()) {
        navigation->pushViewController(picker, true);
        // Tells viewWillAppear to write the names again on the return.
        m_isGoToCountry = true;
    } else {
        // Without a navigation controller nothing takes the picker over, so it is deleted here.
        delete picker;
    }
}

void OrderWViewController::willBeginSelectDate(const std::optional<HolidayDate>& date, int type)
{
    // The type goes along with the request and returns in didSelectedHolidayDate, which uses it to
    // know the field.
    CalendarViewController::pushFrom(this, this, type, date, CalendarViewController::kOverseasWindow);
}

void OrderWViewController::didSelectedHolidayDate(const HolidayDate& date, int type)
{
    if (type == kArrivalDate && m_stepView2)
        m_stepView2->displayArriveDate(date);
}

void OrderWViewController::willBeginSelectRegion(const std::optional<Region>& region,
    const std::optional<Region>& relativeRegion, int type, const std::optional<Region>& selectReturnCounty,
    const std::optional<Region>& selectedReturnPiont)
{
    Q_UNUSED(relativeRegion);
    Q_UNUSED(selectReturnCounty);
    Q_UNUSED(selectedReturnPiont);
    // Only the type and the region already chosen matter for the country list; a missing region is
    // passed as an empty id.
    auto* picker = new CountryViewController(type, QString(), QString(), QString());
    picker->setSelectedRegionId(region ? region->regionId() : QString());
    picker->setDelegate(this);
    if (UINavigationController* navigation = navigationController())
        navigation->pushViewController(picker, true);
    else
        delete picker;
}

void OrderWViewController::didSelectedRegion(const Region& region, int type)
{
    // Step 2 may be gone or the type may belong to another field; in both cases the answer is
    // dropped.
    if (type == kResidenceCountry && m_stepView2)
        m_stepView2->displayRegion(region);
}
