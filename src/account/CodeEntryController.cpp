/*
 * Shares the code field, the resend button and its countdown between screens that ask for an SMS
 * code. A subclass passes its nib name and builder to the constructor and calls codeRow() from
 * that builder; codeRow() hands the resend button to the screen, which attaches the countdown to
 * it. The countdown then starts with each appearance and each resend.
 */
#include "account/CodeEntryController.h"

#include "account/AccountLook.h"
#include "core/ui/IndicatorView.h"
#include "core/ui/InterfaceParts.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/ViewExt.h"

CodeEntryController::CodeEntryController(const char* nibName, QList<QObject*> (*build)(QObject*), QObject* parent)
    : UIViewController(parent)
    , m_countdown(new ResendCountdown(this))
{
    // A name is registered once, with the builder of the first screen made, so each subclass needs
    // a name of its own.
    const QString name = QString::fromLatin1(nibName);
    if (!NibRegistry::hasNib(name))
        NibRegistry::registerNib(name, build);
}

QString CodeEntryController::loadingText()
{
    return QStringLiteral("正在加载，请稍候...");
}

void CodeEntryController::setAgainActiveBtn(UIButton* button)
{
    m_againActiveBtn = button;
    m_countdown->setButton(button);
}

void CodeEntryController::viewWillAppear(bool animated)
{
    UIViewController::viewWillAppear(animated);
    runActiveTime();
}

void CodeEntryController::resendCode()
{
    IndicatorView::startSharedInView(view(), loadingText());
    m_retryActiveModel.renew(this)->loading(m_phone, QStringLiteral("register"));
    // The countdown restarts as soon as the request is out, without waiting for the answer.
    runActiveTime();
}

UITextField* CodeEntryController::codeRow(
    QWidget* page, qreal y, const QString& placeholder, CodeEntryController* screen)
{
    UITextField* code = InterfaceParts::field(page, QRectF(10, y, 180, 44), placeholder);
    code->setKeyboardType(UIKeyboardTypeNumberPad);
    // The line style keeps the text off the border.
    code->setBorderStyle(UITextField::BorderStyleLine);
    ViewExt::setBackgroundColor(code, Qt::white);
    ViewExt::stroke(code);
    UIButton* resend = AccountLook::textButton(
        page, QRectF(200, y, 110, 44), QStringLiteral("重发验证码"), screen, [screen] { screen->resendCode(); });
    // The countdown writes its label across the whole button.
    resend->setContentHorizontalAlignment(UIButton::ContentHorizontalAlignmentFill);
    ViewExt::setBackgroundColor(resend, Qt::white);
    ViewExt::stroke(resend);
    if (screen)
        screen->setAgainActiveBtn(resend);
    return code;
}
