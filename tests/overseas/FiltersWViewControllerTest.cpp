/*
 * Takes the filter screen through opening, choosing, resetting, confirming and going back. A tap
 * on a row changes the index of a filter item, and the table's check marks and the section headers
 * follow it. Confirm hands the choices to the result target and closes the screen, while Back
 * hands over nothing; either way they are stored where FiltersWList::read() finds them. The next
 * opening starts from that store, or from the default options when "SaveFilters" is off.
 */
#include "overseas/FiltersWViewController.h"

#include "OverseasScreenFixture.h"
#include "TestSupport.h"

#include "overseas/FiltersWHeader.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/ViewExt.h"
#include "selfdrive_search/models/FilterItem.h"

#include <QTest>

#include <gtest/gtest.h>

namespace
{

// Where the filter screen's result went, as the car list would take it.
class ResultHolder : public QObject
{
public:
    // Results are appended, so the size also tells how often the screen reported.
    QList<QVariant> sets;
};

class FiltersWViewControllerTest : public OverseasScreenFixture
{
protected:
    void TearDown() override
    {
        OverseasScreenFixture::TearDown();
        // The name is set through a static call and outlives the test. Resetting it here, not at
        // the end of the test that changes it, also covers a test that stops at a failed ASSERT.
        FiltersWList::setResourceNameForTesting(QString());
    }
    FiltersWViewController* open()
    {
        auto* filters = new FiltersWViewController;
        // Each screen opened in a test reports to the same holder, so results from several
        // openings add up.
        filters->addResultTarget(&holder, [this](const QVariant& set) { holder.sets << set; });
        navigation->pushViewController(filters, false);
        return filters;
    }
    static UIButton* button(FiltersWViewController* filters, int tag)
    {
        // Null when no view has the tag or the view is not a UIButton; tap() checks for that.
        return qobject_cast<UIButton*>(ViewExt::viewWithTag(filters->view(), tag));
    }
    // The rows of every section, a check mark as "*".
    static QStringList shown(FiltersWViewController* filters)
    {
        UITableView* table = filters->tableView();
        QStringList sections;
        for (int section = 0; section < table->numberOfSections(); ++section) {
            QStringList rows;
            for (int row = 0; row < table->numberOfRowsInSection(section); ++row) {
                // The cell is used below without a null check, so its row is brought into view
                // first. The table is left scrolled to the last row visited.
                table->scrollToRowAtIndexPath({section, row}, UITableView::ScrollPositionMiddle, false);
                UITableViewCell* cell = table->cellForRowAtIndexPath({section, row});
                rows << cell->textLabel()->text()
                        + (cell->accessoryType() == UITableViewCell::AccessoryCheckmark ? "*" : "");
            }
            // A folded section adds an empty text instead of being skipped, so position n in the
            // result is still section n.
            sections << rows.join(QLatin1Char(','));
        }
        return sections;
    }
    static void tapRow(FiltersWViewController* filters, int section, int row)
    {
        filters->tableView()->scrollToRowAtIndexPath({section, row}, UITableView::ScrollPositionMiddle, false);
        // Calls the selection handler directly, without a mouse event; the buttons in tap() get a
        // simulated click.
        filters->tableViewDidSelectRowAtIndexPath(filters->tableView(), {section, row});
    }
    static void tap(UIButton* target)
    {
        // A failed ASSERT returns from tap() only and the calling test goes on, so the checks
        // after a tap still run.
        ASSERT_NE(target, nullptr);
        QTest::mouseClick(target, Qt::LeftButton);
    }
    static FiltersWHeader* headerOf(FiltersWViewController* filters, int section)
    {
        // Puts the section at the top so that its header is in view before it is asked for.
        filters->tableView()->scrollToRowAtIndexPath({section, 0}, UITableView::ScrollPositionTop, false);
        return qobject_cast<FiltersWHeader*>(filters->tableView()->headerViewForSection(section));
    }

    ResultHolder holder;
};

TEST_F(FiltersWViewControllerTest, TheResourceListOpensWithEveryFilterFreeAndConfirmSendsTheChoices)
{
    FiltersWViewController* filters = open();
    EXPECT_EQ(filters->title(), QStringLiteral("筛选条件"));
    ASSERT_EQ(filters->workData().size(), 4);
    EXPECT_EQ(alert(), nullptr);
    const QStringList sections = shown(filters);
    // The star marks the chosen option, here the first one. value() gives an empty text for a
    // missing section, so the check fails without reading out of range.
    EXPECT_EQ(sections.value(1), QStringLiteral("不限*,自动档,手动档"));
    EXPECT_EQ(sections.value(2), QStringLiteral("不限*,4座及以下,5座,6-7座,8座及以上"));
    UITableViewCell* cell = filters->tableView()->cellForRowAtIndexPath({2, 1});
    EXPECT_EQ(cell->reuseIdentifier(), QStringLiteral("DefaultCell"));
    EXPECT_EQ(cell->indentationLevel(), 2);
    EXPECT_EQ(cell->textLabel()->font().pixelSize(), 18);
    EXPECT_EQ(filters->tableView()->rectForHeaderInSection(0).height(), 35);

    tapRow(filters, 1, 1);
    // Row 4 of the seats is 8座及以上, which is sent below by its value "8,+" and not by its label.
    tapRow(filters, 2, 4);
    EXPECT_EQ(shown(filters).value(1), QStringLiteral("不限,自动档*,手动档"));
    EXPECT_EQ(headerOf(filters, 1)->content()->text(), QStringLiteral("自动档"));
    tap(button(filters, FiltersWViewController::ConfirmTag));
    ASSERT_EQ(holder.sets.size(), 1);
    // One single-key map per item, in section order. An item left on 不限 is still sent under its
    // own key.
    EXPECT_EQ(holder.sets.at(0).toList(),
        (QVariantList{QVariantMap{{"car_model", ""}}, QVariantMap{{"transmission", "自动档"}},
            QVariantMap{{"seat", "8,+"}}, QVariantMap{{"price", ""}}}));
    EXPECT_EQ(top<FiltersWViewController>(), nullptr);
    // The choices are in Documents for the next visit.
    const std::optional<FiltersWList::Items> stored = FiltersWList::read();
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->at(1)->index(), 1);
    EXPECT_EQ(stored->at(2)->index(), 4);
}

TEST_F(FiltersWViewControllerTest, BackKeepsTheChoicesAndResetReturnsToTheDefaults)
{
    FiltersWViewController* filters = open();
    // Row 2 of the prices is 300-500元. Leaving by Back must store this index without reporting it.
    tapRow(filters, 3, 2);
    navigation->popViewControllerAnimated(false);
    EXPECT_TRUE(holder.sets.isEmpty());
    EXPECT_EQ(FiltersWList::read()->at(3)->index(), 2);

    // No "SaveFilters" key counts as on: the choice is still there.
    filters = open();
    EXPECT_EQ(filters->workData().at(3)->index(), 2);
    tap(button(filters, FiltersWViewController::ResetTag));
    EXPECT_EQ(filters->workData().at(3)->index(), 0);
    // Reset changes the items but keeps the screen open, unlike Confirm.
    EXPECT_EQ(top<FiltersWViewController>(), filters);
    EXPECT_EQ(shown(filters).value(3), QStringLiteral("不限*,300元以下,300-500元,500-800元,800元以上"));
    // A tap on the row already checked changes nothing.
    tapRow(filters, 3, 0);
    EXPECT_EQ(filters->workData().at(3)->index(), 0);
}

TEST_F(FiltersWViewControllerTest, WithSaveFiltersOffEachOpeningStartsFromTheDefaultsButKeepsShownRows)
{
    mainStore()->putBOOL(false, QStringLiteral("SaveFilters"));
    FiltersWViewController* filters = open();
    tapRow(filters, 2, 3);
    FiltersWHeader* header = headerOf(filters, 0);
    ASSERT_NE(header, nullptr);
    EXPECT_TRUE(header->indicator()->isSelected());
    // Folds section 0: the item's enable flag turns false and the section reports no rows, while
    // the item itself stays in workData().
    header->acPressed();
    EXPECT_FALSE(filters->workData().at(0)->enable());
    EXPECT_EQ(filters->tableView()->numberOfRowsInSection(0), 0);
    filters->tableView()->setContentOffset(QPointF(0, 0));
    TestSupport::savePicture(&window, QStringLiteral("filters-open-and-closed"));
    navigation->popViewControllerAnimated(false);

    filters = open();
    // Only the chosen option starts over, from 3 back to 0. The folded state of section 0 is
    // carried into the new screen.
    EXPECT_EQ(filters->workData().at(2)->index(), 0);
    EXPECT_FALSE(filters->workData().at(0)->enable());
    EXPECT_EQ(filters->tableView()->numberOfRowsInSection(0), 0);
    EXPECT_FALSE(headerOf(filters, 0)->indicator()->isSelected());
}

TEST_F(FiltersWViewControllerTest, AnItemWithoutAChosenOptionIsLeftOutOfTheSelection)
{
    FiltersWList::Items items = *FiltersWList::read();
    // 42 lies beyond the options, so no row matches it. It is written to the store before the
    // screen opens, which then loads it unchanged.
    items.at(0)->setIndex(42);
    items.at(1)->setIndex(2);
    ASSERT_TRUE(FiltersWList::write(items));
    FiltersWViewController* filters = open();
    // No row is checked in that section, and a tap there changes nothing.
    EXPECT_FALSE(shown(filters).value(0).contains(QLatin1Char('*')));
    tapRow(filters, 0, 1);
    EXPECT_EQ(filters->workData().at(0)->index(), 42);
    tap(button(filters, FiltersWViewController::ConfirmTag));
    ASSERT_EQ(holder.sets.size(), 1);
    // Three maps instead of four: car_model is left out entirely, whereas seat and price, which
    // stand on 不限, are sent.
    EXPECT_EQ(holder.sets.at(0).toList(),
        (QVariantList{QVariantMap{{"transmission", "手动档"}}, QVariantMap{{"seat", ""}}, QVariantMap{{"price", ""}}}));
}

TEST_F(FiltersWViewControllerTest, WithoutAnyListTheScreenSaysSoAndConfirmKeepsEveryCar)
{
    // No resource has this name, so the screen has no items to show.
    FiltersWList::setResourceNameForTesting(QStringLiteral("no_such_filters.plist"));
    FiltersWViewController* filters = open();
    EXPECT_EQ(alert()->title(), QString());
    EXPECT_EQ(takeAlert(), QStringLiteral("抱歉，没有找到相关的数据。"));
    EXPECT_EQ(filters->tableView()->numberOfSections(), 0);
    tap(button(filters, FiltersWViewController::ConfirmTag));
    ASSERT_EQ(holder.sets.size(), 1);
    // Confirm still reports once, with an empty list, so the receiver does get a result.
    EXPECT_EQ(holder.sets.at(0), QVariant(QVariantList()));
    // The empty list must not be stored, or a later read() could find it in place of the filters.
    EXPECT_FALSE(QFile::exists(AppPaths::documentsFile(FiltersWList::fileName())));
}

TEST_F(FiltersWViewControllerTest, AHeaderFollowsItsItemUntilItGoes)
{
    FilterItem item(QStringLiteral("座位数"), QStringLiteral("seat"),
        {QVariantMap{{"name", "不限"}, {"value", ""}}, QVariantMap{{"name", "5座"}, {"value", "5,5"}}}, 0, true);
    QObject owner;
    QList<FilterItem*> reported;
    // The header is deleted by hand further down; the QPointer then becomes null instead of
    // dangling.
    QPointer<FiltersWHeader> header = FiltersWHeader::loadFromNib();
    ASSERT_NE(header, nullptr);
    header->setOwner(&owner);
    header->setSelector([&](FilterItem* changed) { reported << changed; });
    // Binding fills in the title and the current option at once, before the item has changed.
    header->bindObserver(&item);
    EXPECT_EQ(header->title()->text(), QStringLiteral("座位数"));
    EXPECT_EQ(header->content()->text(), QStringLiteral("不限"));
    EXPECT_EQ(header->itemClass(), item.metaObject());
    item.setIndex(1);
    EXPECT_EQ(header->content()->text(), QStringLiteral("5座"));
    // A press flips enable and then passes the item to the selector. The earlier setIndex(1)
    // updated the text without calling the selector, so the list holds the item just once.
    header->acPressed();
    EXPECT_FALSE(item.enable());
    EXPECT_EQ(reported, QList<FilterItem*>({&item}));
    // The item outlives its header here, so the header has to stop observing when it is destroyed;
    // otherwise the next setIndex() would call into a deleted object.
    delete header.data();
    // Gone: the item's changes reach nobody.
    item.setIndex(0);

    // The constructor takes the selector and the owner together, in place of the two setters used
    // above.
    FiltersWHeader made([](FilterItem*) {}, &owner);
    EXPECT_EQ(made.owner(), &owner);
}

} // namespace
