#pragma once

#include "account/UserCarVelmoraOrder_Input.h"
#include "account/models/UserDriverSaveModel.h"
#include "core/model/MVTModelDelegate.h"
#include "core/model/ModelSlot.h"
#include "core/ui/KeyboardToolBarHelperDelegate.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIViewController.h"

#include <QPointer>
#include <QVariantMap>

// Adds a saved driver, or changes or deletes the one it was given. A save or delete that the
// service accepts closes the editor; the list behind it fetches itself again.
class AddUserCarMessageController : public UIViewController,
                                    public MVTModelDelegate,
                                    public KeyboardToolBarHelperDelegate
{
    Q_OBJECT
public:
    static constexpr const char* kNibName = "AddUserCarMessageController";
    // Where an edited field's top sits under the visible top.
    static constexpr qreal kFieldMargin = 20;

    explicit AddUserCarMessageController(QObject* parent = nullptr);

    QVariantMap driverInfo() const { return m_driverInfo; }
    // Set before the push: the record to change; none adds a driver.
    void setDriverInfo(const QVariantMap& record) { m_driverInfo = record; }
    int userId() const { return m_userId; }
    bool isDelete() const { return m_isDelete; }
    UserCarVelmoraOrder_Input* input() const { return m_input; }
    UIScrollView* scrollView() const { return m_scrollView; }
    void setScrollView(UIScrollView* view) { m_scrollView = view; }
    UserDriverSaveModel* userDrivModel() const { return m_userDrivModel.get(); }

    void genInputView();
    void inpushMessage(const QVariantMap& record);
    void save();
    void onDelete();
    void alert(const QString& text);

    void respondFromRequestCode(int requestCode, int resultCode, MVTModel* data) override;
    void keyboardToolBarDidShow(
        KeyboardToolbarHelper* helper, KeyboardToolbar* bar, double height, UITextInput* sender) override;
    void keyboardToolbarDidHide(
        KeyboardToolbarHelper* helper, KeyboardToolbar* bar, double height, UITextInput* sender) override;

    static QList<QObject*> buildFile(QObject* owner);

protected:
    void viewDidLoad() override;
    // The scroll view fills the page at whatever size the window gives it.
    void viewDidLayoutSubviews() override;

private:
    void fillInScrollView(QWidget* piece);

    QVariantMap m_driverInfo;
    int m_userId = 0;
    bool m_isDelete = false;
    QPointer<UserCarVelmoraOrder_Input> m_input;
    QPointer<UIScrollView> m_scrollView;
    ModelSlot<UserDriverSaveModel> m_userDrivModel;
};
