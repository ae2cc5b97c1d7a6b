#pragma once

#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "selfdrive_search/models/FilterItem.h"

#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include <functional>

// The header of a filter item on the overseas filter screen: the indicator (ticked while the
// item's options are shown), its title and the name of its chosen option, which follows the
// item's index while the header lives. A tap on the indicator shows or hides the options
// through the owner.
class FiltersWHeader : public QWidget
{
    Q_OBJECT
public:
    using Selector = std::function<void(FilterItem* item)>;

    static QString nibName() { return QStringLiteral("FiltersWHeader"); }
    static constexpr qreal kHeight = 35;

    explicit FiltersWHeader(QWidget* parent = nullptr);
    // initWithSelector:owner:
    FiltersWHeader(Selector selector, QObject* owner, QWidget* parent = nullptr);
    ~FiltersWHeader() override;

    static void registerNib();
    // The first object of the interface file, or nothing.
    static FiltersWHeader* loadFromNib();

    UIButton* indicator() const { return m_indicator; }
    void setIndicator(UIButton* button) { m_indicator = button; }
    UILabel* title() const { return m_title; }
    void setTitle(UILabel* label) { m_title = label; }
    UILabel* content() const { return m_content; }
    void setContent(UILabel* label) { m_content = label; }
    FilterItem* item() const { return m_item; }
    const QMetaObject* itemClass() const { return m_itemClass; }
    QObject* owner() const { return m_owner; }
    void setOwner(QObject* owner) { m_owner = owner; }
    Selector selector() const { return m_selector; }
    void setSelector(Selector selector) { m_selector = std::move(selector); }

    // Shows the item and follows its index from now on.
    void bindObserver(FilterItem* item);
    // The indicator's action.
    void acPressed();

private:
    void unbind();

    QPointer<UIButton> m_indicator;
    QPointer<UILabel> m_title;
    QPointer<UILabel> m_content;
    QPointer<FilterItem> m_item;
    const QMetaObject* m_itemClass = nullptr;
    QMetaObject::Connection m_observation;
    QPointer<QObject> m_owner;
    Selector m_selector;
};
