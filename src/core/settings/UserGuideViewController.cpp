/*
 * Lays full-screen pictures side by side in a paged scroll view and closes itself when the user
 * pulls past the last one. Scrolling drives it: each step works out the current page and places
 * that picture and its neighbours on demand. The end of a drag only sets a flag, which a later
 * scroll step acts on.
 */
#include "core/settings/UserGuideViewController.h"

#include "platform/ui/ImageLibrary.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIScrollView.h"

#include <cmath>

UserGuideViewController::UserGuideViewController(QObject* parent)
    : UIViewController(parent)
    , m_pictures{QStringLiteral("pic_intro1.png"), QStringLiteral("pic_intro2.png")}
{
}

void UserGuideViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    QWidget* page = view();
    m_scrollView = new UIScrollView(page);
    // The guide covers the whole screen: its navigation bar is hidden.
    m_scrollView->setGeometry(UIScreen::mainScreen()->bounds().toRect());
    m_scrollView->setPagingEnabled(true);
    m_scrollView->setShowsHorizontalScrollIndicator(false);
    m_scrollView->setShowsVerticalScrollIndicator(false);
    // Sized before the delegate is set: loadPage() checks its index against m_pictures alone, then
    // reads this list.
    m_pictureCache = QList<QPointer<UIImageView>>(m_pictures.size());
    m_scrollView->setContentSize(QSizeF(m_pictures.size() * m_scrollView->width(), m_scrollView->height()));
    m_scrollView->setDelegate(this);
    loadPage(0);
}

void UserGuideViewController::viewWillAppear(bool animated)
{
    UIViewController::viewWillAppear(animated);
    if (UINavigationController* navigation = navigationController())
        navigation->setNavigationBarHidden(true, animated);
}

void UserGuideViewController::loadPage(int page)
{
    // Neighbours outside the row, such as page -1 beside the first, stop here, as does a picture
    // already placed.
    if (page < 0 || page >= m_pictures.size() || m_pictureCache[page])
        return;
    const int width = m_scrollView->width();
    auto* picture = new UIImageView(ImageLibrary::imageNamed(m_pictures[page]), m_scrollView->contentView());
    picture->setGeometry(page * width, 0, width, m_scrollView->height());
    picture->show();
    m_pictureCache[page] = picture;
}

void UserGuideViewController::scrollViewDidScroll(UIScrollView* scrollView)
{
    const qreal width = scrollView->width();
    const qreal x = scrollView->contentOffset().x();
    // The page under the middle of the screen: at width 320, x = 159 gives page 0 and x = 160
    // gives page 1.
    m_pageNumber = int(std::floor((x - width / 2) / width)) + 1;
    loadPage(m_pageNumber - 1);
    loadPage(m_pageNumber);
    loadPage(m_pageNumber + 1);
    // Closes only once the last picture has settled back into place; 1 is added because
    // qFuzzyCompare() is unreliable against 0.
    if (m_dragEndOfScrollView && qFuzzyCompare(1 + x, 1 + width * m_pageNumber)) {
        // Once only: the pop below scrolls nothing further, but a late step must not pop twice.
        m_dragEndOfScrollView = false;
        if (UINavigationController* navigation = navigationController()) {
            navigation->setNavigationBarHidden(false, true);
            navigation->popViewControllerAnimated(true);
        }
    }
}

void UserGuideViewController::scrollViewDidEndDragging(UIScrollView* scrollView, bool willDecelerate)
{
    Q_UNUSED(willDecelerate);
    if (m_pageNumber != m_pictures.size() - 1)
        return;
    const qreal width = scrollView->width();
    // With two pages 320 wide, the drag must end beyond 320 + 64 = 384.
    m_dragEndOfScrollView = scrollView->contentOffset().x() > width * m_pageNumber + width / 5;
}
