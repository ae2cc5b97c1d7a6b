#pragma once

#include "account/models/UserDriverListModel.h"
#include "core/model/MVTModelDelegate.h"
#include "core/model/ModelSlot.h"
#include "core/ui/RowContainerView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIViewController.h"

#include <QByteArray>
#include <QPointer>

#include <functional>

class UINavigationController;

// The saved drivers by name, fetched on every appearance. From the account menu a driver
// opens the editor; as an order form's picker a driver closes the list and goes to the
// form's operation (its name in selectUser, taking the record as a QVariantMap).
class UserCarMessageController : public UIViewController, public MVTModelDelegate
{
    Q_OBJECT
public:
    static constexpr const char* kNibName = "UserCarMessageController";

    explicit UserCarMessageController(QObject* parent = nullptr);

    bool isFromMyMovanta() const { return m_isFromMyMovanta; }
    void setIsFromMyMovanta(bool fromMyMovanta) { m_isFromMyMovanta = fromMyMovanta; }
    QObject* target() const { return m_target; }
    void setTarget(QObject* target) { m_target = target; }
    QByteArray selectUser() const { return m_selectUser; }
    // The name of the target's invokable operation, "updateUser" for the forms.
    void setSelectUser(const QByteArray& operation) { m_selectUser = operation; }
    UserDriverListModel* listModel() const { return m_listModel.get(); }

    UIScrollView* scrollView() const { return m_scrollView; }
    void setScrollView(UIScrollView* view) { m_scrollView = view; }
    QWidget* driverListView() const { return m_driverListView; }
    void setDriverListView(QWidget* view) { m_driverListView = view; }
    UIButton* addDriverBtn() const { return m_addDriverBtn; }
    void setAddDriverBtn(UIButton* button) { m_addDriverBtn = button; }
    // The list of the last build.
    RowContainerView* container() const { return m_container; }

    void generateDriverList();
    // Opens the editor: filled with the sender's driver, empty for the add button.
    void rowCellAction(UIButton* sender);
    void onAction(UIButton* sender);

    void respondFromRequestCode(int requestCode, int resultCode, MVTModel* data) override;

    static QList<QObject*> buildFile(QObject* owner);

    // An order form's way in: the list as a picker over the stack, the chosen driver going to
    // the target's "updateUser".
    static void pushPickerFor(UINavigationController* navigation, QObject* target);
    // An order form's button "常用提车人信息" (300 × 44, outlined) doing the action.
    static UIButton* genApplyUserInfoButton(const std::function<void()>& action);

protected:
    void viewDidLoad() override;
    // The scroll view fills the page at whatever size the window gives it.
    void viewDidLayoutSubviews() override;
    void viewDidAppear(bool animated) override;

private:
    // The record a row's tag points to; none for a tag outside the list.
    QVariantMap recordOfTag(int tag) const;

    bool m_isFromMyMovanta = false;
    QPointer<QObject> m_target;
    QByteArray m_selectUser;
    ModelSlot<UserDriverListModel> m_listModel;
    QPointer<UIScrollView> m_scrollView;
    QPointer<QWidget> m_driverListView;
    QPointer<UIButton> m_addDriverBtn;
    QPointer<RowContainerView> m_container;
};
