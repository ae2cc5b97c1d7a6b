#pragma once

#include "platform/ui/UIViewController.h"

#include <QString>

// The account menu, titled with the user name, or with the sign-in record's name when it was
// given none. Its rows come with the account screens.
class UserMessageController : public UIViewController
{
    Q_OBJECT
public:
    explicit UserMessageController(QObject* parent = nullptr);

    QString userName() const { return m_userName; }
    void setUserName(const QString& userName) { m_userName = userName; }

protected:
    void viewDidLoad() override;

private:
    QString m_userName;
};
