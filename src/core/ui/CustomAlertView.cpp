/*
 * Makes room in a shown alert by moving its controls down, and puts a check box where the first
 * one stood; later calls to show() skip this.
 */
#include "core/ui/CustomAlertView.h"

#include "core/ui/CheckboxView.h"
#include "platform/ui/UIControl.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/ViewExt.h"

void CustomAlertView::show()
{
    UIAlertView::show();
    if (m_checkbox)
        return;
    QWidget* box = contentView();
    ViewExt::setHeight(box, ViewExt::height(box) + 45);
    QPointF first(-1, -1);
    bool found = false;
    for (QWidget* child : ViewExt::subviews(box)) {
        if (!qobject_cast<UIControl*>(child))
            continue;
        if (!found) {
            // Read before the move: a control at y 90 goes to 130, and the box, 33 high, fills 90
            // to 123.
            first = ViewExt::origin(child);
            found = true;
        }
        ViewExt::setY(child, ViewExt::y(child) + 40);
    }
    auto* checkbox = new CheckboxView(
        QRectF(first, QSizeF(100, 33)), QStringLiteral("不再提醒"), 0, 1, m_checkBoxDelegate.get(), box);
    checkbox->label()->setTextColor(QColor(255, 244, 204));
    checkbox->label()->setShadowColor(Qt::black);
    checkbox->show();
    m_checkbox = checkbox;
}
