#pragma once

#include <QString>

// A car's body as the lists show it: a count of compartments reads "2厢", while a body the
// service names in words ("SUV", "MPV", "两厢") is shown as it is, never as "SUV厢".
class CompartmentText
{
public:
    // Empty for no body or "0".
    static QString text(const QString& compartment);
};
