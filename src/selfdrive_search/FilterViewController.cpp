/*
 * Answers the FilterScreen base's request for a group's list by picking the matching FiltersModel
 * call. The constructor names three of the groups to that base, while groupList can serve all
 * eight.
 */
#include "selfdrive_search/FilterViewController.h"

#include "selfdrive_search/FilterInterfaceFile.h"

FilterViewController::FilterViewController(QObject* parent)
    : FilterScreen(GroupMemberShip, GroupCarGrade, GroupTransmission, parent)
{
    FilterInterfaceFile::registerNib();
}

FilterScreenBase::FilterList FilterViewController::groupList(int group) const
{
    const std::shared_ptr<FiltersModel> filters = model();
    // Without a model there is nothing to ask, so the list is empty, as it is for a number outside
    // Group.
    if (!filters)
        return {};
    switch (group) {
    case GroupMemberShip:
        return filters->obtainCompanyData();
    case GroupCreditCard:
        return filters->obtainBankCardsData();
    case GroupFlightCard:
        return filters->obtainAirCardsData();
    case GroupOtherCard:
        return filters->obtainOtherCardsData();
    case GroupTransmission:
        return filters->obtainTransMissionData();
    case GroupSeats:
        return filters->obtainSeatsData();
    case GroupCarriage:
        return filters->obtainCarriageData();
    case GroupCarGrade:
        return filters->obtainGradeData();
    default:
        return {};
    }
}
