#include "TestSupport.h"

#include "TestPaths.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <QThread>
#include <QWidget>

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

void TestSupport::swipe(QWidget* view, const QPoint& from, const QPoint& to)
{
    QTest::mousePress(view, Qt::LeftButton, {}, from);
    // A first short move starts the drag, as a finger does.
    QTest::mouseMove(view, from + (to - from) / 4);
    QTest::mouseMove(view, to);
    QTest::mouseRelease(view, Qt::LeftButton, {}, to);
}

QString TestSupport::buildDir()
{
    const QString dir = qEnvironmentVariable("MOVANTA_BUILD_DIR");
    return dir.isEmpty() ? QStringLiteral(MOVANTA_TEST_BUILD_DIR) : dir;
}

QString TestSupport::savePicture(QWidget* widget, const QString& name)
{
    const QString dir = buildDir() + QStringLiteral("/pictures");
    QDir().mkpath(dir);
    const QString path = dir + QLatin1Char('/') + name + QStringLiteral(".png");
    widget->grab().save(path);
    return path;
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
