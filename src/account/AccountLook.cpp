/*
 * Builds the plain pieces of the account screens: a page, a box of fields, two kinds of button and
 * a tap area. A screen's interface builder makes the page first and passes it as the parent of the
 * rest. No state is kept here; a button or a tap runs the action it was given.
 */
#include "account/AccountLook.h"

#include "core/ui/AppPalette.h"
#include "core/ui/InterfaceParts.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/ViewExt.h"

namespace
{
constexpr qreal kAccountLookRowHeight = 44;
const QColor kAccountLookOrange(255, 128, 0);
} // namespace

QWidget* AccountLook::page()
{
    auto* view = new QWidget;
    view->resize(320, 416);
    ViewExt::setBackgroundColor(view, AppPalette::pageGrey());
    return view;
}

QWidget* AccountLook::fieldBox(QWidget* parent, qreal y, const QList<UITextField*>& fields)
{
    auto* box = new QWidget(parent);
    // Three fields give 3 * 44 + 2 = 134 points: the rows start at 0, 45 and 90, and the rules
    // between them lie at 44 and 89.
    ViewExt::setFrame(box, QRectF(10, y, 300, fields.size() * kAccountLookRowHeight + fields.size() - 1));
    ViewExt::setBackgroundColor(box, Qt::white);
    qreal top = 0;
    for (UITextField* field : fields) {
        if (top > 0)
            InterfaceParts::line(box, QRectF(0, top - 1, 300, 1), AppPalette::lineGrey());
        field->setParent(box);
        ViewExt::setFrame(field, QRectF(10, top, 280, kAccountLookRowHeight));
        // In Qt a change of parent hides a widget, so the field has to be shown again.
        field->show();
        top += kAccountLookRowHeight + 1;
    }
    return box;
}

UIButton* AccountLook::submitButton(
    QWidget* parent, const QRectF& frame, const QString& title, QObject* owner, std::function<void()> action)
{
    UIButton* button = InterfaceParts::button(parent, frame, owner, action, QStringLiteral("InquireI-SearchBtn.png"),
        QStringLiteral("InquireI-SearchBtnClick.png"), UIEdgeInsets{10, 10, 10, 10});
    button->setTitle(title, UIControlStateNormal);
    button->setTitleColor(Qt::white, UIControlStateNormal);
    button->setFont(UIFont::boldSystemFontOfSize(18));
    return button;
}

UIButton* AccountLook::textButton(
    QWidget* parent, const QRectF& frame, const QString& title, QObject* owner, std::function<void()> action)
{
    UIButton* button = InterfaceParts::button(parent, frame, owner, action);
    button->setTitle(title, UIControlStateNormal);
    button->setTitleColor(kAccountLookOrange, UIControlStateNormal);
    button->setTitleColor(AppPalette::borderGrey(), UIControlStateDisabled);
    button->setFont(UIFont::systemFontOfSize(14));
    return button;
}

UIControl* AccountLook::backgroundTap(QWidget* parent, QObject* owner, std::function<void()> action)
{
    auto* control = new UIControl(parent);
    // As tall as the tallest screen, whatever size the page gets later.
    control->setGeometry(0, 0, parent->width(), 1136);
    // Sent to the back, or it would cover the fields made before it and take their taps.
    control->lower();
    control->addTarget(
        owner, [action](UIControl*) { action(); }, UIControl::TouchUpInside);
    return control;
}
