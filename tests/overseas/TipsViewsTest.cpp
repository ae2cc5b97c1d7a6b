/*
 * Drives the tip box, the underlined advice line and the HTML alert box as live widgets and checks
 * what a user would see: text, icon, colour, position and button state. The fixture puts a host
 * widget into the test window and shows the views in it, so deleting the host clears them away. No
 * test waits for time to pass: ticks are called by hand and queued deletions are flushed. A fake
 * web view records the HTML it was given and lets a test set the content height.
 */
#include "FakeWebView.h"
#include "ScreenStackTest.h"
#include "TestSupport.h"

#include "core/ui/AppPalette.h"
#include "overseas/HTMLAlertView.h"
#include "overseas/MessageTipsView.h"
#include "overseas/TipsItem.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/ViewExt.h"
#include "platform/ui/ViewLayer.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{

QVariantMap tip(int flag, const QString& msg)
{
    return {{QStringLiteral("flag"), flag}, {QStringLiteral("msg"), msg}};
}

// Compares pixels, as two QPixmaps have no equality of their own. The null check comes first
// because two null images compare equal, so a view without an icon would otherwise match a name
// that loads nothing.
bool showsImage(const UIImageView* view, const QString& name)
{
    return !view->image().isNull() && view->image().toImage() == ImageLibrary::imageNamed(name).toImage();
}

class TipsViewsTest : public ScreenStackTest
{
protected:
    void SetUp() override
    {
        ScreenStackTest::SetUp();
        host = new QWidget(&window);
        host->setGeometry(0, 64, 320, 416);
        ViewExt::setBackgroundColor(host, AppPalette::pageGrey());
        host->show();
    }
    // The host and its child views go first, then whatever waits in deleteLater, and the base
    // last, so that queued deletions still run while the base's state exists.
    void TearDown() override
    {
        delete host;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ScreenStackTest::TearDown();
    }
    // The host owns the returned box, so a test need not delete it and may have several alive at
    // once.
    MessageTipsView* box(const QVariantList& tips)
    {
        MessageTipsView* made = MessageTipsView::instanceFromNib();
        EXPECT_NE(made, nullptr);
        ViewExt::addSubview(host, made);
        made->refreshView(tips);
        return made;
    }
    // Calls tick directly in place of the four-second timer, so four ticks cover 16 seconds at
    // once. After each one the page control must agree with the box's own page number.
    static QStringList texts(MessageTipsView* view, int ticks)
    {
        QStringList shown;
        for (int i = 0; i < ticks; ++i) {
            view->tick();
            shown << view->messageLab()->text();
            EXPECT_EQ(view->page()->currentPage(), view->pageNum());
        }
        return shown;
    }

    QPointer<QWidget> host;
};

// The pages run 0, 1, 2 and then 1, 2: a tick on the last page steps one back and the next goes
// forward again, so the first tip does not return.
TEST_F(TipsViewsTest, ThreeTipsTurnForwardThenBetweenTheLastTwoEveryFourSeconds)
{
    MessageTipsView* view
        = box({tip(1, "取车时请出示信用卡"), tip(2, "请携带中国驾照及翻译件"), tip(3, "营业时间 08:00-20:00")});
    EXPECT_TRUE(view->timer()->isActive());
    EXPECT_EQ(view->timer()->interval(), 4000);
    EXPECT_FALSE(view->timer()->isSingleShot());
    EXPECT_EQ(ViewExt::origin(view), QPointF(30, 100));
    const ViewLayer* layer = ViewLayer::layerOf(view);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->borderWidth(), 1);
    EXPECT_EQ(layer->borderColor(), QColor(200, 200, 200));
    EXPECT_EQ(layer->cornerRadius(), 1);
    EXPECT_FALSE(view->pageView()->isHidden());
    EXPECT_EQ(view->page()->numberOfPages(), 3);
    EXPECT_EQ(view->messageLab()->text(), QStringLiteral("取车时请出示信用卡"));
    TestSupport::savePicture(&window, QStringLiteral("tips-box"));

    // At 4, 8, 12 and 16 s.
    EXPECT_EQ(texts(view, 4),
        (QStringList{
            "请携带中国驾照及翻译件", "营业时间 08:00-20:00", "请携带中国驾照及翻译件", "营业时间 08:00-20:00"}));
    EXPECT_TRUE(showsImage(view->image(), "ic_time_tips.png"));
}

TEST_F(TipsViewsTest, OneTipOrNoneHidesThePagingAndNeverTurns)
{
    MessageTipsView* one = box({tip(2, "仅限信用卡")});
    EXPECT_TRUE(one->pageView()->isHidden());
    EXPECT_EQ(texts(one, 3), (QStringList{"仅限信用卡", "仅限信用卡", "仅限信用卡"}));

    // The preview had no tips: the box reads none, before and after the ticks.
    MessageTipsView* none = box({});
    EXPECT_TRUE(none->pageView()->isHidden());
    EXPECT_EQ(none->messageLab()->text(), QString());
    EXPECT_EQ(texts(none, 2), (QStringList{"", ""}));
    // With zero tips the last index, count minus one, would be -1; the page number must stay 0 all
    // the same.
    none->nextPage();
    none->previousPage();
    EXPECT_EQ(none->pageNum(), 0);
    EXPECT_TRUE(none->image()->image().isNull());
}

// Each known flag comes first and is followed by flag 7, which is not in the table. Turning to it
// changes the text only; icon and colour stay as the earlier tip left them.
TEST_F(TipsViewsTest, AFlagChoosesIconAndColourAndAnUnknownOneChangesNothing)
{
    const struct {
        int flag;
        const char* icon;
        QColor color;
    } flags[] = {
        {1, "ic_warning_tips.png", QColor(0xFB, 0x93, 0x11)},
        {2, "ic_important_tips.png", QColor(0x7E, 0xB5, 0x40)},
        {3, "ic_time_tips.png", QColor(0xF1, 0x7B, 0x65)},
    };
    for (const auto& f : flags) {
        MessageTipsView* view = box({tip(f.flag, "text"), tip(7, "other")});
        EXPECT_TRUE(showsImage(view->image(), f.icon)) << f.flag;
        EXPECT_EQ(view->messageLab()->textColor(), f.color) << f.flag;
        view->nextPage();
        EXPECT_EQ(view->messageLab()->text(), QStringLiteral("other"));
        EXPECT_TRUE(showsImage(view->image(), f.icon)) << f.flag;
        EXPECT_EQ(view->messageLab()->textColor(), f.color) << f.flag;
    }
    // With flag 7 as the very first tip there is nothing to carry over, which shows that the looks
    // checked above came from the earlier tip.
    MessageTipsView* fresh = box({tip(7, "seven")});
    EXPECT_TRUE(fresh->image()->image().isNull());
    EXPECT_EQ(fresh->messageLab()->textColor(), AppPalette::darkText());
}

// Tries two routes at each end: the click, which a disabled button swallows, and the direct call,
// which must check the range itself. Two tips allow only pages 0 and 1.
TEST_F(TipsViewsTest, TheButtonsNeverPagePastEitherEnd)
{
    MessageTipsView* view = box({tip(1, "a"), tip(2, "b")});
    EXPECT_FALSE(view->preBtn()->isEnabled());
    QTest::mouseClick(view->preBtn(), Qt::LeftButton);
    view->previousPage();
    EXPECT_EQ(view->pageNum(), 0);

    QTest::mouseClick(view->nextBtn(), Qt::LeftButton);
    EXPECT_EQ(view->pageNum(), 1);
    EXPECT_EQ(view->messageLab()->text(), QStringLiteral("b"));
    EXPECT_FALSE(view->nextBtn()->isEnabled());
    EXPECT_TRUE(view->preBtn()->isEnabled());
    QTest::mouseClick(view->nextBtn(), Qt::LeftButton);
    view->nextPage();
    EXPECT_EQ(view->pageNum(), 1);
    EXPECT_EQ(view->page()->currentPage(), 1);

    QTest::mouseClick(view->preBtn(), Qt::LeftButton);
    EXPECT_EQ(view->pageNum(), 0);
    EXPECT_FALSE(view->preBtn()->isEnabled());
    EXPECT_TRUE(view->nextBtn()->isEnabled());
}

TEST_F(TipsViewsTest, ClosingTellsTheTargetOnceAndStopsTheTimer)
{
    QObject target;
    int told = 0;
    MessageTipsView* view = box({tip(1, "a"), tip(2, "b")});
    view->setTager(&target);
    view->setSelector([&told] { ++told; });
    QTest::mouseClick(view->closeBtn(), Qt::LeftButton);
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(view->timer()->isActive());
    // Closing leaves the box where it is: the engine fades it out.
    EXPECT_EQ(view->parentWidget(), host.data());

    // A target that is gone is not told; a box that goes takes its timer along.
    MessageTipsView* other = box({tip(1, "a"), tip(2, "b")});
    {
        // This object dies at the end of the block, so closeView finds its target gone and must
        // not run the selector: the count stays at 1.
        QObject gone;
        other->setTager(&gone);
        other->setSelector([&told] { ++told; });
    }
    other->closeView();
    EXPECT_EQ(told, 1);
    // The QPointer watches the timer without owning it. Deleting a QObject deletes its children,
    // so it turns null together with the timer's parent.
    const QPointer<QTimer> timer = box({tip(1, "a"), tip(2, "b")})->timer();
    delete timer->parent();
    EXPECT_TRUE(timer.isNull());
}

// The rows show the steps: surrounding blanks go first, then a 0x prefix in either case, then a #,
// and six characters must be left. "0X#7EB540" loses both prefixes in that order and gives the
// same green.
TEST_F(TipsViewsTest, ColourFromText)
{
    const QColor green(0x7E, 0xB5, 0x40);
    // Five or seven digits give an invalid QColor, while six characters that are not all hex
    // digits still give a colour: GG counts as 0, so #GG0000 is black. The two results differ, as
    // an invalid QColor does not equal black.
    const struct {
        const char* text;
        QColor color;
    } cases[] = {
        {"#7EB540", green},
        {"0x7eb540", green},
        {"0X7eb540", green},
        {"  #7EB540\n", green},
        {"7EB540", green},
        {"#7EB54", QColor()},
        {"#7EB5400", QColor()},
        {"", QColor()},
        {"0X#7EB540", green},
        {"#GG0000", QColor(0, 0, 0)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MessageTipsView::colorWithHexString(QString::fromUtf8(c.text)), c.color) << c.text;
}

TEST_F(TipsViewsTest, ALineOfAdviceIsUnderlinedAndOpensItsTextInABox)
{
    TipsItem* item = TipsItem::init();
    ASSERT_NE(item, nullptr);
    // A child of the host, because the box opens in the target's parent and is looked for directly
    // under the host.
    auto* target = new QWidget(host);
    target->setGeometry(0, 0, 320, 416);
    ViewExt::addSubview(target, item);
    ViewExt::setY(item, 200);
    // A setter despite its form: true picks the warning icon, false the important one.
    item->isWarning(true);
    EXPECT_TRUE(showsImage(item->tipsIcon(), "ic_warning_tips.png"));
    item->isWarning(false);
    EXPECT_TRUE(showsImage(item->tipsIcon(), "ic_important_tips.png"));

    item->tipslbl()->setText(QStringLiteral("燃油政策：满油取还"));
    // Setting the tips must leave the label's frame alone. The test measures the text itself with
    // sizeToFit, then puts the old frame back before it compares the underline with the fitted
    // size.
    const QRectF before = ViewExt::frame(item->tipslbl());
    item->setTips(QStringLiteral("<p>取车时油箱是满的，还车时请加满。</p>"));
    EXPECT_EQ(ViewExt::frame(item->tipslbl()), before);
    item->tipslbl()->sizeToFit();
    const QRectF fitted = ViewExt::frame(item->tipslbl());
    ViewExt::setFrame(item->tipslbl(), before);
    ASSERT_NE(item->underline(), nullptr);
    EXPECT_EQ(ViewExt::frame(item->underline()), QRectF(fitted.x(), fitted.bottom() + 4, fitted.width(), 1));
    EXPECT_GT(ViewExt::indexOfSubview(item, item->underline()), ViewExt::indexOfSubview(item, item->tipslbl()));

    // Without a target nothing opens; with one, a tap opens the box in the target's parent.
    item->setAlertTitle(QStringLiteral("燃油政策"));
    item->alert(nullptr);
    EXPECT_EQ(host->findChild<HTMLAlertView*>(), nullptr);
    item->setTarget(target);
    QTest::mouseClick(item->tipsAlert(), Qt::LeftButton);
    auto* opened = host->findChild<HTMLAlertView*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->titleLbl()->text(), QStringLiteral("燃油政策"));
    EXPECT_EQ(opened->cancelButton()->titleForState(UIControlStateNormal), QStringLiteral("好"));
    auto* web = qobject_cast<FakeWebView*>(opened->webView());
    ASSERT_NE(web, nullptr);
    EXPECT_EQ(web->loadedHtml(), QStringLiteral("<p>取车时油箱是满的，还车时请加满。</p>"));
    // Removed by hand, so that the later search for a box proves that the selector opened none.
    delete opened;

    // A selector takes the text instead of the box.
    QStringList handed;
    item->setAlertSelector([&handed](const QString& title, const QString& tips) { handed << title << tips; });
    item->alert(nullptr);
    EXPECT_EQ(handed, (QStringList{"燃油政策", "<p>取车时油箱是满的，还车时请加满。</p>"}));
    EXPECT_EQ(host->findChild<HTMLAlertView*>(), nullptr);

    // A line without text does nothing at all.
    handed.clear();
    item->setTips(QString());
    item->alert(nullptr);
    EXPECT_TRUE(handed.isEmpty());
}

TEST_F(TipsViewsTest, TheHtmlBoxShowsItsTextCentredAndGoesWithItsButton)
{
    const QString html = QStringLiteral("<h4>驾照要求</h4><p>中国驾照原件及<b>官方翻译件</b>。</p>");
    QPointer<HTMLAlertView> alertBox
        = HTMLAlertView::initWithHTML(QStringLiteral("租车须知"), html, nullptr, QStringLiteral("好"));
    ASSERT_FALSE(alertBox.isNull());
    auto* web = qobject_cast<FakeWebView*>(alertBox->webView());
    ASSERT_NE(web, nullptr);
    EXPECT_EQ(web->loadedHtml(), html);
    EXPECT_TRUE(web->url().isEmpty());
    // The layout follows from the height reported after loading: web view 64 high, button 1 below
    // it, and the box ending 40 below the web view.
    web->finishLoad();
    web->setContentHeight(64);
    EXPECT_EQ(ViewExt::height(web), 64);
    EXPECT_EQ(ViewExt::y(alertBox->cancelButton()), ViewExt::maxY(web) + 1);
    EXPECT_EQ(ViewExt::height(alertBox), ViewExt::maxY(web) + 40);

    alertBox->show(host);
    EXPECT_EQ(alertBox->parentWidget(), host.data());
    // Half the host minus half the box: a box 280 wide would start at 160 - 140 = 20. The absolute
    // value keeps the start from going negative for a box larger than the host.
    EXPECT_EQ(ViewExt::x(alertBox), std::abs(320 / 2.0 - ViewExt::width(alertBox) / 2));
    EXPECT_EQ(ViewExt::y(alertBox), std::abs(416 / 2.0 - ViewExt::height(alertBox) / 2));
    EXPECT_EQ(ViewLayer::layerOf(alertBox)->borderWidth(), 1);
    EXPECT_EQ(ViewLayer::layerOf(alertBox)->cornerRadius(), 2);
    TestSupport::savePicture(&window, QStringLiteral("html-alert"));

    QTest::mouseClick(alertBox->cancelButton(), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alertBox.isNull());

    // Without a title or a text the box stays as its file has it.
    for (const auto& [title, text] : {std::pair<QString, QString>{"", html}, {"租车须知", ""}}) {
        // Owned here, since a box that is not shown gets no parent to delete it. One missing half
        // leaves both unset: with a title but no text, the title stays empty too.
        std::unique_ptr<HTMLAlertView> bare(HTMLAlertView::initWithHTML(title, text, nullptr, QStringLiteral("好")));
        ASSERT_NE(bare, nullptr);
        EXPECT_EQ(bare->titleLbl()->text(), QString());
        EXPECT_TRUE(qobject_cast<FakeWebView*>(bare->webView())->loadedHtml().isEmpty());
    }
}

} // namespace
