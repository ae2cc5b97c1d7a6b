#include "TestSupport.h"

#include "TestPaths.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QImage>
#include <QThread>

bool TestSupport::waitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return condition();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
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
