/*
 * Builds a row in code and binds taps on its button to an action. A nib builder, registered on
 * first use, creates the row and hands its button, label and arrow to the setters, which keep them
 * as guarded pointers that may be null. The action setters all end in setButtonActionState, so the
 * delegate has to be set before them if it is to decide whether the action runs.
 */
#include "core/ui/RowArrowCell.h"

#include "platform/ui/ImageLibrary.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIViewController.h"

namespace
{
const QString kRowArrowCellNibName = QStringLiteral("RowArrowCell");

// The interface file: a 300 x 45 row, title at the left, detail and arrow at the right.
QList<QObject*> buildRowArrowFile(QObject*)
{
    auto* row = new RowArrowCell;
    row->resize(300, 45);
    auto* button = new UIButton(row);
    button->setGeometry(0, 0, 300, 45);
    button->setFont(UIFont::boldSystemFontOfSize(15));
    button->setTitleColor(Qt::black, UIControlStateNormal);
    button->setTitleColor(QColor(100, 100, 100), UIControlStateHighlighted);
    button->setContentHorizontalAlignment(UIButton::ContentHorizontalAlignmentLeft);
    button->setContentEdgeInsets(UIEdgeInsets{0, 12, 0, 0});
    row->setButton(button);
    auto* label = new UILabel(row);
    label->setGeometry(120, 0, 150, 45);
    label->setTextAlignment(UITextAlignmentRight);
    label->setFont(UIFont::systemFontOfSize(14));
    label->setTextColor(QColor(136, 136, 136));
    // The label lies over the button from x 120 to 270, so it lets mouse events through; otherwise
    // taps on the detail text would not reach the button.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->setLabel(label);
    auto* arrow = new UIImageView(ImageLibrary::imageNamed(QStringLiteral("RowArrowCell-Arrow.png")), row);
    // Keeps 12 points free at the right and centres vertically: an 8 x 13 picture lands at x 280,
    // y 16. resizeEvent uses the same 12.
    arrow->move(300 - 12 - arrow->width(), (45 - arrow->height()) / 2);
    row->setImageView(arrow);
    return {row};
}
} // namespace

RowArrowCell::RowArrowCell(QWidget* parent)
    : QWidget(parent)
{
}

RowArrowCell* RowArrowCell::init()
{
    if (!NibRegistry::hasNib(kRowArrowCellNibName))
        NibRegistry::registerNib(kRowArrowCellNibName, buildRowArrowFile);
    return NibRegistry::firstObjectOfType<RowArrowCell>(kRowArrowCellNibName);
}

RowArrowCell* RowArrowCell::initWithType(int type)
{
    RowArrowCell* row = init();
    if (row)
        row->setRowType(type);
    return row;
}

void RowArrowCell::setRowType(int type)
{
    if (type == 0 && m_imageView)
        m_imageView->hide();
}

void RowArrowCell::setButtonActionWithTitle(const QString& title, Action action)
{
    if (m_button)
        m_button->setTitle(title, UIControlStateNormal);
    setButtonAction(std::move(action));
}

void RowArrowCell::setButtonAction(Action action)
{
    setButtonActionState(std::move(action), UIControl::TouchUpInside);
}

void RowArrowCell::setButtonActionState(Action action, UIControl::Events events)
{
    if (!m_button || !action)
        return;
    QPointer<QObject> delegate = m_delegate;
    // A null QPointer cannot tell a delegate that was never set from one that has been destroyed.
    // With this flag a tap after the delegate's death does nothing instead of falling back to the
    // screen.
    const bool hadDelegate = !delegate.isNull();
    QPointer<RowArrowCell> self(this);
    m_button->addTarget(
        m_button,
        [self, delegate, hadDelegate, action](UIControl*) {
            // Without a delegate the tap travels up to the screen holding the row.
            const QObject* target
                = hadDelegate ? delegate.data() : (self ? UIViewController::viewControllerForView(self) : nullptr);
            if (target)
                action();
        },
        events);
}

void RowArrowCell::setDetailText(const QString& text)
{
    if (m_label)
        m_label->setText(text);
}

void RowArrowCell::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int w = width();
    if (m_button)
        m_button->setGeometry(0, 0, w, m_button->height());
    if (m_imageView)
        m_imageView->move(w - 12 - m_imageView->width(), m_imageView->y());
    // The 30 matches the built layout: at width 300 the 150-wide label stays at x 120, at 320 it
    // moves to 140.
    if (m_label)
        m_label->move(w - 30 - m_label->width(), m_label->y());
}
