#pragma once

#include "ScreenStackTest.h"
#include "ServiceModelTest.h"
#include "TestSupport.h"

#include "../selfdrive_search/models/QuoteFixtures.h"
#include "account/models/SignInRecord.h"
#include "core/ui/ActionSheetPicker.h"
#include "core/ui/CaptionView.h"
#include "core/ui/IndicatorView.h"
#include "core/ui/ViewControllerExt.h"
#include "platform/ui/KeyboardService.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/ViewExt.h"
#include "selfdrive_booking/ChannelOrderController.h"
#include "selfdrive_booking/Top1Order_Input.h"
#include "selfdrive_search/models/OrderDetails.h"

#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

// A channel's form on a screen stack, its interface host a loopback server over TLS.
class ChannelFormTest : public ServiceModelTest<ScreenStackTest>
{
protected:
    ChannelFormTest()
        : ServiceModelTest({"host.interface", "host.orders"}, Scheme::Https)
    {
    }
    void SetUp() override
    {
        ServiceModelTest::SetUp();
        QuoteFixtures::keepMapsOffline();
    }
    void TearDown() override
    {
        for (UIAlertView* alert : UIAlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
        while (navigation->viewControllers().size() > 1)
            navigation->popViewControllerAnimated(false);
        TestSupport::spin(0);
        SignInRecord::clear();
        ServiceModelTest::TearDown();
    }

    // A quote of the firm for 3 days at 520, two pick-up stores and, when asked, a return store
    // of its own.
    static std::shared_ptr<OrderDetails> details(int companyId, bool ownReturn)
    {
        auto quote = QuoteFixtures::quote(companyId, QStringLiteral("安飞士"), 2);
        if (ownReturn)
            quote->addReturnShop(QuoteFixtures::shop(QStringLiteral("201"), QStringLiteral("虹桥机场店")));
        auto record = std::make_shared<OrderDetails>(QuoteFixtures::searchParam(), quote);
        record->setDays(3);
        return record;
    }
    // The form as the user sees it, the keyboard down.
    void picture(const QString& name)
    {
        if (UITextInput* input = KeyboardService::sharedService().firstResponder())
            input->resignFirstResponder();
        TestSupport::spin(0);
        TestSupport::savePicture(&window, name);
    }
    // The sheet up over the form in a picture, then down again.
    void pictureOfSheet(ActionSheetPicker* sheet, const QString& name)
    {
        sheet->show();
        TestSupport::spin(0);
        picture(name);
        sheet->dismissWithClickedButtonIndex(-1, false);
        TestSupport::spin(0);
    }
    static void signIn() { SignInRecord::saveLoginCookie(QStringLiteral("a=1;"), QStringLiteral("13800138000")); }

    // Waits for the count of requests to the path.
    bool waitForRequests(const QString& path, int count)
    {
        const bool reached = TestSupport::waitUntil([&] { return server.requestCount(path) >= count; }, 10000);
        TestSupport::spin(50);
        return reached && server.requestCount(path) == count;
    }
    // The pairs of the last request to the path, the common ones aside.
    QSet<QString> pairsTo(const QString& path) const
    {
        static const QSet<QString> common{"terminal_type", "imei", "hashcode", "app_type"};
        QSet<QString> pairs;
        const auto requests = server.requestsTo(path);
        if (requests.isEmpty())
            return pairs;
        for (const QString& pair : requests.last().queryPairs()) {
            if (!common.contains(pair.section(QLatin1Char('='), 0, 0)))
                pairs.insert(pair);
        }
        return pairs;
    }
    // The loading overlay a check or a submission shows until its answer is handled.
    static bool overlayShown(UIViewController* form)
    {
        IndicatorView* overlay = ViewControllerExt::existingIndicatorView(form);
        return overlay && !overlay->isHidden();
    }
    static UIAlertView* alert() { return UIAlertView::topAlert(); }
    static QString alertText()
    {
        UIAlertView* top = alert();
        return top ? top->message() : QString();
    }
    // Taps the alert's button by its title.
    static void tap(const QString& title)
    {
        UIAlertView* top = alert();
        ASSERT_NE(top, nullptr);
        for (int i = 0; i < top->numberOfButtons(); ++i) {
            if (top->buttonTitleAtIndex(i) == title) {
                top->tapButtonAtIndex(i);
                TestSupport::spin(0);
                return;
            }
        }
        FAIL() << "no button " << title.toStdString();
    }
    static void dismissAlerts()
    {
        for (UIAlertView* shown : UIAlertView::visibleAlerts())
            shown->dismissWithClickedButtonIndex(shown->cancelButtonIndex(), false);
        TestSupport::spin(0);
    }
    static void fill(Top1Order_Input* input)
    {
        input->txfName->setText(QStringLiteral("张三"));
        input->txfId->setText(QStringLiteral("310101198001011234"));
        input->txfDriversLicenceNo->setText(QStringLiteral("310101198001011234"));
        input->txfPhone->setText(QStringLiteral("13800138000"));
        input->txfEmail->setText(QStringLiteral("a@b.cn"));
    }
    static void book(OrderFormController* form)
    {
        form->btnBook()->sendActionsForControlEvents(UIControl::TouchUpInside);
        TestSupport::spin(0);
    }
    // The sections as the user reads them down the form: captions by title, other rows by class.
    static QStringList sections(OrderFormController* form)
    {
        QList<QWidget*> rows;
        for (QObject* child : form->scrollView()->contentView()->children()) {
            auto* widget = qobject_cast<QWidget*>(child);
            if (widget && !widget->isHidden())
                rows.append(widget);
        }
        std::stable_sort(rows.begin(), rows.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
        QStringList names;
        for (QWidget* row : rows) {
            if (auto* caption = qobject_cast<CaptionView*>(row))
                names << caption->label()->text();
            else if (auto* button = qobject_cast<UIButton*>(row))
                names << button->titleForState(UIControlStateNormal);
            else
                names << QString::fromLatin1(row->metaObject()->className());
        }
        return names;
    }
};
