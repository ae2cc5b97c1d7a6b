#include "orders/MVTURLHandler.h"

#include "platform/base/NotificationCenter.h"

#include <QObject>

#include <gtest/gtest.h>

TEST(MVTURLHandlerTest, OnlyThePayReturnIsHandledAndAnnounced)
{
    QObject observer;
    QList<QVariantMap> posted;
    NotificationCenter::defaultCenter().addObserver(
        &observer, QStringLiteral("MVTURLHandlerOpenURL"), [&](const QVariant& object, const QVariantMap& userInfo) {
            EXPECT_FALSE(object.isValid());
            posted.append(userInfo);
        });
    const struct {
        const char* url;
        bool handled;
    } cases[] = {
        {"movanta://SafePay?result=1", true},
        {"movanta://safepay/", true},
        {"movanta://SAFEPAY", true},
        {"movanta://pay", false},
        {"movanta://SafePay.example.com", false},
        {"movanta:SafePay", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        posted.clear();
        const QUrl url(QString::fromLatin1(c.url));
        EXPECT_EQ(MVTURLHandler::couldHandleURL(url), c.handled);
        EXPECT_EQ(MVTURLHandler::applicationOpenURLSourceApplicationAnnotation(nullptr, url, QString(), QVariant()),
            c.handled);
        ASSERT_EQ(posted.size(), c.handled ? 1 : 0);
        if (c.handled) {
            EXPECT_EQ(posted[0].value(QStringLiteral("kURL")).toUrl(), url);
        }
    }
}
