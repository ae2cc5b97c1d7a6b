#pragma once

#include "core/ui/RowContainerView.h"
#include "platform/ui/UIViewController.h"

#include <QPointer>
#include <QString>

// The account menu, titled with the user name, or with the sign-in record's name when it was
// given none: the password change and the saved drivers.
class UserMessageController : public UIViewController
{
    Q_OBJECT
public:
    explicit UserMessageController(QObject* parent = nullptr);

    QString userName() const { return m_userName; }
    void setUserName(const QString& userName) { m_userName = userName; }
    RowContainerView* rows() const { return m_rows; }

    void editPassword();
    void userCarMessageController();
    // Back to the screen just above the root.
    void back();

protected:
    void viewDidLoad() override;

private:
    QString m_userName;
    QPointer<RowContainerView> m_rows;
};
