/*
 * Shows the feedback conversation as bubbles above a form for a new message. Two models do the
 * talking: the list loads on each appearance, the submitter sends the form, and both answer in
 * respondFromRequestCode, told apart by request code. m_submitting marks feedback on its way; when
 * the screen goes in that state, stopModels hands both models to PendingFeedback, and takeModels
 * fetches them back for this or a later screen. The keyboard notifications feed placeForm, which
 * keeps the form above the keyboard and gives the table the rest.
 */
#include "account/InteractViewController.h"

#include "account/AccountLook.h"
#include "account/PendingFeedback.h"
#include "core/foundation/DictionaryExt.h"
#include "core/foundation/StringExt.h"
#include "core/model/MVTResult.h"
#include "core/model/RequestFailure.h"
#include "core/ui/AppPalette.h"
#include "core/ui/FailureAlert.h"
#include "core/ui/InterfaceParts.h"
#include "core/ui/ViewControllerExt.h"
#include "platform/base/NotificationCenter.h"
#include "platform/system/DeviceInfo.h"
#include "platform/ui/AnimationExt.h"
#include "platform/ui/KeyboardService.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/ViewExt.h"

namespace
{

// Has to hold the lowest control: the submit button ends at 134 + 40 = 174, which leaves 6 below
// it.
constexpr qreal kFormHeight = 180;
// Only the success alert empties the form: after a failure the user tries again with it.
constexpr int kSuccessAlertTag = 2;

// Used on each appearance and again for a retry of the list.
const QString kCheckingText = QStringLiteral("检查是否有新消息，请稍候...");

// The feedback text as the list shows it: line feeds, not "[LEK]".
QString shownText(const QVariant& message)
{
    return DictionaryExt::unescapeStringForKey(message.toMap(), MessageList::kTextKey);
}

} // namespace

InteractViewController::InteractViewController(QObject* parent)
    : BaseViewController(QString::fromLatin1(kNibName), parent)
{
    const QString name = QString::fromLatin1(kNibName);
    if (!NibRegistry::hasNib(name))
        NibRegistry::registerNib(name, &InteractViewController::buildFile);
    // Registered here so that the cells can be built by name once the table asks for its rows.
    BubbleCell::registerNib();
}

InteractViewController::~InteractViewController()
{
    // The observers hold a plain pointer to this screen, so they must be gone before it is.
    NotificationCenter::defaultCenter().removeObserver(this);
    stopModels();
    // The list writes the conversation to its store as it goes.
}

QList<QObject*> InteractViewController::buildFile(QObject* owner)
{
    auto* screen = qobject_cast<InteractViewController*>(owner);
    QWidget* page = AccountLook::page();
    auto* table = new UITableView(UITableView::StylePlain, page);
    // The table takes what the form leaves; placeForm later keeps the same split with the keyboard
    // counted in.
    ViewExt::setFrame(table, QRectF(0, 0, 320, ViewExt::height(page) - kFormHeight));
    table->setSeparatorStyle(UITableView::SeparatorStyleNone);
    table->setBackgroundColor(AppPalette::pageGrey());

    auto* form = new QWidget(page);
    ViewExt::setFrame(form, QRectF(0, ViewExt::height(page) - kFormHeight, 320, kFormHeight));
    ViewExt::setBackgroundColor(form, QColor(238, 238, 238));
    if (screen)
        AccountLook::backgroundTap(form, screen, [screen] { screen->tapBackground(); });
    InterfaceParts::line(form, QRectF(0, 0, 320, 1), QColor(204, 204, 204));
    auto* content = new UITextView(form);
    ViewExt::setFrame(content, QRectF(10, 8, 300, 64));
    content->setFont(UIFont::systemFontOfSize(14));
    // Starts with the full allowance, the same text that textViewDidChange gives for an empty box.
    UILabel* count = InterfaceParts::label(form, QRectF(110, 74, 200, 16), UIFont::systemFontOfSize(12),
        QColor(136, 136, 136), UITextAlignmentRight, QStringLiteral("还可以输入%1字").arg(kMaxWords));
    UITextField* email = InterfaceParts::field(form, QRectF(10, 94, 145, 32), QStringLiteral("电子邮箱（选填）"));
    email->setKeyboardType(UIKeyboardTypeEmailAddress);
    UITextField* phone = InterfaceParts::field(form, QRectF(165, 94, 145, 32), QStringLiteral("手机号码（选填）"));
    phone->setKeyboardType(UIKeyboardTypePhonePad);
    // White boxes on the grey form: the text keeps off their edges.
    for (UITextField* field : {email, phone}) {
        ViewExt::setBackgroundColor(field, Qt::white);
        field->setTextInset(6);
    }
    UIButton* button = AccountLook::submitButton(
        form, QRectF(10, 134, 300, 40), QStringLiteral("提 交"), screen, [screen] { screen->submit(); });
    if (screen) {
        screen->m_tabMessage = table;
        screen->m_form = form;
        screen->m_txvContent = content;
        screen->m_lblWordsCount = count;
        screen->m_txfEmail = email;
        screen->m_txfPhone = phone;
        screen->m_submitBtn = button;
    }
    return {page};
}

void InteractViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    ViewControllerExt::setTitle(this, QStringLiteral("意见反馈"));
    m_keyBoardHeight = 0;
    NotificationCenter& center = NotificationCenter::defaultCenter();
    // Wraps each handler so that it receives only the notification's info map; the sender is
    // dropped.
    const auto observe = [&](const char* name, void (InteractViewController::*handler)(const QVariantMap&)) {
        center.addObserver(this, QString::fromLatin1(name),
            [this, handler](const QVariant&, const QVariantMap& info) { (this->*handler)(info); });
    };
    observe(KeyboardService::kWillHideNotification, &InteractViewController::keyboardWillHide);
    observe(KeyboardService::kWillShowNotification, &InteractViewController::keyboardWillShow);
    observe(KeyboardService::kDidHideNotification, &InteractViewController::keyboardDidHide);
    observe(KeyboardService::kDidShowNotification, &InteractViewController::keyboardDidShow);
    // The models come before the table's data source, so the first rows already reflect a list
    // taken back from PendingFeedback.
    takeModels();
    if (m_tabMessage) {
        m_tabMessage->setDataSource(this);
        m_tabMessage->setDelegate(this);
    }
    if (m_txvContent)
        m_txvContent->setDelegate(this);
    for (QWidget* framed : std::initializer_list<QWidget*>{m_txfEmail, m_txfPhone, m_txvContent, m_submitBtn}) {
        if (framed)
            ViewExt::stroke(framed);
    }
    // Sets the resting layout at once, as an animation would show the form moving while the screen
    // opens.
    placeForm(0, false);
}

void InteractViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    // The models go when the screen disappears; a screen shown again must hear its answers.
    takeModels();
    // The indicator goes up before the request, so an answer given within the call could still
    // take it down.
    ViewControllerExt::showIndicator(this, kCheckingText);
    m_msgList->loading();
}

void InteractViewController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    stopModels();
}

void InteractViewController::viewDidLayoutSubviews()
{
    BaseViewController::viewDidLayoutSubviews();
    // A layout pass with the keyboard up must not drop the form behind it. The flag is needed
    // because m_keyBoardHeight keeps its last value after the keyboard has gone.
    placeForm(m_keyboardShown ? m_keyBoardHeight : 0, false);
}

// Makes sure both models exist and report to this screen. It runs at load and at each appearance:
// models that are still there are kept and only get their codes, delegate and presenter again,
// which is needed after stopModels has cleared the delegate.
void InteractViewController::takeModels()
{
    // A piece of feedback still on its way, from this screen or one before, comes back here.
    if (!m_msgList && !m_msgSubmitter) {
        // Asked only when both are gone, so a pair in use is not replaced by a waiting one.
        auto [list, submitter] = PendingFeedback::take();
        // A submitter taken back is still sending. With the flag set, leaving again hands it on
        // once more instead of cancelling it.
        m_submitting = submitter != nullptr;
        m_msgList = std::move(list);
        m_msgSubmitter = std::move(submitter);
    }
    if (!m_msgList)
        m_msgList = std::make_unique<MessageList>();
    m_msgList->setRequestCode(kListRequestCode);
    m_msgList->setDelegate(this);
    if (!m_msgSubmitter)
        m_msgSubmitter = std::make_unique<MessageSubmitter>();
    m_msgSubmitter->setRequestCode(kSubmitRequestCode);
    m_msgSubmitter->setDelegate(this);
    // The submitter's refusals show as the screen's plain alerts.
    m_msgSubmitter->setReasonPresenter([screen = QPointer<InteractViewController>(this)](const QString& reason) {
        // The submitter can outlive this screen in PendingFeedback, so the guarded pointer is
        // tested before use.
        if (screen)
            ViewControllerExt::alertTitle(screen, QString(), reason);
    });
}

// Either hands both models over or cancels both. It runs on disappearing and again in the
// destructor; the second run finds the flag cleared and skips models that are null.
void InteractViewController::stopModels()
{
    // The service may take feedback already sent: it goes on without the screen.
    if (m_submitting && m_msgSubmitter) {
        m_submitting = false;
        // The list goes along with the submitter because PendingFeedback::record needs the two
        // together once the answer is in.
        PendingFeedback::keep(std::move(m_msgList), std::move(m_msgSubmitter));
        return;
    }
    if (m_msgList)
        m_msgList->clearDelegateAndCancel();
    if (m_msgSubmitter)
        m_msgSubmitter->clearDelegateAndCancel();
}

const QVariantList& InteractViewController::dataArray() const
{
    // The static empty list gives the returned reference something lasting to point to while there
    // is no model, and the table then shows no rows.
    static const QVariantList none;
    return m_msgList ? m_msgList->data() : none;
}

void InteractViewController::submit(QObject* sender)
{
    Q_UNUSED(sender);
    if (!m_msgSubmitter)
        return;
    // A missing field or a null text becomes an empty string that is not null, so the submitter
    // gets the same value for both.
    const auto textOf = [](const UITextInput* input) {
        return input && !input->text().isNull() ? input->text() : QStringLiteral("");
    };
    // The fields go in first, because content() and refusal() below are asked about these values
    // and not the previous ones.
    m_msgSubmitter->setContent(textOf(m_txvContent));
    m_msgSubmitter->setEmail(textOf(m_txfEmail));
    m_msgSubmitter->setPhone(textOf(m_txfPhone));
    // Returns before tapBackground, so the keyboard stays up for the missing text.
    if (m_msgSubmitter->content().isEmpty()) {
        ViewControllerExt::alertTitle(this, QString(), QStringLiteral("请说出你的建议，让我们更好地改进"));
        return;
    }
    // A refused submission shows only the submitter's alert.
    if (m_msgSubmitter->refusal().isNull()) {
        ViewControllerExt::showIndicator(this, QStringLiteral("正在提交，请稍候..."));
        // Set before submit(): if the answer came within that call it would clear the flag, and
        // setting it afterwards would leave it on.
        m_submitting = true;
    }
    m_msgSubmitter->submit();
    tapBackground();
}

void InteractViewController::tapBackground(QObject* sender)
{
    Q_UNUSED(sender);
    for (UITextInput* input : std::initializer_list<UITextInput*>{m_txfEmail, m_txfPhone, m_txvContent}) {
        if (input)
            input->resignFirstResponder();
    }
}

void InteractViewController::respondFromRequestCode(int requestCode, int resultCode, MVTModel* data)
{
    Q_UNUSED(data);
    // Both requests use the same indicator, so it goes whichever of them has answered.
    ViewControllerExt::hideIndicator(this);
    if (requestCode == kSubmitRequestCode) {
        // Cleared on failure too; otherwise leaving the screen would hand over a submission that
        // has already ended.
        m_submitting = false;
        if (resultCode != MVTResult::Success) {
            submitRespondWithMsg(
                RequestFailure::failed(m_msgSubmitter.get(), QStringLiteral("提交失败，请您再试一次")).text(),
                QStringLiteral("好"), QString());
            return;
        }
        // The sent piece is recorded before the table reloads, so that the reload works on the
        // updated list.
        PendingFeedback::record(*m_msgList, *m_msgSubmitter);
        reFreshData();
        submitRespondWithMsg(QStringLiteral("提交成功，感谢您的宝贵意见!"), QStringLiteral("好，不客气"), QString())
            ->setTag(kSuccessAlertTag);
    } else if (requestCode == kListRequestCode) {
        if (resultCode == MVTResult::Success)
            reFreshData();
        else
            // A list never sent for want of TLS is not offered again.
            FailureAlert::show(RequestFailure::failed(m_msgList.get(), QStringLiteral("加载数据失败了，是否重试")),
                {.network = false, .retry = true, .cancel = QStringLiteral("取消")}, this);
    }
}

UIAlertView* InteractViewController::submitRespondWithMsg(
    const QString& message, const QString& cancelTitle, const QString& retryTitle)
{
    // An empty retryTitle leaves the alert with the cancel button alone, at index 0; a retry
    // button would have index 1.
    auto* alert = new UIAlertView(
        QString(), message, this, cancelTitle, retryTitle.isEmpty() ? QStringList() : QStringList{retryTitle});
    alert->show();
    return alert;
}

void InteractViewController::alertViewClickedButtonAtIndex(UIAlertView* alertView, int buttonIndex)
{
    // Index 1 is the retry of a failed list: both alerts made by submitRespondWithMsg here have no
    // second button.
    if (buttonIndex == 1) {
        ViewControllerExt::showIndicator(this, kCheckingText);
        m_msgList->loading();
    } else if (buttonIndex == 0 && alertView && alertView->tag() == kSuccessAlertTag && m_txvContent) {
        // Only the message is emptied; the mail address and phone number stay for the next one.
        m_txvContent->setText(QString());
        // Setting the text tells no delegate: the counter is brought back to the empty box here.
        textViewDidChange(m_txvContent);
    }
}

void InteractViewController::reFreshData()
{
    // With no rows there is nothing to draw or scroll to, and the table stays as it is.
    if (dataArray().isEmpty() || !m_tabMessage)
        return;
    m_tabMessage->reloadData();
    scrollToBottom();
}

void InteractViewController::scrollToBottom()
{
    const int count = static_cast<int>(dataArray().size());
    if (count == 0 || !m_tabMessage)
        return;
    // Rows count from 0, so the last of 5 is row 4.
    m_tabMessage->scrollToRowAtIndexPath(
        IndexPath::indexPathForRow(count - 1, 0), UITableView::ScrollPositionBottom, true);
}

// Keeps the text within kMaxWords and the counter in step with it. Length is counted in UTF-16
// units, so an emoji outside the basic plane uses two. A text of exactly kMaxWords units is kept
// whole but already shows the limit message; one unit more is cut back to kMaxWords.
void InteractViewController::textViewDidChange(UITextView* textView)
{
    if (!textView || !m_lblWordsCount)
        return;
    const QString text = textView->text();
    if (text.size() < kMaxWords) {
        m_lblWordsCount->setText(QStringLiteral("还可以输入%1字").arg(kMaxWords - text.size()));
        return;
    }
    // Never half a surrogate pair: an emoji across the limit goes whole.
    qsizetype keep = kMaxWords;
    // Tests the last unit that would be kept. If it is the first half of a pair, its second half
    // lies past the cut, so one unit less is kept.
    if (text.size() > kMaxWords && text.at(kMaxWords - 1).isHighSurrogate())
        keep = kMaxWords - 1;
    // Written back only when something is cut, so a text that fits is not set again while the user
    // types.
    if (keep < text.size())
        textView->setText(text.left(keep));
    m_lblWordsCount->setText(QStringLiteral("字数已超出最高上限"));
}

void InteractViewController::keyboardWillShow(const QVariantMap& userInfo)
{
    // Versions below 5 use this fixed height; from 5 on the notification's end frame decides, and
    // a missing frame counts as 0. Only the part before the first dot is compared, so "5.1" gives
    // 5.
    double height = 216;
    if (DeviceInfo::systemVersion().section(QLatin1Char('.'), 0, 0).toInt() >= 5) {
        const QVariant frame = userInfo.value(QString::fromLatin1(KeyboardService::kFrameEndUserInfoKey));
        height = frame.isValid() ? frame.toRectF().height() : 0;
    }
    m_keyBoardHeight = static_cast<float>(height);
    m_keyboardShown = true;
    placeForm(m_keyBoardHeight, true);
}

void InteractViewController::keyboardWillHide(const QVariantMap& userInfo)
{
    Q_UNUSED(userInfo);
    // Only the flag goes back; layout passes read it before they use the stored height.
    m_keyboardShown = false;
    placeForm(0, true);
}

void InteractViewController::keyboardDidShow(const QVariantMap& userInfo)
{
    Q_UNUSED(userInfo);
    // The table has become shorter above the keyboard, so the last bubble is brought back into
    // sight.
    scrollToBottom();
}

void InteractViewController::keyboardDidHide(const QVariantMap& userInfo)
{
    Q_UNUSED(userInfo);
    scrollToBottom();
}

// Stacks table, form and keyboard from top to bottom. In a view 480 high with a keyboard of 216
// and the form's 180, top is 84: the form starts there and the table is 84 high. With no keyboard
// both figures are 300. The top serves as the table's height because the table starts at 0.
void InteractViewController::placeForm(double keyboardHeight, bool animated)
{
    // Keyboard notifications can arrive while there is no view to arrange; asking for its height
    // is left until one is loaded.
    if (!isViewLoaded() || !m_form || !m_tabMessage)
        return;
    const qreal viewHeight = ViewExt::height(view());
    const qreal formHeight = ViewExt::height(m_form);
    const qreal top = viewHeight - keyboardHeight - formHeight;
    const QRectF formFrame(ViewExt::x(m_form), top, ViewExt::width(m_form), formHeight);
    const QRectF tableFrame(ViewExt::x(m_tabMessage), ViewExt::y(m_tabMessage), ViewExt::width(m_tabMessage), top);
    if (!animated) {
        ViewExt::setFrame(m_form, formFrame);
        ViewExt::setFrame(m_tabMessage, tableFrame);
        return;
    }
    // Both run for the same time, so the table's lower edge stays with the form's upper one.
    AnimationExt::frameTo(m_form, formFrame, kKeyboardSeconds);
    AnimationExt::frameTo(m_tabMessage, tableFrame, kKeyboardSeconds);
}

int InteractViewController::tableViewNumberOfRowsInSection(UITableView* tableView, int section)
{
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    return static_cast<int>(dataArray().size());
}

UITableViewCell* InteractViewController::tableViewCellForRowAtIndexPath(
    UITableView* tableView, const IndexPath& indexPath)
{
    // The cast gives null both for an empty reuse queue and for a cell of another class; either
    // way a new one is built from the registered file.
    auto* cell = qobject_cast<BubbleCell*>(
        tableView->dequeueReusableCellWithIdentifier(QString::fromLatin1(BubbleCell::kNibName)));
    if (!cell) {
        m_tableCell = NibRegistry::firstObjectOfType<BubbleCell>(QString::fromLatin1(BubbleCell::kNibName), this);
        cell = m_tableCell;
    }
    // value() returns an empty QVariant for a row past the end, where at() would not be allowed.
    if (cell)
        cell->setStyle(dataArray().value(indexPath.row));
    return cell;
}

double InteractViewController::tableViewHeightForRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath)
{
    Q_UNUSED(tableView);
    const QVariantList& rows = dataArray();
    // Measured on the unescaped text, since line feeds add lines that the stored form does not
    // show. A bubble of 60 takes 60, or 80 as the last row.
    const double height = BubbleCell::obtainCellHeight(shownText(rows.value(indexPath.row)));
    // Room under the last bubble, so it never touches the form.
    return indexPath.row == rows.size() - 1 ? height + 20 : height;
}

void InteractViewController::tableViewDidSelectRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath)
{
    Q_UNUSED(tableView);
    Q_UNUSED(indexPath);
    // A tap on a bubble puts the keyboard away, like a tap on the form's background.
    tapBackground();
}
