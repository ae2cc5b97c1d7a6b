#pragma once

#include "core/ui/BaseViewController.h"
#include "platform/ui/UITableView.h"

#include <QPointer>

// The feedback conversation. Until the feedback models land it shows an empty list.
class InteractViewController : public BaseViewController
{
    Q_OBJECT
public:
    explicit InteractViewController(QObject* parent = nullptr);

    // The list of earlier messages; null before the view loads.
    UITableView* messageTable() const { return m_messageTable; }

protected:
    void viewDidLoad() override;

private:
    QPointer<UITableView> m_messageTable;
};
