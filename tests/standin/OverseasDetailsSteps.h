#pragma once

#include "EndToEndSteps.h"
#include "StandinServer.h"

#include "core/forms/OrderFormItem1.h"
#include "core/ui/CaptionView.h"
#include "overseas/OrderWStepView4.h"
#include "overseas/models/OrderWDetails.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIViewController.h"

#include <QStringList>

#include <gtest/gtest.h>

// The details of a booked overseas order as the roads look at them: shown by a host screen on
// the app's navigation stack, as no screen of the app does by itself.
class OverseasDetailsSteps
{
public:
    // A host screen holding the view of the answered details, pushed.
    static OrderWStepView4* push(UINavigationController* navigation, OrderWDetails* details)
    {
        auto* host = new UIViewController;
        host->setTitle(QStringLiteral("订单详情"));
        auto* view = new OrderWStepView4(details, navigation, host->view());
        view->generateSubViews();
        navigation->pushViewController(host, false);
        EXPECT_EQ(navigation->topViewController(), host);
        return view;
    }
    static QStringList captions(const QWidget* view)
    {
        QStringList titles;
        for (const CaptionView* caption : view->findChildren<CaptionView*>())
            titles << caption->label()->text();
        return titles;
    }
    static CaptionView* captionOf(const QWidget* view, const QString& title)
    {
        for (CaptionView* caption : view->findChildren<CaptionView*>()) {
            if (caption->label()->text() == title)
                return caption;
        }
        return nullptr;
    }
    static QString rowField(const QWidget* view, const QString& title)
    {
        for (const OrderFormItem1* row : view->findChildren<OrderFormItem1*>()) {
            if (row->lblTitle()->text() == title + QStringLiteral("："))
                return row->lblField()->text();
        }
        return QStringLiteral("<none>");
    }
    // The "reference_no" of each details request the stand-in saw on the path.
    static QStringList asked(StandinServer& standin, const QString& path)
    {
        QStringList references;
        for (const QUrlQuery& query : EndToEndSteps::logged(standin, path))
            references << query.queryItemValue(QStringLiteral("reference_no"), QUrl::FullyDecoded);
        return references;
    }
};
