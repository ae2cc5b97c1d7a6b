/*
 * Covers a view with a veil, a spinner and a text, with one shared instance or separate ones. Each
 * start ends in startInViewWithRect, which puts the overlay on the view, watches that view for
 * resizes, starts the spinner and tells the delegate; stop() undoes this. The spinner, label and
 * picture are made on first use, and layoutContent places them again after each change of text,
 * spinner style or size.
 */
#include "core/ui/IndicatorView.h"

#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/ViewExt.h"

#include <QResizeEvent>

namespace
{
// Black at alpha 178 of 255, about 70 percent opaque.
const QColor kVeil(0, 0, 0, 178);
const int kIndicatorViewGap = 4;
} // namespace

IndicatorView::IndicatorView(QWidget* parent)
    : QWidget(parent)
{
}

IndicatorView::IndicatorView(const QString& text, QWidget* parent)
    : QWidget(parent)
{
    setText(text);
}

IndicatorView::~IndicatorView()
{
    if (m_watchedParent)
        m_watchedParent->removeEventFilter(this);
}

IndicatorView* IndicatorView::sharedIndicatorView()
{
    // Shown inside a view that goes away, it goes with it; the next call makes a new one.
    static QPointer<IndicatorView> shared;
    if (!shared) {
        shared = new IndicatorView;
        shared->setBgColor(kVeil);
    }
    return shared;
}

void IndicatorView::startSharedInView(QWidget* view, const QString& text)
{
    // There is one shared overlay, so starting it over a second view takes it away from the first,
    // text included.
    sharedIndicatorView()->setText(text)->startInView(view);
}

void IndicatorView::stopShared()
{
    IndicatorView* shared = sharedIndicatorView();
    shared->stop();
    shared->setText(QString());
}

IndicatorView* IndicatorView::indicatorViewWithText(const QString& text)
{
    auto* overlay = new IndicatorView(text);
    overlay->setBgColor(kVeil);
    return overlay;
}

UIImageView* IndicatorView::imageView()
{
    if (!m_imageView) {
        m_imageView = new UIImageView(this);
        m_imageView->setGeometry(rect());
        // Lowered because it may be made after the spinner and label, which must stay in front of
        // it.
        m_imageView->lower();
        m_imageView->show();
    }
    return m_imageView;
}

UIActivityIndicatorView* IndicatorView::indicator()
{
    if (!m_indicator)
        m_indicator = new UIActivityIndicatorView(UIActivityIndicatorView::StyleWhite, this);
    return m_indicator;
}

UILabel* IndicatorView::label()
{
    if (!m_label) {
        m_label = new UILabel(this);
        m_label->setNumberOfLines(1);
        m_label->setLineBreakMode(UILineBreakModeClip);
        m_label->setFont(UIFont::boldSystemFontOfSize(15));
        m_label->setTextColor(Qt::white);
        m_label->setBackgroundColor(QColor());
        m_label->show();
    }
    return m_label;
}

IndicatorView* IndicatorView::setText(const QString& text)
{
    label()->setText(text);
    // The label must have its new size before layoutContent, which centres by the label's width.
    label()->sizeToFit();
    layoutContent();
    return this;
}

QString IndicatorView::text() const
{
    return m_label ? m_label->text() : QString();
}

IndicatorView* IndicatorView::setTextColor(const QColor& color)
{
    label()->setTextColor(color);
    return this;
}

IndicatorView* IndicatorView::setBgColor(const QColor& color)
{
    ViewExt::setBackgroundColor(this, color);
    return this;
}

IndicatorView* IndicatorView::setBgImage(const QPixmap& image)
{
    imageView()->setImage(image);
    return this;
}

IndicatorView* IndicatorView::setIndicatorStyle(UIActivityIndicatorView::Style style)
{
    indicator()->setActivityIndicatorViewStyle(style);
    layoutContent();
    return this;
}

IndicatorView* IndicatorView::buildWithText(
    const QString& text, const QColor& textColor, const QColor& backgroundColor, const QPixmap& backgroundImage)
{
    setText(text);
    setTextColor(textColor);
    setBgColor(backgroundColor);
    return setBgImage(backgroundImage);
}

void IndicatorView::start()
{
    startInView(UIWindow::keyWindow());
}

void IndicatorView::startInView(QWidget* view)
{
    if (!view)
        return;
    startInViewWithRect(view, QRectF(view->rect()));
}

void IndicatorView::startInViewWithRect(QWidget* view, const QRectF& rect)
{
    if (!view)
        return;
    ViewExt::setFrame(this, rect);
    // Already on this view, the overlay only comes to the front. Otherwise the event filter moves
    // with it, so the former parent's resizes no longer reach it.
    if (parentWidget() == view) {
        ViewExt::bringSubviewToFront(view, this);
        show();
    } else {
        if (m_watchedParent)
            m_watchedParent->removeEventFilter(this);
        ViewExt::addSubview(view, this);
        show();
        m_watchedParent = view;
        view->installEventFilter(this);
    }
    indicator()->startAnimating();
    layoutContent();
    // Told last, when the overlay is in place, and on each start, even if it was already running.
    if (IndicatorDelegate* delegate = m_delegate.get())
        delegate->didIndicatorStarted(this);
}

void IndicatorView::stop()
{
    indicator()->stopAnimating();
    // Let go of the parent before leaving it, so its later resizes do not change a stopped
    // overlay. The delegate is told even if nothing was running.
    if (m_watchedParent) {
        m_watchedParent->removeEventFilter(this);
        m_watchedParent = nullptr;
    }
    ViewExt::removeFromSuperview(this);
    if (IndicatorDelegate* delegate = m_delegate.get())
        delegate->didIndicatorStopped(this);
}

bool IndicatorView::isStarting() const
{
    // Reads the field, not indicator(), so that asking does not create a spinner.
    return m_indicator && m_indicator->isAnimating() && parentWidget();
}

bool IndicatorView::eventFilter(QObject* watched, QEvent* event)
{
    // Width and height follow the parent, as a flexible overlay does.
    if (watched == m_watchedParent && parentWidget() == watched && event->type() == QEvent::Resize) {
        auto* resize = static_cast<QResizeEvent*>(event);
        // The first resize event of a widget can carry no valid old size, and then there is no
        // difference to apply.
        if (resize->oldSize().isValid()) {
            // Adding the parent's change, rather than copying its size, keeps the margins of an
            // overlay that covers only part of it. When the parent goes from 320x480 to 480x320,
            // an overlay of 320x440 becomes 480x280.
            const QSize delta = resize->size() - resize->oldSize();
            this->resize(qMax(0, width() + delta.width()), qMax(0, height() + delta.height()));
        }
    }
    return QWidget::eventFilter(watched, event);
}

void IndicatorView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutContent();
}

void IndicatorView::layoutContent()
{
    if (m_imageView)
        m_imageView->setGeometry(rect());
    const QSize spinner = indicator()->size();
    const QSize text = m_label ? m_label->size() : QSize();
    // Spinner, gap and text are centred as one group. In a width of 320, a spinner of 20 and a
    // text of 96 make 120 with the gap, so the spinner starts at 100 and the label at 124.
    const int x0 = (width() - (spinner.width() + text.width() + kIndicatorViewGap)) / 2;
    indicator()->move(x0, (height() - spinner.height()) / 2);
    if (m_label)
        m_label->move(x0 + spinner.width() + kIndicatorViewGap, (height() - text.height()) / 2);
}
