#pragma once

#include "platform/ui/UITableViewCell.h"

class UILabel;

// A place of the nearby list: its name, address and telephone.
class StoreListCell : public UITableViewCell
{
    Q_OBJECT
public:
    explicit StoreListCell(const QString& reuseIdentifier, QWidget* parent = nullptr);

    UILabel* name() const { return m_name; }
    UILabel* address() const { return m_address; }
    UILabel* phone() const { return m_phone; }

private:
    UILabel* m_name = nullptr;
    UILabel* m_address = nullptr;
    UILabel* m_phone = nullptr;
};
