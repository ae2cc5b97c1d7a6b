// Writes the holiday breaks of a range of years in the reply format of the holiday list:
//   movanta-holidays FIRST_YEAR LAST_YEAR [FILE]
// The app's fallback copy comes from: movanta-holidays 2025 2035 resources/holidays.txt
#include "HolidayBreaks.h"

#include <QCoreApplication>
#include <QSaveFile>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    bool firstOk = false;
    bool lastOk = false;
    const int first = arguments.value(1).toInt(&firstOk);
    const int last = arguments.value(2).toInt(&lastOk);
    if (!firstOk || !lastOk || first > last || first < 1900 || last > 2200) {
        std::fprintf(stderr, "usage: movanta-holidays FIRST_YEAR LAST_YEAR [FILE]\n");
        return 2;
    }
    const QByteArray text = HolidayBreaks::replyText(HolidayBreaks::breaksOfYears(first, last)) + '\n';
    if (arguments.size() < 4) {
        std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stdout);
        return 0;
    }
    QSaveFile file(arguments.at(3));
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(arguments.at(3)));
        return 1;
    }
    return 0;
}
