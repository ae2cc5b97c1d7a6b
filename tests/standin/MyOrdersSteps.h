/*
 * Walks a test from the home screen through the account home to the order list, then finds one
 * order's row there. openMyOrders goes through openAccountHome and hands back the page once
 * settled agrees; cellOf starts from sectionOf. A page that does not settle in time comes back as
 * null, so callers check before going on.
 */
#pragma once

#include "EndToEndSteps.h"
#include "HomeWindow.h"
#include "TestSupport.h"

#include "account/MyMovantaV2Controller.h"
#include "app/HomeInterfaceFile.h"
#include "core/booking/MyOrdersCell.h"
#include "core/ui/RowArrowCell.h"
#include "orders/MyOrdersController.h"
#include "orders/OrderRow.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/ViewExt.h"

// "我的订单" as a user reaches it from the home screen, through the account home.
class MyOrdersSteps
{
public:
    static MyMovantaV2Controller* openAccountHome(HomeWindow& app)
    {
        app.navigation->popToRootViewControllerAnimated(false);
        QWidget* bar = ViewExt::viewWithTag(app.home->view(), HomeInterfaceFile::kAccountBarTag);
        if (!bar)
            return nullptr;
        EndToEndSteps::tap(bar->findChildren<UIButton*>().first());
        return EndToEndSteps::waitForTop<MyMovantaV2Controller>(app.navigation);
    }
    // The lists once they are answered.
    static MyOrdersController* openMyOrders(HomeWindow& app, int waitMs)
    {
        MyMovantaV2Controller* account = openAccountHome(app);
        if (!account)
            return nullptr;
        EndToEndSteps::tap(account->myOrderCell()->button());
        auto* orders = EndToEndSteps::waitForTop<MyOrdersController>(app.navigation);
        return orders && settled(orders, waitMs) ? orders : nullptr;
    }
    static bool settled(MyOrdersController* orders, int waitMs)
    {
        // Both conditions count: a page with nothing loading may still be on its way in, and a
        // page already in sight may still wait for its answer.
        return TestSupport::waitUntil([&] { return orders->loading() == 0 && orders->isAppeared(); }, waitMs);
    }
    // The section of the order's row; -1 when it is not listed.
    static int sectionOf(MyOrdersController* orders, const QString& sn)
    {
        const QList<OrderRow>& rows = orders->tableArray();
        for (int section = 0; section < rows.size(); ++section) {
            if (rows.at(section).orderNo() == sn)
                return section;
        }
        return -1;
    }
    // The order's row, brought into sight; null when it is not listed.
    static MyOrdersCell* cellOf(MyOrdersController* orders, const QString& sn)
    {
        const int section = sectionOf(orders, sn);
        if (section < 0)
            return nullptr;
        // An order's index in tableArray is its section, and its cell is row 0 there: the third
        // order is at {2, 0}. The scroll is not animated, so the cell is asked for straight after
        // it.
        orders->tableView()->scrollToRowAtIndexPath(IndexPath{section, 0}, UITableView::ScrollPositionTop, false);
        return qobject_cast<MyOrdersCell*>(orders->tableView()->cellForRowAtIndexPath(IndexPath{section, 0}));
    }
};
