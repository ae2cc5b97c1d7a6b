#pragma once

#include <QObject>
#include <QRectF>
#include <QString>

#include <functional>

class QWidget;
class UILabel;
class UITextField;

// The rows the booking steps' interface files are made of: a white form body, and within it
// rows of a grey caption with a text field or with a chosen value, each over a thin rule.
class OrderWFormRows
{
public:
    static constexpr qreal kRowHeight = 44;
    static constexpr qreal kCaptionWidth = 80;

    static QWidget* form(QWidget* parent, const QRectF& frame);
    // The block's heading above its form.
    static UILabel* heading(QWidget* parent, const QRectF& frame, const QString& text);
    // A caption and its field; the field carries the tag.
    static UITextField* fieldRow(
        QWidget* form, qreal y, const QString& caption, const QString& placeholder, int tag, bool rule = true);
    // A caption and the chosen value, all of the row one button.
    static UILabel* pickerRow(QWidget* form, qreal y, const QString& caption, QObject* owner,
        const std::function<void()>& action, bool rule = true);
    static void rule(QWidget* form, qreal y);
};
