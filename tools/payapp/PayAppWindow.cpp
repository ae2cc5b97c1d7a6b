/*
 * Shows a decoded order as a small payment page and turns the user's choice into one return
 * address. Confirming posts the signed order string to the gateway, whose reply becomes a paid or
 * failed status; cancelling gives its own status without asking the gateway. These paths all end
 * in returnWith, which lets only the first result through, hands the address to m_returner and
 * emits returned.
 */
#include "PayAppWindow.h"

#include "platform/base/AppConfig.h"
#include "platform/net/HttpRequest.h"
#include "platform/ui/UIControlState.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/ViewExt.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTimer>

namespace
{
const QColor kBlue(0x10, 0x8E, 0xE9);
const QString kGatewayPath = QStringLiteral("/gateway/pay.php");
// The return queries of the payment app: paid, cancelled by the user, refused.
const QString kPaidStatus = QStringLiteral("9000");
const QString kCancelledStatus = QStringLiteral("6001");
const QString kFailedStatus = QStringLiteral("4000");

// Puts caption and value side by side at the same height and returns the value's label, so that
// the caller can still change its height or colour.
UILabel* addLine(QWidget* page, int y, const QString& caption, const QString& value, const QFont& font)
{
    auto* title = new UILabel(page);
    title->setGeometry(20, y, 70, 24);
    title->setFont(UIFont::systemFontOfSize(14));
    title->setTextColor(QColor(0x88, 0x88, 0x88));
    title->setText(caption);
    auto* line = new UILabel(page);
    line->setGeometry(92, y, 208, 24);
    line->setFont(font);
    line->setNumberOfLines(0);
    line->setTextColor(QColor(0x33, 0x33, 0x33));
    line->setText(value);
    return line;
}

UIButton* addButton(
    QWidget* page, const QRect& frame, const QString& title, const QColor& background, const QColor& text)
{
    auto* button = new UIButton(page);
    button->setGeometry(frame);
    button->setTitle(title, UIControlStateNormal);
    button->setTitleColor(text, UIControlStateNormal);
    button->setFont(UIFont::boldSystemFontOfSize(17));
    ViewExt::setBackgroundColor(button, background);
    // The border is a slightly darker shade of the background, which keeps the white button's edge
    // visible.
    ViewExt::strokeWithWidthWithColorWithRadius(button, 1, background.darker(110), 6);
    return button;
}
} // namespace

PayAppWindow::PayAppWindow(const QUrl& handOff, QWidget* parent)
    : QWidget(parent)
    , m_handOff(PayAppHandOff::decode(handOff))
{
    setWindowTitle(QStringLiteral("收银台"));
    resize(320, 480);
    ViewExt::setBackgroundColor(this, QColor(0xF5, 0xF5, 0xF5));
    auto* bar = new UILabel(this);
    bar->setGeometry(0, 0, 320, 44);
    ViewExt::setBackgroundColor(bar, kBlue);
    bar->setTextColor(Qt::white);
    bar->setFont(UIFont::boldSystemFontOfSize(18));
    bar->setTextAlignment(UITextAlignmentCenter);
    bar->setText(QStringLiteral("收银台"));

    m_message = new UILabel(this);
    m_message->setGeometry(20, 64, 280, 30);
    m_message->setFont(UIFont::boldSystemFontOfSize(17));
    m_message->setTextAlignment(UITextAlignmentCenter);
    m_message->setNumberOfLines(0);
    // Made before the order is checked, so that a window with an unreadable order still has a way
    // back to the application.
    m_cancel = addButton(this, QRect(20, 408, 280, 44), QStringLiteral("取消"), Qt::white, QColor(0x33, 0x33, 0x33));
    m_cancel->addTarget(
        this, [this](UIControl*) { cancel(); }, UIControl::TouchUpInside);
    if (!m_handOff.isReadable()) {
        m_message->setTextColor(QColor(0xD0, 0x30, 0x30));
        m_message->setText(QStringLiteral("订单信息有误"));
        return;
    }
    m_message->setTextColor(QColor(0x33, 0x33, 0x33));
    m_message->setText(QStringLiteral("请确认付款信息"));
    addLine(this, 120, QStringLiteral("收款方"), m_handOff.merchant, UIFont::systemFontOfSize(15));
    UILabel* subject = addLine(this, 156, QStringLiteral("商品"), m_handOff.subject, UIFont::systemFontOfSize(15));
    // A longer subject gets room for more text: from 156 it now ends at 200, still above the order
    // number at 212.
    ViewExt::setHeight(subject, 44);
    addLine(this, 212, QStringLiteral("订单号"), m_handOff.number, UIFont::systemFontOfSize(15));
    UILabel* amount = addLine(
        this, 248, QStringLiteral("金额"), QStringLiteral("￥") + m_handOff.amount, UIFont::boldSystemFontOfSize(24));
    amount->setTextColor(QColor(0xFB, 0x61, 0x00));
    ViewExt::setHeight(amount, 34);
    m_confirm = addButton(this, QRect(20, 352, 280, 44), QStringLiteral("确认付款"), kBlue, Qt::white);
    m_confirm->addTarget(
        this, [this](UIControl*) { confirm(); }, UIControl::TouchUpInside);
}

PayAppWindow::~PayAppWindow()
{
    // A payment may still be under way when the window goes, and its answer must not reach a
    // destroyed window.
    if (m_request)
        m_request->clearDelegatesAndCancel();
}

void PayAppWindow::answerBySelf(Answer answer)
{
    if (answer == Answer::None)
        return;
    // The press waits for the next turn of the event loop, after the caller has finished, and is
    // dropped if the window is destroyed first. It goes through the buttons, so it takes the same
    // path as a user's press. Confirm falls back to cancelling when there is no confirm button.
    QTimer::singleShot(0, this, [this, answer] {
        if (answer == Answer::Confirm && m_confirm)
            m_confirm->sendActionsForControlEvents(UIControl::TouchUpInside);
        else if (m_cancel)
            m_cancel->sendActionsForControlEvents(UIControl::TouchUpInside);
    });
}

void PayAppWindow::confirm()
{
    // One window makes at most one payment attempt: a request already made or a result already
    // returned stops a second one.
    if (!m_handOff.isReadable() || m_request || m_returned)
        return;
    m_confirm->setEnabled(false);
    m_message->setText(QStringLiteral("正在付款..."));
    m_request = new HttpRequest(QUrl(AppConfig::host(QStringLiteral("pay")) + kGatewayPath), this);
    m_request->setRequestMethod(QStringLiteral("POST"));
    m_request->addRequestHeader("Content-Type", "application/x-www-form-urlencoded; charset=utf-8");
    // The order string has its own ampersands and equals signs, so it is encoded to stay one form
    // field: a="1"&b="2" is sent as a%3D%221%22%26b%3D%222%22.
    m_request->setPostBody("order=" + QUrl::toPercentEncoding(m_handOff.dataString));
    connect(m_request, &HttpRequest::finished, this, &PayAppWindow::gatewayAnswered);
    // Both outcomes share one slot, which judges by the reply's body alone.
    connect(m_request, &HttpRequest::failed, this, &PayAppWindow::gatewayAnswered);
    m_request->startAsynchronous();
}

void PayAppWindow::cancel()
{
    returnWith(QStringLiteral("resultStatus=") + kCancelledStatus);
}

void PayAppWindow::gatewayAnswered(HttpRequest* request)
{
    const QJsonObject answer = QJsonDocument::fromJson(request->responseData()).object();
    // The request is still emitting the signal that led here, so it is deleted later and not at
    // once.
    request->deleteLater();
    const QString result = answer.value(QStringLiteral("result")).toString();
    // Success without a result string counts as a failure, because the application would have
    // nothing to read as proof of payment.
    if (answer.value(QStringLiteral("success")).toBool() && !result.isEmpty()) {
        // Encoding keeps the result one query value: a=b gives resultStatus=9000&result=a%3Db.
        // Both markers are filled by a single arg call, so percent signs in the encoded result are
        // not taken for markers.
        returnWith(QStringLiteral("resultStatus=%1&result=%2")
                       .arg(kPaidStatus, QString::fromLatin1(QUrl::toPercentEncoding(result))));
        return;
    }
    const QString text = answer.value(QStringLiteral("text")).toString();
    m_message->setText(text.isEmpty() ? QStringLiteral("付款失败") : text);
    returnWith(QStringLiteral("resultStatus=") + kFailedStatus);
}

void PayAppWindow::returnWith(const QString& query)
{
    if (m_returned)
        return;
    // Set before anything is called, so that a handler leading back here cannot return a second
    // time.
    m_returned = true;
    const QString url = m_handOff.returnUrl(query);
    if (!url.isEmpty() && m_returner)
        m_returner(url);
    // Emitted even with an empty address, when the order had no usable scheme, so that listeners
    // still learn that the window is done.
    emit returned(url);
}

// True means only that the program was started; it runs detached, and how it deals with the
// address is not known here. Without a configured program nothing is started and the answer is
// false.
bool PayAppWindow::runAppProgram(const QString& returnUrl)
{
    const QString program = AppConfig::value(QStringLiteral("app.program"));
    // The address is one argument of the program: no shell ever reads it.
    return !program.isEmpty() && QProcess::startDetached(program, {returnUrl});
}
