/*
 * Tests the driver list in its two modes against the local account server. Opened from the
 * account, a tapped row leads to the editor; opened as a picker, the list closes and hands the
 * tapped record to a target through a method given by name. The list is requested again on each
 * appearance, so tests change the server's reply, leave and come back. The helper open() returns
 * after waiting for the first request.
 */
#include "AccountScreenTest.h"

#include "account/AddUserCarMessageController.h"
#include "account/UserCarMessageCell.h"
#include "account/UserCarMessageController.h"
#include "core/ui/RowArrowCell.h"
#include "platform/ui/ViewExt.h"

#include <QJsonArray>

#include <gtest/gtest.h>

namespace
{
const QString kList = QStringLiteral("/api/user_driver_list.php");

// An order form as the picker sees it: the operation it names takes the record.
class FormStandIn : public QObject
{
    Q_OBJECT
public:
    // Q_INVOKABLE makes the method callable by its name at run time. The Q_OBJECT class is
    // declared in a .cpp file, which is why the .moc file is included at the end.
    Q_INVOKABLE void updateUser(const QVariantMap& record) { records.append(record); }
    QList<QVariantMap> records;
};

// Ids run from 20 in the order of the names, so the second driver gets 21, the id the picker test
// looks for.
LoopbackResponse drivers(const QStringList& names)
{
    QJsonArray list;
    for (int i = 0; i < names.size(); ++i)
        list.append(QJsonObject{{"id", QString::number(20 + i)}, {"rn", names[i]}, {"pt", "1"}, {"m", "139"}});
    return LoopbackResponse::json(
        QJsonDocument(QJsonObject{{"success", true}, {"data", list}}).toJson(QJsonDocument::Compact));
}

class DriverListTest : public AccountScreenTest
{
protected:
    void SetUp() override
    {
        AccountScreenTest::SetUp();
        SignInRecord::saveLoginCookie(QStringLiteral("MVTSID=1;"), QStringLiteral("13800138000"));
    }
    UserCarMessageController* open(bool fromMyMovanta, QObject* target = nullptr)
    {
        auto* list = new UserCarMessageController;
        list->setIsFromMyMovanta(fromMyMovanta);
        list->setTarget(target);
        if (target)
            list->setSelectUser("updateUser");
        // The push makes the list appear and ask for its drivers, so the mode, the target and the
        // method name are set before it.
        push(list);
        // This is EXPECT because a fatal ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(answered());
        return list;
    }
    static QList<RowArrowCell*> rows(UserCarMessageController* list)
    {
        QList<RowArrowCell*> cells;
        // The container is null as long as no list has been received, for example after a refusal;
        // the result is then empty.
        if (list->container())
            for (QWidget* row : list->container()->viewArr())
                cells.append(qobject_cast<RowArrowCell*>(row));
        return cells;
    }
    static QStringList names(UserCarMessageController* list)
    {
        QStringList titles;
        for (RowArrowCell* row : rows(list))
            titles << row->button()->currentTitle();
        return titles;
    }
};
} // namespace

TEST_F(DriverListTest, NoDriversShowAnEmptyListAndTheAddButton)
{
    account.server.route(kList, drivers({}));
    UserCarMessageController* list = open(true);
    EXPECT_EQ(list->title(), QStringLiteral("常用提车人信息"));
    EXPECT_EQ(UIAlertView::topAlert(), nullptr);
    // An empty list still builds its container, unlike a refused request, which leaves it null.
    ASSERT_NE(list->container(), nullptr);
    EXPECT_TRUE(names(list).isEmpty());
    EXPECT_TRUE(list->addDriverBtn()->isVisible());
    EXPECT_EQ(account.server.lastRequest().header("cookie"), "MVTSID=1;");
    TestSupport::savePicture(navigation->view(), QStringLiteral("account-drivers-empty"));

    tap(list->addDriverBtn());
    auto* editor = qobject_cast<AddUserCarMessageController*>(navigation->topViewController());
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->driverInfo().isEmpty());
    EXPECT_EQ(editor->title(), QStringLiteral("新增提车人信息"));
}

TEST_F(DriverListTest, AccountModeOpensTheTappedDriverAndEachAppearanceRebuildsOneList)
{
    account.server.route(kList, drivers({"张伟", "Li Na", "陈志明"}));
    UserCarMessageController* list = open(true);
    EXPECT_EQ(names(list), (QStringList{"张伟", "Li Na", "陈志明"}));
    // Tags count the rows from 1, so the row at index 2 carries 3.
    EXPECT_EQ(ViewExt::tag(rows(list)[2]->button()), 3);
    EXPECT_EQ(ViewExt::frame(list->container()).topLeft(), ViewExt::frame(list->driverListView()).topLeft());
    TestSupport::savePicture(navigation->view(), QStringLiteral("account-drivers-filled"));

    tap(rows(list)[1]->button());
    auto* editor = qobject_cast<AddUserCarMessageController*>(navigation->topViewController());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->driverInfo().value("rn").toString(), QStringLiteral("Li Na"));
    EXPECT_EQ(editor->title(), QStringLiteral("提车人信息"));

    // The driver was deleted meanwhile: the list comes back without it, one list only.
    account.server.route(kList, drivers({"张伟", "陈志明"}));
    navigation->popViewControllerAnimated(false);
    // The pop brings the list back and starts its second request, which the count of 2 below
    // confirms.
    ASSERT_TRUE(answered());
    EXPECT_EQ(names(list), (QStringList{"张伟", "陈志明"}));
    // Only direct children are counted: an old container left beside the new one would give 2.
    EXPECT_EQ(list->scrollView()->contentView()->findChildren<RowContainerView*>(Qt::FindDirectChildrenOnly).size(), 1);
    EXPECT_EQ(account.server.requestCount(kList), 2);
}

TEST_F(DriverListTest, PickerModeHandsTheRecordToTheFormAfterClosing)
{
    account.server.route(kList, drivers({"张伟", "Li Na"}));
    FormStandIn form;
    UserCarMessageController* list = open(false, &form);
    // The tap closes the list and leads to its deletion, so its life is followed through a
    // QPointer and not the raw pointer.
    const QPointer<UserCarMessageController> watch = list;
    tap(rows(list)[1]->button());
    ASSERT_EQ(form.records.size(), 1);
    EXPECT_EQ(form.records[0].value("rn").toString(), QStringLiteral("Li Na"));
    EXPECT_EQ(form.records[0].value("id").toString(), QStringLiteral("21"));
    EXPECT_EQ(navigation->viewControllers().size(), 1);
    // The screen leaves the stack at once but may be deleted later, so this is polled. The records
    // are counted again afterwards to show that the form was called just once.
    EXPECT_TRUE(TestSupport::waitUntil([&] { return watch.isNull(); }));
    EXPECT_EQ(form.records.size(), 1);

    // A target without the operation: the list only closes.
    QObject plain;
    // A plain QObject has no updateUser, so the call by name finds nothing, and the list must
    // still close.
    UserCarMessageController* second = open(false, &plain);
    tap(rows(second)[0]->button());
    EXPECT_EQ(navigation->viewControllers().size(), 1);

    // No tap, no call: going back says nothing to the form.
    UserCarMessageController* third = open(false, &form);
    Q_UNUSED(third);
    navigation->popViewControllerAnimated(false);
    // The single record is the one from the first tap.
    EXPECT_EQ(form.records.size(), 1);
}

TEST_F(DriverListTest, ARefusalIsShownAndTheListStays)
{
    account.server.route(kList, AccountTestServer::refused(QStringLiteral("请先登录")));
    UserCarMessageController* list = open(true);
    EXPECT_TRUE(alertShows(QString(), QStringLiteral("请先登录")));
    EXPECT_EQ(list->container(), nullptr);
    closeAlerts();
    account.server.route(kList, LoopbackResponse::dropped());
    // Covering the list and coming back makes it ask again, this time over a connection that is
    // dropped.
    push(new UIViewController);
    navigation->popViewControllerAnimated(false);
    ASSERT_TRUE(answered());
    EXPECT_TRUE(alertShows(QString(), QStringLiteral("获取失败，请检查网络连接是否可用")));
}

TEST_F(DriverListTest, TheCheckBoxCellHoldsItsParts)
{
    UserCarMessageCell cell(UITableViewCell::StyleDefault, QStringLiteral("driver"));
    // The check box ends at 15 + 30 = 45, so both texts, which start at 50, stay clear of it.
    EXPECT_EQ(ViewExt::frame(cell.onSeled()), QRectF(15, 10, 30, 30));
    EXPECT_EQ(ViewExt::frame(cell.name()), QRectF(50, 2, 200, 20));
    EXPECT_EQ(ViewExt::frame(cell.message()), QRectF(50, 25, 200, 20));
    EXPECT_FALSE(cell.onSeled()->imageForState(UIControlStateSelected).isNull());
}

#include "DriverListTest.moc"
