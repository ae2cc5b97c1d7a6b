#pragma once

#include "platform/ui/IndexPath.h"
#include "platform/ui/UITableViewCell.h"

#include <QPointer>

class UITableView;

// A row of the side menu: drawn on the table's dark colour, lit with its own colour when
// selected, and with an optional image at its right edge.
class MoreCell : public UITableViewCell
{
    Q_OBJECT
public:
    explicit MoreCell(
        Style style = StyleDefault, const QString& reuseIdentifier = QString(), QWidget* parent = nullptr);

    QWidget* myAccessoryView() const { return m_myAccessoryView; }
    // The cell takes the view.
    void setMyAccessoryView(QWidget* view);
    double sideInset() const { return m_sideInset; }
    void setSideInset(double inset);
    QColor selectedBackgroundColor() const { return m_selectedBackgroundColor; }
    void setSelectedBackgroundColor(const QColor& color);

    // Takes the table's look for the row before it is shown.
    void prepareForTableView(UITableView* tableView, const IndexPath& indexPath);
    void layoutSubviews() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<QWidget> m_myAccessoryView;
    double m_sideInset = 0;
    QColor m_selectedBackgroundColor;
};
