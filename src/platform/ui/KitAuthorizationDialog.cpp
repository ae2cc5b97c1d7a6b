/*
 * Builds the authorisation page from fixed frames and reports the user's choice through one
 * callback. The constructor lays out the bar, texts and buttons and wires both buttons to
 * finish(). present() then places the page over the key window and records it in shown(), which
 * visibleDialog() reads. finish() ends the page's life: it takes the callback out, closes the page
 * and only then calls back.
 */
#include "platform/ui/KitAuthorizationDialog.h"

#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/ViewExt.h"

namespace
{
// The page presented last. The QPointer turns null once that page is deleted, so nobody has to
// clear it, and the returned reference lets present() assign to it.
QPointer<KitAuthorizationDialog>& shown()
{
    static QPointer<KitAuthorizationDialog> dialog;
    return dialog;
}

UILabel* line(QWidget* parent, const QRectF& frame, const QString& text, const QFont& font, const QColor& color)
{
    auto* label = new UILabel(parent);
    ViewExt::setFrame(label, frame);
    label->setFont(font);
    label->setTextColor(color);
    label->setTextAlignment(UITextAlignmentCenter);
    // Zero lifts the line limit, so a long request wraps inside its frame.
    label->setNumberOfLines(0);
    label->setText(text);
    return label;
}

UIButton* button(QWidget* parent, const QRectF& frame, const QString& title, const QColor& face, const QColor& text)
{
    auto* item = new UIButton(parent);
    ViewExt::setFrame(item, frame);
    item->setTitle(title, UIControlStateNormal);
    item->setTitleColor(text, UIControlStateNormal);
    item->setFont(UIFont::boldSystemFontOfSize(17));
    ViewExt::setLayerBackgroundColor(item, face);
    ViewExt::roundWithCornerRadius(item, 5);
    return item;
}
} // namespace

KitAuthorizationDialog::KitAuthorizationDialog(
    const QString& kitName, const QColor& color, const QString& request, Answer answer)
    : m_answer(std::move(answer))
{
    // close() deletes the page, so it has to be created with new and must not be owned by value
    // anywhere.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(320, 480);
    ViewExt::setBackgroundColor(this, QColor(242, 242, 242));
    auto* bar = new QWidget(this);
    ViewExt::setFrame(bar, QRectF(0, 0, 320, 44));
    ViewExt::setBackgroundColor(bar, color);
    line(bar, QRectF(0, 0, 320, 44), kitName, UIFont::boldSystemFontOfSize(18), Qt::white);
    line(this, QRectF(20, 80, 280, 30), QStringLiteral("Movanta"), UIFont::boldSystemFontOfSize(22), Qt::black);
    line(this, QRectF(20, 120, 280, 60), request, UIFont::systemFontOfSize(15), QColor(90, 90, 90));
    m_grant = button(this, QRectF(20, 210, 280, 44), QStringLiteral("授权"), color, Qt::white);
    m_cancel = button(this, QRectF(20, 266, 280, 44), QStringLiteral("取消"), Qt::white, QColor(90, 90, 90));
    m_grant->addTarget(
        this, [this](UIControl*) { finish(true); }, UIControl::TouchUpInside);
    m_cancel->addTarget(
        this, [this](UIControl*) { finish(false); }, UIControl::TouchUpInside);
}

void KitAuthorizationDialog::present()
{
    if (UIWindow* window = UIWindow::keyWindow()) {
        setParent(window);
        setGeometry(window->rect());
    } else {
        resize(UIScreen::mainScreen()->size().toSize());
    }
    shown() = this;
    // setParent() hides a widget, so show() has to follow it; raise() then puts the page above
    // what the window already holds.
    show();
    raise();
}

KitAuthorizationDialog* KitAuthorizationDialog::visibleDialog()
{
    return shown();
}

void KitAuthorizationDialog::finish(bool granted)
{
    // Told once, even when a second tap arrives before the page is gone.
    Answer answer = std::move(m_answer);
    // A moved-from std::function has no guaranteed state; setting it to null is what makes a
    // second call find no callback.
    m_answer = nullptr;
    hide();
    // Deletion waits for the event loop, so the tapped button, a child of this page, is still
    // alive while its handler runs.
    close();
    if (answer)
        answer(granted);
}
