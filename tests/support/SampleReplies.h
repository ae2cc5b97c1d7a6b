#pragma once

#include <QByteArray>
#include <QString>

// The sample replies kept under tests/fixtures/replies, which the stand-in serves and the
// tests and fuzz seeds read; the README there says how they are named.
class SampleReplies
{
public:
    // The bytes of the sample, for example "orders/v121128/OrderDetails.php/sn=131105100001.json".
    // A sample that is not there fails the test and reads as empty.
    static QByteArray read(const QString& name);
};
