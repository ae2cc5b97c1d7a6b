// The public holidays of the next 100 days, and the stored copy "holidays.txt" a failed
// transfer falls back to.
// fuzz-keys: success data text d n
// fuzz-tokens: 2027-01-01 -10- 国庆节 true false null
// fuzz-seed: standin GET /Interface/Holidays.php
// fuzz-seed: file resources/holidays.txt
// fuzz-seed: tests

#include "FuzzTarget.h"

#include "places/models/MVTHolidaysModel.h"

#include <QDateTime>

namespace
{
const FuzzTarget holidaysReplyTarget(__FILE__, [](const QByteArray& input) {
    MVTHolidaysModel model;
    const int result = model.parseReply(input);
    FuzzTarget::require(result == 0 || result == -1, "the holidays answer 0 or -1");
    FuzzTarget::require(
        !MVTHolidaysModel::holdsList(input) || model.holidayDateAry().has_value(), "a reply that holds a list is kept");
    // What the date picker asks of it.
    const QDateTime now = QDateTime::currentDateTime();
    model.holidayFromDate(now, now.addDays(100));
    model.description();
});
} // namespace
