#pragma once

#include "platform/base/WeakRef.h"
#include "platform/ui/UIEdgeInsets.h"
#include "platform/ui/UIScrollViewDelegate.h"

#include <QPointF>
#include <QPointer>
#include <QSizeF>
#include <QWidget>

#include <functional>

class QVariantAnimation;

// A viewport onto a larger content widget. Subviews go into contentView(), placed in content
// coordinates; the content moves by the content offset. Mouse drags and the wheel scroll it: a drag
// past the edges stretches (when it bounces) and springs back on release; with paging a release
// settles on the nearest page.
class UIScrollView : public QWidget
{
    Q_OBJECT
public:
    explicit UIScrollView(QWidget* parent = nullptr);
    ~UIScrollView() override;

    QWidget* contentView() const { return m_contentView; }

    QSizeF contentSize() const { return m_contentSize; }
    void setContentSize(const QSizeF& size);
    QPointF contentOffset() const { return m_contentOffset; }
    void setContentOffset(const QPointF& offset);
    // Animated: moves over 0.3 s, telling the delegate of each step; a new move replaces a running one.
    void setContentOffset(const QPointF& offset, bool animated);
    UIEdgeInsets contentInset() const { return m_contentInset; }
    void setContentInset(const UIEdgeInsets& inset);

    bool isPagingEnabled() const { return m_pagingEnabled; }
    void setPagingEnabled(bool enabled) { m_pagingEnabled = enabled; }
    bool bounces() const { return m_bounces; }
    void setBounces(bool bounces) { m_bounces = bounces; }
    bool isScrollEnabled() const { return m_scrollEnabled; }
    void setScrollEnabled(bool enabled) { m_scrollEnabled = enabled; }
    bool showsVerticalScrollIndicator() const { return m_showsVerticalIndicator; }
    void setShowsVerticalScrollIndicator(bool shows) { m_showsVerticalIndicator = shows; }
    bool showsHorizontalScrollIndicator() const { return m_showsHorizontalIndicator; }
    void setShowsHorizontalScrollIndicator(bool shows) { m_showsHorizontalIndicator = shows; }

    bool isDragging() const { return m_dragging; }
    bool isDecelerating() const { return m_decelerating; }

    UIScrollViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(UIScrollViewDelegate* delegate) { m_delegate = delegate; }

    // The offsets the content may rest at, from the content size, the insets and the view's size.
    QPointF minimumContentOffset() const;
    QPointF maximumContentOffset() const;

protected:
    // Called after every change of the offset or the size, before the delegate hears of a scroll.
    virtual void layoutContent() { }
    // A press and release without a drag, in this view's coordinates; by default it goes to
    // the tap recognizer of the content view under it, else to the scroll view's own.
    virtual void tapAt(const QPointF& point);
    // Called when a press starts or ends, so that a tapped row can light up.
    virtual void touchBeganAt(const QPointF&) { }
    virtual void touchCancelled() { }

    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void applyOffset(const QPointF& offset);
    QPointF clampedOffset(const QPointF& offset) const;
    QPointF restingOffset(const QPointF& offset) const;
    void stopAnimation();
    void animateTo(const QPointF& target, const std::function<void()>& done);
    void placeContent();

    QWidget* m_contentView = nullptr;
    QSizeF m_contentSize;
    QPointF m_contentOffset;
    UIEdgeInsets m_contentInset;
    bool m_pagingEnabled = false;
    bool m_bounces = true;
    bool m_scrollEnabled = true;
    bool m_showsVerticalIndicator = true;
    bool m_showsHorizontalIndicator = true;
    bool m_dragging = false;
    bool m_decelerating = false;
    bool m_tracking = false;
    QPointF m_pressPos;
    QPointF m_pressOffset;
    QPointer<QVariantAnimation> m_animation;
    WeakRef<UIScrollViewDelegate> m_delegate;
};
