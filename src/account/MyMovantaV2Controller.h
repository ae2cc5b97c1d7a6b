#pragma once

#include "core/ui/BaseViewController.h"
#include "core/ui/RowArrowCell.h"
#include "core/ui/RowContainerView.h"
#include "platform/ui/UILabel.h"

#include <QPointer>
#include <QString>

// The account home: the account row, which shows the signed-in user's name and opens the
// account menu, or "未登录" and the sign-in screen; under the rows the notice page of the
// version check when an address was given.
class MyMovantaV2Controller : public BaseViewController
{
    Q_OBJECT
public:
    explicit MyMovantaV2Controller(QObject* parent = nullptr);

    QString webUrl() const { return m_webUrl; }
    // Null means no notice page.
    void setWebUrl(const QString& webUrl);

    // The result of the last sign-in test.
    bool isLog() const { return m_isLog; }
    QString userName() const { return m_userName; }
    RowArrowCell* myMovantaCell() const { return m_myMovantaCell; }
    QWidget* rowsView() const;
    // The area that shows the notice page; null while no address is set or before the view loads.
    QWidget* webArea() const { return m_webArea; }

    // The record-non-empty test, with the stored name read alongside.
    void isLoggin();
    void loadCookie();
    void myMovantaView();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void layoutWebArea();

    QString m_webUrl;
    bool m_isLog = false;
    QString m_userName;
    QString m_cookie;
    QPointer<RowContainerView> m_rows;
    QPointer<RowArrowCell> m_myMovantaCell;
    QPointer<UILabel> m_webArea;
};
