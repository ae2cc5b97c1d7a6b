#pragma once

#include "platform/ui/UITableViewCell.h"

class UILabel;

// A step of the system map's route list: one wrapped line of text.
class googleMapTableViewCell : public UITableViewCell
{
    Q_OBJECT
public:
    explicit googleMapTableViewCell(const QString& reuseIdentifier, QWidget* parent = nullptr);

    UILabel* addrLbl() const { return m_addrLbl; }

private:
    UILabel* m_addrLbl = nullptr;
};
