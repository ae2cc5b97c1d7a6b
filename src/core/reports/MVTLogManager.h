#pragma once

#include <QMutex>
#include <QObject>
#include <QString>

// A levelled debug log kept in memory and written to a file per day in Documents when the
// application goes to the background. Lives for the rest of the process once made.
class MVTLogManager : public QObject
{
    Q_OBJECT
public:
    enum Level { Verbose = 1, Debug = 2, Info = 3, Warn = 4, Error = 5 };
    // The most the day's file holds, in UTF-8: a later line past it is left out, so what was
    // logged first stays, and a larger file reads as a damaged one, the day's log starting anew.
    static constexpr qint64 kMaxFileBytes = 8 * 1024 * 1024;

    static MVTLogManager* sharedMVTLogManager();

    // "<time level tag thread file line function>\n" and the message made from the
    // printf-style format; file is the source path, of which only the last part is kept.
    void logWithTag(const QString& tag, int level, const char* file, int line, const char* function, const char* format,
        ...) __attribute__((format(printf, 7, 8)));
    // Appends the text and a line feed; an empty text is dropped, as is one past kMaxFileBytes.
    void log(const QString& text);
    void flush();

    QString logs() const;
    static QString obtainDateString();
    // Documents/ and today's date, without extension.
    static QString obtainFilePath();
    static QString levelName(int level);

private:
    MVTLogManager();

    mutable QMutex m_lock;
    QString m_logs;
    qint64 m_logBytes = 0;
    bool m_full = false;
};
