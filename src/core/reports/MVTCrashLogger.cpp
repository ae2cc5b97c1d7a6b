#include "core/reports/MVTCrashLogger.h"

#include "core/foundation/DeviceExt.h"
#include "core/reports/MVTCrashLogException.h"
#include "platform/base/AppConfig.h"
#include "platform/base/AppPaths.h"
#include "platform/base/BoundedFile.h"
#include "platform/base/BundleInfo.h"
#include "platform/base/DamagedFile.h"
#include "platform/system/DeviceInfo.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <optional>
#include <string>
#include <typeinfo>

#include <cxxabi.h>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

// The handlers run while the process is broken: the heap, its locks or Qt may be half way
// through a change. So everything they need is made when the log is switched on, and the
// signal handler itself only formats into fixed buffers and calls open, write, close,
// backtrace and signal, all safe inside a signal handler. The file is appended to, never
// rewritten, so a report needs no copy of the earlier text.

namespace
{

constexpr int kCaughtSignals[] = {SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGSEGV, SIGTRAP};
constexpr int kMaxFrames = 128;
constexpr char kLogFullWarning[] = "movanta: the crash log is full; this report is left out\n";

struct PreparedLog {
    char path[4096] = {};
    char head[2048] = {};
    size_t headLength = 0;
    std::atomic<bool> ready{false};
    // This run's machine block is in the file.
    std::atomic<bool> blockWritten{false};
    // The earlier text is not UTF-8 or larger than the log is written, or what lies in the log's
    // place could not be set aside: the first report of the run starts the file anew.
    std::atomic<bool> replaceEarlier{false};
};

PreparedLog g_prepared;
std::terminate_handler g_previousTerminate = nullptr;

// A runaway recursion faults with no stack left to run a handler on, so the handlers run
// on a stack of their own, roomy enough for the unwinder that writes the backtrace.
alignas(16) char g_signalStack[256 * 1024];

// Text built without the heap.
struct FixedText {
    char data[512] = {};
    size_t length = 0;

    void append(const char* text)
    {
        while (text && *text && length < sizeof data)
            data[length++] = *text++;
    }
    void appendNumber(long long value, int width)
    {
        char digits[24];
        int count = 0;
        do {
            digits[count++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value > 0 && count < 20);
        while (count < width && count < 20)
            digits[count++] = '0';
        while (count > 0 && length < sizeof data)
            data[length++] = digits[--count];
    }
};

void writeAll(int fd, const char* data, size_t length)
{
    while (length > 0) {
        const ssize_t written = ::write(fd, data, length);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        data += written;
        length -= static_cast<size_t>(written);
    }
}

// "yyyy-MM-dd HH:mm:ss +0000", the platform's default date text, by plain arithmetic
// because the time-zone and locale functions take locks.
void appendDate(FixedText& out)
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const long long seconds = now.tv_sec > 0 ? now.tv_sec : 0;
    const long long secondOfDay = seconds % 86400;
    const long long days = seconds / 86400 + 719468;
    const long long era = days / 146097;
    const long long dayOfEra = days - era * 146097;
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long shiftedMonth = (5 * dayOfYear + 2) / 153;
    const long long day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
    const long long month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    const long long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    out.appendNumber(year, 4);
    out.append("-");
    out.appendNumber(month, 2);
    out.append("-");
    out.appendNumber(day, 2);
    out.append(" ");
    out.appendNumber(secondOfDay / 3600, 2);
    out.append(":");
    out.appendNumber(secondOfDay / 60 % 60, 2);
    out.append(":");
    out.appendNumber(secondOfDay % 60, 2);
    out.append(" +0000");
}

// The machine lines that can only be known at the moment of the report.
FixedText machineTail()
{
    FixedText tail;
    tail.append("Date/Time:\t");
    appendDate(tail);
    tail.append("\nThread Name:\t");
    // The main thread's id is the process id.
    if (::gettid() == ::getpid()) {
        tail.append("UI");
    } else {
        char name[17] = {};
        ::prctl(PR_GET_NAME, name);
        tail.append(name);
    }
    tail.append("\n");
    return tail;
}

void appendReport(const char* report, size_t length, bool withBacktrace)
{
    if (!g_prepared.ready.load())
        return;
    const bool firstOfRun = !g_prepared.blockWritten.exchange(true);
    // Never through a link, never waiting on a pipe: only a regular file of ours is written. What
    // else lies in the log's place goes, as the earlier text it stands for would.
    if (firstOfRun && g_prepared.replaceEarlier.load())
        ::unlink(g_prepared.path);
    const int fd = ::open(g_prepared.path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    struct stat info {
    };
    const bool regular = fd >= 0 && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    const bool full = regular && info.st_size >= MVTCrashLogger::kMaxLogBytes / 2;
    if (!regular || full) {
        if (full)
            writeAll(STDERR_FILENO, kLogFullWarning, sizeof kLogFullWarning - 1);
        if (fd >= 0)
            ::close(fd);
        if (firstOfRun)
            g_prepared.blockWritten.store(false);
        return;
    }
    // Cut where a character starts, so that the file stays UTF-8.
    if (length > static_cast<size_t>(MVTCrashLogger::kMaxReportBytes)) {
        length = static_cast<size_t>(MVTCrashLogger::kMaxReportBytes);
        while (length > 0 && (static_cast<unsigned char>(report[length]) & 0xC0) == 0x80)
            --length;
    }
    if (firstOfRun) {
        if (info.st_size > 0)
            writeAll(fd, "\n\n\n", 3);
        writeAll(fd, g_prepared.head, g_prepared.headLength);
        const FixedText tail = machineTail();
        writeAll(fd, tail.data, tail.length);
        g_prepared.replaceEarlier.store(false);
    }
    writeAll(fd, "\n", 1);
    writeAll(fd, report, length);
    if (withBacktrace) {
        void* frames[kMaxFrames];
        const int count = ::backtrace(frames, kMaxFrames);
        ::backtrace_symbols_fd(frames, count, fd);
    }
    ::close(fd);
}

void restoreDefaultActions()
{
    for (int caught : kCaughtSignals)
        ::signal(caught, SIG_DFL);
}

void onSignal(int signal, siginfo_t*, void*)
{
    const int savedErrno = errno;
    // A second fault while writing ends the process at once.
    restoreDefaultActions();
    FixedText report;
    report.append("Signal Name:\t");
    report.append(MVTCrashLogger::signalName(signal));
    report.append("\n\n");
    appendReport(report.data, report.length, true);
    errno = savedErrno;
    // Returning alone would end the process for a fault, which recurs, but not for a
    // signal sent from outside; re-raised, it takes its default course once we return.
    ::raise(signal);
}

std::string demangledName(const std::type_info* type)
{
    if (!type)
        return std::string();
    int status = 0;
    char* demangled = abi::__cxa_demangle(type->name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type->name();
    std::free(demangled);
    return name;
}

// Not a signal handler: the process is still sound enough for the heap here.
[[noreturn]] void onTerminate()
{
    if (std::exception_ptr current = std::current_exception()) {
        std::string reason;
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& exception) {
            reason = exception.what();
        } catch (...) {
        }
        const std::string report = "Uncaught Exception:\t" + demangledName(abi::__cxa_current_exception_type())
            + "\nCaused By Reason:\t" + reason + "\n\n";
        appendReport(report.data(), report.size(), true);
    }
    if (g_previousTerminate)
        g_previousTerminate();
    std::abort();
}

bool isUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder.decode(bytes);
    return !decoder.hasError();
}

void prepare(const QByteArray& head)
{
    if (g_prepared.ready.load())
        return;
    const QByteArray path = QFile::encodeName(MVTCrashLogger::logFilePath());
    std::strncpy(g_prepared.path, path.constData(), sizeof g_prepared.path - 1);
    g_prepared.headLength = std::min(static_cast<size_t>(head.size()), sizeof g_prepared.head);
    std::memcpy(g_prepared.head, head.constData(), g_prepared.headLength);
    const QString logPath = MVTCrashLogger::logFilePath();
    // A folder in the log's place would take no report, and the handler cannot remove one; nor is
    // anything else that is no regular file worth keeping there.
    DamagedFile::setAsideUnlessRegular(logPath);
    if (BoundedFile::kindAt(logPath) != BoundedFile::Kind::Missing) {
        const std::optional<QByteArray> earlier = BoundedFile::read(logPath, MVTCrashLogger::kMaxLogBytes);
        g_prepared.replaceEarlier.store(!earlier || !isUtf8(*earlier));
    }
    // The first backtrace loads the unwinder, which allocates; do it now, not in a handler.
    void* frame = nullptr;
    ::backtrace(&frame, 1);
    g_prepared.ready.store(true);
}

} // namespace

MVTCrashLogger* MVTCrashLogger::sharedInstance()
{
    static MVTCrashLogger* const instance = new MVTCrashLogger;
    return instance;
}

MVTCrashLogger::~MVTCrashLogger()
{
    if (!m_enable)
        return;
    restoreDefaultActions();
    std::set_terminate(g_previousTerminate);
}

bool MVTCrashLogger::enableCrashLog()
{
    if (m_enable)
        throw MVTCrashLogException();
    prepare(machineHead());
    // The signal stack belongs to the calling thread, the UI thread that switches the log on
    // first thing; without it the handlers still run, on the faulting stack.
    stack_t signalStack{};
    signalStack.ss_sp = g_signalStack;
    signalStack.ss_size = sizeof g_signalStack;
    const bool ownStack = ::sigaltstack(&signalStack, nullptr) == 0;
    struct sigaction action {
    };
    action.sa_sigaction = onSignal;
    action.sa_flags = SA_SIGINFO | (ownStack ? SA_ONSTACK : 0);
    sigemptyset(&action.sa_mask);
    bool installed = true;
    for (int caught : kCaughtSignals) {
        if (::sigaction(caught, &action, nullptr) != 0) {
            installed = false;
            break;
        }
    }
    m_enable = installed;
    if (m_enable)
        g_previousTerminate = std::set_terminate(onTerminate);
    return m_enable;
}

QString MVTCrashLogger::logFilePath()
{
    return AppPaths::documentsFile(QStringLiteral("Log.txt"));
}

QString MVTCrashLogger::log() const
{
    const std::optional<QByteArray> bytes = BoundedFile::read(logFilePath(), kMaxLogBytes);
    return bytes && isUtf8(*bytes) ? QString::fromUtf8(*bytes) : QString();
}

void MVTCrashLogger::clear()
{
    QFile::remove(logFilePath());
    // The next report starts a new file with a machine block of its own, rather than
    // continuing a block whose earlier reports were already delivered.
    g_prepared.blockWritten.store(false);
    g_prepared.replaceEarlier.store(false);
}

void MVTCrashLogger::logToFile(const QString& report)
{
    prepare(machineHead());
    const QByteArray bytes = report.toUtf8();
    appendReport(bytes.constData(), static_cast<size_t>(bytes.size()), false);
}

QByteArray MVTCrashLogger::machineHead()
{
    const QString head = QStringLiteral("Hardware Model:\t%1\nOS Version:\t%2 %3\nIdentifier:\t%4\nVersion:\t%5\n")
                             .arg(DeviceExt::machine(),
                                 AppConfig::value(QStringLiteral("device.systemName"), QStringLiteral("iPhone OS")),
                                 DeviceInfo::systemVersion(), BundleInfo::bundleIdentifier(),
                                 BundleInfo::stringForKey(QStringLiteral("CFBundleShortVersionString")));
    return head.toUtf8();
}

QString MVTCrashLogger::machineInfo() const
{
    const FixedText tail = machineTail();
    return QString::fromUtf8(machineHead()) + QString::fromUtf8(tail.data, static_cast<qsizetype>(tail.length));
}

const char* MVTCrashLogger::signalName(int signal)
{
    switch (signal) {
    case SIGILL:
        return "SIGILL";
    case SIGTRAP:
        return "SIGTRAP";
    case SIGABRT:
        return "SIGABRT";
    case SIGFPE:
        return "SIGFPE";
    case SIGBUS:
        return "SIGBUS";
    case SIGSEGV:
        return "SIGSEGV";
    default:
        return "";
    }
}
