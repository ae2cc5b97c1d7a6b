/*
 * Keeps Qt's event loop turning while a test waits, and offers folder paths and image helpers.
 * Both waiting functions process events in short slices on the calling thread, so timers and
 * replies get through between checks.
 */
#include "TestSupport.h"

#include "TestPaths.h"

#include <QBuffer>
#include <QColor>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QImage>
#include <QRect>
#include <QThread>

bool TestSupport::waitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return condition();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // processEvents() alone can leave objects given to deleteLater() alive, and a condition
        // may wait for them to go.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(1);
    }
    return true;
}

void TestSupport::spin(int ms)
{
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
}

QString TestSupport::buildDir()
{
    const QString dir = qEnvironmentVariable("MOVANTA_BUILD_DIR");
    return dir.isEmpty() ? QStringLiteral(MOVANTA_TEST_BUILD_DIR) : dir;
}

QString TestSupport::certDir()
{
    return QStringLiteral(MOVANTA_TEST_CERT_DIR);
}

QByteArray TestSupport::pngData(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

int TestSupport::redPixels(const QImage& image, const QRect& area)
{
    int count = 0;
    // Clipped to the image, so an area reaching past the edge counts only real pixels and one
    // wholly outside gives 0.
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // For example (200, 40, 40) counts, while (200, 120, 40) does not because its green is
            // not below 90.
            count += pixel.red() > 150 && pixel.green() < 90 && pixel.blue() < 90 ? 1 : 0;
        }
    }
    return count;
}
