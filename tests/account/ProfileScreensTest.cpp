/*
 * Opens the profile screen and its editor for a signed-in user and follows the values between
 * server reply, screen and saved request. The profile loads when pushed and again after the editor
 * closes, so a reply has to be routed before either happens. The editor takes over sex and region,
 * fills in a default region when it gets none, and sends its values on saving. Rows are read as
 * text through small helpers, so the checks compare what the user would see.
 */
#include "AccountScreenTest.h"

#include "account/EditPasswordController.h"
#include "account/EditProfileController.h"
#include "account/UserProfileController.h"
#include "core/ui/RowArrowCell.h"
#include "core/ui/ViewControllerExt.h"
#include "places/CityInLandViewController.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/ViewExt.h"

#include <gtest/gtest.h>

namespace
{
const QString kProfile = QStringLiteral("/api/user_get_profile.php");
const QString kProfileScreensEdit = QStringLiteral("/api/user_edit_profile.php");

class ProfileScreensTest : public AccountScreenTest
{
protected:
    void SetUp() override
    {
        AccountScreenTest::SetUp();
        // The base set-up runs first, then the record is stored, because the profile and edit
        // requests are expected to carry its cookie.
        SignInRecord::saveLoginCookie(QStringLiteral("MVTSID=1;"), QStringLiteral("13800138000"));
    }
    // The reply is routed before the push, since showing the screen sends the request. EXPECT is
    // used because ASSERT cannot return from a function that yields a value. The user name is set
    // on the screen and does not come from the data.
    UserProfileController* openProfile(const QJsonObject& data)
    {
        account.server.route(kProfile, AccountTestServer::accepted(data));
        auto* screen = new UserProfileController;
        screen->setName(QStringLiteral("13800138000"));
        push(screen);
        EXPECT_TRUE(answered());
        return screen;
    }
    // Turns each row into "title=text", such as "性别=男", so one list comparison covers order,
    // titles and values. The rows must be RowArrowCell objects, as the cast is not checked.
    static QStringList details(UserProfileController* screen)
    {
        QStringList texts;
        for (QWidget* row : screen->basicRows()->viewArr()) {
            auto* cell = qobject_cast<RowArrowCell*>(row);
            texts << cell->button()->currentTitle() + QLatin1Char('=') + cell->label()->text();
        }
        return texts;
    }
    // Asks the editor for a cell at row 1 of section 0, the region row, so the text reflects the
    // editor's current values and not an earlier drawing.
    static QString rowDetail(EditProfileController* editor)
    {
        UITableViewCell* cell
            = editor->tableViewCellForRowAtIndexPath(editor->tableView(), IndexPath::indexPathForRow(1, 0));
        return cell->detailTextLabel()->text();
    }
};
} // namespace

TEST_F(ProfileScreensTest, TheProfileShowsItsRowsAndHandsTheSexToTheEditor)
{
    // The sex comes as a string and the region ids as numbers; the screen holds the ids as
    // strings, so 110100 is read back as "110100".
    UserProfileController* screen = openProfile({{"g", "1"}, {"t", "北京 朝阳区"}, {"ct", 110100}, {"cy", 110105}});
    EXPECT_EQ(screen->title(), QStringLiteral("个人资料"));
    EXPECT_EQ(details(screen), (QStringList{"用户名=13800138000", "性别=男", "地区=北京 朝阳区"}));
    EXPECT_EQ(screen->cityId(), QStringLiteral("110100"));
    EXPECT_EQ(screen->pointId(), QStringLiteral("110105"));
    EXPECT_EQ(account.server.lastRequest().header("cookie"), "MVTSID=1;");
    TestSupport::savePicture(navigation->view(), QStringLiteral("account-profile"));

    screen->editor();
    auto* editor = qobject_cast<EditProfileController*>(navigation->topViewController());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->isGender(), 1);
    EXPECT_TRUE(editor->manBtn()->isSelected());
    EXPECT_FALSE(editor->womanBtn()->isSelected());
    EXPECT_EQ(rowDetail(editor), QStringLiteral("北京 朝阳区"));
    TestSupport::savePicture(navigation->view(), QStringLiteral("account-profile-editor"));

    // A region change saved keeps the man a man.
    editor->didSelectedRegion(Region(QStringLiteral("310100"), QStringLiteral("上海")), 8);
    editor->didSelectedRegion(Region(QStringLiteral("310115"), QStringLiteral("浦东新区")), 9);
    editor->didSelectedRegion(Region(QStringLiteral("1"), QStringLiteral("别的")), 3);
    EXPECT_EQ(editor->addr(), QStringLiteral("上海 浦东新区"));
    account.server.route(kProfileScreensEdit, AccountTestServer::accepted());
    // The profile's new reply is in place before saving, because the screen below loads again as
    // soon as the editor closes. It sends the sex as a number this time.
    account.server.route(kProfile, AccountTestServer::accepted({{"g", 1}, {"t", "上海 浦东新区"}}));
    editor->ok();
    ASSERT_TRUE(answered());
    // Looked up by path, since the reload of the profile may already be the latest request.
    const RecordedRequest saved = account.server.requestsTo(kProfileScreensEdit).last();
    EXPECT_EQ(saved.queryValue("g"), QStringLiteral("1"));
    EXPECT_EQ(saved.queryValue("ct"), QStringLiteral("310100"));
    EXPECT_EQ(saved.queryValue("cy"), QStringLiteral("310115"));
    EXPECT_EQ(saved.header("cookie"), "MVTSID=1;");
    // The order matters: first the editor has to close, then the reload it causes has to be
    // answered, and after that the rows show the new region.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return navigation->topViewController() == screen; }));
    ASSERT_TRUE(answered());
    EXPECT_EQ(details(screen).last(), QStringLiteral("地区=上海 浦东新区"));
}

TEST_F(ProfileScreensTest, ProfileRepliesReadSafely)
{
    const struct {
        QJsonObject data;
        QString gender;
    } cases[] = {{{{"g", 2}}, "女"}, {{}, "女"}, {{{"g", "1"}}, "男"}, {{{"g", "x"}, {"ct", "oops"}}, "女"}};
    for (const auto& c : cases) {
        UserProfileController* screen = openProfile(c.data);
        EXPECT_EQ(screen->gender(), c.gender);
        // Closes the screen so that the next case starts from the same stack.
        navigation->popViewControllerAnimated(false);
    }
    account.server.route(kProfile, AccountTestServer::refused(QStringLiteral("请先登录")));
    push(new UserProfileController);
    ASSERT_TRUE(answered());
    EXPECT_TRUE(alertShows(QString(), QStringLiteral("请先登录")));
}

TEST_F(ProfileScreensTest, TheEditorStartsInShanghaiForAnEmptyRegionAndPicksCityThenDistrict)
{
    auto* editor = new EditProfileController;
    // An id of "0" stands for no region, and the editor replaces the pair with 310100 and 310113
    // together with the matching address text.
    editor->setCityId(QStringLiteral("0"));
    editor->setPointId(QStringLiteral("0"));
    push(editor);
    EXPECT_EQ(editor->isGender(), 0);
    EXPECT_TRUE(editor->womanBtn()->isSelected());
    EXPECT_EQ(editor->cityId(), QStringLiteral("310100"));
    EXPECT_EQ(editor->pointId(), QStringLiteral("310113"));
    EXPECT_EQ(rowDetail(editor), QStringLiteral("上海 宝山区"));

    // One picker serves both steps: its main table lists cities as kind 8 and its sub-table
    // districts as kind 9. The editor's current ids are handed over as the selected ones.
    editor->tableViewDidSelectRowAtIndexPath(editor->tableView(), IndexPath::indexPathForRow(1, 0));
    auto* picker = qobject_cast<CityInLandViewController*>(navigation->topViewController());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->title(), QStringLiteral("所在地区"));
    EXPECT_EQ(picker->regionType(), 8);
    EXPECT_EQ(picker->cityTp(), QStringLiteral("6"));
    EXPECT_TRUE(picker->shouldUseSubTable());
    EXPECT_EQ(picker->subRegionType(), 9);
    EXPECT_EQ(picker->subCityTp(), QStringLiteral("6"));
    EXPECT_EQ(picker->selectedRegionId(), QStringLiteral("310100"));
    EXPECT_EQ(picker->subSelectedRegionId(), QStringLiteral("310113"));
    navigation->popViewControllerAnimated(false);

    tap(editor->manBtn());
    EXPECT_EQ(editor->isGender(), 1);
    // A refused save must leave the editor open with the server's words in an alert, so the
    // choices are not lost.
    account.server.route(kProfileScreensEdit, AccountTestServer::refused(QStringLiteral("请选择所在地区")));
    editor->ok();
    ASSERT_TRUE(answered());
    EXPECT_EQ(account.server.lastRequest().queryValue("g"), QStringLiteral("1"));
    EXPECT_EQ(account.server.lastRequest().queryValue("ct"), QStringLiteral("310100"));
    EXPECT_EQ(account.server.lastRequest().queryValue("cy"), QStringLiteral("310113"));
    EXPECT_TRUE(alertShows(QString(), QStringLiteral("请选择所在地区")));
    EXPECT_EQ(navigation->topViewController(), editor);
}

TEST_F(ProfileScreensTest, ThePasswordRowOpensThePasswordChange)
{
    // An empty profile is enough here, as the password change does not depend on the loaded data.
    UserProfileController* screen = openProfile({});
    screen->editPassword();
    EXPECT_NE(qobject_cast<EditPasswordController*>(navigation->topViewController()), nullptr);
}
