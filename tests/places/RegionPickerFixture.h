/*
 * Gives the region picker tests a common ground: builders for the two forms of list reply, a
 * delegate that records choices, and a fixture that pushes a picker and waits for its list. A test
 * sets a route with a built reply, calls show() and then inspects the picker or the holder. Lists
 * left in the buffer or on disk are dropped before and after each test, so that one test's list
 * cannot serve another.
 */
#pragma once

#include "ScreenStackTest.h"
#include "ServiceModelTest.h"
#include "TestSupport.h"

#include "core/storage/MVTBuffer.h"
#include "core/ui/IndicatorView.h"
#include "places/MVTRegionSelectorDelegate.h"
#include "places/RegionViewController.h"
#include "platform/base/AppPaths.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// Keeps every place handed back, in order.
class RegionHolder : public MVTRegionSelectorDelegate
{
public:
    void willBeginSelectRegion(const std::optional<Region>&, const std::optional<Region>&, int,
        const std::optional<Region>&, const std::optional<Region>&) override
    {
    }
    void didSelectedRegion(const Region& region, int type) override { chosen.append({region, type}); }

    QList<std::pair<Region, int>> chosen;
};

// A shown screen stack and a loopback server standing for every service host, with the
// stored lists of earlier tests gone.
class RegionPickerFixture : public ServiceModelTest<ScreenStackTest>
{
public:
    // A domestic list reply: "group:id:name" entries.
    static QByteArray domesticReply(const QStringList& entries);
    // An overseas list reply: "group|id|cn|en|hot" entries; an empty id or cn is left out.
    static QByteArray overseasReply(const QStringList& entries);

protected:
    RegionPickerFixture()
        : ServiceModelTest({"host.interface", "host.overseas", "host.chauffeur", "host.statistics"})
    {
    }
    void SetUp() override
    {
        ServiceModelTest::SetUp();
        forgetLists();
    }
    void TearDown() override
    {
        forgetLists();
        ServiceModelTest::TearDown();
    }
    static void forgetLists()
    {
        MVTBuffer::temporaryBuffer()->removeAllObjects();
        // A file that does not exist is no error here: remove() just returns false.
        for (const char* name : {"cities.txt", "region.txt"})
            QFile::remove(AppPaths::documentsFile(QString::fromLatin1(name)));
    }

    // Pushes the picker and waits for its list.
    template <class Picker> Picker* show(Picker* picker)
    {
        picker->setDelegate(&holder);
        navigation->pushViewController(picker, false);
        // The stopped indicator marks the end of loading, whether the list came or was refused. A
        // gtest ASSERT needs a void function, so a timeout is recorded with EXPECT and the picker
        // is still returned.
        EXPECT_TRUE(TestSupport::waitUntil([] { return !IndicatorView::sharedIndicatorView()->isStarting(); }));
        return picker;
    }

    RegionHolder holder;
};

inline QByteArray RegionPickerFixture::domesticReply(const QStringList& entries)
{
    QJsonObject groups;
    for (const QString& entry : entries) {
        const QStringList parts = entry.split(QLatin1Char(':'));
        // value() gives a copy, or an empty array for a new group, so the longer list is put back
        // below. "Hot:1:北京" adds i = "1", n = "北京" and f = "H" under "Hot".
        QJsonArray list = groups.value(parts.at(0)).toArray();
        list.append(QJsonObject{{"i", parts.at(1)}, {"n", parts.at(2)}, {"f", parts.at(0).left(1)}});
        groups.insert(parts.at(0), list);
    }
    return QJsonDocument(QJsonObject{{"success", true}, {"data", groups}}).toJson(QJsonDocument::Compact);
}

inline QByteArray RegionPickerFixture::overseasReply(const QStringList& entries)
{
    QJsonObject groups;
    for (const QString& entry : entries) {
        const QStringList parts = entry.split(QLatin1Char('|'));
        // The English name must be there, while a missing fifth part counts as hot level 0.
        // "D|4||Deutschland|0" gives an item with id, en and hot_level but no cn.
        QJsonObject item{{"en", parts.at(3)}, {"hot_level", parts.value(4).toInt()}};
        if (!parts.at(1).isEmpty())
            item.insert("id", parts.at(1));
        if (!parts.at(2).isEmpty())
            item.insert("cn", parts.at(2));
        QJsonArray list = groups.value(parts.at(0)).toArray();
        list.append(item);
        groups.insert(parts.at(0), list);
    }
    return QJsonDocument(QJsonObject{{"success", true}, {"data", groups}}).toJson(QJsonDocument::Compact);
}
