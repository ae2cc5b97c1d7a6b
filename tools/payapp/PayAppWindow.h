#pragma once

#include "PayAppHandOff.h"

#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"

#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>

class HttpRequest;

// The stand-in payment app's one window: the order the application handed over, with
// "确认付款" and "取消". A confirmed order is paid at the stand-in's gateway; paid, refused or
// cancelled, the window returns to the application on its URL scheme.
class PayAppWindow : public QWidget
{
    Q_OBJECT
public:
    enum class Answer { None, Confirm, Cancel };
    // Hands the return address to the application; the default runs the app's program.
    using Returner = std::function<bool(const QString& returnUrl)>;

    explicit PayAppWindow(const QUrl& handOff, QWidget* parent = nullptr);
    ~PayAppWindow() override;

    const PayAppHandOff& handOff() const { return m_handOff; }
    UILabel* messageLabel() const { return m_message; }
    UIButton* confirmButton() const { return m_confirm; }
    UIButton* cancelButton() const { return m_cancel; }

    void setReturner(Returner returner) { m_returner = std::move(returner); }
    // Answers by itself once the window is up, as a person would.
    void answerBySelf(Answer answer);
    void confirm();
    void cancel();

    // Runs the program of the setting "app.program" with the address as its one argument.
    static bool runAppProgram(const QString& returnUrl);

signals:
    // The window went back to the application with this address (empty when it had none).
    void returned(const QString& returnUrl);

private:
    void gatewayAnswered(HttpRequest* request);
    void returnWith(const QString& query);

    PayAppHandOff m_handOff;
    QPointer<UILabel> m_message;
    QPointer<UIButton> m_confirm;
    QPointer<UIButton> m_cancel;
    QPointer<HttpRequest> m_request;
    Returner m_returner = runAppProgram;
    bool m_returned = false;
};
