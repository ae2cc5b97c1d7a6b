/*
 * Checks when an address can be opened and how it is handed on. The payment scheme depends on a
 * configured program that must be executable; a small shell script plays that program and records
 * its arguments for the test to compare.
 */
#include "platform/system/UrlOpener.h"

#include "SettingsTest.h"
#include "TestSupport.h"

#include "platform/base/AppConfig.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{
class UrlOpenerTest : public SettingsTest<>
{
protected:
    // A stand-in for the payment app's program that writes down its arguments.
    QString program(bool executable)
    {
        const QString path = dir.filePath(executable ? "payapp" : "payapp.txt");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // Writes the argument count and the first argument, parted by a bar, to a file beside the
        // script.
        file.write("#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"$0.args\"\n");
        file.close();
        if (executable)
            file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

    QTemporaryDir dir;
};
} // namespace

TEST_F(UrlOpenerTest, ThePaymentAppOpensOnlyWhenItsProgramIsInstalled)
{
    const QUrl handOff(QStringLiteral("alipay://alipayclient/?%7B%22a%22%3A%22b%20c%26d%22%7D"));
    EXPECT_FALSE(UrlOpener::canOpenURL(handOff));
    EXPECT_FALSE(UrlOpener::openURL(handOff));
    // The file exists but has no execute permission, so it does not count as installed.
    AppConfig::setOverride(QStringLiteral("payapp.program"), program(false));
    EXPECT_FALSE(UrlOpener::canOpenURL(handOff));
    EXPECT_TRUE(UrlOpener::canOpenURL(QUrl(QStringLiteral("tel:4008206688"))));
    EXPECT_FALSE(UrlOpener::canOpenURL(QUrl()));

    const QString installed = program(true);
    AppConfig::setOverride(QStringLiteral("payapp.program"), installed);
    EXPECT_TRUE(UrlOpener::canOpenURL(handOff));
    ASSERT_TRUE(UrlOpener::openURL(handOff));
    // The address is the program's one argument, never read by a shell.
    QFile args(installed + ".args");
    // The shell creates the file before printf fills it, so existence alone is too early to read.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return args.exists() && args.size() > 0; }));
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    EXPECT_EQ(args.readAll(), "1|" + handOff.toString(QUrl::FullyEncoded).toUtf8());
}
