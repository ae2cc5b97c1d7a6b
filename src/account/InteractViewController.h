#pragma once

#include "account/BubbleCell.h"
#include "account/models/MessageList.h"
#include "account/models/MessageSubmitter.h"
#include "core/model/MVTModelDelegate.h"
#include "core/ui/BaseViewController.h"
#include "platform/ui/UIAlertViewDelegate.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/UITextViewDelegate.h"

#include <QPointer>
#include <QVariantMap>

#include <memory>

class UIAlertView;

// "意见反馈": the conversation with the service as chat bubbles above a form for one more
// piece of feedback (at most 500 characters, an e-mail address and a telephone). Each time it
// appears it asks the service for new messages; a sent message joins the conversation at once.
class InteractViewController : public BaseViewController,
                               public MVTModelDelegate,
                               public UITableViewDataSource,
                               public UITableViewDelegate,
                               public UITextViewDelegate,
                               public UIAlertViewDelegate
{
    Q_OBJECT
public:
    static constexpr const char* kNibName = "InteractViewController";
    static constexpr int kMaxWords = 500;
    static constexpr int kListRequestCode = 1;
    static constexpr int kSubmitRequestCode = 2;
    static constexpr double kKeyboardSeconds = 0.2;

    explicit InteractViewController(QObject* parent = nullptr);
    ~InteractViewController() override;

    float keyBoardHeight() const { return m_keyBoardHeight; }
    UITextField* txfEmail() const { return m_txfEmail; }
    UITextField* txfPhone() const { return m_txfPhone; }
    UITextView* txvContent() const { return m_txvContent; }
    UILabel* lblWordsCount() const { return m_lblWordsCount; }
    UITableView* tabMessage() const { return m_tabMessage; }
    QWidget* form() const { return m_form; }
    UIButton* submitBtn() const { return m_submitBtn; }
    BubbleCell* tableCell() const { return m_tableCell; }
    MessageList* msgList() const { return m_msgList.get(); }
    MessageSubmitter* msgSubmitter() const { return m_msgSubmitter.get(); }
    // The rows, oldest first: the list's own data.
    const QVariantList& dataArray() const;

    void submit(QObject* sender = nullptr);
    void tapBackground(QObject* sender = nullptr);
    void reFreshData();
    void scrollToBottom();
    // The alert, already shown.
    UIAlertView* submitRespondWithMsg(const QString& message, const QString& cancelTitle, const QString& retryTitle);

    void respondFromRequestCode(int requestCode, int resultCode, MVTModel* data) override;
    void textViewDidChange(UITextView* textView) override;
    void alertViewClickedButtonAtIndex(UIAlertView* alertView, int buttonIndex) override;
    void keyboardWillShow(const QVariantMap& userInfo);
    void keyboardWillHide(const QVariantMap& userInfo);
    void keyboardDidShow(const QVariantMap& userInfo);
    void keyboardDidHide(const QVariantMap& userInfo);

    int tableViewNumberOfRowsInSection(UITableView* tableView, int section) override;
    UITableViewCell* tableViewCellForRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath) override;
    double tableViewHeightForRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath) override;

    static QList<QObject*> buildFile(QObject* owner);

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    // Puts the form above a keyboard of that height and the table above the form.
    void placeForm(double keyboardHeight, bool animated);
    // Makes the models, or takes back those of a submission still on its way.
    void takeModels();
    // Stops both models, unless a submission is on its way: that one is kept until answered.
    void stopModels();

    float m_keyBoardHeight = 0;
    bool m_keyboardShown = false;
    bool m_submitting = false;
    QPointer<UITextField> m_txfEmail;
    QPointer<UITextField> m_txfPhone;
    QPointer<UITextView> m_txvContent;
    QPointer<UILabel> m_lblWordsCount;
    QPointer<UITableView> m_tabMessage;
    QPointer<QWidget> m_form;
    QPointer<UIButton> m_submitBtn;
    QPointer<BubbleCell> m_tableCell;
    std::unique_ptr<MessageList> m_msgList;
    std::unique_ptr<MessageSubmitter> m_msgSubmitter;
};
