/*
 * Holds one screen's title, title view and bar items, and emits changed() after a replacement so
 * that a listening bar can redraw.
 */
#include "platform/ui/UINavigationItem.h"

#include "platform/ui/UIBarButtonItem.h"

UINavigationItem::UINavigationItem(QObject* parent)
    : QObject(parent)
{
}

UINavigationItem::~UINavigationItem()
{
    // The title view may be parented to a bar or to nothing, so it is deleted by hand; the guarded
    // pointer is null if it has already gone. Bar items are children and need no such step.
    delete m_titleView.data();
}

void UINavigationItem::setTitle(const QString& title)
{
    m_title = title;
    emit changed();
}

void UINavigationItem::setTitleView(QWidget* view)
{
    if (view == m_titleView)
        return;
    delete m_titleView.data();
    m_titleView = view;
    emit changed();
}

void UINavigationItem::setLeftBarButtonItem(UIBarButtonItem* item)
{
    // Setting the current item again must stop here, because the delete below would destroy the
    // very item being set.
    if (item == m_left)
        return;
    delete m_left.data();
    m_left = item;
    if (item)
        item->setParent(this);
    emit changed();
}

void UINavigationItem::setRightBarButtonItem(UIBarButtonItem* item)
{
    if (item == m_right)
        return;
    delete m_right.data();
    m_right = item;
    if (item)
        item->setParent(this);
    emit changed();
}
