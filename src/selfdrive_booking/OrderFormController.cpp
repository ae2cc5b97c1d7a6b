/*
 * Runs the common part of an order form: the quote's car and price, the store rows, the stacked
 * scroll content, and the header and bottom bar that fold away. Outlets are handed in first, then
 * viewDidLoad fills them from the order details. The price and the form's own switch together
 * decide whether the book button works, and a tap on it passes the same price test, then
 * validateForm, then submitForm. Price and chosen stores are kept outside the view, so they
 * survive an unload and are shown again in the next view.
 */
#include "selfdrive_booking/OrderFormController.h"

#include "account/UserCarMessageController.h"
#include "account/models/SignInRecord.h"
#include "core/foundation/Amount.h"
#include "core/model/MVTModel.h"
#include "core/ui/AppPalette.h"
#include "core/ui/FailureAlert.h"
#include "core/ui/ViewControllerExt.h"
#include "orders/Top1OrderDetallsController.h"
#include "platform/base/AppConfig.h"
#include "platform/ui/AnimationExt.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/ScrollViewExt.h"
#include "platform/ui/Toast.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITextInput.h"
#include "platform/ui/ViewExt.h"
#include "platform/ui/WebImageCache.h"
#include "selfdrive_booking/OrderFormInterface.h"
#include "selfdrive_search/CarPicListViewController.h"
#include "selfdrive_search/PointMapViewController.h"

namespace
{
constexpr double kMoveSeconds = 0.3;
constexpr int kOrderFormControllerGap = 10;
// Room left above a field brought up for editing.
constexpr qreal kFieldMargin = 20;
} // namespace

// The details may be null; the methods that read them then work with a null quote.
OrderFormController::OrderFormController(const std::shared_ptr<OrderDetails>& details, QObject* parent)
    : BaseViewController(OrderFormInterface::kName, parent)
    , m_orderDetails(details)
{
    OrderFormInterface::registerNib();
    setTitle(QStringLiteral("填写订单"));
}

OrderFormController::~OrderFormController() = default;

void OrderFormController::setOutlets(const Outlets& outlets)
{
    m_vCarInfo = outlets.vCarInfo;
    m_lblCarName = outlets.lblCarName;
    m_lblCarBrand = outlets.lblCarBrand;
    m_lblCompany = outlets.lblCompany;
    m_lblRentDays = outlets.lblRentDays;
    m_lblForegift = outlets.lblForegift;
    m_lblRentCost = outlets.lblRentCost;
    m_imvCarPic = outlets.imvCarPic;
    m_scrollView = outlets.scrollView;
    // The same scroll view is held a second time for liveScrollView, which has to test its type
    // while the view is being torn down.
    m_scrollObject = outlets.scrollView;
    m_vBottom = outlets.vBottom;
    m_lblBottomPrice = outlets.lblBottomPrice;
    m_btnBook = outlets.btnBook;
    m_btnPictures = outlets.btnPictures;
    if (m_scrollView)
        m_scrollView->setDelegate(this);
    // Both buttons lead to onClick, which tells them apart by their tags, so a button with another
    // tag does nothing.
    for (UIButton* button : {outlets.btnPictures, outlets.btnBook}) {
        if (button)
            button->addTarget(
                this, [this, button](UIControl*) { onClick(button); }, UIControl::TouchUpInside);
    }
}

void OrderFormController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    Toast::dismissOwnedBy(this);
}

void OrderFormController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    ViewControllerExt::setTitle(this, title());
    initCarInfo();
    initCarPicture();
    if (m_scrollView)
        ViewExt::setBackgroundColor(m_scrollView, QColor(237, 237, 237));
    // A newly loaded view has both bars in place, so the flags must say so. A flag left true from
    // the last view would make hideHeader return early and the layout treat the car as folded
    // away.
    m_isHeaderHide = false;
    m_isBottomHide = false;
}

void OrderFormController::viewDidLayoutSubviews()
{
    if (!m_vBottom || !m_scrollView || !m_vCarInfo)
        return;
    // The positions come from the flags, not from where the bars are now, so a layout pass during
    // a fold aims at the same end frames. In a view 480 high with a header of 100 and a bar of 50,
    // the bar sits at 430 and the scroll view is 330 high; with the header folded it starts at 0
    // and is 430 high.
    const int height = view()->height();
    m_vBottom->move(m_vBottom->x(), m_isBottomHide ? height : height - m_vBottom->height());
    const int top = m_isHeaderHide ? 0 : m_vCarInfo->height();
    m_scrollView->setGeometry(m_scrollView->x(), top, m_scrollView->width(), m_vBottom->y() - top);
}

// Without a quote nothing is filled in and the price is left alone. The price is an optional, so
// one set earlier wins over the quote's total even when it is an unreadable Amount().
void OrderFormController::initCarInfo()
{
    const auto quote = m_orderDetails ? m_orderDetails->quotationInfo() : nullptr;
    if (!quote)
        return;
    const auto cost = quote->costInfo();
    if (m_lblCarName)
        m_lblCarName->setText(QStringLiteral("%1款%2").arg(quote->modelYear()).arg(quote->carName()));
    if (m_lblCarBrand)
        m_lblCarBrand->setText(quote->brandName());
    if (m_lblCompany)
        m_lblCompany->setText(quote->obtainSupplier());
    if (m_lblRentDays)
        m_lblRentDays->setText(QStringLiteral("租期：%1天").arg(m_orderDetails->days()));
    if (m_lblForegift)
        m_lblForegift->setText(cost ? cost->authorizedAmount().figure() : Amount::fromFen(0).figure());
    // A price the form learnt before the view (re)loaded stays; a quote without readable
    // costs has no price to show.
    setCurrentPrice(m_currentPrice.value_or(cost ? cost->total() : Amount()));
}

void OrderFormController::initCarPicture()
{
    if (!m_imvCarPic)
        return;
    WebImageCache::sharedCache()->setImageWithURL(
        m_imvCarPic, obtainCarPictureURL(), ImageLibrary::imageNamed(QStringLiteral("List-DefaultCarPic.png")));
    ViewExt::strokeWithWidthWithColorWithRadius(m_imvCarPic, 1, QColor(210, 210, 210, qRound(0.82 * 255)), 0);
}

// Without a quote the car ID is 0, so the result is a complete picture address either way; car 12
// gives a name of 12_150.jpg.
QString OrderFormController::obtainCarPictureURL() const
{
    const auto quote = m_orderDetails ? m_orderDetails->quotationInfo() : nullptr;
    return AppConfig::host(QStringLiteral("interface"))
        + QStringLiteral("/car_pic/%1_150.jpg").arg(quote ? quote->carID() : 0);
}

// Change the price through this method and not in the field, because the two price labels and the
// book button are refreshed from here.
void OrderFormController::setCurrentPrice(const Amount& price)
{
    // An unreadable price stays so through later sums.
    m_currentPrice = price;
    showPrice();
}

bool OrderFormController::isPriceReadable() const
{
    // A rental's total of 0 is no price: nothing is booked on it.
    return currentPrice().isPrice();
}

void OrderFormController::showPrice()
{
    const QString text = currentPrice().totalText();
    // The header and the bottom bar get one and the same text, so the two prices on the screen
    // cannot differ.
    for (UILabel* label : {m_lblRentCost.data(), m_lblBottomPrice.data()}) {
        if (label)
            label->setText(text);
    }
    showBookEnabled();
}

void OrderFormController::showBookEnabled()
{
    // The form's switch and the price are separate conditions, joined again whenever either
    // changes. Enabling the form on an unreadable price leaves the button off until a readable one
    // arrives, unless booking itself starts with a price check.
    if (m_btnBook)
        m_btnBook->setEnabled(m_bookEnabled && (isPriceReadable() || bookChecksPrice()));
}

StoreSelector* OrderFormController::buildRentStoreSelectorWithSEL(std::function<void()> action)
{
    auto* mark = new UILabel;
    mark->setText(QStringLiteral("取"));
    mark->setTextColor(QColor(84, 145, 234));
    return buildStoreSelectorWithSEL(std::move(action), mark);
}

StoreSelector* OrderFormController::buildReturnStoreSelectorWithSEL(std::function<void()> action)
{
    auto* mark = new UILabel;
    mark->setText(QStringLiteral("还"));
    mark->setTextColor(QColor(93, 146, 93));
    return buildStoreSelectorWithSEL(std::move(action), mark);
}

StoreSelector* OrderFormController::buildStoreSelectorWithSEL(std::function<void()> action, UILabel* inditor)
{
    // The label only carries a text and a colour into the row. It is owned here and deleted on
    // return, also when no row could be loaded, so a caller must not use it afterwards.
    std::unique_ptr<UILabel> mark(inditor);
    StoreSelector* row = StoreSelector::loadFromNib();
    if (!row)
        return nullptr;
    row->setTarget(this);
    row->setSelector(std::move(action));
    if (mark)
        row->setAddressTypeText(mark->text(), mark->textColor());
    strokeView(row);
    ViewExt::setX(row, 10);
    return row;
}

void OrderFormController::fillInScrollView(QWidget* view)
{
    fillInScrollViewWithInsets(view, UIEdgeInsets{kOrderFormControllerGap, 0, 0, 0});
}

void OrderFormController::fillInScrollViewWithInsets(QWidget* view, const UIEdgeInsets& insets)
{
    if (!view || !m_scrollView)
        return;
    // The content height marks the end of the stack. A view with its own y at 0 and a top inset of
    // 10, added to content 200 high, lands at 210; if it is 44 high, the content grows to 254. The
    // view's own x and y are added in, so a view that was stacked before needs them reset before
    // it is added again.
    QSizeF content = m_scrollView->contentSize();
    ViewExt::setX(view, ViewExt::x(view) + insets.left);
    ViewExt::setY(view, ViewExt::y(view) + insets.top + content.height());
    ViewExt::addSubview(m_scrollView->contentView(), view);
    // A hidden view keeps its place but does not grow the content.
    if (ViewExt::isHidden(view))
        return;
    content.setHeight(ViewExt::maxY(view));
    m_scrollView->setContentSize(content);
}

// Undoes fillInScrollView for visible views: content of 254 less a view of 44 and the gap of 10 is
// 200 again. The sum assumes the default gap, not other insets. Views further down are not moved
// up, so remove everything from a point to the end of the stack and then add what should follow.
void OrderFormController::willRemoveScrollSubview(const QList<QWidget*>& views)
{
    if (!m_scrollView)
        return;
    QSizeF content = m_scrollView->contentSize();
    for (QWidget* view : views) {
        if (!view)
            continue;
        content.setHeight(content.height() - ViewExt::height(view) - kOrderFormControllerGap);
        ViewExt::removeFromSuperview(view);
    }
    m_scrollView->setContentSize(content);
}

void OrderFormController::strokeView(QWidget* view)
{
    ViewExt::strokeWithWidthWithColorWithRadius(view, 1, QColor(200, 200, 200), 0);
}

// A null `other` leaves the cancel button alone. The form is the alert's delegate, so the answer
// arrives in alertViewClickedButtonAtIndex, where the tag tells which question was asked.
UIAlertView* OrderFormController::alertShowWithTitle(
    const QString& title, const QString& message, const QString& cancel, const QString& other, int tag)
{
    auto* alert = new UIAlertView(title, message, this, cancel, other.isNull() ? QStringList() : QStringList{other});
    alert->setTag(tag);
    alert->show();
    return alert;
}

UIAlertView* OrderFormController::alertShowRetry(const MVTModel* model, int tag)
{
    return FailureAlert::show(RequestFailure::failed(model), {.retry = true}, this, tag);
}

UIAlertView* OrderFormController::alertShowMessage(const QString& text)
{
    return alertShowWithTitle(QString(), text, QStringLiteral("好"), QString(), 0);
}

UIAlertView* OrderFormController::alertUnreadablePrice(int retryTag)
{
    // The old price goes before the question is shown, so neither the labels nor the book button
    // still rest on it while the user decides.
    setCurrentPrice(Amount());
    return alertShowWithTitle(Amount::unreadableText(), QStringLiteral("不能正确地解析返回的数据"),
        QStringLiteral("好"), QStringLiteral("重试"), retryTag);
}

void OrderFormController::setBottomEnable(bool enable)
{
    m_bookEnabled = enable;
    showBookEnabled();
}

// All frames of one call run for the same time, so a bar and the scroll view beside it move
// together.
void OrderFormController::animateFrames(const QList<QPair<QWidget*, QRect>>& frames)
{
    for (const auto& [view, frame] : frames) {
        if (view)
            AnimationExt::frameTo(view, frame, kMoveSeconds);
    }
}

void OrderFormController::hideBottom()
{
    if (m_isBottomHide || !m_vBottom || !m_scrollView)
        return;
    // The flag changes before the animation starts: a second call returns at once, and a layout
    // pass in between already works towards the new state.
    m_isBottomHide = true;
    const int viewHeight = view()->height();
    QRect bottom = m_vBottom->geometry();
    bottom.moveTop(viewHeight);
    QRect scroll = m_scrollView->geometry();
    // The height is taken from the bar's target, not its present place. With the scroll view at
    // 100 in a view of 480, it grows to 380 as the bar leaves.
    scroll.setHeight(bottom.y() - scroll.y());
    animateFrames({{m_vBottom, bottom}, {m_scrollView, scroll}});
}

void OrderFormController::showBottom()
{
    if (!m_isBottomHide || !m_vBottom || !m_scrollView)
        return;
    m_isBottomHide = false;
    QRect bottom = m_vBottom->geometry();
    bottom.moveTop(view()->height() - bottom.height());
    QRect scroll = m_scrollView->geometry();
    // With the bar's top back at 430, a scroll view starting at 100 shrinks to 330 and ends where
    // the bar begins.
    scroll.setHeight(bottom.y() - scroll.y());
    animateFrames({{m_vBottom, bottom}, {m_scrollView, scroll}});
}

void OrderFormController::hideHeader()
{
    if (m_isHeaderHide || !m_vCarInfo || !m_scrollView || !m_vBottom)
        return;
    m_isHeaderHide = true;
    QRect header = m_vCarInfo->geometry();
    header.moveTop(-header.height());
    // The scroll view takes over the header's room: it starts at 0 and still ends at the bar, so a
    // bar at 430 makes it 430 high.
    const QRect scroll(m_scrollView->x(), 0, m_scrollView->width(), m_vBottom->y());
    animateFrames({{m_vCarInfo, header}, {m_scrollView, scroll}});
}

void OrderFormController::showHeader()
{
    if (!m_isHeaderHide || !m_vCarInfo || !m_scrollView || !m_vBottom)
        return;
    m_isHeaderHide = false;
    QRect header = m_vCarInfo->geometry();
    header.moveTop(0);
    // The reverse of hideHeader: below a header of 100 and above a bar at 430, the scroll view is
    // 330 high again.
    const QRect scroll(m_scrollView->x(), header.height(), m_scrollView->width(), m_vBottom->y() - header.height());
    animateFrames({{m_vCarInfo, header}, {m_scrollView, scroll}});
}

void OrderFormController::onClick(UIButton* sender)
{
    switch (ViewExt::tag(sender)) {
    case kPicturesTag: {
        UINavigationController* navigation = navigationController();
        const auto quote = m_orderDetails ? m_orderDetails->quotationInfo() : nullptr;
        // This is tested before the page is created, so an early return leaves no controller
        // without an owner.
        if (!navigation || !quote)
            return;
        auto* pictures = new CarPicListViewController;
        pictures->setSid(quote->seriesID());
        navigation->pushViewController(pictures, true);
        return;
    }
    // The price test of showBookEnabled is made again at the moment of the tap. validateForm runs
    // only when it passes, and submitForm only when both do.
    case kBookTag:
        // Nothing is booked on a price that cannot be read; a check of it may be sent.
        if ((isPriceReadable() || bookChecksPrice()) && validateForm())
            submitForm();
        return;
    default:
        return;
    }
}

bool OrderFormController::hasUserLogined()
{
    return SignInRecord::isPresent();
}

// The base form answers no reply; a form that sends requests overrides this.
void OrderFormController::respondFromRequestCode(int requestCode, int resultCode, MVTModel* data)
{
    Q_UNUSED(requestCode);
    Q_UNUSED(resultCode);
    Q_UNUSED(data);
}

void OrderFormController::alertViewClickedButtonAtIndex(UIAlertView* alertView, int buttonIndex)
{
    Q_UNUSED(alertView);
    Q_UNUSED(buttonIndex);
}

void OrderFormController::scrollViewDidEndDragging(UIScrollView* scrollView, bool willDecelerate)
{
    Q_UNUSED(willDecelerate);
    // The flick rule is told where the finger let go and is then asked at each scroll step whether
    // the car should fold. Unfolding is decided separately, from the offset at which the scrolling
    // comes to rest.
    m_flickRule.dragEnded(scrollView ? scrollView->contentOffset() : QPointF());
}

void OrderFormController::scrollViewDidScroll(UIScrollView* scrollView)
{
    // The rule may say yes at many steps in a row; hideHeader ignores the repeats.
    if (scrollView && m_flickRule.shouldHideAt(scrollView->contentOffset()))
        hideHeader();
}

void OrderFormController::scrollViewDidEndDecelerating(UIScrollView* scrollView)
{
    if (scrollView && HeaderFlickRule::shouldShowAt(scrollView->contentOffset()))
        showHeader();
}

void OrderFormController::didReceiveMemoryWarning()
{
    BaseViewController::didReceiveMemoryWarning();
    // A view on screen has to stay; one that is covered can be dropped, because viewDidLoad fills
    // a new one from what the form still holds.
    if (!isViewInWindow())
        unloadView();
}

void OrderFormController::viewDidUnload()
{
    // The outlets went with the view; the quote, the price and the chosen stores stay.
    m_rentStoreView = nullptr;
    m_returnStoreView = nullptr;
}

void OrderFormController::initStores()
{
    const auto quote = m_orderDetails ? m_orderDetails->quotationInfo() : nullptr;
    if (!quote || quote->rentShops().isEmpty())
        return;
    // Lists already held are kept. A quote that names no return stores lets the pick-up stores
    // serve for both ends.
    if (m_rentStoreArray.isEmpty() || m_returnStoreArray.isEmpty()) {
        m_rentStoreArray = quote->rentShops();
        m_returnStoreArray = quote->returnShops().isEmpty() ? m_rentStoreArray : quote->returnShops();
    }
    // If either store is missing, both go back to the first of their lists; a complete pair is
    // left alone, which keeps the renter's choice across a reload. Both lists have an entry by
    // now, as first() requires.
    if (!m_rentStore || !m_returnStore) {
        m_rentStore = m_rentStoreArray.first();
        m_returnStore = m_returnStoreArray.first();
    }
}

void OrderFormController::fillInStoreRows()
{
    initStores();
    if (m_rentStoreArray.isEmpty())
        return;
    // Rows are stacked in the order they are added, so pick-up comes above return. They show the
    // stores held, which after a reload may be the renter's choice and not the defaults.
    m_rentStoreView = buildRentStoreSelectorWithSEL([this] { chooseRentStore(); });
    m_returnStoreView = buildReturnStoreSelectorWithSEL([this] { chooseReturnStore(); });
    showStore(m_rentStoreView, m_rentStore);
    showStore(m_returnStoreView, m_returnStore);
    fillInScrollView(m_rentStoreView);
    fillInScrollView(m_returnStoreView);
}

void OrderFormController::showStore(StoreSelector* row, const std::shared_ptr<ShopInfo>& store)
{
    // A null row is normal here, since the view may have been unloaded while the map was open. The
    // store is already held by then, and fillInStoreRows shows it in the next view.
    if (!row || !store)
        return;
    row->settitle(store->name());
    row->setDetailContent(store->address());
}

void OrderFormController::chooseRentStore()
{
    // The choice comes back through the virtual didChooseRentStore, so a form that overrides it
    // can react, for example with a new price check. The flag passed on as isRet is true for the
    // pick-up store and false for the return store.
    chooseStore([this](const std::shared_ptr<ShopInfo>& store) { didChooseRentStore(store); }, true, m_rentStore,
        m_rentStoreArray);
}

void OrderFormController::chooseReturnStore()
{
    chooseStore([this](const std::shared_ptr<ShopInfo>& store) { didChooseReturnStore(store); }, false, m_returnStore,
        m_returnStoreArray);
}

void OrderFormController::chooseStore(ChooseStore action, bool isRet, const std::shared_ptr<ShopInfo>& store,
    const QList<std::shared_ptr<ShopInfo>>& stores)
{
    UINavigationController* navigation = navigationController();
    if (!navigation)
        return;
    auto* picker = new PointMapViewController;
    picker->setTarget(this);
    picker->setDidChooseStoreSelector(std::move(action));
    // Without a held store the map page gets no starting coordinates, only the list of stores.
    if (store) {
        picker->setStoreLatitude(store->latitude());
        picker->setStoreLongitude(store->longitude());
    }
    picker->setAllCoordinateArr(stores);
    picker->setIsRet(isRet);
    navigation->pushViewController(picker, true);
}

void OrderFormController::didChooseRentStore(const std::shared_ptr<ShopInfo>& store)
{
    // The store is kept before the row is touched, so the choice holds even when there is no row
    // to show it.
    m_rentStore = store;
    showStore(m_rentStoreView, store);
}

void OrderFormController::didChooseReturnStore(const std::shared_ptr<ShopInfo>& store)
{
    m_returnStore = store;
    showStore(m_returnStoreView, store);
}

UIScrollView* OrderFormController::liveScrollView() const
{
    // A field losing its focus as the view is torn down hides the keyboard bar: a scroll view
    // already past its own destructor is then only a QWidget, which the cast tells.
    return qobject_cast<UIScrollView*>(m_scrollObject.data());
}

void OrderFormController::showBookedOrder(const QString& orderNo, const QString& mobile)
{
    UINavigationController* navigation = navigationController();
    if (!navigation)
        return;
    auto* details = new Top1OrderDetallsController;
    // The page gets its order number and mobile before the push, so they are in place when its
    // view loads.
    details->setSn(orderNo);
    details->setIsWpush(1);
    details->setMobile(mobile);
    navigation->pushViewController(details, true);
}

void OrderFormController::keyboardShownForField(UITextInput* field)
{
    UIScrollView* scroll = liveScrollView();
    // A field outside the scroll content is left where it is; mapTo needs the content view to be
    // an ancestor of the field.
    if (!scroll || !field || !scroll->contentView()->isAncestorOf(field))
        return;
    hideHeader();
    const qreal top = field->mapTo(scroll->contentView(), QPoint(0, 0)).y();
    // A field at 300 in the content gives an offset of 280. One at 12 gives -8, and one near the
    // end may scroll past the content; keyboardHidden brings the offset back into range.
    scroll->setContentOffset(QPointF(0, top - kFieldMargin), false);
}

void OrderFormController::keyboardHidden()
{
    ScrollViewExt::keepOffsetWithinContent(liveScrollView(), false);
    // The car was folded away to make room for the keyboard; with the keyboard gone it comes back
    // (left folded, only a stop at the very top would ever bring it back).
    if (liveScrollView())
        showHeader();
}

void OrderFormController::applyUserInfo()
{
    UserCarMessageController::pushPickerFor(navigationController(), this);
}

// The button goes below everything stacked so far, so call this at the point in the form where it
// should appear.
UIButton* OrderFormController::addApplyUserInfoButton(const UIEdgeInsets& insets)
{
    UIButton* button = UserCarMessageController::genApplyUserInfoButton([this] { applyUserInfo(); });
    fillInScrollViewWithInsets(button, insets);
    return button;
}
