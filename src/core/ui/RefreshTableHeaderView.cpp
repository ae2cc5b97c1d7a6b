/*
 * Runs the load-more footer as a small state machine fed by the list's scroll callbacks. Dragging
 * switches between Normal and Pulling as the threshold is crossed, and letting go beyond it asks
 * the delegate for a load and enters Loading if one started. Loading lasts until the end of the
 * load is reported, which brings Normal back. setState keeps text, spinner and arrow in step with
 * the state, while the arrow itself is drawn in paintEvent.
 */
#include "core/ui/RefreshTableHeaderView.h"

#include "platform/ui/ImageLibrary.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QVariantAnimation>

namespace
{
constexpr double kTurnDuration = 0.18;
const UIEdgeInsets kLoadingInsets{0, 0, RefreshTableHeaderView::kThreshold, 0};

QString localized(const char* text)
{
    return QCoreApplication::translate("RefreshTableHeaderView", text);
}
} // namespace

RefreshTableHeaderView::RefreshTableHeaderView(const QRect& frame, QWidget* parent)
    : QWidget(parent)
    , m_statusLabel(new UILabel(this))
    , m_activityView(new UIActivityIndicatorView(UIActivityIndicatorView::StyleGray, this))
{
    setGeometry(frame);
    m_statusLabel->setFont(UIFont::boldSystemFontOfSize(15));
    m_statusLabel->setTextColor(QColor(87, 108, 137));
    m_statusLabel->setTextAlignment(UITextAlignmentCenter);
    m_statusLabel->setShadowColor(QColor::fromRgbF(0.9f, 0.9f, 0.9f, 1.0f));
    m_statusLabel->setShadowOffset(QSizeF(0, 1));
    m_statusLabel->setGeometry(0, 20, width(), 25);
    m_activityView->setGeometry(45, 15, 30, 30);
    m_arrow = ImageLibrary::imageNamed(QStringLiteral("Search_UpBlueArrow.png"));
    // m_state already starts as Normal, but setState does not skip an unchanged state, so this
    // call fills in the label.
    setState(Normal);
}

RefreshTableHeaderView::~RefreshTableHeaderView()
{
    m_delegate.reset();
    if (m_arrowAnimation)
        m_arrowAnimation->stop();
}

void RefreshTableHeaderView::setState(int state)
{
    switch (state) {
    case Pulling:
        m_statusLabel->setText(localized("释放载入更多..."));
        turnArrow(180, true);
        break;
    case Normal:
        if (m_state == Pulling)
            turnArrow(0, true);
        m_statusLabel->setText(localized("上拉获取更多..."));
        m_activityView->stopAnimating();
        m_arrowHidden = false;
        // Ends any turn still running and sets the angle at once, so Normal starts with the arrow
        // upright.
        turnArrow(0, false);
        break;
    case Loading:
        m_statusLabel->setText(localized("加载中..."));
        m_activityView->startAnimating();
        // The spinner lies within the arrow's box, so the arrow is hidden while it turns.
        m_arrowHidden = true;
        break;
    default:
        break;
    }
    m_state = state;
    update();
}

void RefreshTableHeaderView::turnArrow(double degrees, bool animated)
{
    // An older turn has to stop first, or two animations would write m_arrowRotation in turns.
    if (m_arrowAnimation)
        m_arrowAnimation->stop();
    const int duration = animated ? UIAnimationSettings::durationMs(kTurnDuration) : 0;
    // Without a duration the angle is set directly and no animation is made.
    if (duration == 0) {
        m_arrowRotation = degrees;
        update();
        return;
    }
    auto* animation = new QVariantAnimation(this);
    // Starts from the present angle, so a turn stopped at 120 degrees goes on from there without a
    // jump.
    animation->setStartValue(m_arrowRotation);
    animation->setEndValue(degrees);
    animation->setDuration(duration);
    connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_arrowRotation = value.toDouble();
        update();
    });
    m_arrowAnimation = animation;
    // The animation deletes itself when it stops, and the QPointer m_arrowAnimation then becomes
    // null by itself.
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

bool RefreshTableHeaderView::isLoading()
{
    RefreshTableHeaderDelegate* delegate = m_delegate.get();
    // Without a delegate the answer is false.
    return delegate && delegate->refreshTableHeaderDataSourceIsLoading(this);
}

// The list's visible bottom edge lies more than the threshold below the end of its content.
bool RefreshTableHeaderView::pastThreshold(const UIScrollView* scrollView)
{
    const double reach = scrollView->contentOffset().y() + scrollView->height();
    // With content 1000 high in a view of 400, an offset of 665 reaches exactly 1065 and is not
    // yet past; 666 is.
    return reach > scrollView->contentSize().height() + kThreshold;
}

void RefreshTableHeaderView::refreshScrollViewDidScroll(UIScrollView* scrollView)
{
    if (!scrollView)
        return;
    // While a page loads, scrolling changes no state and only keeps the room for the footer.
    if (m_state == Loading) {
        scrollView->setContentInset(kLoadingInsets);
        return;
    }
    // Only the user's drag may change the state; movement after letting go is ignored.
    if (!scrollView->isDragging())
        return;
    const bool loading = isLoading();
    const bool past = pastThreshold(scrollView);
    // Going back to Normal also needs an offset above 0, so at the very top of the list Pulling
    // stays.
    if (m_state == Pulling && !past && scrollView->contentOffset().y() > 0 && !loading)
        setState(Normal);
    else if (m_state == Normal && past && !loading)
        setState(Pulling);
    // The end of a load leaves the loading inset in place, and the next drag removes it here.
    if (scrollView->contentInset().bottom != 0)
        scrollView->setContentInset(UIEdgeInsets());
}

void RefreshTableHeaderView::refreshScrollViewDidEndDragging(UIScrollView* scrollView)
{
    if (!scrollView || isLoading() || !pastThreshold(scrollView))
        return;
    // The delegate may destroy this footer during the call. The guard notices that, and the return
    // below then keeps the code from touching its members.
    QPointer<RefreshTableHeaderView> self(this);
    RefreshTableHeaderDelegate* delegate = m_delegate.get();
    const bool started = delegate && delegate->refreshTableHeaderDidTriggerRefresh(this);
    if (!self)
        return;
    if (!started) {
        // Nothing is loading, so the footer must not wait for the end of a load.
        setState(Normal);
        return;
    }
    setState(Loading);
    // Keeps the footer in view under the last row while the page loads.
    scrollView->setContentInset(kLoadingInsets);
}

void RefreshTableHeaderView::refreshScrollViewDataSourceDidFinishedLoading(UIScrollView*)
{
    setState(Normal);
}

void RefreshTableHeaderView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ParentChange) {
        // The former parent must no longer set this footer's width; the pointer is null if that
        // parent was destroyed.
        if (m_watchedParent)
            m_watchedParent->removeEventFilter(this);
        m_watchedParent = parentWidget();
        if (m_watchedParent)
            m_watchedParent->installEventFilter(this);
    }
}

bool RefreshTableHeaderView::eventFilter(QObject* watched, QEvent* event)
{
    // Follows the width of the view it sits in.
    if (watched == m_watchedParent && event->type() == QEvent::Resize)
        resize(m_watchedParent->width(), height());
    // The resize is only observed: the base answers false, so the parent still handles the event
    // itself.
    return QWidget::eventFilter(watched, event);
}

void RefreshTableHeaderView::paintEvent(QPaintEvent*)
{
    // The label is fitted to the present width with each paint, since a resize alone does not move
    // it.
    m_statusLabel->setGeometry(0, 20, width(), 25);
    if (m_arrowHidden || m_arrow.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(45, 10, 30, 50);
    QSizeF size = m_arrow.deviceIndependentSize();
    // Fits the arrow into the box without distortion: 40 x 50 becomes 30 x 37.5.
    size.scale(box.size(), Qt::KeepAspectRatio);
    // The origin moves to the box's centre (60, 35) before the rotation, so the arrow turns about
    // its own middle; that is why it is drawn from minus half its size.
    painter.translate(box.center());
    painter.rotate(m_arrowRotation);
    // The target is in device-independent units but the source rectangle is in the pixmap's
    // pixels, hence size() here.
    painter.drawPixmap(QRectF(-size.width() / 2, -size.height() / 2, size.width(), size.height()), m_arrow,
        QRectF(QPointF(0, 0), m_arrow.size()));
}
