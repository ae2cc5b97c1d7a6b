#pragma once

#include "ServiceModelTest.h"

#include "core/app/MVTAppDelegate.h"

#include <QVariantMap>

#include <gtest/gtest.h>

#include <memory>

class UINavigationController;

// A launched application whose orders service is the loopback server: "S3" is a self-drive
// order, "refused" is refused with a text, "dropped" gets no answer, any other number is a
// chauffeur order.
class PushFixture : public ServiceModelTest<>
{
protected:
    PushFixture();
    void SetUp() override;
    void TearDown() override;

    UINavigationController* navigation() const;
    int stackSize() const;
    static QVariantMap payload(int code, const QVariantMap& data, const QString& alert = QStringLiteral("订单提醒"));
    // Whether an order look-up reached the server.
    int orderRequests() const;

    std::unique_ptr<MVTAppDelegate> application;
};
