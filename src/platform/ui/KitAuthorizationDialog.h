#pragma once

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class UIButton;

// The authorisation page a sign-in kit lays over the key window: the kit's name on a bar of
// its colour, what the app asks for, and "授权" / "取消". Either button closes it and tells
// the kit once; the page then deletes itself.
class KitAuthorizationDialog : public QWidget
{
    Q_OBJECT
public:
    using Answer = std::function<void(bool granted)>;

    KitAuthorizationDialog(const QString& kitName, const QColor& color, const QString& request, Answer answer);

    // Over the key window (or a window of its own when there is none).
    void present();
    UIButton* grantButton() const { return m_grant; }
    UIButton* cancelButton() const { return m_cancel; }

    // The dialog on screen, if any.
    static KitAuthorizationDialog* visibleDialog();

private:
    void finish(bool granted);

    Answer m_answer;
    UIButton* m_grant = nullptr;
    UIButton* m_cancel = nullptr;
};
