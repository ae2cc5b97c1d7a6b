#pragma once

#include "account/models/EditPasswordModel.h"
#include "core/model/MVTModelDelegate.h"
#include "core/model/ModelSlot.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UITextFieldDelegate.h"
#include "platform/ui/UIViewController.h"

#include <QPointer>

// Changes the password with the current one and the new one twice; the toggle shows the new
// one in clear and takes the repeated row away. An accepted change signs the user out and
// leaves the first screen showing.
class EditPasswordController : public UIViewController, public MVTModelDelegate, public UITextFieldDelegate
{
    Q_OBJECT
public:
    static constexpr const char* kNibName = "EditPasswordController";
    // Tops of view2 with and without the repeated row.
    static constexpr qreal kView2Top = 170;
    static constexpr qreal kView2TopShown = 120;

    explicit EditPasswordController(QObject* parent = nullptr);

    UITextField* password() const { return m_password; }
    UITextField* nPassword() const { return m_nPassword; }
    UITextField* nPassword1() const { return m_nPassword1; }
    UIButton* showPassWordBtn() const { return m_showPassWordBtn; }
    QWidget* view1() const { return m_view1; }
    QWidget* view2() const { return m_view2; }
    UIButton* okButton() const { return m_okButton; }
    EditPasswordModel* editPassword() const { return m_editPassword.get(); }
    UIViewController* target() const { return m_target; }
    void setTarget(UIViewController* target) { m_target = target; }

    void show();
    void ok();

    void respondFromRequestCode(int requestCode, int resultCode, MVTModel* data) override;
    bool textFieldShouldReturn(UITextField* textField) override;

    static QList<QObject*> buildFile(QObject* owner);

protected:
    void viewDidLoad() override;

private:
    QPointer<UITextField> m_password;
    QPointer<UITextField> m_nPassword;
    QPointer<UITextField> m_nPassword1;
    QPointer<UIButton> m_showPassWordBtn;
    QPointer<QWidget> m_view1;
    QPointer<QWidget> m_view2;
    QPointer<UIButton> m_okButton;
    ModelSlot<EditPasswordModel> m_editPassword;
    QPointer<UIViewController> m_target;
};
