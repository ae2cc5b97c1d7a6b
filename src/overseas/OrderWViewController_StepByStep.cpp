/*
 * Builds the booking's step bar and turns a tap into a step index for the owner. Loading registers
 * the builder under the bar's name if needed, and the builder hands the new bar to an
 * OrderWViewController owner. A tap then runs from onClick through the button's tag to
 * selectButtonAtIndex, which marks the button and calls the selector. The selector needs both a
 * living owner and setSelector beforehand; marking a step from code without the event calls
 * nobody.
 */
#include "overseas/OrderWViewController_StepByStep.h"

#include "core/ui/AppPalette.h"
#include "overseas/OrderWViewController.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/ViewExt.h"

namespace
{
const char* const kOrderWViewControllerStepByStepTitles[] = {"1.核对订单", "2.填写资料", "3.付款信息", "4.预订成功"};
// An even share of the 320-point bar: 320.0 / 4 = 80, so the buttons start at 0, 80, 160 and 240.
constexpr qreal kButtonWidth = 320.0 / OrderWViewController_StepByStep::kCount;

// The interface file: four step buttons side by side, tags 1 to 4, each with its own face for
// the step shown, the steps that can be tapped and those that cannot.
QList<QObject*> buildStepBarFile(QObject* owner)
{
    auto* bar = new OrderWViewController_StepByStep;
    ViewExt::setFrame(bar, QRectF(0, 0, 320, OrderWViewController_StepByStep::kHeight));
    ViewExt::setBackgroundColor(bar, Qt::white);
    QPointer<UIButton>* outlets[] = {&bar->button1, &bar->button2, &bar->button3, &bar->button4};
    for (int i = 0; i < OrderWViewController_StepByStep::kCount; ++i) {
        auto* button = new UIButton(bar);
        ViewExt::setFrame(button, QRectF(i * kButtonWidth, 0, kButtonWidth, OrderWViewController_StepByStep::kHeight));
        // Tags start at 1 because obtainIndexOfButton reads 0 as no button.
        ViewExt::setTag(button, i + 1);
        button->setTitle(QString::fromUtf8(kOrderWViewControllerStepByStepTitles[i]), UIControlStateNormal);
        button->setFont(UIFont::systemFontOfSize(12));
        button->setTitleColor(AppPalette::darkText(), UIControlStateNormal);
        button->setTitleColor(Qt::white, UIControlStateSelected);
        button->setTitleColor(QColor(180, 180, 180), UIControlStateDisabled);
        button->setBackgroundImage(ImageLibrary::imageNamed(QStringLiteral("OrderW-StepNormal")), UIControlStateNormal);
        button->setBackgroundImage(
            ImageLibrary::imageNamed(QStringLiteral("OrderW-StepSelected")), UIControlStateSelected);
        button->setBackgroundImage(
            ImageLibrary::imageNamed(QStringLiteral("OrderW-StepDisabled")), UIControlStateDisabled);
        button->addTarget(
            bar, [bar](UIControl* sender) { bar->onClick(qobject_cast<UIButton*>(sender)); }, UIControl::TouchUpInside);
        // Each step starts closed, so a tap does nothing until enableButtonAtIndex opens it.
        button->setEnabled(false);
        *outlets[i] = button;
    }
    // selectButtonAtIndex clears as many buttons as this count, which starts at 0; without it, a
    // step marked earlier would stay marked beside the new one.
    bar->setCount(OrderWViewController_StepByStep::kCount);
    // For a null owner or another kind of object the cast gives null, and the bar is only
    // returned.
    if (auto* screen = qobject_cast<OrderWViewController*>(owner))
        screen->setStepByStep(bar);
    return {bar};
}
} // namespace

OrderWViewController_StepByStep::OrderWViewController_StepByStep(QWidget* parent)
    : QWidget(parent)
{
}

OrderWViewController_StepByStep* OrderWViewController_StepByStep::loadFromNib(QObject* owner)
{
    if (!NibRegistry::hasNib(nibName()))
        NibRegistry::registerNib(nibName(), buildStepBarFile);
    return qobject_cast<OrderWViewController_StepByStep*>(NibRegistry::firstObject(nibName(), owner));
}

void OrderWViewController_StepByStep::enableButtonAtIndex(int index)
{
    if (UIButton* button = obtainButtonAtIndex(index))
        button->setEnabled(true);
}

void OrderWViewController_StepByStep::disableButtonAtIndex(int index)
{
    if (UIButton* button = obtainButtonAtIndex(index))
        button->setEnabled(false);
}

UIButton* OrderWViewController_StepByStep::obtainButtonAtIndex(int index) const
{
    switch (index) {
    case 0:
        return button1;
    case 1:
        return button2;
    case 2:
        return button3;
    case 3:
        return button4;
    default:
        return nullptr;
    }
}

void OrderWViewController_StepByStep::selectButtonAtIndex(int index, bool event)
{
    // Clearing first leaves at most one button marked; an index outside 0 to 3 leaves none.
    for (int i = 0; i < m_count; ++i) {
        if (UIButton* button = obtainButtonAtIndex(i))
            button->setSelected(false);
    }
    if (UIButton* button = obtainButtonAtIndex(index))
        button->setSelected(true);
    // The owner is held by a QPointer, which turns null when the owner is destroyed, so the
    // selector is not called after that.
    if (event && m_owner && m_selector)
        m_selector(index);
}

int OrderWViewController_StepByStep::obtainIndexOfButton(const UIButton* button)
{
    // A null button counts as tag 0 and gives -1, while tag 3 gives index 2.
    const int tag = button ? ViewExt::tag(button) : 0;
    return tag >= 1 && tag <= kCount ? tag - 1 : -1;
}

void OrderWViewController_StepByStep::onClick(UIButton* sender)
{
    if (!sender || sender->isSelected())
        return;
    // The tapped button is already marked when the selector runs.
    selectButtonAtIndex(obtainIndexOfButton(sender), true);
}
