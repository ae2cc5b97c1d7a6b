#pragma once

#include <QByteArray>
#include <QString>

// Catches fatal signals and uncaught exceptions and appends a report to the Documents file
// "Log.txt", which the crash reporter uploads at the next start. One per process, never
// released: the handlers may run until the very last instruction.
class MVTCrashLogger
{
public:
    // The most the file is read at. Reports are appended only while it holds less than half of
    // this, each cut at kMaxReportBytes, so its backtrace fits in the rest; past that a later
    // report is left out and those kept first stay to be sent. A larger file is a damaged one.
    static constexpr qint64 kMaxLogBytes = 4 * 1024 * 1024;
    static constexpr qint64 kMaxReportBytes = 64 * 1024;

    static MVTCrashLogger* sharedInstance();

    MVTCrashLogger(const MVTCrashLogger&) = delete;
    MVTCrashLogger& operator=(const MVTCrashLogger&) = delete;

    bool enable() const { return m_enable; }
    // Installs the handlers; raises MVTCrashLogException when they are installed already.
    bool enableCrashLog();
    // The file's text; null when there is no file, or it is larger than kMaxLogBytes, or its
    // bytes are not UTF-8.
    QString log() const;
    void clear();
    // Appends a report behind this run's machine block, which the first report of a run
    // writes after any earlier text.
    void logToFile(const QString& report);
    QString machineInfo() const;

    // The name written for a signal number; "" for a signal the logger does not catch.
    static const char* signalName(int signal);
    static QString logFilePath();

private:
    MVTCrashLogger() = default;
    ~MVTCrashLogger();

    static QByteArray machineHead();

    bool m_enable = false;
};
