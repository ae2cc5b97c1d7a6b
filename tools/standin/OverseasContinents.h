#pragma once

#include <QJsonObject>
#include <QString>

// The countries of the world by continent and group, as the further-countries picker lists
// them, and the continent of each pick-up country of the region lists.
class OverseasContinents
{
public:
    // Six continents, each with "Hot" and letter groups of {"cn", "en"}.
    static QJsonObject continents();
    // The continent code of a pick-up country id, empty for an id no list has.
    static QString continentOf(int countryId);
};
