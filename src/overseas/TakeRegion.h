#pragma once

#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"

#include <QPointer>
#include <QString>
#include <QWidget>

// The pick-up block of an overseas booking: the store's address with a button that opens it
// on the system map, or on sites without stores a notice with a link to the one-way fees.
// From the interface file "TakeRegion".
class TakeRegion : public QWidget
{
    Q_OBJECT
public:
    // The bounds an address or notice is measured in.
    static constexpr qreal kTextWidth = 280;
    static constexpr qreal kTextHeight = 160;

    explicit TakeRegion(QWidget* parent = nullptr);

    // The first object of the interface file "TakeRegion", or null.
    static TakeRegion* loadFromNib();

    // Grows the block to the text, draws the border, then shows the text.
    void setAddress(const QString& address);
    // Only a text taller than the label grows the block; the link then goes below it.
    void adjustSize(const QString& text);
    void stroke();
    // The map button: the store on the system map, pushed on the navigation stack.
    void acPressed();
    // The help link: the reference one-way fees by country.
    void btn();

    UILabel* lblAddress() const { return m_lblAddress; }
    UIButton* btnMap() const { return m_btnMap; }
    UILabel* lbl() const { return m_lbl; }
    UIButton* helpButton() const { return m_btn; }
    QWidget* view() const { return m_view; }
    UILabel* shopTitle() const { return m_shopTitle; }

    // The stack the map is pushed on; the stack owns this view's screen, so it is only held.
    UINavigationController* navigationController() const { return m_navigationController; }
    void setNavigationController(UINavigationController* navigation) { m_navigationController = navigation; }
    QString name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }

private:
    static QList<QObject*> buildFile(QObject* owner);

    QPointer<UILabel> m_lblAddress;
    QPointer<UIButton> m_btnMap;
    QPointer<UILabel> m_lbl;
    QPointer<UIButton> m_btn;
    QPointer<QWidget> m_view;
    QPointer<UILabel> m_shopTitle;
    QPointer<UINavigationController> m_navigationController;
    QString m_name;
};
