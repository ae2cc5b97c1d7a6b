/*
 * Keeps a square box button and a one-line label side by side and in step with the ticked state,
 * which the button alone holds. A tap on the box or on the optional cover reaches onClick, which
 * flips the button, renews the title and only then tells the delegate. Title and state changes go
 * through renewTitle, which measures and places the label again but leaves the view's own size to
 * sizeToFit.
 */
#include "core/ui/CheckboxView.h"

#include "platform/ui/ImageLibrary.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/ViewExt.h"

#include <QPointer>

namespace
{
const int kBoxSide = 27;
}

CheckboxView::CheckboxView(const QRectF& frame, QWidget* parent)
    : CheckboxView(frame, QString(), 0, 1, nullptr, parent)
{
}

CheckboxView::CheckboxView(
    const QRectF& frame, const QString& title, qreal margin, int direction, CheckboxDelegate* delegate, QWidget* parent)
    : QWidget(parent)
    , m_delegate(delegate)
    , m_direction(direction)
    , m_margin(margin)
{
    ViewExt::setFrame(this, frame);
    m_label = new UILabel(this);
    m_label->setNumberOfLines(1);
    m_label->setLineBreakMode(UILineBreakModeTailTruncation);
    m_label->setFont(UIFont::systemFontOfSize(15));
    m_label->setBackgroundColor(QColor());

    m_button = new UIButton(this);
    m_button->resize(kBoxSide, kBoxSide);
    m_button->setBackgroundImage(
        ImageLibrary::imageNamed(QStringLiteral("checkbox_term_unactived.png")), UIControlStateNormal);
    m_button->setBackgroundImage(
        ImageLibrary::imageNamed(QStringLiteral("checkbox_term_actived.png")), UIControlStateSelected);
    addTargetForButton(m_button);

    setTitle(title);
    // renewTitle centres only the label, and returns early on a null title, so both parts are
    // centred here.
    centreVertically();
}

void CheckboxView::setSelected(bool selected)
{
    m_button->setSelected(selected);
    renewTitle();
}

bool CheckboxView::isSelected() const
{
    return m_button->isSelected();
}

void CheckboxView::setTitle(const QString& title)
{
    m_titleNormal = title;
    renewTitle();
}

void CheckboxView::setTitleForState(const QString& title, bool selected)
{
    if (selected)
        m_titleSelected = title;
    else
        m_titleNormal = title;
    renewTitle();
}

// The cover lies above the box, so one tap anywhere flips the state once. A second call adds no
// control but fits the cover to the current size, so call again after a resize.
void CheckboxView::makeSelfClickable()
{
    if (!m_control) {
        auto* plain = new UIButton(this);
        m_control = plain;
        addTargetForButton(m_control);
        m_control->show();
    }
    m_control->raise();
    m_control->resize(size());
}

void CheckboxView::addTargetForButton(UIControl* control)
{
    if (control)
        control->addTarget(
            this, [this](UIControl*) { onClick(); }, UIControl::TouchUpInside);
}

QSizeF CheckboxView::sizeThatFits(const QSizeF&) const
{
    return QSizeF(m_label->width() + m_margin + m_button->width(), qMax(m_label->height(), m_button->height()));
}

void CheckboxView::sizeToFit()
{
    // Size comes first, since the placing below reads width() and height(). A 40 by 18 label with
    // margin 4 gives 71 by 27.
    ViewExt::setSize(this, sizeThatFits(size()));
    m_button->move(0, 0);
    m_label->move(0, 0);
    resolvePositions();
    centreVertically();
}

void CheckboxView::onClick()
{
    m_button->setSelected(!m_button->isSelected());
    renewTitle();
    if (CheckboxDelegate* delegate = m_delegate.get())
        delegate->checkedChange(this, isSelected());
}

void CheckboxView::renewTitle()
{
    const QString text = isSelected() ? m_titleSelected : m_titleNormal;
    // Null means no title was set for this state, so the words on show stay; an empty, non-null
    // title replaces them.
    if (text.isNull())
        return;
    m_label->setText(text);
    m_label->sizeToFit();
    resolvePositions();
    ViewExt::setCenterY(m_label, height() / 2.0);
}

void CheckboxView::resolvePositions()
{
    // With width 100, margin 4 and a label 40 wide, direction 2 puts the box at 73 and the label
    // at 29. Any other direction leaves the box where it is: at 0, the label starts at 31.
    if (m_direction == 2) {
        ViewExt::setX(m_button, width() - m_button->width());
        ViewExt::setX(m_label, m_button->x() - m_margin - m_label->width());
    } else {
        ViewExt::setX(m_label, m_button->x() + m_button->width() + m_margin);
    }
}

void CheckboxView::centreVertically()
{
    ViewExt::setCenterY(m_label, height() / 2.0);
    ViewExt::setCenterY(m_button, height() / 2.0);
}
