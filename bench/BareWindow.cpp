// The yardstick of the start-up benchmark: a bare Qt Widgets window of the app's size,
// one label on white, writing the same marks as the app ("main" and "first-frame" on stderr,
// on the monotonic clock) and staying open until it is ended.
#include <QApplication>
#include <QLabel>
#include <QTimer>

#include <chrono>
#include <cstdio>

#include <time.h>

namespace
{
void writeMark(const char* name)
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    std::fprintf(stderr, "movanta-mark %s %lld %lld\n", name,
        static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()),
        static_cast<long long>(cpu.tv_sec) * 1000000000LL + cpu.tv_nsec);
    std::fflush(stderr);
}

class BareLabel : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QLabel::paintEvent(event);
        if (!m_painted) {
            m_painted = true;
            QTimer::singleShot(0, [] { writeMark("first-frame"); });
        }
    }

private:
    bool m_painted = false;
};
} // namespace

int main(int argc, char** argv)
{
    writeMark("main");
    QApplication app(argc, argv);
    BareLabel window(QStringLiteral("Movanta 租车 · 比价 · 预订"));
    window.setAlignment(Qt::AlignCenter);
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, Qt::white);
    window.setPalette(palette);
    window.resize(320, 568);
    window.show();
    return app.exec();
}
