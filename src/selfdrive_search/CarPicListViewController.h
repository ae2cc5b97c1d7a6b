#pragma once

#include "core/model/MVTModelDelegate.h"
#include "platform/ui/UIAlertViewDelegate.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPageControl.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIScrollViewDelegate.h"
#include "platform/ui/UIToolbar.h"
#include "platform/ui/UIViewController.h"
#include "selfdrive_search/models/CarPicList.h"

#include <QPointer>
#include <QSizeF>
#include <QVariantList>

class QVariantAnimation;

// The photos of one car series ("车型图片"), one per page, swiped sideways, with a page
// indicator, a caption and bars that a tap hides and shows. The photo list is fetched when
// the view loads; each photo is fetched when its page is first needed. While it is shown the
// application may turn to landscape, and the page shown stays shown.
class CarPicListViewController : public UIViewController,
                                 public MVTModelDelegate,
                                 public UIScrollViewDelegate,
                                 public UIAlertViewDelegate
{
    Q_OBJECT
public:
    // currentLoadingIndex before any page was loaded.
    static constexpr quint32 kNoPage = 2147483647;
    // A page's view carries the page number plus this tag.
    static constexpr int kPageTag = 1000;
    // The orientations the gallery allows while it is shown: portrait and both landscapes.
    static constexpr unsigned kOrientations = 26;

    explicit CarPicListViewController(QObject* parent = nullptr);
    // The argument is not used.
    static CarPicListViewController* initWithImages(const QVariantList& images);
    ~CarPicListViewController() override;

    // The only input: the car series, set before the view loads.
    qint32 sid() const { return m_sid; }
    void setSid(qint32 sid) { m_sid = sid; }
    // The initial state, whichever way the gallery is made.
    void awake();

    void loadPageAtIndex(quint32 page);
    // The page the scroll container shows: its own offset (not the point) and the view's
    // width, each truncated, divided.
    int pageForContentOffset(const QPointF& offset) const;
    QPointF contentOffsetForPage(qint32 page) const;
    void displayCarPicList();
    // Drops the page views more than one page before or two pages after the page last loaded.
    void cleanMemory();
    // One page on or back from the page shown, within the photos; the page is loaded.
    void nextPage();
    void previousPage();
    void viewDidTap();
    void backView();

    bool isShowingBars() const { return m_isShowingBars; }
    // The bars fade in or out with every change.
    void setIsShowingBars(bool showing);
    bool isRotating() const { return m_isRotating; }
    qint32 picCount() const { return m_picCount; }
    quint32 currentLoadingIndex() const { return m_currentLoadingIndex; }
    CarPicList* carPicList() const { return m_carPicList; }
    UIPageControl* pageControl() const { return m_pageControl; }

    UILabel* titleLbl() const { return m_titleLbl; }
    UIScrollView* scrollContainer() const { return m_scrollContainer; }
    UIToolbar* toolBar() const { return m_toolBar; }
    UIButton* previousButton() const { return m_previousButton; }
    UIButton* nextButton() const { return m_nextButton; }
    QWidget* titleItem() const { return m_titleItem; }

    // The scroll container's size for an orientation, on the tall screen or another.
    static QSizeF rotationBounds(UIInterfaceOrientation orientation, bool tallScreen);

    void respondFromRequestCode(int requestCode, int resultCode, MVTModel* data) override;
    void scrollViewWillBeginDragging(UIScrollView* scrollView) override;
    void scrollViewDidEndDragging(UIScrollView* scrollView, bool willDecelerate) override;
    void scrollViewDidEndDecelerating(UIScrollView* scrollView) override;
    void alertViewClickedButtonAtIndex(UIAlertView* alertView, int buttonIndex) override;
    void willRotateToInterfaceOrientation(UIInterfaceOrientation orientation, double duration) override;
    void didRotateFromInterfaceOrientation(UIInterfaceOrientation fromOrientation) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewDidLayoutSubviews() override { layoutContent(); }

private:
    static QList<QObject*> buildFile(QObject* owner);
    // The page indicator and the caption follow the page shown.
    void showPage(int page);
    // Bars at the bottom, the scroll container centred, pages as large as the container.
    void layoutContent();
    QRectF pageFrame(int page) const;
    void showBars(qreal alpha);

    qint32 m_sid = 0;
    QPointer<CarPicList> m_carPicList;
    qint32 m_picCount = 0;
    quint32 m_currentLoadingIndex = kNoPage;
    bool m_isShowingBars = true;
    bool m_isRotating = false;
    // The page shown when a rotation began, shown again when it ends.
    int m_rotatingPage = 0;
    // The container's size for the orientation of the last rotation; none before any.
    QSizeF m_rotatedBounds;
    QPointer<UIPageControl> m_pageControl;
    QPointer<QVariantAnimation> m_barAnimation;

    QPointer<UILabel> m_titleLbl;
    QPointer<UIScrollView> m_scrollContainer;
    QPointer<UIToolbar> m_toolBar;
    QPointer<UIButton> m_previousButton;
    QPointer<UIButton> m_nextButton;
    QPointer<QWidget> m_titleItem;
};
