/*
 * Builds a sheet 320 wide from a bar 44 high over a wheel 216 high, places it at the bottom of the
 * key window and reports which bar button closed it. The title label and the buttons are told
 * apart by tags given while the bar is built, so title access and tap handling both rely on them.
 */
#include "core/ui/ActionSheetPicker.h"

#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPickerView.h"
#include "platform/ui/UIToolbar.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/ViewExt.h"

// A sheet made this way has no target, so actions set later run only once setTarget has named a
// live object.
ActionSheetPicker::ActionSheetPicker(QWidget* parent)
    : ActionSheetPicker(QString(), nullptr, Action(), Action(), parent)
{
}

ActionSheetPicker::ActionSheetPicker(
    const QString& title, QObject* target, Action selDone, Action selCancel, QWidget* parent)
    : UIActionSheet(parent)
    , m_target(target)
    , m_selDone(std::move(selDone))
    , m_selCancel(std::move(selCancel))
{
    setActionSheetStyle(StyleBlackTranslucent);
    setGeometry(m_rect.toRect());
    auto* wheel = new UIPickerView(this);
    wheel->setGeometry(0, 44, 320, 216);
    wheel->setShowsSelectionIndicator(true);
    m_picker = wheel;
    // Must come before setTitle, which finds its label through the toolbar and does nothing while
    // there is none.
    buildToolbar();
    setTitle(title);
}

void ActionSheetPicker::buildToolbar()
{
    auto* bar = new UIToolbar(this);
    bar->setGeometry(0, 0, 320, 44);
    bar->setBarStyle(UIToolbar::BarStyleBlackTranslucent);
    UIButton* cancel = bar->addItemWithTitle(QStringLiteral("取消"), UIToolbar::ItemStyleBordered);
    ViewExt::setTag(cancel, kCancelTag);
    bar->addFlexibleSpace();
    auto* title = new UILabel;
    title->resize(180, 20);
    title->setNumberOfLines(1);
    title->setLineBreakMode(UILineBreakModeClip);
    title->setTextAlignment(UITextAlignmentCenter);
    title->setTextColor(Qt::white);
    title->setFont(UIFont::boldSystemFontOfSize(16));
    ViewExt::setTag(title, kTitleTag);
    bar->addCustomView(title);
    bar->addFlexibleSpace();
    UIButton* done = bar->addItemWithTitle(QStringLiteral("完成"), UIToolbar::ItemStyleDone);
    ViewExt::setTag(done, kDoneTag);
    // Only UIButtons get this handler, which is what makes the static_cast of the sender valid.
    for (UIButton* button : {cancel, done}) {
        button->addTarget(
            this, [this](UIControl* sender) { itemClicked(static_cast<UIButton*>(sender)); }, UIControl::TouchUpInside);
    }
    m_toolbar = bar;
}

// The sheet becomes the new wheel's parent and so owns it. The old one is deleted later, from the
// event loop, and passing the current wheel again does not delete it.
void ActionSheetPicker::setPicker(UIPickerView* picker)
{
    if (m_picker && m_picker != picker)
        m_picker->deleteLater();
    m_picker = picker;
    if (picker)
        picker->setParent(this);
}

// The title text is not carried over, and the new bar's buttons are not connected to itemClicked
// here. Title access works only if the bar holds a UILabel tagged kTitleTag.
void ActionSheetPicker::setToolbar(UIToolbar* toolbar)
{
    if (m_toolbar && m_toolbar != toolbar)
        m_toolbar->deleteLater();
    m_toolbar = toolbar;
    if (toolbar)
        toolbar->setParent(this);
}

void ActionSheetPicker::show()
{
    UIWindow* window = UIWindow::keyWindow();
    if (!window)
        return;
    // 260 is the sheet's height, 44 + 216: in a window 568 high the top goes to 308 and the bottom
    // edge meets the window's.
    m_rect.moveTop(window->height() - 260);
    setGeometry(m_rect.toRect());
    showInView(window);
}

UILabel* ActionSheetPicker::obtainTitleLabel() const
{
    return m_toolbar ? qobject_cast<UILabel*>(ViewExt::viewWithTag(m_toolbar, kTitleTag)) : nullptr;
}

void ActionSheetPicker::setTitle(const QString& title)
{
    if (UILabel* label = obtainTitleLabel())
        label->setText(title);
}

QString ActionSheetPicker::obtainTitle() const
{
    const UILabel* label = obtainTitleLabel();
    return label ? label->text() : QString();
}

void ActionSheetPicker::itemClicked(UIButton* item)
{
    // A null item gets tag 0, which matches neither button.
    const int tag = item ? ViewExt::tag(item) : 0;
    if (tag != kDoneTag && tag != kCancelTag)
        return;
    dismissWithClickedButtonIndex(0, true);
    // Copies, so that an action that replaces the actions or deletes the sheet runs safely.
    const Action action = tag == kDoneTag ? m_selDone : m_selCancel;
    // The target is not passed to the action; it only decides whether the action runs, and a
    // target destroyed meanwhile reads as null here.
    const QPointer<QObject> target = m_target;
    if (target && action)
        action(this);
}
