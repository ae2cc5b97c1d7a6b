#pragma once

#include <QString>

// One order by its number, which the push handling opens. Its factory loads the order and
// pushes the order's screen itself, so the opener gets no screen back.
struct OrderByNumberEntry {
    static constexpr const char* kName = "orderByNumber";
    QString sn;
};
