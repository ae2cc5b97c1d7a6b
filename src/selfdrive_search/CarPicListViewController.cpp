/*
 * Shows a car series' photos as sideways pages that are built one by one. Loading the view starts
 * the list request; the reply reaches respondFromRequestCode, which either raises an alert whose
 * dismissal leaves the screen or sets up the pages through displayCarPicList. From then on buttons
 * and drags derive a page number from the scroll container's offset, load pages by it and let
 * showPage bring the indicator and caption into line. m_isRotating brackets a rotation: the page
 * is noted before the container is resized and restored once the new layout stands, while drag and
 * settling callbacks are ignored.
 */
#include "selfdrive_search/CarPicListViewController.h"

#include "core/foundation/AppObjectContainer.h"
#include "core/model/MVTResult.h"
#include "core/ui/IndicatorView.h"
#include "core/ui/ViewControllerExt.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIPageControl.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UIToolbar.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/ViewExt.h"
#include "platform/ui/WebImageCache.h"
#include "selfdrive_search/models/CarPicList.h"

#include <QEvent>
#include <QUrl>
#include <QVariantAnimation>

namespace
{
const QString kCarPicListViewControllerNibName = QStringLiteral("CarPicListViewController");
// Entry in the shared application container, filled when the gallery appears and emptied once it
// has disappeared.
const QString kOrientationsKey = QStringLiteral("Orientations");
const int kToolbarHeight = 44;
// The page indicator sits this far below the scroll container's centre.
const double kIndicatorDrop = 125;
const double kBarFadeSeconds = 0.2;

// Photos come only from web addresses, as the result list's car pictures do.
bool isWebAddress(const QString& url)
{
    // An address without a scheme, such as "//host/a.jpg", fails this test too, and its page keeps
    // the placeholder.
    const QString scheme = QUrl(url).scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}
} // namespace

CarPicListViewController::CarPicListViewController(QObject* parent)
    : UIViewController(parent)
{
    // The builder is registered under its name only once, so later galleries reuse the entry.
    if (!NibRegistry::hasNib(kCarPicListViewControllerNibName))
        NibRegistry::registerNib(kCarPicListViewControllerNibName, &CarPicListViewController::buildFile);
    awake();
}

CarPicListViewController* CarPicListViewController::initWithImages(const QVariantList& images)
{
    (void)images;
    // No parent is passed, so the caller has to take care of the object's lifetime.
    return new CarPicListViewController;
}

CarPicListViewController::~CarPicListViewController()
{
    // The screen may go while the list is still loading, and the shared indicator would then
    // outlive it.
    IndicatorView::stopShared();
    // The fade is a child object, destroyed only after this class's members are gone, and its
    // value handler uses those members, so it is stopped here.
    if (m_barAnimation)
        m_barAnimation->stop();
    // The list holds this screen as its delegate; cutting that link keeps a late reply from
    // reaching a destroyed object.
    if (m_carPicList)
        m_carPicList->clearDelegateAndCancel();
}

void CarPicListViewController::awake()
{
    m_currentLoadingIndex = kNoPage;
    m_isShowingBars = true;
    m_picCount = 0;
}

// The interface file: a black page with the scroll container under a black translucent
// toolbar holding "上一张", the caption and "下一张".
QList<QObject*> CarPicListViewController::buildFile(QObject* owner)
{
    // With an owner of another class the cast gives null; the views are still built, but no member
    // is pointed at them.
    auto* screen = qobject_cast<CarPicListViewController*>(owner);
    auto* view = new QWidget;
    // The sizes here are only starting values: layoutContent fits the toolbar and container to the
    // real view. The toolbar is created after the scroll container and so lies on top of its lower
    // 44 points.
    view->resize(320, 416);
    view->setAutoFillBackground(true);
    ViewExt::setBackgroundColor(view, Qt::black);
    auto* scroll = new UIScrollView(view);
    scroll->setGeometry(0, 0, 320, 416);
    scroll->setPagingEnabled(true);
    scroll->setShowsHorizontalScrollIndicator(false);
    scroll->setShowsVerticalScrollIndicator(false);
    auto* toolbar = new UIToolbar(view);
    toolbar->setGeometry(0, 416 - kToolbarHeight, 320, kToolbarHeight);
    toolbar->setBarStyle(UIToolbar::BarStyleBlackTranslucent);
    UIButton* previous = toolbar->addItemWithTitle(QStringLiteral("上一张"), UIToolbar::ItemStyleBordered);
    toolbar->addFlexibleSpace();
    auto* titleItem = new QWidget;
    titleItem->resize(150, kToolbarHeight);
    auto* caption = new UILabel(titleItem);
    caption->setGeometry(0, 0, 150, kToolbarHeight);
    caption->setFont(UIFont::systemFontOfSize(14));
    caption->setTextColor(Qt::white);
    caption->setTextAlignment(UITextAlignmentCenter);
    toolbar->addCustomView(titleItem);
    toolbar->addFlexibleSpace();
    UIButton* next = toolbar->addItemWithTitle(QStringLiteral("下一张"), UIToolbar::ItemStyleBordered);
    if (screen) {
        screen->m_scrollContainer = scroll;
        screen->m_toolBar = toolbar;
        screen->m_previousButton = previous;
        screen->m_nextButton = next;
        screen->m_titleItem = titleItem;
        screen->m_titleLbl = caption;
    }
    return {view};
}

void CarPicListViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    ViewControllerExt::setTitle(this, QStringLiteral("车型图片"));
    ViewControllerExt::navBackButton(this);
    if (m_scrollContainer)
        m_scrollContainer->setDelegate(this);
    if (m_previousButton)
        m_previousButton->addTarget(
            this, [this](UIControl*) { previousPage(); }, UIControl::TouchUpInside);
    if (m_nextButton)
        m_nextButton->addTarget(
            this, [this](UIControl*) { nextPage(); }, UIControl::TouchUpInside);
    layoutContent();
    // No page has been loaded yet, so the index is kNoPage, whose offset lies far to the right of
    // everything. With a view of any width, every view in the container therefore counts as too
    // far back and is dropped.
    cleanMemory();
    m_carPicList = new CarPicList(this);
    // The delegate is set before the request starts, so that the reply finds this screen.
    m_carPicList->setDelegate(this);
    m_carPicList->loadCarPicWithCarSeriesId(m_sid);
    IndicatorView::startSharedInView(view(), QStringLiteral("正在加载车型图片，请稍候..."));
}

void CarPicListViewController::respondFromRequestCode(int requestCode, int resultCode, MVTModel* data)
{
    (void)requestCode;
    (void)data;
    // Stopped before the outcome is looked at, so that neither the failure path nor the empty one
    // leaves the indicator running.
    IndicatorView::stopShared();
    if (resultCode == MVTResult::Failed) {
        (new UIAlertView(QStringLiteral("抱歉，加载失败"), QStringLiteral("可能是当前的网络不稳定，请稍后再试。"), this,
             QStringLiteral("好")))
            ->show();
        return;
    }
    // A reply that succeeds but brings no photos ends like a failure: an alert, and no pages or
    // indicator.
    if (!m_carPicList || m_carPicList->obtainCarPicCount() == 0) {
        (new UIAlertView(QString(), QStringLiteral("抱歉，暂未提供该车型的图片。"), this, QStringLiteral("好")))
            ->show();
        return;
    }
    displayCarPicList();
}

void CarPicListViewController::alertViewClickedButtonAtIndex(UIAlertView* alertView, int buttonIndex)
{
    (void)alertView;
    (void)buttonIndex;
    // Both alerts mean there is nothing to show, so whichever button closes them, the screen is
    // left.
    backView();
}

void CarPicListViewController::displayCarPicList()
{
    if (!m_carPicList || !m_scrollContainer)
        return;
    // The count has to be set before the first page is loaded, because loadPageAtIndex refuses
    // every page while it is 0.
    m_picCount = m_carPicList->obtainCarPicCount();
    loadPageAtIndex(0);
    // An indicator from an earlier run is removed first, so that two never lie over each other.
    // Deleting it also clears the QPointer.
    delete m_pageControl.data();
    auto* indicator = new UIPageControl(view());
    ViewExt::setFrame(indicator, QRectF(0, ViewExt::centerY(m_scrollContainer) + kIndicatorDrop, 320, 20));
    // Taps and swipes that land on the indicator go through to what lies beneath it.
    indicator->setAttribute(Qt::WA_TransparentForMouseEvents);
    indicator->setNumberOfPages(m_picCount);
    indicator->setCurrentPage(0);
    indicator->show();
    m_pageControl = indicator;
    m_scrollContainer->setContentSize(
        QSizeF(m_picCount * ViewExt::width(m_scrollContainer), ViewExt::height(m_scrollContainer)));
    new UITapGestureRecognizer(m_scrollContainer, [this](UITapGestureRecognizer*) { viewDidTap(); });
    showPage(0);
}

QRectF CarPicListViewController::pageFrame(int page) const
{
    // The horizontal step is the view's width while the height is the container's. In a view 320
    // wide, page 2 starts at 640.
    const double width = isViewLoaded() ? viewIfLoaded()->width() : 0;
    const double height = m_scrollContainer ? ViewExt::height(m_scrollContainer) : 0;
    return QRectF(page * width, 0, width, height);
}

void CarPicListViewController::loadPageAtIndex(quint32 page)
{
    // A negative page cast to unsigned becomes a huge number and is refused here, as is a page
    // past the last. Callers such as scrollViewWillBeginDragging rely on this and ask without
    // checking.
    if (m_picCount <= 0 || page >= static_cast<quint32>(m_picCount) || !m_scrollContainer || !m_carPicList)
        return;
    // Set before the search for an existing view, so the index follows the last valid request even
    // when that page was already there.
    m_currentLoadingIndex = page;
    const int tag = static_cast<int>(page) + kPageTag;
    QWidget* content = m_scrollContainer->contentView();
    // The tag tells whether a page already has its view: page 2 is looked for as 1002. Without
    // this search each new request would stack another photo on the same place.
    for (QWidget* existing : ViewExt::subviews(content)) {
        if (ViewExt::tag(existing) == tag)
            return;
    }
    auto* photo = new UIImageView(content);
    photo->setContentMode(UIViewContentModeScaleAspectFit);
    ViewExt::setTag(photo, tag);
    ViewExt::setFrame(photo, pageFrame(static_cast<int>(page)));
    photo->show();
    const QPixmap placeholder = ImageLibrary::imageNamed(QStringLiteral("List-DefaultCarPic.png"));
    const CarPic* pic = m_carPicList->carPicAtIndex(static_cast<qint32>(page));
    if (pic && isWebAddress(pic->url()))
        WebImageCache::sharedCache()->setImageWithURL(photo, pic->url(), placeholder);
    else
        photo->setImage(placeholder);
}

int CarPicListViewController::pageForContentOffset(const QPointF& offset) const
{
    (void)offset;
    const int width = isViewLoaded() ? viewIfLoaded()->width() : 0;
    // A width of 0 would make the division below fail, so page 0 is answered instead.
    if (!m_scrollContainer || width <= 0)
        return 0;
    // In a view 320 wide an offset of 500 gives 500 / 320 = 1: during a swipe the answer is the
    // page at the left edge until the next one is fully reached.
    return static_cast<int>(m_scrollContainer->contentOffset().x()) / width;
}

QPointF CarPicListViewController::contentOffsetForPage(qint32 page) const
{
    const double width = isViewLoaded() ? viewIfLoaded()->width() : 0;
    // The inverse of pageForContentOffset for a settled page: at width 320, page 3 gives 960, and
    // 960 / 320 is 3 again.
    return QPointF(page * width, 0);
}

void CarPicListViewController::cleanMemory()
{
    if (!m_scrollContainer)
        return;
    const double width = isViewLoaded() ? viewIfLoaded()->width() : 0;
    const double current = contentOffsetForPage(static_cast<qint32>(m_currentLoadingIndex)).x();
    for (QWidget* page : ViewExt::subviews(m_scrollContainer->contentView())) {
        // At width 320 with page 3 loaded last, current is 960. Page 2 ends at 960 and stays, page
        // 1 ends at 640 and goes; page 5 gives 1600 - 640 = 960 and stays, page 6 gives 1280 and
        // goes.
        const double x = ViewExt::minX(page);
        if (x + width < current || x - 2 * width > current)
            delete page;
    }
}

void CarPicListViewController::showPage(int page)
{
    if (m_pageControl)
        m_pageControl->setCurrentPage(page);
    const CarPic* pic = m_carPicList ? m_carPicList->carPicAtIndex(page) : nullptr;
    // When the list has no entry for the page, the caption keeps its previous text.
    if (m_titleLbl && pic)
        m_titleLbl->setText(pic->title());
}

void CarPicListViewController::nextPage()
{
    // The empty point is only a filler, as pageForContentOffset reads the container's own offset.
    const int page = pageForContentOffset(QPointF()) + 1;
    if (m_picCount <= 0 || page >= m_picCount)
        return;
    // The page is built before the container jumps to it, so the jump does not land on an empty
    // place.
    loadPageAtIndex(static_cast<quint32>(page));
    m_scrollContainer->setContentOffset(contentOffsetForPage(page), false);
    showPage(page);
}

void CarPicListViewController::previousPage()
{
    const int page = pageForContentOffset(QPointF()) - 1;
    if (m_picCount <= 0 || page < 0)
        return;
    loadPageAtIndex(static_cast<quint32>(page));
    m_scrollContainer->setContentOffset(contentOffsetForPage(page), false);
    showPage(page);
}

void CarPicListViewController::scrollViewWillBeginDragging(UIScrollView* scrollView)
{
    if (m_isRotating)
        return;
    const int page = pageForContentOffset(scrollView->contentOffset());
    // The next two pages are prepared as soon as the finger moves, so the photo ahead can start
    // loading before the swipe ends. Near the end, requests past the last photo are dropped by
    // loadPageAtIndex.
    loadPageAtIndex(static_cast<quint32>(page + 1));
    loadPageAtIndex(static_cast<quint32>(page + 2));
}

void CarPicListViewController::scrollViewDidEndDragging(UIScrollView* scrollView, bool willDecelerate)
{
    // A drag that ends right on a page settles without decelerating.
    if (!willDecelerate)
        scrollViewDidEndDecelerating(scrollView);
}

void CarPicListViewController::scrollViewDidEndDecelerating(UIScrollView* scrollView)
{
    // During a rotation the offset and the view's width may belong to different orientations, so
    // the page worked out from them could be wrong; didRotateFromInterfaceOrientation calls
    // showPage itself.
    if (!m_isRotating)
        showPage(pageForContentOffset(scrollView->contentOffset()));
}

void CarPicListViewController::viewDidTap()
{
    setIsShowingBars(!m_isShowingBars);
}

void CarPicListViewController::setIsShowingBars(bool showing)
{
    m_isShowingBars = showing;
    // A tap during a fade reverses it: the old animation is stopped so that two do not set the
    // alpha in turn, and the new one starts from the toolbar's present alpha. Stopped at 0.4 while
    // fading out, the bars go from 0.4 up to 1 without a jump.
    if (m_barAnimation)
        m_barAnimation->stop();
    const qreal target = showing ? 1.0 : 0.0;
    const int duration = UIAnimationSettings::durationMs(kBarFadeSeconds);
    // With no duration there is nothing to animate, and the final alpha is set at once.
    if (duration == 0) {
        showBars(target);
        return;
    }
    auto* fade = new QVariantAnimation(this);
    fade->setStartValue(ViewExt::alpha(m_toolBar));
    fade->setEndValue(target);
    fade->setDuration(duration);
    connect(fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) { showBars(value.toReal()); });
    m_barAnimation = fade;
    // The animation deletes itself when it stops, which is why m_barAnimation is a QPointer and is
    // tested before each use.
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void CarPicListViewController::showBars(qreal alpha)
{
    if (UINavigationController* navigation = navigationController())
        ViewExt::setAlpha(navigation->navigationBar(), alpha);
    ViewExt::setAlpha(m_toolBar, alpha);
}

void CarPicListViewController::backView()
{
    if (UINavigationController* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

QSizeF CarPicListViewController::rotationBounds(UIInterfaceOrientation orientation, bool tallScreen)
{
    const bool landscape = UIInterfaceOrientationIsLandscape(orientation);
    if (tallScreen)
        return landscape ? QSizeF(568, 500) : QSizeF(320, 568);
    return landscape ? QSizeF(480, 450) : QSizeF(320, 460);
}

void CarPicListViewController::willRotateToInterfaceOrientation(UIInterfaceOrientation orientation, double duration)
{
    UIViewController::willRotateToInterfaceOrientation(orientation, duration);
    if (!m_scrollContainer)
        return;
    // From here until the rotation has ended, layoutContent leaves the content size alone and the
    // drag handlers do nothing. The page is then read while offset and width still belong to the
    // old orientation.
    m_isRotating = true;
    // The page shown stays shown, whatever was loaded last.
    m_rotatingPage = pageForContentOffset(m_scrollContainer->contentOffset());
    m_rotatedBounds = rotationBounds(orientation, UIScreen::mainScreen()->isTallScreen());
    // The centre is noted before the resize and put back after it, so the container grows or
    // shrinks around its middle.
    const QPointF center = ViewExt::center(m_scrollContainer);
    ViewExt::setSize(m_scrollContainer, m_rotatedBounds);
    ViewExt::setCenter(m_scrollContainer, center);
    // The view may not have its new width yet, so the offset is worked out from the target bounds:
    // page 2 turned to a 480 wide landscape goes to 960.
    m_scrollContainer->setContentOffset(QPointF(m_rotatingPage * m_rotatedBounds.width(), 0), false);
    if (UINavigationController* navigation = navigationController())
        navigation->setNavigationBarHidden(!UIInterfaceOrientationIsPortrait(orientation), false);
}

void CarPicListViewController::didRotateFromInterfaceOrientation(UIInterfaceOrientation fromOrientation)
{
    UIViewController::didRotateFromInterfaceOrientation(fromOrientation);
    if (!m_scrollContainer)
        return;
    // The container takes its final frame first, because the content size and the indicator's
    // place are both read from it.
    layoutContent();
    m_scrollContainer->setContentSize(
        QSizeF(m_picCount * ViewExt::width(m_scrollContainer), ViewExt::height(m_scrollContainer)));
    m_scrollContainer->setContentOffset(contentOffsetForPage(m_rotatingPage), false);
    if (m_pageControl) {
        ViewExt::setCenter(m_pageControl,
            QPointF(ViewExt::centerX(m_scrollContainer), ViewExt::centerY(m_scrollContainer) + kIndicatorDrop));
    }
    // Cleared only after the offset is restored, so callbacks raised by that change are still
    // ignored.
    m_isRotating = false;
    showPage(m_rotatingPage);
}

void CarPicListViewController::layoutContent()
{
    if (!isViewLoaded())
        return;
    const QWidget* root = viewIfLoaded();
    const double width = root->width();
    const double height = root->height();
    if (m_toolBar)
        ViewExt::setFrame(m_toolBar, QRectF(0, height - kToolbarHeight, width, kToolbarHeight));
    if (!m_scrollContainer)
        return;
    // Before any rotation the container fills the view; after one it keeps the rotation's
    // size, centred, and the pages follow it as the photos' flexible frames would.
    const QSizeF size = m_rotatedBounds.isEmpty() ? QSizeF(width, height) : m_rotatedBounds;
    // The margins turn negative when the container is larger than the view: a 480 by 450 container
    // in a 480 by 300 view starts at -75 and overhangs equally above and below.
    ViewExt::setFrame(m_scrollContainer,
        QRectF((width - size.width()) / 2, (height - size.height()) / 2, size.width(), size.height()));
    // Pages come after the container because pageFrame reads its height. The tag gives back the
    // page number, 1002 being page 2, and views with smaller tags are left alone.
    for (QWidget* page : ViewExt::subviews(m_scrollContainer->contentView())) {
        if (ViewExt::tag(page) >= kPageTag)
            ViewExt::setFrame(page, pageFrame(ViewExt::tag(page) - kPageTag));
    }
    if (m_picCount > 0 && !m_isRotating)
        m_scrollContainer->setContentSize(QSizeF(m_picCount * size.width(), size.height()));
}

void CarPicListViewController::viewDidAppear(bool animated)
{
    UIViewController::viewDidAppear(animated);
    if (AppObjectContainer* container = AppObjectContainer::current())
        container->setObjectForKey(kOrientations, kOrientationsKey);
}

void CarPicListViewController::viewWillDisappear(bool animated)
{
    UIViewController::viewWillDisappear(animated);
    // The screen below gets its bar back, whichever way the bars were left here.
    if (m_barAnimation)
        m_barAnimation->stop();
    showBars(1.0);
    if (UINavigationController* navigation = navigationController())
        navigation->setNavigationBarHidden(false, false);
}

void CarPicListViewController::viewDidDisappear(bool animated)
{
    UIViewController::viewDidDisappear(animated);
    // The entry is emptied before the window is asked to turn, so the gallery's orientations are
    // no longer stored there when it does.
    if (AppObjectContainer* container = AppObjectContainer::current())
        container->setObjectForKey(QVariant(), kOrientationsKey);
    if (UIWindow* window = UIWindow::keyWindow())
        window->attemptRotationToSupportedOrientation();
}
