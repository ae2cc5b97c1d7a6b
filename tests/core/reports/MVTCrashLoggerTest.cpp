/*
 * Checks the crash log file that MVTCrashLogger writes, partly through logToFile() in this process
 * and partly through a helper process that really crashes. crashHelper() runs the helper until it
 * dies, and the test then reads what it left at the log path they share. The text is a row of
 * machine blocks, each followed by the reports of one run, so tests check the head with
 * expectMachineBlock() and search for the reports behind it. The file outlives both processes,
 * which is why the fixture clears it before and after each test.
 */
#include "core/reports/MVTCrashLogger.h"

#include "NoFileAtPath.h"
#include "TestPaths.h"

#include "core/reports/MVTCrashLogException.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>

#include <sys/stat.h>

namespace
{

class CrashLoggerTest : public ::testing::Test
{
protected:
    // Clearing also makes the next report of this process open a new machine block, so no test
    // depends on what an earlier one has logged.
    void SetUp() override { MVTCrashLogger::sharedInstance()->clear(); }
    void TearDown() override { MVTCrashLogger::sharedInstance()->clear(); }

    // Replaces the whole file. It is closed on return, so a helper started afterwards sees all the
    // bytes. A failed assertion leaves only this function, not the calling test.
    static void writeLog(const QByteArray& bytes)
    {
        QFile file(MVTCrashLogger::logFilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    static QByteArray readLog()
    {
        QFile file(MVTCrashLogger::logFilePath());
        // A file that is missing or cannot be opened reads the same as an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Runs the helper, which shares this test's home, and expects it to die of its crash.
    static void crashHelper(const QString& mode)
    {
        QProcess helper;
        helper.start(QStringLiteral(MOVANTA_CRASH_HELPER), {mode});
        ASSERT_TRUE(helper.waitForFinished(30000));
        // On Unix, CrashExit means that a signal ended the process. The logger therefore has to
        // let the helper die after writing its report; a handler that called exit() would fail
        // here.
        EXPECT_EQ(helper.exitStatus(), QProcess::CrashExit) << helper.readAllStandardError().toStdString();
    }
    // Looks at the first six lines only, so the text passed in has to begin with the block;
    // reports may follow.
    static void expectMachineBlock(const QString& block)
    {
        const QStringList lines = block.split(QLatin1Char('\n'));
        ASSERT_GE(lines.size(), 6);
        EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Hardware Model:\t"))) << lines[0].toStdString();
        EXPECT_EQ(lines[1], QStringLiteral("OS Version:\tiPhone OS 7.0"));
        EXPECT_EQ(lines[2], QStringLiteral("Identifier:\tcn.movanta.rentcar"));
        EXPECT_EQ(lines[3], QStringLiteral("Version:\t4.2.0"));
        const QRegularExpression date(
            QStringLiteral("^Date/Time:\\t(\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d) \\+0000$"));
        const QRegularExpressionMatch match = date.match(lines[4]);
        ASSERT_TRUE(match.hasMatch()) << lines[4].toStdString();
        QDateTime written = QDateTime::fromString(match.captured(1), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        // fromString() reads the clock time as local time. Setting the zone keeps the digits and
        // makes them UTC; on a machine at UTC+8 the difference would otherwise be 28800 seconds,
        // far over the limit of 120.
        written.setTimeZone(QTimeZone::utc());
        EXPECT_LT(qAbs(written.secsTo(QDateTime::currentDateTimeUtc())), 120);
        EXPECT_EQ(lines[5], QStringLiteral("Thread Name:\tUI"));
    }
};

TEST_F(CrashLoggerTest, SegmentationFaultLeavesReportWithBacktrace)
{
    crashHelper(QStringLiteral("segv"));
    const QString text = QString::fromUtf8(readLog());
    expectMachineBlock(text);
    // The leading newline ties the match to the start of a line. The position has to be above 0
    // because the machine block comes first, and a missing report gives -1.
    const qsizetype report = text.indexOf(QStringLiteral("\nSignal Name:\tSIGSEGV\n\n"));
    ASSERT_GT(report, 0);
    // One frame per line, the helper itself among them.
    EXPECT_TRUE(text.mid(report).contains(QStringLiteral("crash_helper"))) << text.toStdString();
    // One crash, one block.
    EXPECT_EQ(text.count(QStringLiteral("Hardware Model:")), 1);
}

TEST_F(CrashLoggerTest, StackOverflowLeavesReport)
{
    // The helper has used up its stack, and a signal handler cannot run there. A report from this
    // crash means that the handler has a stack of its own.
    crashHelper(QStringLiteral("overflow"));
    const QString text = QString::fromUtf8(readLog());
    expectMachineBlock(text);
    const qsizetype report = text.indexOf(QStringLiteral("\nSignal Name:\tSIGSEGV\n\n"));
    ASSERT_GT(report, 0) << text.toStdString();
    EXPECT_TRUE(text.mid(report).contains(QStringLiteral("crash_helper"))) << text.toStdString();
}

TEST_F(CrashLoggerTest, UncaughtExceptionAndItsAbortShareOneMachineBlock)
{
    crashHelper(QStringLiteral("exception"));
    const QString text = QString::fromUtf8(readLog());
    expectMachineBlock(text);
    const qsizetype exception = text.indexOf(QStringLiteral(
        "\nUncaught Exception:\t(anonymous namespace)::HelperFailure\nCaused By Reason:\thelper gave up\n\n"));
    // An exception nobody catches ends in abort(), so one run leaves two reports: the exception
    // with its type and reason, then the signal.
    const qsizetype abort = text.indexOf(QStringLiteral("\nSignal Name:\tSIGABRT\n\n"));
    ASSERT_GT(exception, 0) << text.toStdString();
    EXPECT_GT(abort, exception);
    EXPECT_EQ(text.count(QStringLiteral("Hardware Model:")), 1);
}

TEST_F(CrashLoggerTest, LaterCrashKeepsEarlierTextBeforeItsOwnBlock)
{
    writeLog("earlier report\n");
    crashHelper(QStringLiteral("segv"));
    crashHelper(QStringLiteral("exception"));
    const QString text = QString::fromUtf8(readLog());
    // Three newlines go in front of a new block. The fourth one here is the end of the earlier
    // text itself.
    ASSERT_TRUE(text.startsWith(QStringLiteral("earlier report\n\n\n\nHardware Model:\t")));
    // Each helper is a run of its own and opens its own block, so the split gives three parts: the
    // earlier text, the fault and the exception.
    const QStringList runs = text.split(QStringLiteral("\n\n\n\nHardware Model:\t"));
    ASSERT_EQ(runs.size(), 3);
    EXPECT_TRUE(runs[1].contains(QStringLiteral("Signal Name:\tSIGSEGV")));
    EXPECT_TRUE(runs[2].contains(QStringLiteral("Uncaught Exception:")));
    EXPECT_EQ(MVTCrashLogger::sharedInstance()->log(), text);
}

// A damaged file (not UTF-8, or larger than the log is ever written, decided from its size: here
// a sparse one) is no log to send, and the next report starts the file anew.
// A pipe in the log's place once held every start and the handler's own write; a link had the
// report written outside; a folder, which the handler cannot remove, had every report dropped.
// Each is damaged, and the report takes its place.
TEST_F(CrashLoggerTest, DamagedTextCountsAsEmptyAndIsReplaced)
{
    // mkfifo() takes the path as bytes in the file system's encoding, not as a QString.
    const QByteArray path = QFile::encodeName(MVTCrashLogger::logFilePath());
    const QString outside = MVTCrashLogger::logFilePath() + ".outside";
    NoFileAtPath things;
    // Each entry puts something else in the log's place: bytes that are not UTF-8, a file one byte
    // over the limit, a pipe, a folder, a socket and a link to a file elsewhere.
    const std::function<void()> damage[] = {
        [] { writeLog("\xff\xfe\xfd broken"); },
        [] {
            writeLog("Hardware Model:\t");
            ASSERT_TRUE(QFile::resize(MVTCrashLogger::logFilePath(), MVTCrashLogger::kMaxLogBytes + 1));
        },
        [&path] { ASSERT_EQ(::mkfifo(path.constData(), 0600), 0); },
        [&things] { ASSERT_TRUE(things.make(NoFileAtPath::Kind::Folder, MVTCrashLogger::logFilePath())); },
        [&things] { ASSERT_TRUE(things.make(NoFileAtPath::Kind::StaleSocket, MVTCrashLogger::logFilePath())); },
        [&outside] {
            QFile file(outside);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("Hardware Model:\tthe user's own");
            file.close();
            ASSERT_TRUE(QFile::link(outside, MVTCrashLogger::logFilePath()));
        },
    };
    for (const std::function<void()>& leave : damage) {
        // Takes away the log of the round before, which by then is a plain file again, as the
        // checks at the end of the loop demand.
        QFile::remove(MVTCrashLogger::logFilePath());
        leave();
        // Null and not merely empty, the same as for a missing log. For the pipe, the call also
        // has to return without waiting for a writer.
        EXPECT_TRUE(MVTCrashLogger::sharedInstance()->log().isNull());
        crashHelper(QStringLiteral("segv"));
        EXPECT_TRUE(QFileInfo(MVTCrashLogger::logFilePath()).isFile());
        // Needed besides isFile(), which follows a link and would be true for its target.
        EXPECT_FALSE(QFileInfo(MVTCrashLogger::logFilePath()).isSymLink());
        EXPECT_TRUE(readLog().startsWith("Hardware Model:\t"));
        // Well below half the limit, so nothing of the oversized file can have been carried over.
        EXPECT_LT(readLog().size(), MVTCrashLogger::kMaxLogBytes / 2);
    }
    QFile file(outside);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The target begins like a real log, so a report added through the link would show up as extra
    // text here.
    EXPECT_EQ(file.readAll(), "Hardware Model:\tthe user's own");
    file.close();
    QFile::remove(outside);
    // What stands at the .corrupt path can be a folder or a file, so both ways of removing it are
    // tried.
    QDir(MVTCrashLogger::logFilePath() + ".corrupt").removeRecursively();
    QFile::remove(MVTCrashLogger::logFilePath() + ".corrupt");
}

// The log stops growing at half its bound, so that a report and its backtrace always fit: a
// later report is left out and those kept first stay to be sent.
TEST_F(CrashLoggerTest, AFullLogTakesNoFurtherReport)
{
    // One byte below half the limit, the log still takes a report and changes; at exactly half it
    // counts as full and has to stay byte for byte the same.
    for (const qint64 size : {MVTCrashLogger::kMaxLogBytes / 2 - 1, MVTCrashLogger::kMaxLogBytes / 2}) {
        const QByteArray kept(size, 'x');
        writeLog(kept);
        crashHelper(QStringLiteral("segv"));
        const bool full = size >= MVTCrashLogger::kMaxLogBytes / 2;
        EXPECT_EQ(readLog() == kept, full) << size;
        // Holds in both rounds: even the report added at the last free byte has to stay within the
        // whole limit.
        EXPECT_LE(readLog().size(), MVTCrashLogger::kMaxLogBytes);
    }
    // A report is cut where a character starts.
    MVTCrashLogger::sharedInstance()->clear();
    // This character takes three bytes in UTF-8, so the text is three times as long as a report
    // may be and has to be cut.
    MVTCrashLogger::sharedInstance()->logToFile(QString(MVTCrashLogger::kMaxReportBytes, QChar(u'第')));
    const QString text = MVTCrashLogger::sharedInstance()->log();
    // log() gives null for text that is not valid UTF-8, so a cut through the middle of a
    // character would be noticed here.
    EXPECT_FALSE(text.isNull());
    EXPECT_TRUE(text.endsWith(QChar(u'第')));
    // The 4096 bytes leave room for the machine block, which is not part of the report's own
    // limit.
    EXPECT_LT(readLog().size(), MVTCrashLogger::kMaxReportBytes + 4096);
}

TEST_F(CrashLoggerTest, ReportsOfOneRunFollowOneMachineBlock)
{
    MVTCrashLogger* logger = MVTCrashLogger::sharedInstance();
    EXPECT_TRUE(logger->log().isNull());
    logger->logToFile(QStringLiteral("第一\n"));
    logger->logToFile(QStringLiteral("second\n"));
    const QString text = logger->log();
    expectMachineBlock(text);
    // Each report gets a newline in front and nothing behind, so the blank line between the two
    // comes from the first one's own line end and the newline before the second.
    EXPECT_TRUE(text.endsWith(QStringLiteral("Thread Name:\tUI\n\n第一\n\nsecond\n"))) << text.toStdString();

    // Once delivered and cleared, the next report opens a new block after the earlier text.
    logger->clear();
    EXPECT_FALSE(QFile::exists(MVTCrashLogger::logFilePath()));
    // Written without a line end, so the three newlines checked below are just those the logger
    // adds before a block.
    writeLog("old");
    logger->logToFile(QStringLiteral("third"));
    EXPECT_TRUE(logger->log().startsWith(QStringLiteral("old\n\n\nHardware Model:\t")));
    EXPECT_TRUE(logger->log().endsWith(QStringLiteral("\nthird")));
}

TEST_F(CrashLoggerTest, MachineInfoDescribesThisRun)
{
    // No report is needed for this; the block can be asked for by itself.
    expectMachineBlock(MVTCrashLogger::sharedInstance()->machineInfo());
}

TEST(CrashLoggerSignalNameTest, NamesOnlyTheCaughtSignals)
{
    const std::pair<int, const char*> cases[] = {{SIGILL, "SIGILL"}, {SIGTRAP, "SIGTRAP"}, {SIGABRT, "SIGABRT"},
        {SIGFPE, "SIGFPE"}, {SIGBUS, "SIGBUS"}, {SIGSEGV, "SIGSEGV"}, {SIGTERM, ""}, {0, ""}, {999, ""}};
    // Unknown numbers have to give an empty text and not null, as EXPECT_STREQ tells the two
    // apart.
    for (const auto& [signal, name] : cases)
        EXPECT_STREQ(MVTCrashLogger::signalName(signal), name) << signal;
}

TEST(CrashLoggerEnableTest, SecondEnableRaises)
{
    MVTCrashLogger* logger = MVTCrashLogger::sharedInstance();
    // Enabling lasts for the whole process, so the first call is made only if the logger is not on
    // yet. Either way it is on when the second call below is made.
    if (!logger->enable()) {
        ASSERT_TRUE(logger->enableCrashLog());
    }
    try {
        logger->enableCrashLog();
        FAIL() << "no exception";
    } catch (const MVTCrashLogException& exception) {
        EXPECT_EQ(exception.name(), QStringLiteral("MVTCrashLogException"));
        EXPECT_EQ(exception.reason(), QStringLiteral("The crash log has alread been enabled"));
    }
    // The refused second call must not switch the logger off.
    EXPECT_TRUE(logger->enable());
}

} // namespace
