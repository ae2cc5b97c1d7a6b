#pragma once

#include "core/ui/IndicatorDelegate.h"
#include "platform/base/WeakRef.h"
#include "platform/ui/UIActivityIndicatorView.h"

#include <QColor>
#include <QPixmap>
#include <QPointer>
#include <QRectF>
#include <QWidget>

class UIImageView;
class UILabel;

// The loading overlay: a dark veil with a spinner and a line of text, laid over a view or
// the whole window. It follows its parent's size while shown.
class IndicatorView : public QWidget
{
    Q_OBJECT
public:
    explicit IndicatorView(QWidget* parent = nullptr);
    // initWithText:
    explicit IndicatorView(const QString& text, QWidget* parent = nullptr);
    ~IndicatorView() override;

    // The one process-wide overlay without text; never released.
    static IndicatorView* sharedIndicatorView();
    // The shared overlay over a view with a text, and its stop. The stop takes the text
    // away too, so the next user of the overlay does not inherit it.
    static void startSharedInView(QWidget* view, const QString& text);
    static void stopShared();
    // A new overlay for the caller to keep.
    static IndicatorView* indicatorViewWithText(const QString& text);

    UIImageView* imageView();
    UIActivityIndicatorView* indicator();
    UILabel* label();
    IndicatorDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(IndicatorDelegate* delegate) { m_delegate = delegate; }

    // Chained setters.
    IndicatorView* setText(const QString& text);
    IndicatorView* setTextColor(const QColor& color);
    IndicatorView* setBgColor(const QColor& color);
    IndicatorView* setBgImage(const QPixmap& image);
    IndicatorView* setIndicatorStyle(UIActivityIndicatorView::Style style);
    IndicatorView* buildWithText(
        const QString& text, const QColor& textColor, const QColor& backgroundColor, const QPixmap& backgroundImage);
    QString text() const;

    // Over the key window.
    void start();
    // Over the view's bounds; a null view does nothing.
    void startInView(QWidget* view);
    void startInViewWithRect(QWidget* view, const QRectF& rect);
    void stop();
    bool isStarting() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutContent();

    UIImageView* m_imageView = nullptr;
    UIActivityIndicatorView* m_indicator = nullptr;
    UILabel* m_label = nullptr;
    WeakRef<IndicatorDelegate> m_delegate;
    QPointer<QWidget> m_watchedParent;
};
