/*
 * Runs the home screen: it opens the rental flows, orders, settings and side menu, and drives a
 * carousel of advertising pictures. Each appearance starts the timer and, until a load has
 * succeeded, asks a new HomeAdvertisingModel for pictures; the answer returns through
 * respondFromRequestCode, which lays out the pages. Timer ticks and finished drags both end in
 * showPage, which keeps m_currentPage, the page control and the lazily created picture views in
 * step. A picture's index travels in its view's tag, from placePicAtIndex to launchWebView.
 */
#include "app/HomeViewController.h"

#include "app/HomeInterfaceFile.h"
#include "app/MoreViewController.h"
#include "app/StartupMarks.h"
#include "core/app/MVTAppDelegate.h"
#include "core/flow/AccountHomeEntry.h"
#include "core/flow/FlowRouter.h"
#include "core/model/MVTResult.h"
#include "core/promotion/AdvertisingWebViewController.h"
#include "core/promotion/models/HomeAdvertisingModel.h"
#include "core/settings/PreferenceViewController.h"
#include "core/ui/NavigationBarExt.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/SidePanelController.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIPageControl.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/ViewExt.h"
#include "platform/ui/WebImageCache.h"

namespace
{
const char* const kNotifyURLKey = "kMVTGetVersionModelNotifyURLString";

// Empty when there is no application delegate. The value is read anew at each call, so viewDidLoad
// and launchMyOrders see what the delegate holds at that moment.
QString notifyURLString()
{
    MVTAppDelegate* delegate = MVTAppDelegate::delegateFromApplication();
    return delegate ? delegate->objectForKey(QString::fromLatin1(kNotifyURLKey)).toString() : QString();
}
} // namespace

HomeViewController::HomeViewController(QObject* parent)
    : UIViewController(parent)
{
    HomeInterfaceFile::registerNibs();
    // 5 * 1000 = 5000 ms between ticks; the timer does not run until viewWillAppear starts it.
    m_carouselTimer.setInterval(kCarouselSeconds * 1000);
    connect(&m_carouselTimer, &QTimer::timeout, this, &HomeViewController::carouselTimerFired);
}

HomeViewController::~HomeViewController()
{
    m_carouselTimer.stop();
    // The model holds this controller as its delegate, so a request still under way is cancelled
    // before the controller goes.
    clearAdvertisingModel();
}

void HomeViewController::setScrollPicView(UIScrollView* scrollPicView)
{
    // Null clears the outlet, and the methods that use it test for that. The delegate link made
    // below brings in the drag callbacks that scrollingDidRest depends on.
    m_scrollPicView = scrollPicView;
    if (scrollPicView)
        scrollPicView->setDelegate(this);
}

void HomeViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    QWidget* home = view();
    if (UIScreen::mainScreen()->isTallScreen()) {
        // These are the seven tags declared in HomeInterfaceFile; one without a view is skipped. A
        // view at y = 100 ends up at 150, and the home view itself stays put even if the lookup
        // returns it.
        for (int tag = 1; tag <= 7; ++tag) {
            if (QWidget* moved = ViewExt::viewWithTag(home, tag); moved && moved != home)
                ViewExt::setY(moved, ViewExt::y(moved) + kTallScreenShift);
        }
    }
    // The marker is found by position, as the last subview. That has to happen here, because
    // layoutPics later adds the page control to the same view.
    if (!notifyURLString().isEmpty()) {
        if (QWidget* marker = ViewExt::lastSubView(home))
            marker->show();
    }
}

void HomeViewController::viewWillAppear(bool animated)
{
    UIViewController::viewWillAppear(animated);
    startCarouselTimer();
    if (UINavigationController* navigation = navigationController()) {
        if (!navigation->navigationBar()->isTranslucent())
            NavigationBarExt::setNavigationBarTransparent(navigation, true, animated);
    }
    // Until an answer with pictures has arrived, each appearance drops the earlier request and
    // starts a new one, so a failed load is tried again when the user comes back. After a success
    // the same model is kept, as launchWebView still reads from it.
    if (!m_isLoadPic) {
        clearAdvertisingModel();
        m_homeAdvertisingPic = new HomeAdvertisingModel(this);
        m_homeAdvertisingPic->setDelegate(this);
        m_homeAdvertisingPic->loadAdvertisingPics();
    }
}

void HomeViewController::viewDidAppear(bool animated)
{
    UIViewController::viewDidAppear(animated);
    // The start-up ends here, with the fade over.
    StartupMarks::markNextFrame("home");
}

void HomeViewController::viewWillDisappear(bool animated)
{
    UIViewController::viewWillDisappear(animated);
    // No page turns happen while another screen is in front; viewWillAppear starts the timer
    // again.
    stopCarouselTimer();
    NavigationBarExt::setNavigationBarTransparent(navigationController(), false, animated);
}

void HomeViewController::clearAdvertisingModel()
{
    if (!m_homeAdvertisingPic)
        return;
    // The delegate is cut off before anything else, so the old model has nobody to report to.
    // deleteLater keeps the object in place until the event loop runs, and the pointer is nulled
    // at once because other methods test it before use.
    m_homeAdvertisingPic->clearDelegateAndCancel();
    m_homeAdvertisingPic->deleteLater();
    m_homeAdvertisingPic = nullptr;
}

void HomeViewController::respondFromRequestCode(int requestCode, int resultCode, MVTModel* data)
{
    (void)requestCode;
    // Only the current model's answer counts. A failure, an empty list or a model already replaced
    // leaves m_isLoadPic as it was, so the next appearance can ask again.
    if (resultCode == MVTResult::Failed || !data || data != m_homeAdvertisingPic
        || m_homeAdvertisingPic->advertisingPicCount() < 1)
        return;
    layoutPics();
    m_isLoadPic = true;
}

void HomeViewController::layoutPics()
{
    if (!m_scrollPicView)
        return;
    m_advertisingPicCount = m_homeAdvertisingPic->advertisingPicCount();
    const QSizeF size = ViewExt::size(m_scrollPicView);
    // One page per picture, side by side: three pictures in a view 320 wide make the content 960
    // wide. Only the first view is created now; the others follow as their pages come up.
    m_scrollPicView->setContentSize(QSizeF(m_advertisingPicCount * size.width(), size.height()));
    placePicAtIndex(0);
    if (m_advertisingPicCount < 2)
        return;
    if (!m_pageControl) {
        m_pageControl = new UIPageControl;
        // Lets taps and drags pass through the dots to the pictures below.
        m_pageControl->setAttribute(Qt::WA_TransparentForMouseEvents);
        ViewExt::setFrame(m_pageControl, QRectF(0, ViewExt::y(m_scrollPicView) + 70, 320, 20));
        ViewExt::addSubview(view(), m_pageControl);
    }
    m_pageControl->setNumberOfPages(m_advertisingPicCount);
    m_pageControl->setCurrentPage(0);
    // Begins the countdown afresh, so the first picture gets its full interval however long the
    // load took.
    startCarouselTimer();
}

// Creates the view for one page at most once: a view already carrying the page's tag ends the
// call. In a scroll view 320 wide, index 2 gets tag 1002 and x = 640. An index out of range is
// ignored, which lets callers ask for the page after the last.
void HomeViewController::placePicAtIndex(int index)
{
    if (!m_scrollPicView || !m_homeAdvertisingPic || index < 0 || index >= m_advertisingPicCount
        || ViewExt::viewWithTag(m_scrollPicView->contentView(), kPictureTagBase + index))
        return;
    const AdvertisingPic* picture = m_homeAdvertisingPic->advertisingPicAtindex(index);
    if (!picture)
        return;
    const QSizeF size = ViewExt::size(m_scrollPicView);
    auto* image = new UIImageView;
    ViewExt::setTag(image, kPictureTagBase + index);
    // Banners of another shape are cropped rather than squeezed.
    image->setContentMode(UIViewContentModeScaleAspectFill);
    ViewExt::setFrame(image, QRectF(index * size.width(), 0, size.width(), size.height()));
    ViewExt::addSubview(m_scrollPicView->contentView(), image);
    WebImageCache::sharedCache()->setImageWithURL(
        image, picture->picUrl(), ImageLibrary::imageNamed(QStringLiteral("List-DefaultCarPic.png")));
    new UITapGestureRecognizer(
        image, [this](UITapGestureRecognizer* recognizer) { launchWebView(recognizer->view()); });
}

void HomeViewController::startCarouselTimer()
{
    // A countdown already running is thrown away, so the next tick is always a full interval off.
    m_carouselTimer.stop();
    m_carouselTimer.start();
}

void HomeViewController::stopCarouselTimer()
{
    m_carouselTimer.stop();
}

void HomeViewController::showPage(int page)
{
    m_currentPage = page;
    if (m_pageControl)
        m_pageControl->setCurrentPage(page);
    placePicAtIndex(page);
}

void HomeViewController::carouselTimerFired()
{
    // Without pictures there is nothing to move to.
    if (!m_scrollPicView || m_advertisingPicCount < 1)
        return;
    const int width = static_cast<int>(ViewExt::width(m_scrollPicView));
    if (width <= 0)
        return;
    const QPointF offset = m_scrollPicView->contentOffset();
    // Goes one width on from the present offset, or back to 0 from the last page. With three
    // pictures 320 wide, offset 320 on page 1 leads to 640; page 2 is the last, so the tick after
    // that targets 0.
    const qreal targetX = m_currentPage != m_advertisingPicCount - 1 ? offset.x() + width : 0;
    m_scrollPicView->setContentOffset(QPointF(targetX, offset.y()), true);
    // The page comes from the target because the animated scroll has not got there yet; this also
    // puts the picture in place before it slides in. For a target of 640, 640 / 320 gives page 2.
    showPage(qBound(0, static_cast<int>(targetX) / width, m_advertisingPicCount - 1));
}

void HomeViewController::scrollViewWillBeginDragging(UIScrollView* scrollView)
{
    // The neighbour must exist before the finger uncovers it. On the last page the index is one
    // too high and placePicAtIndex returns.
    if (scrollView == m_scrollPicView)
        placePicAtIndex(m_currentPage + 1);
}

void HomeViewController::scrollViewDidEndDragging(UIScrollView* scrollView, bool willDecelerate)
{
    // A drag released right on a page comes to rest without decelerating.
    if (scrollView == m_scrollPicView && !willDecelerate)
        scrollingDidRest();
}

void HomeViewController::scrollViewDidEndDecelerating(UIScrollView* scrollView)
{
    if (scrollView == m_scrollPicView)
        scrollingDidRest();
}

void HomeViewController::scrollingDidRest()
{
    const int width = static_cast<int>(ViewExt::width(m_scrollPicView));
    if (width <= 0 || m_advertisingPicCount < 1)
        return;
    // The number of whole widths scrolled past is the page, and an offset beyond either end is
    // held to the first or last one.
    showPage(qBound(0, static_cast<int>(m_scrollPicView->contentOffset().x()) / width, m_advertisingPicCount - 1));
    // The page the user stopped at stays for a full interval before the carousel moves on.
    startCarouselTimer();
}

// Null when neither lookup finds a container; closeSidePanel and launchMore both check for that.
SidePanelController* HomeViewController::sidePanelController() const
{
    if (SidePanelController* container = SidePanelController::containerOf(this))
        return container;
    MVTAppDelegate* delegate = MVTAppDelegate::delegateFromApplication();
    return delegate ? SidePanelController::containerOf(delegate->navigationController()) : nullptr;
}

void HomeViewController::closeSidePanel()
{
    if (SidePanelController* container = sidePanelController())
        container->showCenterPanelAnimated(true);
}

// Takes over the controller: without a navigation controller it has nowhere to go and is deleted
// here, so a caller must not use it after this call.
void HomeViewController::push(UIViewController* controller)
{
    if (UINavigationController* navigation = navigationController())
        navigation->pushViewController(controller, true);
    else
        delete controller;
}

void HomeViewController::openFlow(int flow)
{
    FlowRouter::shared().openFlow(flow, navigationController());
}

void HomeViewController::launchSelfDrive()
{
    // Brings the centre panel back, so that the flow does not open behind the menu. Without a
    // container this does nothing and the flow opens all the same.
    closeSidePanel();
    openFlow(FlowRouter::kSelfDriveInquiry);
}

void HomeViewController::launchWorldRental()
{
    closeSidePanel();
    openFlow(FlowRouter::kOverseasInquiry);
}

void HomeViewController::launchJieji()
{
    openFlow(FlowRouter::kAirportPickUp);
}

void HomeViewController::launchSongji()
{
    closeSidePanel();
    openFlow(FlowRouter::kAirportDropOff);
}

void HomeViewController::launchDaijia()
{
    openFlow(FlowRouter::kDailyChauffeur);
}

void HomeViewController::launchWedding()
{
    openFlow(FlowRouter::kWeddingCar);
}

void HomeViewController::launchMyOrders()
{
    FlowRouter::shared().openEntry(AccountHomeEntry{.webUrl = notifyURLString()}, navigationController());
}

void HomeViewController::launchSetting()
{
    push(new PreferenceViewController(UITableView::StylePlain));
}

// Works as a switch: a visible menu slides away, otherwise a new MoreViewController is installed
// and shown, so no state carries over from the last opening.
void HomeViewController::launchMore()
{
    SidePanelController* container = sidePanelController();
    if (!container)
        return;
    if (container->state() != SidePanelController::RightVisible) {
        container->setRightPanel(new MoreViewController(UITableView::StylePlain));
        container->showRightPanelAnimated(true);
    } else {
        container->showCenterPanelAnimated(true);
    }
}

void HomeViewController::launchWebView(QWidget* sender)
{
    if (!sender || !m_homeAdvertisingPic)
        return;
    // Undoes the tagging of placePicAtIndex: tag 1002 less 1000 is picture 2. A tag that matches
    // no picture opens nothing.
    const AdvertisingPic* picture = m_homeAdvertisingPic->advertisingPicAtindex(ViewExt::tag(sender) - kPictureTagBase);
    if (!picture)
        return;
    auto* page = new AdvertisingWebViewController;
    page->setStrUrl(picture->webUrl());
    page->setWebTitle(picture->title());
    push(page);
}

QWidget* HomeViewController::barButton(bool onLeft)
{
    auto* button = new UIButton;
    button->resize(40, 20);
    button->setImage(ImageLibrary::imageNamed(QStringLiteral("BgHomeMore.png")), UIControlStateNormal);
    // The inset is on the same side as the alignment, so the icon stands 8 in from the outer edge
    // on either side of the bar.
    button->setContentEdgeInsets(onLeft ? UIEdgeInsets{0, 8, 0, 0} : UIEdgeInsets{0, 0, 0, 8});
    button->setContentHorizontalAlignment(
        onLeft ? UIButton::ContentHorizontalAlignmentLeft : UIButton::ContentHorizontalAlignmentRight);
    button->addTarget(
        this, [this](UIControl*) { launchMore(); }, UIControl::TouchUpInside);
    return button;
}

void HomeViewController::initLeftBarButtonItem()
{
    navigationItem()->setLeftBarButtonItem(new UIBarButtonItem(barButton(true), navigationItem()));
}

void HomeViewController::initRightBarButtonItem()
{
    navigationItem()->setRightBarButtonItem(new UIBarButtonItem(barButton(false), navigationItem()));
}
