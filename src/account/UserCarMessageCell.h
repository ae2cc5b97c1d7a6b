#pragma once

#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableViewCell.h"

#include <QPointer>

// A driver row with a check box, the name and a grey line under it.
class UserCarMessageCell : public UITableViewCell
{
    Q_OBJECT
public:
    explicit UserCarMessageCell(
        Style style = StyleDefault, const QString& reuseIdentifier = QString(), QWidget* parent = nullptr);

    UIButton* onSeled() const { return m_onSeled; }
    UILabel* name() const { return m_name; }
    UILabel* message() const { return m_message; }

private:
    QPointer<UIButton> m_onSeled;
    QPointer<UILabel> m_name;
    QPointer<UILabel> m_message;
};
