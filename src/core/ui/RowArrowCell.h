#pragma once

#include "platform/ui/UIButton.h"
#include "platform/ui/UIControl.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

// A row of the account screens, from the interface file "RowArrowCell": a title button, a
// detail text and an arrow at the right.
class RowArrowCell : public QWidget
{
    Q_OBJECT
public:
    using Action = std::function<void()>;

    // Used by the interface file; screens call init() or initWithType().
    explicit RowArrowCell(QWidget* parent = nullptr);

    // The first object of the interface file "RowArrowCell", or null.
    static RowArrowCell* init();
    static RowArrowCell* initWithType(int type);

    // 0 hides the arrow; other values change nothing.
    void setRowType(int type);
    void setButtonActionWithTitle(const QString& title, Action action);
    void setButtonAction(Action action);
    // The action goes to the delegate set at the time of this call; without one, to the
    // screen that holds the row when it is tapped.
    void setButtonActionState(Action action, UIControl::Events events);
    void setDetailText(const QString& text);

    UIButton* button() const { return m_button; }
    void setButton(UIButton* button) { m_button = button; }
    UILabel* label() const { return m_label; }
    void setLabel(UILabel* label) { m_label = label; }
    UIImageView* imageView() const { return m_imageView; }
    void setImageView(UIImageView* view) { m_imageView = view; }
    // Not owned: the screen that holds the row.
    QObject* delegate() const { return m_delegate; }
    Q_INVOKABLE void setDelegate(QObject* delegate) { m_delegate = delegate; }

protected:
    // The row takes the width of the box it is stacked in: the button spans it, and the detail
    // and the arrow keep to its right edge.
    void resizeEvent(QResizeEvent* event) override;

private:
    QPointer<UIButton> m_button;
    QPointer<UILabel> m_label;
    QPointer<UIImageView> m_imageView;
    QPointer<QObject> m_delegate;
};
