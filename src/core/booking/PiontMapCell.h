#pragma once

#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableViewCell.h"

#include <QPointer>

// A store of the store picker's list: name, address, telephone, opening hours and the
// "选  择" button, which the picker tags with the row and answers itself.
class PiontMapCell : public UITableViewCell
{
    Q_OBJECT
public:
    explicit PiontMapCell(
        Style style = StyleDefault, const QString& reuseIdentifier = QString(), QWidget* parent = nullptr);

    UILabel* nameLbl() const { return m_nameLbl; }
    UILabel* addrLbl() const { return m_addrLbl; }
    UILabel* phone() const { return m_phone; }
    UILabel* phoneLbl() const { return m_phoneLbl; }
    UILabel* time() const { return m_time; }
    UILabel* timeLbl() const { return m_timeLbl; }
    UIButton* seleBtn() const { return m_seleBtn; }

private:
    UILabel* addLabel(const QRect& frame, double fontSize, const QColor& color);

    QPointer<UILabel> m_nameLbl;
    QPointer<UILabel> m_addrLbl;
    QPointer<UILabel> m_phone;
    QPointer<UILabel> m_phoneLbl;
    QPointer<UILabel> m_time;
    QPointer<UILabel> m_timeLbl;
    QPointer<UIButton> m_seleBtn;
};
