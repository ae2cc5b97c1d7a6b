/*
 * Holds a custom view through a QPointer, so a view destroyed elsewhere is not deleted twice.
 */
#include "platform/ui/UIBarButtonItem.h"

UIBarButtonItem::UIBarButtonItem(QWidget* customView, QObject* parent)
    : QObject(parent)
    , m_customView(customView)
{
}

UIBarButtonItem::~UIBarButtonItem()
{
    delete m_customView.data();
}

void UIBarButtonItem::setCustomView(QWidget* view)
{
    // Setting the same view again would otherwise delete it.
    if (view == m_customView)
        return;
    delete m_customView.data();
    m_customView = view;
}
