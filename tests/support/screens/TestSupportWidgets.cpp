// TestSupport's helpers that take widgets live with the screen support, so that the model
// tests link without Qt Widgets.
#include "TestSupport.h"

#include <QDir>
#include <QPixmap>
#include <QSet>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

void TestSupport::swipe(QWidget* view, const QPoint& from, const QPoint& to)
{
    QTest::mousePress(view, Qt::LeftButton, {}, from);
    // A first short move starts the drag, as a finger does.
    QTest::mouseMove(view, from + (to - from) / 4);
    QTest::mouseMove(view, to);
    QTest::mouseRelease(view, Qt::LeftButton, {}, to);
}

QString TestSupport::savePicture(QWidget* widget, const QString& name)
{
    // A name saved twice keeps only the later picture, and the earlier screen goes unseen.
    static QSet<QString> taken;
    if (taken.contains(name))
        ADD_FAILURE() << "the picture name " << name.toStdString() << " is used twice";
    taken.insert(name);
    const QString dir = buildDir() + QStringLiteral("/pictures");
    QDir().mkpath(dir);
    const QString path = dir + QLatin1Char('/') + name + QStringLiteral(".png");
    widget->grab().save(path);
    return path;
}
