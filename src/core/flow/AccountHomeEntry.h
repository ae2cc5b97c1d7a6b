#pragma once

#include <QString>

// The account's home page, which the home screen opens.
struct AccountHomeEntry {
    static constexpr const char* kName = "accountHome";
    // The version check's notice address, shown on the page when set.
    QString webUrl;
};
