#pragma once

#include "StandinReply.h"

#include <QString>

// Spoils the data of a served reply that says success, as a broken or hostile service would:
// "half" keeps only the first half of the data object's keys (in key order), "rlo" puts a
// right-to-left override before every text of the data, any other text is read as one
// JSON value that takes the data's place ("\"abc\"", "[]", "7", "null"). A reply that is not a
// JSON object, or a text that is no JSON value, is left as it is.
class DataSpoiler
{
public:
    static void spoil(StandinReply& reply, const QString& spoilDataWith);
};
