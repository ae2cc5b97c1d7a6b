#pragma once

#include "core/ui/RefreshTableHeaderDelegate.h"
#include "platform/base/WeakRef.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

class QVariantAnimation;
class UIActivityIndicatorView;
class UILabel;
class UIScrollView;

// The strip under a paged list's last row: "上拉获取更多..." while the user pulls, "释放载入更多..."
// once letting go would load the next page, and a spinner with "加载中..." while it loads. The list's
// screen forwards its scroll callbacks and tells it when a load has ended.
class RefreshTableHeaderView : public QWidget
{
    Q_OBJECT
public:
    enum State { Pulling = 0, Normal = 1, Loading = 2 };
    static constexpr double kThreshold = 65;

    explicit RefreshTableHeaderView(const QRect& frame = QRect(), QWidget* parent = nullptr);
    ~RefreshTableHeaderView() override;

    RefreshTableHeaderDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(RefreshTableHeaderDelegate* delegate) { m_delegate = delegate; }
    int state() const { return m_state; }
    void setState(int state);
    UILabel* statusLabel() const { return m_statusLabel; }
    UIActivityIndicatorView* activityView() const { return m_activityView; }
    // The arrow's turn in degrees (0 up, 180 down) and whether it shows.
    double arrowRotation() const { return m_arrowRotation; }
    bool isArrowHidden() const { return m_arrowHidden; }

    void refreshScrollViewDidScroll(UIScrollView* scrollView);
    void refreshScrollViewDidEndDragging(UIScrollView* scrollView);
    void refreshScrollViewDataSourceDidFinishedLoading(UIScrollView* scrollView);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void turnArrow(double degrees, bool animated);
    bool isLoading();
    static bool pastThreshold(const UIScrollView* scrollView);

    WeakRef<RefreshTableHeaderDelegate> m_delegate;
    int m_state = Normal;
    UILabel* m_statusLabel = nullptr;
    UIActivityIndicatorView* m_activityView = nullptr;
    QPixmap m_arrow;
    double m_arrowRotation = 0;
    bool m_arrowHidden = false;
    QPointer<QVariantAnimation> m_arrowAnimation;
    QPointer<QWidget> m_watchedParent;
};
