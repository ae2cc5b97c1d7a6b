/*
 * Lays out form rows from the shared InterfaceParts, with sizes taken from the form's width at the
 * moment of the call. The form therefore needs its frame before rows go in, and the caller
 * supplies each row's y, as nothing here counts rows.
 */
#include "overseas/OrderWFormRows.h"

#include "core/ui/AppPalette.h"
#include "core/ui/InterfaceParts.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/ViewExt.h"

QWidget* OrderWFormRows::form(QWidget* parent, const QRectF& frame)
{
    auto* view = new QWidget(parent);
    ViewExt::setFrame(view, frame);
    ViewExt::setBackgroundColor(view, Qt::white);
    return view;
}

UILabel* OrderWFormRows::heading(QWidget* parent, const QRectF& frame, const QString& text)
{
    return InterfaceParts::label(
        parent, frame, UIFont::boldSystemFontOfSize(15), AppPalette::darkText(), UITextAlignmentLeft, text);
}

void OrderWFormRows::rule(QWidget* form, qreal y)
{
    // Drawn one unit up, so a rule at y 44 fills 43 to 44, the last strip of the row above it.
    InterfaceParts::line(form, QRectF(0, y - 1, ViewExt::width(form), 1), AppPalette::lineGrey());
}

UITextField* OrderWFormRows::fieldRow(
    QWidget* form, qreal y, const QString& caption, const QString& placeholder, int tag, bool withRule)
{
    InterfaceParts::label(form, QRectF(12, y, kCaptionWidth, kRowHeight), UIFont::systemFontOfSize(15),
        QColor(136, 136, 136), UITextAlignmentLeft, caption);
    // In a form 320 wide the field starts at 92 and is 216 wide, ending 12 before the right edge;
    // 7 above and 7 below centre its 30 in the row's 44.
    UITextField* field = InterfaceParts::field(
        form, QRectF(12 + kCaptionWidth, y + 7, ViewExt::width(form) - 24 - kCaptionWidth, 30), placeholder);
    ViewExt::setTag(field, tag);
    if (withRule)
        rule(form, y + kRowHeight);
    return field;
}

UILabel* OrderWFormRows::pickerRow(
    QWidget* form, qreal y, const QString& caption, QObject* owner, const std::function<void()>& action, bool withRule)
{
    UILabel* value = InterfaceParts::pickerRow(form, QRectF(0, y, ViewExt::width(form), kRowHeight), kCaptionWidth,
        caption, owner, action, UIFont::systemFontOfSize(15));
    if (withRule)
        rule(form, y + kRowHeight);
    return value;
}
