/*
 * Gives a screen its title, bar buttons, alerts and loading overlay through functions that keep no
 * state of their own. Bar buttons made here are found again through the navigation item and a tag,
 * so later calls update the existing button instead of adding another. The overlay lives in a
 * holder object that is a child of the screen and is found by name; it is made on first use and
 * shared by the later show and hide calls.
 */
#include "core/ui/ViewControllerExt.h"

#include "core/ui/IndicatorView.h"
#include "core/ui/SquareButton.h"
#include "core/ui/TriangleButton.h"
#include "platform/ui/Toast.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/ViewExt.h"

#include <QPointer>

namespace
{
const char* const kHolderName = "mvt_indicator_holder";

// Keeps a screen's overlay for the screen's lifetime: the overlay is usually parented to a
// view while shown, so the screen cannot own it as a child; this holder stops and frees it.
class IndicatorHolder : public QObject
{
public:
    explicit IndicatorHolder(UIViewController* screen)
        : QObject(screen)
    {
        setObjectName(QLatin1String(kHolderName));
    }
    // The screen is mostly gone by now (its delegate parts included), so no one is told.
    ~IndicatorHolder() override { release(true); }

    IndicatorView* overlay() const { return m_overlay; }
    void hold(IndicatorView* overlay)
    {
        // Without this check, holding the current overlay again would free it and then store a
        // dead pointer.
        if (overlay == m_overlay)
            return;
        release(false);
        m_overlay = overlay;
    }

private:
    void release(bool quiet)
    {
        if (!m_overlay)
            return;
        IndicatorView* old = m_overlay;
        // Cleared before stop(), so code that looks for the overlay during the stop finds none
        // rather than one about to be deleted.
        m_overlay = nullptr;
        if (quiet)
            old->setDelegate(nullptr);
        // The shared overlay may be in use by other screens, so it is let go without being stopped
        // or deleted.
        if (old != IndicatorView::sharedIndicatorView()) {
            old->stop();
            delete old;
        }
    }

    QPointer<IndicatorView> m_overlay;
};

IndicatorHolder* holderOf(const UIViewController* screen, bool make)
{
    if (!screen)
        return nullptr;
    // The holder class has no Q_OBJECT, so the type given to findChild matches any QObject. The
    // name alone identifies the holder and must stay unique among the screen's direct children.
    auto* holder = screen->findChild<IndicatorHolder*>(QLatin1String(kHolderName), Qt::FindDirectChildrenOnly);
    if (!holder && make)
        holder = new IndicatorHolder(const_cast<UIViewController*>(screen));
    return holder;
}

QWidget* barItemView(UIBarButtonItem* item)
{
    return item ? item->customView() : nullptr;
}

QWidget* taggedButton(UIBarButtonItem* item, int tag)
{
    QWidget* view = barItemView(item);
    // Both tests matter: a custom view or a button with another tag is not taken for one made
    // here, so the callers replace it.
    return qobject_cast<UIButton*>(view) && ViewExt::tag(view) == tag ? view : nullptr;
}
} // namespace

void ViewControllerExt::setTitleWithColor(UIViewController* screen, const QString& title, const QColor& color)
{
    if (!screen)
        return;
    auto* label = new UILabel;
    label->setGeometry(0, 0, 100, 100);
    label->setText(title);
    label->setTextColor(color);
    label->setBackgroundColor(QColor());
    label->setTextAlignment(UITextAlignmentCenter);
    label->setFont(UIFont::boldSystemFontOfSize(20));
    // The label serves only this screen's bar; the screen's own title is what
    // obtainPreviousControllerTitle reads once another screen is on top.
    screen->setTitle(title);
    screen->navigationItem()->setTitleView(label);
}

void ViewControllerExt::setTitle(UIViewController* screen, const QString& title)
{
    setTitleWithColor(screen, title, Qt::black);
}

void ViewControllerExt::navBackButton(UIViewController* screen)
{
    navBackButtonWithTitle(screen, QString());
}

void ViewControllerExt::navBackButtonWithTitle(UIViewController* screen, const QString& title)
{
    navBackButtonWithTitleForState(screen, title, UIControlStateNormal);
}

void ViewControllerExt::navBackButtonWithTitleForState(UIViewController* screen, const QString& title, int state)
{
    if (!screen)
        return;
    // A null title asks for the automatic button, which is made only if there is a screen to go
    // back to. Any non-null title, even an empty one, gives the button without that check.
    if (title.isNull() && obtainPreviousControllerTitle(screen).isNull())
        return;
    UINavigationItem* item = screen->navigationItem();
    auto* button = qobject_cast<UIButton*>(taggedButton(item->leftBarButtonItem(), kBackButtonTag));
    if (!button) {
        button = static_cast<UIButton*>(genTriangleButton(screen));
        item->setLeftBarButtonItem(new UIBarButtonItem(button));
    }
    // The back button shows its triangle only; the title is never drawn.
    button->setTitle(QString(), state);
    button->sizeToFit();
}

QWidget* ViewControllerExt::genTriangleButton(UIViewController* screen)
{
    auto* button = new TriangleButton;
    ViewExt::setTag(button, kBackButtonTag);
    // The closure holds a guarded pointer, so if the screen is already destroyed pop receives null
    // and does nothing.
    QPointer<UIViewController> target(screen);
    button->addTarget(
        screen, [target](UIControl*) { pop(target); }, UIControl::TouchUpInside);
    return button;
}

void ViewControllerExt::pop(UIViewController* screen)
{
    if (UINavigationController* navigation = screen ? screen->navigationController() : nullptr)
        navigation->popViewControllerAnimated(true);
}

// A null result means there is nothing to go back to. A previous screen without a title gives the
// fallback text, so navBackButtonWithTitleForState can tell the two cases apart.
QString ViewControllerExt::obtainPreviousControllerTitle(UIViewController* screen)
{
    UINavigationController* navigation = screen ? screen->navigationController() : nullptr;
    const QList<UIViewController*> stack = navigation ? navigation->viewControllers() : QList<UIViewController*>();
    if (stack.size() < 2)
        return QString();
    // The top of the stack is last, so with A and then B pushed this reads A's title. The position
    // is counted from the stack's end, not from where the given screen stands.
    const QString title = stack.at(stack.size() - 2)->title();
    return title.isEmpty() ? QStringLiteral("返回") : title;
}

void ViewControllerExt::navRightButtonTitle(UIViewController* screen, const QString& title)
{
    navRightButtonTitleForState(screen, title, UIControlStateNormal);
}

void ViewControllerExt::navRightButtonTitleForState(UIViewController* screen, const QString& title, int state)
{
    if (!screen)
        return;
    UINavigationItem* item = screen->navigationItem();
    auto* button = qobject_cast<UIButton*>(taggedButton(item->rightBarButtonItem(), kRightButtonTag));
    if (!button) {
        button = static_cast<UIButton*>(genSquareButton(screen));
        item->setRightBarButtonItem(new UIBarButtonItem(button));
    }
    button->setTitle(title, state);
    button->sizeToFit();
}

void ViewControllerExt::navRightButtonTitleAction(UIViewController* screen, const QString& title, Action action)
{
    navRightButtonTitle(screen, title);
    // The button is fetched from the bar because navRightButtonTitle returns nothing; a null
    // screen gives null here and binds no action.
    if (auto* button = qobject_cast<UIControl*>(obtainNavRightButton(screen)); button && action)
        button->addTarget(
            screen, [action](UIControl*) { action(); }, UIControl::TouchUpInside);
}

void ViewControllerExt::navRightButton(UIViewController* screen, QWidget* view, Action action)
{
    if (!screen || !view)
        return;
    // The view replaces whatever was in the slot. A plain widget is placed too but gets no action,
    // since only a UIControl can send one.
    screen->navigationItem()->setRightBarButtonItem(new UIBarButtonItem(view));
    if (auto* control = qobject_cast<UIControl*>(view); control && action)
        control->addTarget(
            screen, [action](UIControl*) { action(); }, UIControl::TouchUpInside);
}

QWidget* ViewControllerExt::genSquareButton(UIViewController*)
{
    auto* button = new SquareButton;
    ViewExt::setTag(button, kRightButtonTag);
    return button;
}

QWidget* ViewControllerExt::obtainBackButton(UIViewController* screen)
{
    return screen ? barItemView(screen->navigationItem()->leftBarButtonItem()) : nullptr;
}

QWidget* ViewControllerExt::obtainNavRightButton(UIViewController* screen)
{
    return screen ? barItemView(screen->navigationItem()->rightBarButtonItem()) : nullptr;
}

void ViewControllerExt::changeNavBackButtonTarget(
    UIViewController* screen, QObject* target, UIControl::Action action, UIControl::Events events)
{
    changeButton(obtainBackButton(screen), target, std::move(action), events);
}

void ViewControllerExt::changeNavRightButtonTarget(
    UIViewController* screen, QObject* target, UIControl::Action action, UIControl::Events events)
{
    changeButton(obtainNavRightButton(screen), target, std::move(action), events);
}

void ViewControllerExt::changeButton(
    QWidget* button, QObject* target, UIControl::Action action, UIControl::Events events)
{
    auto* control = qobject_cast<UIControl*>(button);
    if (!control)
        return;
    // Removal comes first: in the other order, the null target could also take out the binding
    // just added.
    control->removeTarget(nullptr, events);
    control->addTarget(target, std::move(action), events);
}

UIAlertView* ViewControllerExt::alertTitle(UIViewController* screen, const QString& title, const QString& message)
{
    return alertTitleMessageTagButtons(screen, title, message, 0, {QStringLiteral("好")});
}

UIAlertView* ViewControllerExt::alertTitleMessageTagButtons(
    UIViewController* screen, const QString& title, const QString& message, int tag, const QStringList& buttons)
{
    const QString cancel = buttons.isEmpty() ? QString() : buttons.first();
    // The first text is the cancel button and the rest are the others: {A, B, C} gives A and {B,
    // C}. An empty list gives a null cancel text and no others.
    const QStringList others = cancel.isNull() ? QStringList() : buttons.mid(1);
    // With tag 0 the screen is not told about the answer. With another tag it is the delegate only
    // if it also implements the interface; otherwise the cast gives null.
    UIAlertViewDelegate* delegate = tag != 0 ? dynamic_cast<UIAlertViewDelegate*>(screen) : nullptr;
    auto* alert = new UIAlertView(title, message, delegate, cancel, others);
    alert->setTag(tag);
    alert->show();
    return alert;
}

IndicatorView* ViewControllerExt::indicatorView(UIViewController* screen)
{
    IndicatorHolder* holder = holderOf(screen, true);
    if (!holder)
        return nullptr;
    // The guarded pointer is also null after the overlay was deleted elsewhere, so a new one is
    // made then too.
    if (!holder->overlay())
        holder->hold(IndicatorView::indicatorViewWithText(QStringLiteral("正在载入...")));
    return holder->overlay();
}

void ViewControllerExt::setIndicatorView(UIViewController* screen, IndicatorView* view)
{
    if (IndicatorHolder* holder = holderOf(screen, true))
        holder->hold(view);
}

IndicatorView* ViewControllerExt::existingIndicatorView(const UIViewController* screen)
{
    IndicatorHolder* holder = holderOf(screen, false);
    return holder ? holder->overlay() : nullptr;
}

void ViewControllerExt::showIndicator(UIViewController* screen)
{
    IndicatorView* overlay = indicatorView(screen);
    // A null screen gives a null overlay, so this test also guards screen->view(). A running
    // overlay is not started twice.
    if (overlay && !overlay->isStarting())
        overlay->startInView(screen->view());
}

void ViewControllerExt::showIndicatorFullScreen(UIViewController* screen)
{
    IndicatorView* overlay = indicatorView(screen);
    if (overlay && !overlay->isStarting())
        overlay->start();
}

void ViewControllerExt::showIndicator(UIViewController* screen, const QString& text)
{
    // The text is set apart from the start check, so an overlay that is already running gets the
    // new text without a restart.
    if (IndicatorView* overlay = indicatorView(screen))
        overlay->setText(text);
    showIndicator(screen);
}

void ViewControllerExt::showIndicatorFullScreen(UIViewController* screen, const QString& text)
{
    if (IndicatorView* overlay = indicatorView(screen))
        overlay->setText(text);
    showIndicatorFullScreen(screen);
}

// Stopping leaves the overlay in its holder, where the next show call finds it again.
void ViewControllerExt::hideIndicator(UIViewController* screen)
{
    // Hiding never makes an overlay that was never shown.
    if (IndicatorView* overlay = existingIndicatorView(screen))
        overlay->stop();
}

void ViewControllerExt::postAlertWithMessage(UIViewController* controller, const QString& message)
{
    Toast::show(message, QPixmap(), controller);
}

void ViewControllerExt::postAlertWithMessageImage(UIViewController*, const QString& message, const QPixmap& image)
{
    Toast::show(message, image);
}
