/*
 * Declares the profile screen, which acts as the delegate of its own model: it starts the request
 * and receives the answer itself. Values from the last accepted reply are kept as strings, apart
 * from the model, and outside code can only read them. The user name is the exception, as it is
 * set from outside.
 */
#pragma once

#include "account/models/UserProfileModel.h"
#include "core/model/MVTModelDelegate.h"
#include "core/model/ModelSlot.h"
#include "core/ui/RowContainerView.h"
#include "platform/ui/UIViewController.h"

#include <QPointer>
#include <QString>

// The profile: user name, sex and home region, fetched on every appearance, with the password
// change under it and "编辑" opening the editor.
class UserProfileController : public UIViewController, public MVTModelDelegate
{
    Q_OBJECT
public:
    static constexpr const char* kNibName = "UserProfileController";

    explicit UserProfileController(QObject* parent = nullptr);

    QString name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    QString gender() const { return m_gender; }
    QString addr() const { return m_addr; }
    QString cityId() const { return m_cityId; }
    QString pointId() const { return m_pointId; }
    UserProfileModel* userProfile() const { return m_userProfile.get(); }
    QWidget* editUserProfilePlace() const { return m_editUserProfilePlace; }
    QWidget* basicUserProfilePlace() const { return m_basicUserProfilePlace; }
    // The rows of the last profile reply.
    RowContainerView* basicRows() const { return m_basicRows; }

    // Pushes the editor filled with the values kept here; without a navigation controller nothing
    // happens.
    void editor();
    void editPassword();

    void respondFromRequestCode(int requestCode, int resultCode, MVTModel* data) override;

    // Static because the registry calls it as a plain function; it reaches the private places
    // through the owner.
    static QList<QObject*> buildFile(QObject* owner);

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    QString m_name;
    QString m_gender;
    QString m_addr;
    QString m_cityId;
    QString m_pointId;
    // Renewed on every appearance, so a pointer from userProfile() should not be kept across one.
    ModelSlot<UserProfileModel> m_userProfile;
    // These guarded pointers turn null when the widget is destroyed, hence the null checks before
    // their frames are read.
    QPointer<QWidget> m_editUserProfilePlace;
    QPointer<QWidget> m_basicUserProfilePlace;
    QPointer<RowContainerView> m_basicRows;
};
