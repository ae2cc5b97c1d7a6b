#include "selfdrive_booking/VelmoraOrderController.h"

#include "TestSupport.h"

#include "../selfdrive_search/OfflineMapScreenTest.h"
#include "../selfdrive_search/models/QuoteFixtures.h"
#include "core/foundation/StringExt.h"
#include "core/storage/MVTBuffer.h"
#include "platform/base/NotificationCenter.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/ViewExt.h"
#include "selfdrive_booking/VelmoraOrder_Input.h"
#include "selfdrive_booking/VelmoraOrder_InputEntry.h"
#include "selfdrive_booking/models/VelmoraPaySetting.h"
#include "selfdrive_search/models/OrderDetails.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QFile>
#include <QIODevice>
#include <QPointer>

#include <gtest/gtest.h>

namespace
{
std::shared_ptr<OrderDetails> record()
{
    auto quote = QuoteFixtures::quote(15, QStringLiteral("威摩拉租车平台"), 1);
    quote->setSupplier(QStringLiteral("小李租车"));
    quote->costInfo()->setTotal(556.5f);
    auto details = std::make_shared<OrderDetails>(QuoteFixtures::searchParam(), quote);
    details->setDays(2);
    return details;
}

class VelmoraOrderControllerTest : public OfflineMapScreenTest
{
protected:
    void TearDown() override
    {
        while (navigation->viewControllers().size() > 1)
            navigation->popViewControllerAnimated(false);
        TestSupport::spin(0);
        cache()->removeObjectForKey(key());
        OfflineMapScreenTest::TearDown();
    }
    static MVTBuffer* cache() { return MVTBuffer::sharedBuffer(); }
    static QString key() { return VelmoraOrder_InputEntry::bufferKey(); }
    static QString entryFile() { return cache()->objectPath(StringExt::stringFromMD5(key())); }

    // A form shown with these settings of the platform.
    VelmoraOrderController* shown(const QByteArray& settings = "{}")
    {
        auto* form = new VelmoraOrderController(record());
        EXPECT_EQ(form->setter()->parseReply(R"({"success":true,"data":)" + settings + "}"), 0);
        navigation->pushViewController(form, false);
        return form;
    }
    void coverWithAnotherScreen() { navigation->pushViewController(new UIViewController, false); }
    // Another screen back off the form, which loads its view again when it was dropped.
    void uncover() { navigation->popViewControllerAnimated(false); }
    static QString name(VelmoraOrderController* form) { return form->input()->obtainName(); }

    // Cuts the archive inside the cache's entry file, the file itself kept whole.
    static void cutArchive(int bytes)
    {
        QFile file(entryFile());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QDataStream in(&file);
        in.setVersion(QDataStream::Qt_6_0);
        quint32 mark = 0;
        quint16 format = 0;
        QByteArray payload;
        QByteArray sum;
        in >> mark >> format >> payload >> sum;
        file.close();
        payload.chop(bytes);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QDataStream out(&file);
        out.setVersion(QDataStream::Qt_6_0);
        out << mark << format << payload << QCryptographicHash::hash(payload, QCryptographicHash::Sha1);
    }
};
} // namespace

TEST_F(VelmoraOrderControllerTest, TheCustomerViewFollowsTheStoreRowsWithTheRowsTheSettingsAskFor)
{
    VelmoraOrderController* form = shown(R"({"cr":true,"pa":"证件有效期需在还车日30日以上","pp":true})");
    VelmoraOrder_Input* input = form->input();
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->parentWidget(), form->scrollView()->contentView());
    EXPECT_EQ(ViewExt::y(input), ViewExt::maxY(form->returnStoreView()) + 20);
    EXPECT_EQ(form->scrollView()->contentSize().height(), ViewExt::maxY(input));
    EXPECT_EQ(input->lblIDOutdate->text(), QStringLiteral("证件有效期需在还车日30日以上"));
    EXPECT_EQ(input->lblHousehold->text(), QStringLiteral("户籍所在地是否为上海？"));
    EXPECT_TRUE(input->lblDriversLicenseOutdate.isNull());
    EXPECT_FALSE(input->btnCreditCardOutdate.isNull());
    EXPECT_EQ(cache()->objectForKey(key()).value<VelmoraOrder_InputEntry>().view(), input);

    // A field being edited comes up under the hidden header; when the bar goes, the offset comes
    // back within the content.
    KeyboardToolbarHelper* helper = input->keyboardHelper();
    ASSERT_EQ(helper->delegete(), form);
    helper->delegete()->keyboardToolBarDidShow(helper, nullptr, 260, input->txfEmail);
    EXPECT_TRUE(form->isHeaderHide());
    const qreal fieldTop = input->txfEmail->mapTo(form->scrollView()->contentView(), QPoint()).y();
    EXPECT_EQ(form->scrollView()->contentOffset(), QPointF(0, fieldTop - 20));
    TestSupport::savePicture(&window, QStringLiteral("VelmoraOrderController_customer"));
    helper->delegete()->keyboardToolbarDidHide(helper, nullptr, 260, input->txfEmail);
    EXPECT_EQ(form->scrollView()->contentOffset().y(),
        qMax<qreal>(0, form->scrollView()->contentSize().height() - ViewExt::height(form->scrollView())));
}

TEST_F(VelmoraOrderControllerTest, TypedDetailsOutliveTheDroppedViewAndGoWithTheForm)
{
    VelmoraOrderController* form = shown();
    form->input()->setName(QStringLiteral("王芳"));
    QPointer<VelmoraOrder_Input> typed = form->input();

    // Without a flush, the cache hands the very view back to the rebuilt form.
    coverWithAnotherScreen();
    form->didReceiveMemoryWarning();
    EXPECT_FALSE(form->isViewLoaded());
    ASSERT_FALSE(typed.isNull());
    EXPECT_EQ(form->input(), nullptr);
    uncover();
    EXPECT_EQ(form->input(), typed.data());
    EXPECT_EQ(typed->parentWidget(), form->scrollView()->contentView());
    EXPECT_FALSE(typed->isHidden());

    // Flushed after the view went, the view is gone and comes back from its archive.
    form->input()->setPhoneNumber(QStringLiteral("13911112222"));
    coverWithAnotherScreen();
    form->didReceiveMemoryWarning();
    cache()->flush();
    EXPECT_TRUE(typed.isNull());
    EXPECT_TRUE(QFile::exists(entryFile()));
    uncover();
    ASSERT_NE(form->input(), nullptr);
    EXPECT_EQ(name(form), QStringLiteral("王芳"));
    EXPECT_EQ(form->input()->obtainPhoneNumber(), QStringLiteral("13911112222"));

    // The form gone, so are the entry, its file and the view; the next form starts empty.
    typed = form->input();
    QPointer<VelmoraOrderController> gone = form;
    navigation->popViewControllerAnimated(false);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return gone.isNull(); }));
    EXPECT_TRUE(typed.isNull());
    EXPECT_FALSE(cache()->objectForKey(key()).isValid());
    EXPECT_FALSE(QFile::exists(entryFile()));
    EXPECT_EQ(name(shown()), QString());
}

TEST_F(VelmoraOrderControllerTest, WhatWasTypedAfterAFlushIsKeptWhenTheViewGoes)
{
    VelmoraOrderController* form = shown();
    form->input()->setName(QStringLiteral("王芳"));
    // A memory warning while the form is shown writes the cache out but keeps the form's view.
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(NotificationCenter::kMemoryWarning));
    ASSERT_TRUE(form->isViewLoaded());
    form->input()->setName(QStringLiteral("王芳芳"));

    coverWithAnotherScreen();
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(NotificationCenter::kMemoryWarning));
    EXPECT_FALSE(form->isViewLoaded());
    cache()->flush();
    uncover();
    EXPECT_EQ(name(form), QStringLiteral("王芳芳"));
}

TEST_F(VelmoraOrderControllerTest, AnArchiveThatCannotBeReadGivesAFreshView)
{
    VelmoraOrderController* form = shown(R"({"pp":true})");
    form->input()->setName(QStringLiteral("王芳"));
    coverWithAnotherScreen();
    form->didReceiveMemoryWarning();
    cache()->flush();
    cutArchive(3);
    uncover();
    ASSERT_NE(form->input(), nullptr);
    EXPECT_EQ(name(form), QString());
    EXPECT_EQ(form->input()->lblHousehold->text(), QStringLiteral("户籍所在地是否为上海？"));
    EXPECT_EQ(cache()->objectForKey(key()).value<VelmoraOrder_InputEntry>().view(), form->input());
}
