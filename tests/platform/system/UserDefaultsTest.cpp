/*
 * Checks that stored preferences survive a write and reload, that file and folder are closed to
 * other users, and that a broken file gives no values. Both tests use the one shared store, and
 * reloadForTesting stands in for a restart, so synchronize has to come before it.
 */
#include "platform/system/UserDefaults.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>

#include <gtest/gtest.h>

TEST(UserDefaultsTest, ValuesOutliveARestartInAFileOfTheUserAlone)
{
    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    const QVariantMap auth{{QStringLiteral("AccessTokenKey"), QStringLiteral("t")},
        {QStringLiteral("ExpirationDateKey"), QDateTime(QDate(2030, 1, 2), QTime(3, 4, 5), QTimeZone::utc())},
        {QStringLiteral("UserIDKey"), QStringLiteral("42")}};
    defaults.setObjectForKey(auth, QStringLiteral("SinaWeiboAuthData"));
    defaults.setObjectForKey(QStringLiteral("text"), QStringLiteral("plain"));
    ASSERT_TRUE(defaults.synchronize());
    defaults.reloadForTesting();
    EXPECT_EQ(defaults.dictionaryForKey(QStringLiteral("SinaWeiboAuthData")), auth);
    // A value of another type reads as an empty dictionary, not as an error.
    EXPECT_TRUE(defaults.dictionaryForKey(QStringLiteral("plain")).isEmpty());

    const QFileInfo file(UserDefaults::storePath());
    // The mask leaves out the 0x0700 bits, in which Qt reports the current user's rights a second
    // time. What remains is owner, group and others: 0x6000 here, 0x7000 for the folder.
    EXPECT_EQ(int(file.permissions()) & 0x7077, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(int(QFileInfo(file.absolutePath()).permissions()) & 0x7077,
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    // Storing an invalid QVariant has the same effect as removing the key.
    defaults.setObjectForKey(QVariant(), QStringLiteral("plain"));
    defaults.removeObjectForKey(QStringLiteral("SinaWeiboAuthData"));
    ASSERT_TRUE(defaults.synchronize());
    defaults.reloadForTesting();
    EXPECT_FALSE(defaults.objectForKey(QStringLiteral("plain")).isValid());
    EXPECT_FALSE(defaults.objectForKey(QStringLiteral("SinaWeiboAuthData")).isValid());
}

TEST(UserDefaultsTest, AnUnreadableFileReadsAsEmpty)
{
    QFile file(UserDefaults::storePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The plist breaks off after a key, before its value and closing tags.
    file.write("<plist><dict><key>x</key>");
    file.close();
    UserDefaults::standardUserDefaults().reloadForTesting();
    EXPECT_FALSE(UserDefaults::standardUserDefaults().objectForKey(QStringLiteral("x")).isValid());
}
