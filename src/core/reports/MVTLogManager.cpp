/*
 * Collects debug lines in one in-memory text and writes that text whole to the current day's file.
 * logWithTag() builds a header and message and hands them to log(), which appends under m_lock;
 * flush(), run when the application enters the background, saves the result. The constructor first
 * loads what the day's file already holds, so that rewriting the file keeps the earlier lines.
 * m_logBytes must stay the UTF-8 size of m_logs, since the size limit is checked against it.
 */
#include "core/reports/MVTLogManager.h"

#include "platform/base/AppPaths.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/BoundedFile.h"
#include "platform/base/KeptFile.h"
#include "platform/base/NotificationCenter.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QMutexLocker>
#include <QThread>

#include <cstdarg>
#include <optional>

MVTLogManager* MVTLogManager::sharedMVTLogManager()
{
    static MVTLogManager* const instance = new MVTLogManager;
    return instance;
}

MVTLogManager::MVTLogManager()
{
    m_logs.reserve(1000);
    if (const std::optional<QByteArray> today = BoundedFile::read(obtainFilePath(), kMaxFileBytes)) {
        const QString kept = QString::fromUtf8(*today);
        // Bytes that are no UTF-8 come back larger, as replacement characters.
        const qint64 keptBytes = kept.toUtf8().size();
        // One broken byte turns into a three-byte replacement character, so a file within the
        // limit can exceed it once decoded; such a text is not taken over.
        if (keptBytes <= kMaxFileBytes) {
            m_logs = kept;
            m_logBytes = keptBytes;
        }
    }
    NotificationCenter::defaultCenter().addObserver(this, QStringLiteral("UIApplicationDidEnterBackgroundNotification"),
        [this](const QVariant&, const QVariantMap&) { flush(); });
}

// A number outside the enum, such as 0 or 6, gives a null string and so a blank level in the
// header.
QString MVTLogManager::levelName(int level)
{
    switch (level) {
    case Verbose:
        return QStringLiteral("Verbose");
    case Debug:
        return QStringLiteral("Debug");
    case Info:
        return QStringLiteral("Info");
    case Warn:
        return QStringLiteral("Warn");
    case Error:
        return QStringLiteral("Error");
    default:
        return QString();
    }
}

void MVTLogManager::logWithTag(
    const QString& tag, int level, const char* file, int line, const char* function, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const QString message = QString::vasprintf(format, arguments);
    va_end(arguments);

    // Unnamed threads other than the application's own leave this field blank.
    QString thread = QThread::currentThread()->objectName();
    if (thread.isEmpty() && QCoreApplication::instance()
        && QThread::currentThread() == QCoreApplication::instance()->thread())
        thread = QStringLiteral("UI");
    const QString path = QString::fromUtf8(file ? file : "");
    // "src/a/b.cpp" gives "b.cpp"; without a slash lastIndexOf is -1, so mid(0) keeps the whole
    // name.
    const QString fileName = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    // One arg() call with all eight strings replaces in a single pass, so a "%1" inside the
    // message stays as it is.
    log(QStringLiteral("<%1 %2 %3 %4 %5 %6 %7>\n%8")
            .arg(obtainDateString(), levelName(level), tag, thread, fileName, QString::number(line),
                QString::fromUtf8(function ? function : ""), message));
}

void MVTLogManager::log(const QString& text)
{
    if (text.isEmpty())
        return;
    // The extra byte is the line feed: "abc" counts as 4. Measured before locking to keep the
    // conversion out of the locked part.
    const qint64 bytes = text.toUtf8().size() + 1;
    QMutexLocker locker(&m_lock);
    if (m_logBytes + bytes > kMaxFileBytes) {
        // m_full only limits the warning to one; a shorter line that still fits is appended
        // afterwards.
        if (!m_full)
            qWarning("movanta: today's log is full; later lines are left out");
        m_full = true;
        return;
    }
    m_logBytes += bytes;
    m_logs += text;
    m_logs += QLatin1Char('\n');
}

void MVTLogManager::flush()
{
    // Held through the write, so logging threads wait for it. The mutex is not recursive: nothing
    // called under it may log here.
    QMutexLocker locker(&m_lock);
    if (m_logs.isEmpty())
        return;
    AtomicFile::write(obtainFilePath(), m_logs.toUtf8());
}

QString MVTLogManager::logs() const
{
    QMutexLocker locker(&m_lock);
    return m_logs;
}

QString MVTLogManager::obtainDateString()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

namespace
{
// A day's log is named by its day.
const QString kLogDayFormat = QStringLiteral("yyyy-MM-dd");

bool isLogDayName(QStringView name)
{
    return name.size() == kLogDayFormat.size() && QDate::fromString(name.toString(), kLogDayFormat).isValid();
}

const KeptFile kLogDayFiles{AppPaths::documentsPath, isLogDayName};
} // namespace

QString MVTLogManager::obtainFilePath()
{
    return kLogDayFiles.pathOf(QDate::currentDate().toString(kLogDayFormat));
}
