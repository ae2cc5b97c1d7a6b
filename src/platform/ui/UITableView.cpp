/*
 * Shows a long list of rows with only the cells that are in view. computeGeometry asks the data
 * source and delegate for counts, titles and heights and stores the edges of each section and row;
 * hit tests, scrolling and layout then work from these numbers. layoutContent compares the rows in
 * view with m_visible, returns cells that left to the reuse pools, and asks the data source for
 * the missing ones. Geometry has to be computed before layout, as reloadData and
 * reloadRowsAtIndexPaths do. Selection is kept as an index path, so it outlives the cell that
 * shows it.
 */
#include "platform/ui/UITableView.h"

#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableViewCell.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace
{
// Left and right margin of the cells in a grouped table.
constexpr double kGroupInset = 10;
constexpr double kPlainTitleHeight = 22;
constexpr double kGroupedTitleHeight = 40;
// Height of a grouped header or footer without a title; two untitled sections in a row therefore
// stand 20 points apart, footer plus header.
constexpr double kGroupedGap = 10;

// Rounds to the nearest pixel, halves away from zero: 22.5 becomes 23.
int toInt(double value)
{
    return static_cast<int>(std::lround(value));
}
} // namespace

UITableView::UITableView(Style style, QWidget* parent)
    : UIScrollView(parent)
    , m_style(style)
    , m_backgroundColor(style == StyleGrouped ? QColor(239, 239, 244) : QColor(Qt::white))
{
    // The content view paints no background of its own, so the colour filled in by paintEvent
    // shows between the cells.
    contentView()->setAttribute(Qt::WA_NoSystemBackground);
}

UITableView::~UITableView()
{
    // Cells in the pools are children of the content view and go with it.
    m_reusePool.clear();
}

// Loads nothing by itself; rows appear only after reloadData.
void UITableView::setDataSource(UITableViewDataSource* dataSource)
{
    m_dataSource = dataSource;
}

// The scroll view gets the same object as its own delegate, so both sets of callbacks reach it.
void UITableView::setDelegate(UITableViewDelegate* delegate)
{
    m_delegate = delegate;
    UIScrollView::setDelegate(delegate);
}

// No separators means a transparent colour. Only visible cells are changed here; pooled ones get
// the current colour when layoutContent brings them back.
void UITableView::setSeparatorStyle(SeparatorStyle style)
{
    m_separatorStyle = style;
    for (UITableViewCell* cell : std::as_const(m_visible))
        cell->setSeparatorColor(style == SeparatorStyleNone ? QColor(Qt::transparent) : m_separatorColor);
}

void UITableView::setSeparatorColor(const QColor& color)
{
    m_separatorColor = color;
    // Goes through the style so that a table without separators stays transparent under the new
    // colour.
    setSeparatorStyle(m_separatorStyle);
}

void UITableView::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    update();
}

// The table takes the view over and deletes the one it replaces; null just removes it. Passing the
// current view again keeps it and measures its height anew. On a loaded table this is a full
// reload, which also clears the selection.
void UITableView::setTableHeaderView(QWidget* view)
{
    if (m_tableHeaderView && m_tableHeaderView != view)
        m_tableHeaderView->deleteLater();
    m_tableHeaderView = view;
    if (view) {
        view->setParent(contentView());
        view->show();
    }
    if (m_loaded)
        reloadData();
}

// Same ownership and reload rules as for the table's header view.
void UITableView::setTableFooterView(QWidget* view)
{
    if (m_tableFooterView && m_tableFooterView != view)
        m_tableFooterView->deleteLater();
    m_tableFooterView = view;
    if (view) {
        view->setParent(contentView());
        view->show();
    }
    if (m_loaded)
        reloadData();
}

// Hands out the cell pooled last under this identifier and takes it out of the pool. Null tells
// the data source to create a cell itself.
UITableViewCell* UITableView::dequeueReusableCellWithIdentifier(const QString& identifier)
{
    auto found = m_reusePool.find(identifier);
    if (found == m_reusePool.end() || found->isEmpty())
        return nullptr;
    UITableViewCell* cell = found->takeLast();
    cell->prepareForReuse();
    return cell;
}

void UITableView::recycle(UITableViewCell* cell)
{
    cell->hide();
    if (m_pressed && m_visible.value(*m_pressed) == cell)
        m_pressed.reset();
    // Without an identifier no later request could find the cell, so it is deleted instead of
    // pooled.
    if (cell->reuseIdentifier().isEmpty()) {
        cell->deleteLater();
        return;
    }
    m_reusePool[cell->reuseIdentifier()].append(cell);
}

void UITableView::recycleAll()
{
    const auto cells = m_visible.values();
    m_visible.clear();
    for (UITableViewCell* cell : cells)
        recycle(cell);
}

// The views are held by guarded pointers, so one already deleted elsewhere is skipped.
void UITableView::dropSectionViews()
{
    for (auto* views : {&m_headerViews, &m_footerViews}) {
        for (const QPointer<QWidget>& view : std::as_const(*views)) {
            if (view)
                view->deleteLater();
        }
        views->clear();
    }
}

// Starts over: selection and press are forgotten, and cells and section views are fetched anew.
// The cells are pooled first, so the data source can reuse them in the layout at the end.
void UITableView::reloadData()
{
    m_loaded = true;
    m_selected.reset();
    m_pressed.reset();
    recycleAll();
    dropSectionViews();
    computeGeometry();
    m_layoutWidth = width();
    // A shorter list must not leave the view looking at empty space past its end.
    const QPointF offset = contentOffset();
    if (!isDragging() && offset.y() > maximumContentOffset().y())
        setContentOffset(QPointF(offset.x(), maximumContentOffset().y()));
    layoutContent();
}

// Unlike reloadData this keeps the selection and the other cells. The listed cells go back to the
// pool, and layoutContent asks for them again if they are still in view.
void UITableView::reloadRowsAtIndexPaths(const QList<IndexPath>& indexPaths)
{
    computeGeometry();
    for (const IndexPath& path : indexPaths) {
        if (UITableViewCell* cell = m_visible.take(path))
            recycle(cell);
    }
    // Heights may have changed: every visible row moves to its new place.
    m_layoutWidth = -1;
    layoutContent();
}

// Only visible rows need replacing, as the others are fetched when they scroll in. Header and
// footer views are dropped as well, so the next layout builds them from fresh titles.
void UITableView::reloadSections(const QList<int>& sections)
{
    QList<IndexPath> paths;
    for (auto it = m_visible.cbegin(); it != m_visible.cend(); ++it) {
        if (sections.contains(it.key().section))
            paths.append(it.key());
    }
    for (int section : sections) {
        for (auto* views : {&m_headerViews, &m_footerViews}) {
            if (QPointer<QWidget> view = views->take(section))
                view->deleteLater();
        }
    }
    reloadRowsAtIndexPaths(paths);
}

// Walks down the content once, adding up heights. A plain section at 0 with a title and three
// 44-point rows has its header at 0 to 22, row tops 22, 66 and 110, and a closing entry 154. A
// negative height from the delegate asks for the default; zero is taken as given.
void UITableView::computeGeometry()
{
    UITableViewDataSource* source = m_dataSource.get();
    UITableViewDelegate* delegate = m_delegate.get();
    const bool grouped = m_style == StyleGrouped;
    double y = 0;
    if (m_tableHeaderView)
        y += m_tableHeaderView->height();
    m_sectionsTop = y;
    m_sections.clear();
    const int sectionCount = source ? qMax(0, source->numberOfSectionsInTableView(this)) : 0;
    m_sections.resize(sectionCount);
    for (int s = 0; s < sectionCount; ++s) {
        Section& section = m_sections[s];
        section.top = y;
        section.headerTitle = source->tableViewTitleForHeaderInSection(this, s);
        section.footerTitle = source->tableViewTitleForFooterInSection(this, s);
        double header = delegate ? delegate->tableViewHeightForHeaderInSection(this, s) : -1;
        if (header < 0) {
            if (grouped)
                header = section.headerTitle.isEmpty() ? kGroupedGap : kGroupedTitleHeight;
            else
                header = section.headerTitle.isEmpty() ? 0 : kPlainTitleHeight;
        }
        double footer = delegate ? delegate->tableViewHeightForFooterInSection(this, s) : -1;
        if (footer < 0) {
            if (grouped)
                footer = section.footerTitle.isEmpty() ? kGroupedGap : kGroupedTitleHeight;
            else
                footer = section.footerTitle.isEmpty() ? 0 : kPlainTitleHeight;
        }
        section.headerHeight = header;
        section.footerHeight = footer;
        y += header;
        const int rows = qMax(0, source->tableViewNumberOfRowsInSection(this, s));
        // One entry more than there are rows: the last is the bottom of the last row. Even an
        // empty section has this entry, so front() and back() can be used without a check.
        section.rowTops.resize(rows + 1);
        for (int r = 0; r < rows; ++r) {
            section.rowTops[r] = y;
            double height = delegate ? delegate->tableViewHeightForRowAtIndexPath(this, IndexPath{s, r}) : -1;
            y += height < 0 ? m_rowHeight : height;
        }
        section.rowTops[rows] = y;
        y += footer;
        section.bottom = y;
    }
    m_sectionsBottom = y;
    if (m_tableFooterView)
        y += m_tableFooterView->height();
    setContentSize(QSizeF(width(), y));
}

int UITableView::numberOfRowsInSection(int section) const
{
    if (section < 0 || section >= numberOfSections())
        return 0;
    // The closing entry of rowTops is not a row.
    return static_cast<int>(m_sections[section].rowTops.size()) - 1;
}

bool UITableView::isValid(const IndexPath& indexPath) const
{
    return indexPath.row >= 0 && indexPath.row < numberOfRowsInSection(indexPath.section);
}

double UITableView::cellInset() const
{
    return m_style == StyleGrouped ? kGroupInset : 0;
}

// The rectangle is in content coordinates and spans the full width; the grouped inset is applied
// only in placeCell. An invalid path gives a null rectangle, which scrollToRowAtIndexPath tests
// for.
QRectF UITableView::rectForRowAtIndexPath(const IndexPath& indexPath) const
{
    if (!isValid(indexPath))
        return QRectF();
    const Section& section = m_sections[indexPath.section];
    const double top = section.rowTops[indexPath.row];
    return QRectF(0, top, width(), section.rowTops[indexPath.row + 1] - top);
}

QRectF UITableView::rectForHeaderInSection(int section) const
{
    if (section < 0 || section >= numberOfSections())
        return QRectF();
    return QRectF(0, m_sections[section].top, width(), m_sections[section].headerHeight);
}

QRectF UITableView::rectForFooterInSection(int section) const
{
    if (section < 0 || section >= numberOfSections())
        return QRectF();
    const Section& s = m_sections[section];
    // The footer is measured up from the section's bottom, which includes it.
    return QRectF(0, s.bottom - s.footerHeight, width(), s.footerHeight);
}

// Takes a point in content coordinates and looks only at y. Headers, footers and the space past
// the end give no row.
std::optional<IndexPath> UITableView::indexPathForRowAtPoint(const QPointF& point) const
{
    for (int s = 0; s < numberOfSections(); ++s) {
        const Section& section = m_sections[s];
        if (point.y() < section.rowTops.front() || point.y() >= section.rowTops.back())
            continue;
        // Finds the first top below the point and steps back one. With tops 22, 66, 110 and 154, y
        // = 66 finds 110 at position 2 and gives row 1. A row of zero height shares its top with
        // the next one and is passed over.
        const auto it = std::upper_bound(section.rowTops.begin(), section.rowTops.end(), point.y());
        return IndexPath{s, static_cast<int>(it - section.rowTops.begin()) - 1};
    }
    return std::nullopt;
}

// Searches the visible cells only, so a pooled cell has no path.
std::optional<IndexPath> UITableView::indexPathForCell(const UITableViewCell* cell) const
{
    for (auto it = m_visible.cbegin(); it != m_visible.cend(); ++it) {
        if (it.value() == cell)
            return it.key();
    }
    return std::nullopt;
}

// Null for a row that is out of view, even if the row exists.
UITableViewCell* UITableView::cellForRowAtIndexPath(const IndexPath& indexPath) const
{
    return m_visible.value(indexPath, nullptr);
}

QList<UITableViewCell*> UITableView::visibleCells() const
{
    return m_visible.values();
}

QList<IndexPath> UITableView::indexPathsForVisibleRows() const
{
    return m_visible.keys();
}

QWidget* UITableView::headerViewForSection(int section) const
{
    return m_headerViews.value(section);
}

QWidget* UITableView::footerViewForSection(int section) const
{
    return m_footerViews.value(section);
}

// In a grouped table 320 wide, cells start at x = 10 and are 300 wide. The group position depends
// on the row count too, so neighbours may need placing again when rows come or go.
void UITableView::placeCell(UITableViewCell* cell, const IndexPath& indexPath)
{
    const QRectF rect = rectForRowAtIndexPath(indexPath);
    const double inset = cellInset();
    cell->setGeometry(toInt(inset), toInt(rect.top()), toInt(rect.width() - 2 * inset), toInt(rect.height()));
    if (m_style == StyleGrouped) {
        const int rows = numberOfRowsInSection(indexPath.section);
        cell->setGroupPosition(rows == 1    ? UITableViewCell::GroupSingle
                : indexPath.row == 0        ? UITableViewCell::GroupTop
                : indexPath.row == rows - 1 ? UITableViewCell::GroupBottom
                                            : UITableViewCell::GroupMiddle);
    }
    // Comes last, so the cell arranges its parts for the new size and group position.
    cell->layoutSubviews();
}

// Gives out-of-view cells back to their pools and asks the data source for rows that came into view.
void UITableView::layoutContent()
{
    // A call that comes in while a layout is running returns at once, so m_visible is not walked
    // by two layouts.
    if (!m_loaded || m_inLayout)
        return;
    m_inLayout = true;
    const double top = contentOffset().y();
    const double bottom = top + height();
    // Compared before m_layoutWidth is overwritten; this decides whether cells that stay are
    // placed again.
    const bool widthChanged = m_layoutWidth != width();
    m_layoutWidth = width();
    if (widthChanged) {
        const QSizeF size = contentSize();
        if (size.width() != width())
            setContentSize(QSizeF(width(), size.height()));
    }

    QList<IndexPath> wanted;
    for (int s = 0; s < numberOfSections(); ++s) {
        const Section& section = m_sections[s];
        // A section whose rows end exactly at the top edge or start exactly at the bottom edge is
        // out of view. Fewer than two entries means no rows.
        if (section.rowTops.back() <= top || section.rowTops.front() >= bottom || section.rowTops.size() < 2)
            continue;
        // The closing entry is left out of the search. With tops 22, 66 and 110 and the view's top
        // at 70, the search stops at 110, position 2, so row 1 comes first. If the view starts
        // above the first row, the result of -1 is raised to 0.
        auto first = std::upper_bound(section.rowTops.begin(), section.rowTops.end() - 1, top);
        int row = qMax(0, static_cast<int>(first - section.rowTops.begin()) - 1);
        const int rows = static_cast<int>(section.rowTops.size()) - 1;
        for (; row < rows && section.rowTops[row] < bottom; ++row) {
            // Rows of zero height get no cell.
            if (section.rowTops[row + 1] > section.rowTops[row])
                wanted.append(IndexPath{s, row});
        }
    }
    // Leaving cells are pooled before the data source is asked for new ones, so one scroll step
    // can reuse them at once. The binary search relies on the loops above having added the paths
    // by section, then row.
    for (auto it = m_visible.begin(); it != m_visible.end();) {
        if (!std::binary_search(wanted.cbegin(), wanted.cend(), it.key())) {
            UITableViewCell* cell = it.value();
            it = m_visible.erase(it);
            recycle(cell);
        } else {
            if (widthChanged)
                placeCell(it.value(), it.key());
            ++it;
        }
    }
    UITableViewDataSource* source = m_dataSource.get();
    for (const IndexPath& path : std::as_const(wanted)) {
        if (m_visible.contains(path) || !source)
            continue;
        UITableViewCell* cell = source->tableViewCellForRowAtIndexPath(this, path);
        if (!cell)
            continue;
        // The data source may return a cell it kept itself instead of dequeuing it. Left in a
        // pool, that cell could be handed out for a second row.
        for (QList<UITableViewCell*>& pool : m_reusePool)
            pool.removeAll(cell);
        if (cell->parentWidget() != contentView())
            cell->setParent(contentView());
        cell->setSeparatorColor(m_separatorStyle == SeparatorStyleNone ? QColor(Qt::transparent) : m_separatorColor);
        placeCell(cell, path);
        // A reused cell may still show another row's state, so selection is set from the index
        // path.
        cell->setSelected(m_selected == path);
        m_visible.insert(path, cell);
        // The delegate is fetched again for each cell, since a callback may have ended its life.
        // The cell is already in m_visible, so the delegate can look it up, but it is not shown
        // yet.
        if (UITableViewDelegate* delegate = m_delegate.get())
            delegate->tableViewWillDisplayCellForRowAtIndexPath(this, cell, path);
        cell->show();
    }

    if (m_tableHeaderView)
        m_tableHeaderView->setGeometry(0, 0, width(), m_tableHeaderView->height());
    // The footer follows the last section; its height was already counted in the content size.
    if (m_tableFooterView)
        m_tableFooterView->setGeometry(0, toInt(m_sectionsBottom), width(), m_tableFooterView->height());
    layoutSectionViews(top, bottom);
    m_inLayout = false;
}

// Returns a view without a parent; layoutSectionViews puts it into the content view. The object
// name is how that method finds the label again to size it.
QWidget* UITableView::makeTitleView(const QString& title, bool header) const
{
    auto* view = new QWidget;
    auto* label = new UILabel(view);
    label->setText(title);
    label->setObjectName(QStringLiteral("titleLabel"));
    if (m_style == StylePlain) {
        view->setAutoFillBackground(true);
        QPalette palette = view->palette();
        palette.setColor(QPalette::Window, QColor(150, 163, 178, 235));
        view->setPalette(palette);
        label->setFont(UIFont::boldSystemFontOfSize(15));
        label->setTextColor(Qt::white);
        label->setShadowColor(QColor(0, 0, 0, 90));
        label->setShadowOffset(QSizeF(0, 1));
    } else {
        label->setFont(header ? UIFont::boldSystemFontOfSize(16) : UIFont::systemFontOfSize(14));
        label->setTextColor(QColor(76, 86, 108));
        label->setShadowColor(Qt::white);
        label->setShadowOffset(QSizeF(0, 1));
        label->setNumberOfLines(0);
        if (!header)
            label->setTextAlignment(UITextAlignmentCenter);
    }
    return view;
}

// Headers and footers exist for sections in view; a plain table's header sticks to the top edge while
// its section passes under it.
void UITableView::layoutSectionViews(double top, double bottom)
{
    UITableViewDelegate* delegate = m_delegate.get();
    for (int s = 0; s < numberOfSections(); ++s) {
        const Section& section = m_sections[s];
        const bool inView = section.bottom > top && section.top < bottom;
        for (bool header : {true, false}) {
            QHash<int, QPointer<QWidget>>& views = header ? m_headerViews : m_footerViews;
            const double height = header ? section.headerHeight : section.footerHeight;
            // A view whose section has scrolled away is deleted, not pooled, and made again when
            // the section returns.
            if (!inView || height <= 0) {
                if (QPointer<QWidget> view = views.take(s))
                    view->deleteLater();
                continue;
            }
            QPointer<QWidget> view = views.value(s);
            if (!view) {
                // The delegate's view wins, then a view made from the title. With neither, nothing
                // is stored, and the delegate is asked again at the next layout while the section
                // is in view.
                QWidget* made = nullptr;
                if (delegate)
                    made = header ? delegate->tableViewViewForHeaderInSection(this, s)
                                  : delegate->tableViewViewForFooterInSection(this, s);
                const QString& title = header ? section.headerTitle : section.footerTitle;
                if (!made && !title.isEmpty())
                    made = makeTitleView(title, header);
                if (!made)
                    continue;
                made->setParent(contentView());
                made->show();
                view = made;
                views.insert(s, view);
            }
            double y = header ? section.top : section.bottom - height;
            // For a section from 0 to 154 with a 22-point header and no footer, a scroll offset of
            // 70 puts the header at 70. At 140 the limit is 154 - 22 = 132, so the section's end
            // pushes the header 8 points out of view.
            if (header && m_style == StylePlain)
                y = qMin(qMax(section.top, top), section.bottom - section.footerHeight - height);
            view->setGeometry(0, toInt(y), width(), toInt(height));
            if (auto* label = view->findChild<UILabel*>(QStringLiteral("titleLabel"), Qt::FindDirectChildrenOnly)) {
                const double indent = m_style == StyleGrouped ? 20 : 12;
                label->setGeometry(toInt(indent), 0, toInt(width() - 2 * indent), toInt(height));
            }
            // Cells added later lie on top of older siblings, so the header is raised again to
            // stay above the rows passing under it.
            view->raise();
        }
    }
}

// Tells the delegate nothing; only tapAt does. The row may be out of view: its path is remembered,
// and layoutContent marks the cell when it appears.
void UITableView::selectRowAtIndexPath(const IndexPath& indexPath, bool animated, ScrollPosition position)
{
    if (!isValid(indexPath))
        return;
    if (m_selected && *m_selected != indexPath) {
        if (UITableViewCell* old = m_visible.value(*m_selected))
            old->setSelected(false, animated);
    }
    m_selected = indexPath;
    if (UITableViewCell* cell = m_visible.value(indexPath))
        cell->setSelected(true, animated);
    if (position != ScrollPositionNone)
        scrollToRowAtIndexPath(indexPath, position, animated);
}

// Ignored unless this row is the selected one.
void UITableView::deselectRowAtIndexPath(const IndexPath& indexPath, bool animated)
{
    if (m_selected != indexPath)
        return;
    m_selected.reset();
    if (UITableViewCell* cell = m_visible.value(indexPath))
        cell->setSelected(false, animated);
}

void UITableView::scrollToRowAtIndexPath(const IndexPath& indexPath, ScrollPosition position, bool animated)
{
    const QRectF rect = rectForRowAtIndexPath(indexPath);
    if (rect.isNull())
        return;
    double y = contentOffset().y();
    // For a row from 300 to 344 in a 200-point view, top gives 300, middle 222 and bottom 144.
    // ScrollPositionNone moves only as far as needed: from offset 0 it goes to 144, and a row
    // fully in view stays put.
    switch (position) {
    case ScrollPositionTop:
        y = rect.top();
        break;
    case ScrollPositionMiddle:
        y = rect.center().y() - height() / 2.0;
        break;
    case ScrollPositionBottom:
        y = rect.bottom() - height();
        break;
    case ScrollPositionNone:
        if (rect.top() < y)
            y = rect.top();
        else if (rect.bottom() > y + height())
            y = rect.bottom() - height();
        break;
    }
    // Rows near either end cannot reach the wanted position, so the offset stops at the limits.
    y = qBound(minimumContentOffset().y(), y, maximumContentOffset().y());
    setContentOffset(QPointF(contentOffset().x(), y), animated);
}

void UITableView::touchBeganAt(const QPointF& point)
{
    if (!m_allowsSelection)
        return;
    // The point is relative to the visible area; adding the offset turns it into content
    // coordinates.
    m_pressed = indexPathForRowAtPoint(point + contentOffset());
    if (m_pressed) {
        if (UITableViewCell* cell = m_visible.value(*m_pressed))
            cell->setHighlighted(true);
    }
}

void UITableView::touchCancelled()
{
    if (m_pressed) {
        if (UITableViewCell* cell = m_visible.value(*m_pressed))
            cell->setHighlighted(false);
    }
    m_pressed.reset();
}

// The old row is deselected and reported before the new one. Tapping the selected row again skips
// the first part but still reports a selection.
void UITableView::tapAt(const QPointF& point)
{
    if (!m_allowsSelection)
        return;
    const std::optional<IndexPath> path = indexPathForRowAtPoint(point + contentOffset());
    if (!path)
        return;
    UITableViewDelegate* delegate = m_delegate.get();
    if (m_selected && *m_selected != *path) {
        // Copied, because deselecting resets m_selected.
        const IndexPath old = *m_selected;
        deselectRowAtIndexPath(old, false);
        if (delegate)
            delegate->tableViewDidDeselectRowAtIndexPath(this, old);
    }
    selectRowAtIndexPath(*path, false, ScrollPositionNone);
    // Read again, since the deselect callback may have destroyed the delegate.
    if ((delegate = m_delegate.get()))
        delegate->tableViewDidSelectRowAtIndexPath(this, *path);
}

// Fills the visible area rather than the content, so the background stays still while rows scroll.
void UITableView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_backgroundColor);
}
