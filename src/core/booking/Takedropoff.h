#pragma once

#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"

#include <QPointer>
#include <QString>
#include <QWidget>

// A pick-up or return store of an order page: its badge ("取车点", "还车点"), a caption, the
// opening time, the address and a button that opens the store on a map, on the map kit or
// on the system map. From the interface file "Takedropoff".
class Takedropoff : public QWidget
{
    Q_OBJECT
public:
    explicit Takedropoff(QWidget* parent = nullptr);

    // The first object of the interface file "Takedropoff", or null.
    static Takedropoff* loadFromNib();

    void setIsRent(bool isRent);
    // The view grows to fit the address, then draws its border.
    void setAddress(const QString& address);
    void setTime(const QString& time);
    // What the map button does: the store map of the map kit (with the coordinates and the
    // city) or of the system map (address and name only), pushed on the navigation stack.
    void acPressed();

    UILabel* lblAddress() const { return m_lblAddress; }
    UILabel* lblTime() const { return m_lblTime; }
    UILabel* lbl() const { return m_lbl; }
    UIButton* iconBtn() const { return m_iconBtn; }
    UIButton* btnMap() const { return m_btnMap; }

    // The stack the map is pushed on; the stack owns this view's screen, so it is only held.
    UINavigationController* navigationController() const { return m_navigationController; }
    void setNavigationController(UINavigationController* navigation) { m_navigationController = navigation; }
    QString name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    QString city() const { return m_city; }
    void setCity(const QString& city) { m_city = city; }
    // Longitude and latitude, as text.
    QString coorX() const { return m_coorX; }
    void setCoorX(const QString& x) { m_coorX = x; }
    QString coorY() const { return m_coorY; }
    void setCoorY(const QString& y) { m_coorY = y; }
    bool baiduMap() const { return m_baiduMap; }
    void setBaiduMap(bool baiduMap) { m_baiduMap = baiduMap; }

private:
    static QList<QObject*> buildFile(QObject* owner);

    QPointer<UILabel> m_lblAddress;
    QPointer<UILabel> m_lblTime;
    QPointer<UILabel> m_lbl;
    QPointer<UIButton> m_iconBtn;
    QPointer<UIButton> m_btnMap;
    QPointer<UINavigationController> m_navigationController;
    QString m_name;
    QString m_city;
    QString m_coorX;
    QString m_coorY;
    bool m_baiduMap = false;
};
