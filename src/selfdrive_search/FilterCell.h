#pragma once

#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableViewCell.h"
#include "selfdrive_search/models/FilterItem.h"

#include <QPointer>
#include <QString>

#include <functional>

// The row of one filter: an on/off box, the filter's title and, where the filter has
// options, a button titled with the chosen option that asks the owner to offer the others.
// Loaded from the interface file "FilterCell"; the chauffeur filters use it too.
class FilterCell : public UITableViewCell
{
    Q_OBJECT
public:
    using Action = std::function<void(FilterCell* cell)>;
    static QString identifier() { return QStringLiteral("FilterCell"); }

    explicit FilterCell(QWidget* parent = nullptr);

    // The first object of the interface file "FilterCell".
    static FilterCell* loadFromNib();

    UILabel* lblName() const { return m_lblName; }
    void setLblName(UILabel* label) { m_lblName = label; }
    UIButton* btCheck() const { return m_btCheck; }
    void setBtCheck(UIButton* button) { m_btCheck = button; }
    UIButton* btType() const { return m_btType; }
    void setBtType(UIButton* button) { m_btType = button; }
    FilterItem* item() const { return m_item; }
    // Not owned; updateView shows it.
    void setItem(FilterItem* item) { m_item = item; }
    QObject* owner() const { return m_owner; }

    void updateView();
    void setEnable(bool enable);
    bool isEnabel() const;
    // A position outside the options changes nothing.
    void setIndex(int index);
    int getIndex() const;
    void setOptionHidden(bool hidden);
    // The option button performs the action with this cell while the owner lives.
    void addTargetOnCliked(QObject* owner, Action action);

    // The box: switches the item on when it was off, off when it was on.
    void actionChecked(UIButton* box);
    void actionSelectValue();

private:
    void retitleOption();

    QPointer<UILabel> m_lblName;
    QPointer<UIButton> m_btCheck;
    QPointer<UIButton> m_btType;
    QPointer<FilterItem> m_item;
    QPointer<QObject> m_owner;
    Action m_action;
};
