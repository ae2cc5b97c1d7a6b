#pragma once

#include <QRectF>
#include <QString>

#include <functional>

class QObject;
class QWidget;
class UIButton;
class UIControl;
class UITextField;

// The pieces the account screens' interface files share: the grey page, the white boxes of
// fields with rules between them, the orange submit button and the plain text buttons.
class AccountLook
{
public:
    static QWidget* page();
    // A white bordered box of rows of 44 points, one field a row, rules between them.
    static QWidget* fieldBox(QWidget* parent, qreal y, const QList<UITextField*>& fields);
    static UIButton* submitButton(
        QWidget* parent, const QRectF& frame, const QString& title, QObject* owner, std::function<void()> action);
    static UIButton* textButton(
        QWidget* parent, const QRectF& frame, const QString& title, QObject* owner, std::function<void()> action);
    // A clear control under everything else, so that a tap beside the fields reaches the action.
    static UIControl* backgroundTap(QWidget* parent, QObject* owner, std::function<void()> action);
};
