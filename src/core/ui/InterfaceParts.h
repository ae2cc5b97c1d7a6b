#pragma once

#include "platform/ui/UIEdgeInsets.h"
#include "platform/ui/UITextAlignment.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

#include <functional>

class QObject;
class QWidget;
class UIButton;
class UIImageView;
class UILabel;
class UITextField;

// The small pieces the interface files are made of.
class InterfaceParts
{
public:
    // A label that lets touches through to what lies under it.
    static UILabel* label(QWidget* parent, const QRectF& frame, const QFont& font, const QColor& color,
        UITextAlignment alignment = UITextAlignmentLeft, const QString& text = QString());
    // Caps that are not zero stretch the image around them.
    static UIImageView* image(
        QWidget* parent, const QRectF& frame, const QString& name, const UIEdgeInsets& caps = UIEdgeInsets());
    // A button bound to the action while the owner lives; a clear one when no image is named.
    static UIButton* button(QWidget* parent, const QRectF& frame, QObject* owner, const std::function<void()>& action,
        const QString& image = QString(), const QString& highlightedImage = QString(),
        const UIEdgeInsets& caps = UIEdgeInsets());
    // A row that opens a picker, all of it one clear button: the caption (grey, 15) on the
    // left, the label of the chosen value beside it, and the row arrow at the right.
    static UILabel* pickerRow(QWidget* parent, const QRectF& frame, qreal captionWidth, const QString& caption,
        QObject* owner, const std::function<void()>& action, const QFont& valueFont);
    // A titled button of a bottom bar: orange and white for the strong one, else white and dark.
    static UIButton* barButton(QWidget* parent, const QRectF& frame, const QString& title, QObject* owner,
        const std::function<void()>& action, bool strong);
    // A 1-pt line.
    static QWidget* line(QWidget* parent, const QRectF& frame, const QColor& color);
    // A borderless text field in 15-pt text with its placeholder, clear button and return key.
    static UITextField* field(QWidget* parent, const QRectF& frame, const QString& placeholder, bool secure = false);
};
