#pragma once

#include "TestSupport.h"

#include "core/ui/AppPalette.h"
#include "platform/ui/ViewExt.h"

#include <QWidget>

// A grey page the size of the phone's width on which a view sits at (10, 10), as on the
// order pages, for pictures that show its border.
class BookingBoard : public QWidget
{
public:
    BookingBoard()
    {
        setAutoFillBackground(true);
        ViewExt::setBackgroundColor(this, AppPalette::pageGrey());
    }
    // The board takes the view.
    void place(QWidget* view, int x = 10)
    {
        view->setParent(this);
        view->move(x, 10);
        view->show();
        resize(320, view->height() + 20);
        show();
    }
    void savePicture(const QString& name)
    {
        for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            resize(320, qMax(height(), child->y() + child->height() + 10));
        TestSupport::savePicture(this, name);
    }
};
