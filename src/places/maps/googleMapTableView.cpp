/*
 * Lists a route's steps under a line with its total distance and time, on a white widget that
 * covers the map. addMapTableView builds the views and reads the totals from the model, so the
 * model has to be set before it is called; the table then asks for rows through the delegate and
 * data source methods. Row height and cell text both come from obtainRowText, which keeps them in
 * step.
 */
#include "places/maps/googleMapTableView.h"

#include "places/maps/MapTableView.h"
#include "places/maps/googleMapTableViewCell.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"

namespace
{
const QString kGoogleMapTableViewCellIdentifier = QStringLiteral("cell");
} // namespace

googleMapTableView::googleMapTableView(QWidget* parent)
    : QWidget(parent)
{
    // It stands in for the map on the page, so it covers it.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
}

// The three-string arg() fills all markers in one pass, so a "%2" inside an instruction stays
// plain text. Missing fields become empty strings, and an empty step gives ",,".
QString googleMapTableView::obtainRowText(const QVariantList& step)
{
    return QStringLiteral("%1,%2,%3")
        .arg(step.value(GoogleMapModel::StepInstruction).toString(),
            step.value(GoogleMapModel::StepDistance).toString(), step.value(GoogleMapModel::StepDuration).toString());
}

void googleMapTableView::addMapTableView()
{
    auto* background = new UIImageView(ImageLibrary::imageNamed(QStringLiteral("List_RefreshBg.png")), this);
    background->setGeometry(0, -5, 320, 45);
    // Without a model the list is empty and value() yields empty strings, so the summary still
    // appears, only without figures.
    const QStringList legs = m_googleModel ? m_googleModel->legsdataArray() : QStringList();
    auto* summary = new UILabel(this);
    summary->setGeometry(10, 5, 300, 30);
    summary->setText(QStringLiteral("全程约 %1,所需时间 %2").arg(legs.value(0), legs.value(1)));
    summary->setFont(UIFont::systemFontOfSize(15));
    summary->setTextColor(Qt::black);
    summary->setBackgroundColor(QColor());

    m_curTable1 = new UITableView(UITableView::StylePlain, this);
    // The table begins at 40, where the background image ends: -5 + 45 = 40.
    m_curTable1->setGeometry(0, 40, 320, MapTableView::isTallPhone() ? 468 : 380);
    m_curTable1->setBackgroundColor(Qt::transparent);
    m_curTable1->setDelegate(this);
    m_curTable1->setDataSource(this);
    m_curTable1->reloadData();
}

int googleMapTableView::tableViewNumberOfRowsInSection(UITableView*, int)
{
    return m_googleModel ? static_cast<int>(m_googleModel->alldataArray().size()) : 0;
}

double googleMapTableView::tableViewHeightForRowAtIndexPath(UITableView*, const IndexPath& indexPath)
{
    // Measures the same string the cell shows; a change to the text in only one place would cut
    // rows off or leave gaps.
    return MapTableView::obtainRowHeight(obtainRowText(m_googleModel->alldataArray().value(indexPath.row)));
}

UITableViewCell* googleMapTableView::tableViewCellForRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath)
{
    auto* cell = qobject_cast<googleMapTableViewCell*>(
        tableView->dequeueReusableCellWithIdentifier(kGoogleMapTableViewCellIdentifier));
    if (!cell)
        cell = new googleMapTableViewCell(kGoogleMapTableViewCellIdentifier);
    const QString text
        = obtainRowText(m_googleModel ? m_googleModel->alldataArray().value(indexPath.row) : QVariantList());
    UILabel* label = cell->addrLbl();
    label->setText(text);
    label->setLineBreakMode(UILineBreakModeWordWrap);
    // Zero means no limit on lines, so a long instruction wraps instead of being shortened.
    label->setNumberOfLines(0);
    // Rounded up, because losing a fraction of a point could clip the last line. It is set on each
    // use, since a reused cell keeps the height of its former text.
    label->setGeometry(label->x(), label->y(), label->width(), qCeil(MapTableView::obtainTextHeight(text)));
    return cell;
}
