#pragma once

#include "core/model/MVTModelDelegate.h"
#include "platform/ui/UIPageControl.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIScrollViewDelegate.h"
#include "platform/ui/UIViewController.h"

#include <QPointer>
#include <QTimer>

class HomeAdvertisingModel;
class SidePanelController;

// The first screen after start-up: the entries of every flow, the carousel of advertising
// pictures and the side menu.
class HomeViewController : public UIViewController, public MVTModelDelegate, public UIScrollViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kCarouselSeconds = 5;
    static constexpr int kPictureTagBase = 1000;
    // How far the tagged views move down on the tall screen.
    static constexpr int kTallScreenShift = 50;

    explicit HomeViewController(QObject* parent = nullptr);
    ~HomeViewController() override;

    // Outlet of the interface file.
    UIScrollView* scrollPicView() const { return m_scrollPicView; }
    void setScrollPicView(UIScrollView* scrollPicView);
    UIPageControl* pageControl() const { return m_pageControl; }
    HomeAdvertisingModel* homeAdvertisingPic() const { return m_homeAdvertisingPic; }
    bool isLoadPic() const { return m_isLoadPic; }
    int advertisingPicCount() const { return m_advertisingPicCount; }
    int currentPage() const { return m_currentPage; }
    const QTimer& carouselTimer() const { return m_carouselTimer; }

    // One step of the carousel, as each timer tick does.
    void carouselTimerFired();

    void launchSelfDrive();
    void launchWorldRental();
    void launchJieji();
    void launchSongji();
    void launchDaijia();
    void launchWedding();
    void launchMyOrders();
    void launchSetting();
    void launchMore();
    // The tapped picture view's tag names the picture.
    void launchWebView(QWidget* sender);

    void initLeftBarButtonItem();
    void initRightBarButtonItem();

    // The container around this screen's stack, else around the application's stack.
    SidePanelController* sidePanelController() const;

    void respondFromRequestCode(int requestCode, int resultCode, MVTModel* data) override;
    void scrollViewWillBeginDragging(UIScrollView* scrollView) override;
    void scrollViewDidEndDragging(UIScrollView* scrollView, bool willDecelerate) override;
    void scrollViewDidEndDecelerating(UIScrollView* scrollView) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void layoutPics();
    void placePicAtIndex(int index);
    void startCarouselTimer();
    void stopCarouselTimer();
    void showPage(int page);
    void scrollingDidRest();
    void closeSidePanel();
    void push(UIViewController* controller);
    void openFlow(int flow);
    QWidget* barButton(bool onLeft);
    void clearAdvertisingModel();

    QPointer<UIScrollView> m_scrollPicView;
    QPointer<UIPageControl> m_pageControl;
    HomeAdvertisingModel* m_homeAdvertisingPic = nullptr;
    bool m_isLoadPic = false;
    int m_advertisingPicCount = 0;
    int m_currentPage = 0;
    QTimer m_carouselTimer;
};
