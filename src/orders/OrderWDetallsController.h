#pragma once

#include "orders/WebOrderWStepView4.h"
#include "platform/ui/UIViewController.h"

#include <QPointer>
#include <QString>

// The details of an overseas order ("订单详情"): the overseas web service's order page. While
// the page shows a map the title is "地图" and back returns to the order page; back from the
// order page leaves the screen.
class OrderWDetallsController : public UIViewController
{
    Q_OBJECT
public:
    explicit OrderWDetallsController(const QString& sn = QString(), QObject* parent = nullptr);

    QString sn() const { return m_sn; }
    // Before the screen is shown.
    void setSn(const QString& sn) { m_sn = sn; }
    WebOrderWStepView4* stepView() const { return m_stepView; }

    // The page is opening a map.
    void isMap();
    // The page is back at its first page.
    void isNoCanGoBack();
    // Back from a map: the page before it.
    void map();
    // Back from the order page: the screen goes.
    void back();

protected:
    void viewDidLoad() override;

private:
    QString m_sn;
    QPointer<WebOrderWStepView4> m_stepView;
};
