#pragma once

#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

// A tappable store row of the booking forms: a coloured mark ("取", "还"), the store's name
// and its address; a tap performs the owner's action. From the interface file "StoreSelector".
class StoreSelector : public QWidget
{
    Q_OBJECT
public:
    using Selector = std::function<void()>;

    explicit StoreSelector(QWidget* parent = nullptr);

    // The first object of the interface file "StoreSelector", or null.
    static StoreSelector* loadFromNib();

    void settitle(const QString& title);
    void setDetailContent(const QString& content);
    void setAddressTypeText(const QString& text, const QColor& color);
    // What the row's button does: the action, when the target is still there.
    void onClick();

    UILabel* titleLabel() const { return m_titleLabel; }
    UILabel* detailLabel() const { return m_detailLabel; }
    UILabel* addressType() const { return m_addressType; }
    UIButton* button() const { return m_button; }
    // Not owned.
    QObject* target() const { return m_target; }
    void setTarget(QObject* target) { m_target = target; }
    Selector selector() const { return m_selector; }
    void setSelector(Selector selector) { m_selector = std::move(selector); }

private:
    static QList<QObject*> buildFile(QObject* owner);

    QPointer<UILabel> m_titleLabel;
    QPointer<UILabel> m_detailLabel;
    QPointer<UILabel> m_addressType;
    QPointer<UIButton> m_button;
    QPointer<QObject> m_target;
    Selector m_selector;
};
