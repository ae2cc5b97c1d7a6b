#pragma once

#include "platform/ui/UITableViewCell.h"

class DetailTextView;
class UIImageView;

// A row of the route list: the text with its key words coloured, and an icon at its left.
class MapTableViewCell : public UITableViewCell
{
    Q_OBJECT
public:
    explicit MapTableViewCell(const QString& reuseIdentifier, QWidget* parent = nullptr);

    DetailTextView* addrLbl() const { return m_addrLbl; }
    UIImageView* image() const { return m_image; }

private:
    DetailTextView* m_addrLbl = nullptr;
    UIImageView* m_image = nullptr;
};
