#pragma once

#include "RecordingModelDelegate.h"
#include "ServiceModelTest.h"
#include "TestSupport.h"

#include "core/model/MVTModel.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

// A model whose requests may carry the sign-in record, against the loopback server over TLS
// with the given hosts on it: one load, its one answer and the pairs that arrived without the
// common parameters.
class SecureModelTest : public ServiceModelTest<>
{
protected:
    explicit SecureModelTest(QStringList hosts)
        : ServiceModelTest(std::move(hosts), Scheme::Https)
    {
    }

    // The model loaded by start(), which queues its request and starts it.
    template <class Start>
    RecordingModelDelegate::Answer runWith(
        MVTModel& model, const QString& path, const LoopbackResponse& reply, int requestCode, Start start)
    {
        server.route(path, reply);
        delegate.answers.clear();
        model.setDelegate(&delegate);
        model.setRequestCode(requestCode);
        start();
        EXPECT_TRUE(TestSupport::waitUntil([&] { return !delegate.answers.empty(); }, 10000));
        TestSupport::spin(50);
        EXPECT_EQ(delegate.answers.size(), 1u);
        return delegate.answers.empty() ? RecordingModelDelegate::Answer{0, 99, nullptr} : delegate.answers[0];
    }

    // The last request's pairs, "key=value", the common parameters aside.
    QSet<QString> ownPairs() const
    {
        QSet<QString> pairs;
        for (const QString& pair : server.lastRequest().queryPairs()) {
            const QString key = pair.section(QLatin1Char('='), 0, 0);
            const bool common = key == QLatin1String("terminal_type") || key == QLatin1String("imei")
                || key == QLatin1String("hashcode") || key == QLatin1String("app_type");
            if (!common)
                pairs.insert(pair);
        }
        return pairs;
    }
    // The common parameters come first.
    bool commonFirst() const { return server.lastRequest().rawQuery.startsWith("terminal_type="); }

    RecordingModelDelegate delegate;
};
