/*
 * Checks where the filter list comes from and what it yields. read() takes the list saved in the
 * documents folder if that file holds one, and otherwise the bundled resource; write() saves the
 * list, and selection() turns the chosen options into query values. The tests share that one path
 * on disk, so it is cleared before and after each of them.
 */
#include "overseas/models/FiltersWList.h"

#include "platform/base/AppPaths.h"
#include "platform/base/PlistCodec.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace
{

class FiltersWListTest : public ::testing::Test
{
protected:
    void SetUp() override { forget(); }
    void TearDown() override { forget(); }
    static void forget()
    {
        const QString path = AppPaths::documentsFile(FiltersWList::fileName());
        // One test leaves a folder at this path, which QFile::remove does not delete, so a
        // recursive removal follows.
        QFile::remove(path);
        QDir(path).removeRecursively();
    }
    static QStringList keys(const FiltersWList::Items& items)
    {
        QStringList list;
        for (const auto& item : items)
            list << item->key();
        return list;
    }
};

TEST_F(FiltersWListTest, TheResourceListsTheFourFiltersEachFreeAtFirst)
{
    const std::optional<FiltersWList::Items> items = FiltersWList::read();
    ASSERT_TRUE(items.has_value());
    EXPECT_EQ(keys(*items), QStringList({"car_model", "transmission", "seat", "price"}));
    for (const auto& item : *items) {
        EXPECT_EQ(item->obtainOptionName(), QStringLiteral("不限")) << item->key().toStdString();
        EXPECT_EQ(item->obtainValue(), QStringLiteral("")) << item->key().toStdString();
    }
}

TEST_F(FiltersWListTest, TheDocumentsListWinsWhileItReadsAsAList)
{
    FiltersWList::Items items = *FiltersWList::read();
    items.at(1)->setIndex(1);
    // Three items instead of the resource's four show that the later read came from the saved
    // file.
    items.removeLast();
    ASSERT_TRUE(FiltersWList::write(items));
    const std::optional<FiltersWList::Items> back = FiltersWList::read();
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(keys(*back), QStringList({"car_model", "transmission", "seat"}));
    EXPECT_EQ(back->at(1)->obtainValue(), QStringLiteral("自动档"));

    // A file that holds no list, or a folder in its place, gives way to the resource.
    const QString path = AppPaths::documentsFile(FiltersWList::fileName());
    // The second body is a well-formed plist with a dictionary at its root, so being readable is
    // not enough: the root must be a list.
    for (const QByteArray& bytes : {QByteArray("not a plist"), PlistCodec::toXml(QVariantMap{{"a", 1}})}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        EXPECT_EQ(FiltersWList::read()->size(), 4);
    }
    QFile::remove(path);
    QDir().mkpath(path);
    EXPECT_EQ(FiltersWList::read()->size(), 4);
}

TEST_F(FiltersWListTest, TheSelectionLeavesOutItemsWithoutAChosenOption)
{
    FiltersWList::Items items = *FiltersWList::read();
    // Index 99 lies past the last option and -1 before the first, so neither car_model nor price
    // has a chosen option.
    items.at(0)->setIndex(99);
    items.at(2)->setIndex(4);
    items.at(3)->setIndex(-1);
    const QVariantList set = FiltersWList::selection(items);
    ASSERT_EQ(set.size(), 2);
    // The untouched transmission filter still counts as chosen: its free option goes in with an
    // empty value.
    EXPECT_EQ(set.at(0).toMap(), (QVariantMap{{"transmission", ""}}));
    EXPECT_EQ(set.at(1).toMap(), (QVariantMap{{"seat", "8,+"}}));
}

} // namespace
