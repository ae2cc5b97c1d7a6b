#pragma once

#include "platform/base/WeakRef.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QRectF>

#include <optional>
#include <vector>

class UITableViewCell;

// A list of rows in sections, plain (headers float at the top) or grouped (rounded groups on grey).
// Only the rows in view have cell widgets; a row that scrolls out gives its cell back to the pool of
// its reuse identifier, where the data source finds it again through dequeueReusableCellWithIdentifier.
class UITableView : public UIScrollView
{
    Q_OBJECT
public:
    enum Style { StylePlain = 0, StyleGrouped };
    enum ScrollPosition { ScrollPositionNone = 0, ScrollPositionTop, ScrollPositionMiddle, ScrollPositionBottom };
    enum SeparatorStyle { SeparatorStyleNone = 0, SeparatorStyleSingleLine };

    explicit UITableView(Style style = StylePlain, QWidget* parent = nullptr);
    ~UITableView() override;

    Style style() const { return m_style; }
    UITableViewDataSource* dataSource() const { return m_dataSource.get(); }
    void setDataSource(UITableViewDataSource* dataSource);
    UITableViewDelegate* delegate() const { return m_delegate.get(); }
    // Also the scroll view's delegate, so the table's delegate hears of scrolling.
    void setDelegate(UITableViewDelegate* delegate);

    double rowHeight() const { return m_rowHeight; }
    void setRowHeight(double height) { m_rowHeight = height; }
    SeparatorStyle separatorStyle() const { return m_separatorStyle; }
    void setSeparatorStyle(SeparatorStyle style);
    QColor separatorColor() const { return m_separatorColor; }
    void setSeparatorColor(const QColor& color);
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color);
    bool allowsSelection() const { return m_allowsSelection; }
    void setAllowsSelection(bool allows) { m_allowsSelection = allows; }

    // Views above the first section and below the last one; the table takes them and sets their width.
    QWidget* tableHeaderView() const { return m_tableHeaderView; }
    void setTableHeaderView(QWidget* view);
    QWidget* tableFooterView() const { return m_tableFooterView; }
    void setTableFooterView(QWidget* view);

    UITableViewCell* dequeueReusableCellWithIdentifier(const QString& identifier);

    void reloadData();
    void reloadRowsAtIndexPaths(const QList<IndexPath>& indexPaths);
    void reloadSections(const QList<int>& sections);

    int numberOfSections() const { return static_cast<int>(m_sections.size()); }
    int numberOfRowsInSection(int section) const;
    QRectF rectForRowAtIndexPath(const IndexPath& indexPath) const;
    QRectF rectForHeaderInSection(int section) const;
    QRectF rectForFooterInSection(int section) const;
    // In content coordinates.
    std::optional<IndexPath> indexPathForRowAtPoint(const QPointF& point) const;
    std::optional<IndexPath> indexPathForCell(const UITableViewCell* cell) const;
    // The cell of a row in view, else null.
    UITableViewCell* cellForRowAtIndexPath(const IndexPath& indexPath) const;
    QList<UITableViewCell*> visibleCells() const;
    QList<IndexPath> indexPathsForVisibleRows() const;
    // The view shown for a section's header or footer while the section is in view, else null.
    QWidget* headerViewForSection(int section) const;
    QWidget* footerViewForSection(int section) const;

    std::optional<IndexPath> indexPathForSelectedRow() const { return m_selected; }
    void selectRowAtIndexPath(const IndexPath& indexPath, bool animated, ScrollPosition position);
    void deselectRowAtIndexPath(const IndexPath& indexPath, bool animated);
    void scrollToRowAtIndexPath(const IndexPath& indexPath, ScrollPosition position, bool animated);

protected:
    void layoutContent() override;
    void tapAt(const QPointF& point) override;
    void touchBeganAt(const QPointF& point) override;
    void touchCancelled() override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Section {
        double top = 0;
        double headerHeight = 0;
        QString headerTitle;
        std::vector<double> rowTops; // one more than the rows: the last is the rows' end
        double footerHeight = 0;
        QString footerTitle;
        double bottom = 0;
    };
    void computeGeometry();
    void recycle(UITableViewCell* cell);
    void recycleAll();
    void dropSectionViews();
    void placeCell(UITableViewCell* cell, const IndexPath& indexPath);
    void layoutSectionViews(double top, double bottom);
    QWidget* makeTitleView(const QString& title, bool header) const;
    bool isValid(const IndexPath& indexPath) const;
    double cellInset() const;

    Style m_style;
    WeakRef<UITableViewDataSource> m_dataSource;
    WeakRef<UITableViewDelegate> m_delegate;
    double m_rowHeight = 44;
    SeparatorStyle m_separatorStyle = SeparatorStyleSingleLine;
    QColor m_separatorColor = QColor(224, 224, 224);
    QColor m_backgroundColor;
    bool m_allowsSelection = true;
    QPointer<QWidget> m_tableHeaderView;
    QPointer<QWidget> m_tableFooterView;
    std::vector<Section> m_sections;
    double m_sectionsTop = 0;
    double m_sectionsBottom = 0;
    bool m_loaded = false;
    int m_layoutWidth = -1;
    QMap<IndexPath, UITableViewCell*> m_visible;
    QHash<QString, QList<UITableViewCell*>> m_reusePool;
    QHash<int, QPointer<QWidget>> m_headerViews;
    QHash<int, QPointer<QWidget>> m_footerViews;
    std::optional<IndexPath> m_selected;
    std::optional<IndexPath> m_pressed;
    bool m_inLayout = false;
};
