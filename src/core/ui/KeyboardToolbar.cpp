/*
 * Builds a dark translucent bar with two momentary segments and a done button, and passes their
 * taps to a weakly held delegate. A segment change runs through valueChanged, which turns the
 * index into next or previous, while the done button calls done directly. With no delegate left, a
 * tap does nothing. The bar does not know which fields exist, so its user has to enable and
 * disable the two segments.
 */
#include "core/ui/KeyboardToolbar.h"

#include "platform/ui/UIButton.h"
#include "platform/ui/UISegmentedControl.h"
#include "platform/ui/ViewExt.h"

#include <cmath>

KeyboardToolbar::KeyboardToolbar(QWidget* parent)
    : UIToolbar(parent)
{
    setBarStyle(BarStyleBlackTranslucent);
    setTranslucent(true);
    addCustomView(segment());
    addFlexibleSpace();
    m_doneButton = addSystemItem(SystemItemDone);
    m_doneButton->addTarget(
        this, [this](UIControl*) { done(); }, UIControl::TouchUpInside);
    // Rounded up to whole pixels so that a fractional fit is not cut: a height of 43.2 gives 44.
    const QSizeF fit = sizeThatFits(QSizeF(0, 0));
    setGeometry(0, 0, static_cast<int>(std::ceil(fit.width())), static_cast<int>(std::ceil(fit.height())));
}

KeyboardToolbar::KeyboardToolbar(KeyboardToolbarDelegate* delegate, QWidget* parent)
    : KeyboardToolbar(parent)
{
    m_delegate = delegate;
}

UISegmentedControl* KeyboardToolbar::segment()
{
    if (!m_segment) {
        m_segment = new UISegmentedControl({QStringLiteral("前一项"), QStringLiteral("后一项")});
        m_segment->setMomentary(true);
        m_segment->setSegmentedControlStyle(UISegmentedControl::StyleBar);
        m_segment->sizeToFit();
        ViewExt::setTag(m_segment, 1);
        bindSegment();
    }
    return m_segment;
}

void KeyboardToolbar::awakeFromNib()
{
    // The constructor already put a segment with tag 1 into the bar, so the one found may be that
    // one, bound before.
    if (auto* found = qobject_cast<UISegmentedControl*>(ViewExt::viewWithTag(this, 1))) {
        m_segment = found;
        bindSegment();
    }
}

void KeyboardToolbar::bindSegment()
{
    // Removed first, because a segment can come here twice and a second handler would send one tap
    // to the delegate two times.
    m_segment->removeTarget(this, UIControl::ValueChanged);
    m_segment->addTarget(
        this, [this](UIControl*) { valueChanged(); }, UIControl::ValueChanged);
}

void KeyboardToolbar::valueChanged()
{
    const int index = m_segment ? m_segment->selectedSegmentIndex() : UISegmentedControl::kNoSegment;
    // Segment 0 is previous and 1 is next; with any other index, or no segment, nothing is sent.
    if (index == 1)
        next();
    else if (index == 0)
        previous();
}

void KeyboardToolbar::next()
{
    if (KeyboardToolbarDelegate* delegate = m_delegate.get())
        delegate->didNext(this);
}

void KeyboardToolbar::previous()
{
    if (KeyboardToolbarDelegate* delegate = m_delegate.get())
        delegate->didPrevious(this);
}

void KeyboardToolbar::done()
{
    if (KeyboardToolbarDelegate* delegate = m_delegate.get())
        delegate->didDone(this);
}

void KeyboardToolbar::enablePrevious()
{
    segment()->setEnabledForSegmentAtIndex(true, 0);
}

void KeyboardToolbar::disablePrevious()
{
    segment()->setEnabledForSegmentAtIndex(false, 0);
}

void KeyboardToolbar::enableNext()
{
    segment()->setEnabledForSegmentAtIndex(true, 1);
}

void KeyboardToolbar::disableNext()
{
    segment()->setEnabledForSegmentAtIndex(false, 1);
}
