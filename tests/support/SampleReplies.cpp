/*
 * Reads a recorded reply whole from the fixture folder compiled into the test program, leaving its
 * bytes unparsed.
 */
#include "SampleReplies.h"

#include "TestPaths.h"

#include <QFile>

#include <gtest/gtest.h>

QByteArray SampleReplies::read(const QString& name)
{
    QFile file(QStringLiteral(MOVANTA_TEST_FIXTURE_DIR "/replies/") + name);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "no sample reply " << qPrintable(file.fileName());
        return QByteArray();
    }
    return file.readAll();
}
