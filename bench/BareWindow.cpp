// The yardstick of the start-up benchmark: a bare Qt Widgets window of the app's size, one
// label of Latin and Chinese text on white (every screen of the app shows Chinese, which takes
// a CJK font), writing the same marks as the app ("main" and "first-frame") and staying open
// until it is ended.
#include "app/StartupMarkLine.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>

namespace
{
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
            QTimer::singleShot(0, [] { writeStartupMarkLine("first-frame"); });
        }
    }

private:
    bool m_painted = false;
};
} // namespace

int main(int argc, char** argv)
{
    writeStartupMarkLine("main");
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
