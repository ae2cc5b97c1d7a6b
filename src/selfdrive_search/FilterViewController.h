/*
 * Ties FilterScreen to FiltersModel and numbers the groups it can ask for.
 */
#pragma once

#include "selfdrive_search/FilterScreen.h"
#include "selfdrive_search/models/FiltersModel.h"

// "筛选条件" of the domestic self-drive search: the catalogue's eight groups.
class FilterViewController : public FilterScreen<FiltersModel>
{
    Q_OBJECT
public:
    // Numbering runs from 1 to 8, so 0 matches no group and groupList gives it an empty list.
    enum Group {
        GroupMemberShip = 1,
        GroupCreditCard,
        GroupFlightCard,
        GroupOtherCard,
        GroupTransmission,
        GroupSeats,
        GroupCarriage,
        GroupCarGrade
    };

    explicit FilterViewController(QObject* parent = nullptr);

protected:
    FilterList groupList(int group) const override;
};
