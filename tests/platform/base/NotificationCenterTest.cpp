#include "platform/base/NotificationCenter.h"

#include <QObject>

#include <gtest/gtest.h>

#include <memory>

namespace
{
const QString kName = QStringLiteral("MVTTestNotification");

// A handler that counts its calls and holds a token, so that a test sees whether the center
// still keeps the handler.
NotificationCenter::Handler counting(int& calls, const std::shared_ptr<int>& token)
{
    return [&calls, token](const QVariant&, const QVariantMap&) { ++calls; };
}

// Observers that go away without unregistering lose their entries, handlers and all, when they
// go, not at some later notification: screens are made and dropped all day, and each one
// registers for the memory warning.
TEST(NotificationCenterTest, AnObserverThatGoesTakesItsHandlersWithIt)
{
    NotificationCenter& center = NotificationCenter::defaultCenter();
    auto token = std::make_shared<int>(0);
    int calls = 0;
    auto staying = std::make_unique<QObject>();
    center.addObserver(staying.get(), kName, counting(calls, token));
    for (int i = 0; i < 3; ++i) {
        auto going = std::make_unique<QObject>();
        center.addObserver(going.get(), kName, counting(calls, token));
        center.addObserver(going.get(), QStringLiteral("MVTOtherNotification"), counting(calls, token));
    }
    EXPECT_EQ(token.use_count(), 2);
    EXPECT_EQ(center.observerCount(kName), 1);

    center.postNotificationName(kName);
    EXPECT_EQ(calls, 1);

    // Unregistered by hand and then gone: nothing dangles.
    center.removeObserver(staying.get());
    staying.reset();
    EXPECT_EQ(token.use_count(), 1);
}

// A centre that goes before its observers (the default one at exit) is not called by their end.
TEST(NotificationCenterTest, ACentreGoneFirstIsNotToldOfItsObserversEnd)
{
    auto observer = std::make_unique<QObject>();
    auto token = std::make_shared<int>(0);
    int calls = 0;
    {
        NotificationCenter center;
        center.addObserver(observer.get(), kName, counting(calls, token));
        center.addObserver(observer.get(), QStringLiteral("MVTOtherNotification"), counting(calls, token));
        EXPECT_EQ(token.use_count(), 3);
    }
    EXPECT_EQ(token.use_count(), 1);
    observer.reset();
    EXPECT_EQ(calls, 0);
}
} // namespace
