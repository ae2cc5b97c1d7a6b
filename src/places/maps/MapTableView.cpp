/*
 * Draws a written route as a header over a table and serves as that table's data source and
 * delegate. addMapTableView() copies the fields into the header once, while the rows are read from
 * m_alldataArray whenever the table asks for a count, a height or a cell. The title doubles as the
 * mode switch: when it equals kBusTitle, the rows get coloured key words and a plan icon,
 * otherwise start, end and point icons. A tap leaves through the stored action.
 */
#include "places/maps/MapTableView.h"

#include "places/maps/DetailTextView.h"
#include "places/maps/MapTableViewCell.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"

#include <QFontMetricsF>

// isBusLayout() compares the header title with this text, so a caller that words the title
// differently gets the step layout.
const QString MapTableView::kBusTitle = QStringLiteral("公交路线");

namespace
{
const QString kMapTableViewCellIdentifier = QStringLiteral("cell");

// The key words of a bus plan and their colours, applied in this order.
struct KeyWord {
    const char* text;
    // False means black, which still stands out from the grey (85, 85, 85) of the rest of the row.
    bool red;
};
const KeyWord kBusKeyWords[] = {
    {"(转乘)", false},
    {"乘坐", false},
    {"地铁", true},
    {"号线", true},
    {"米", true},
    {"a", true},
    {"A", true},
    {"B", true},
    {"0", true},
    {"1", true},
    {"2", true},
    {"3", true},
    {"4", true},
    {"5", true},
    {"6", true},
    {"7", true},
    {"8", true},
    {"9", true},
};

UILabel* headerLabel(QWidget* parent, const QRect& frame, const QString& text, double size, const QColor& color)
{
    auto* label = new UILabel(parent);
    label->setGeometry(frame);
    label->setText(text);
    label->setFont(UIFont::systemFontOfSize(size));
    label->setTextColor(color);
    label->setBackgroundColor(QColor());
    return label;
}
} // namespace

bool MapTableView::isTallPhone()
{
    // Points times scale gives pixels: 320 x 568 at scale 2 is 640 x 1136 and matches, while the
    // same screen on its side gives 1136 x 640 and does not.
    const QSizeF pixels = UIScreen::mainScreen()->size() * UIScreen::mainScreen()->scale();
    return qFuzzyCompare(pixels.width(), 640.0) && qFuzzyCompare(pixels.height(), 1136.0);
}

MapTableView::MapTableView(QWidget* parent)
    : QWidget(parent)
{
    // It stands in for the map on the page, so it covers it.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
}

void MapTableView::setTarget(QObject* target, Action action)
{
    m_target = target;
    m_action = std::move(action);
}

double MapTableView::obtainTextHeight(const QString& text)
{
    // Has to stay the font that the cells are filled with, or the measured heights no longer fit
    // the drawn text.
    const QFontMetricsF metrics(UIFont::systemFontOfSize(14));
    // Breaks between words where possible and inside a word where not. The width of 174 is
    // narrower than the labels (260 and 280), so the result leans towards too tall rather than too
    // short.
    return metrics.boundingRect(QRectF(0, 0, 174, 1000), Qt::TextWordWrap | Qt::TextWrapAnywhere, text).height();
}

double MapTableView::obtainRowHeight(const QString& text)
{
    // A text 20 high gives 30 and is raised to 44; one 50 high gives 60.
    return std::max(44.0, obtainTextHeight(text) + 10);
}

void MapTableView::addMapTableView()
{
    auto* background = new UIImageView(ImageLibrary::imageNamed(QStringLiteral("List_RefreshBg.png")), this);
    // Starts 5 above the top edge and is 60 tall, so it ends at 55, where the table begins.
    background->setGeometry(0, -5, 320, 60);
    auto* icon = new UIImageView(ImageLibrary::imageNamed(m_imageName), this);
    icon->setGeometry(5, 5, 44, 44);
    headerLabel(this, QRect(55, 5, 80, 30), m_textN, 19, Qt::black);
    if (isBusLayout())
        headerLabel(this, QRect(140, 5, 160, 30), QStringLiteral("共%1条路线方案").arg(m_polyline), 15, Qt::blue);
    headerLabel(this, QRect(55, 25, 300, 30), QStringLiteral("(大概%1米)").arg(m_distance), 16, QColor(85, 85, 85));

    m_curTable1 = new UITableView(UITableView::StylePlain, this);
    m_curTable1->setGeometry(0, 55, 320, isTallPhone() ? 453 : 365);
    m_curTable1->setBackgroundColor(Qt::transparent);
    m_curTable1->setDelegate(this);
    m_curTable1->setDataSource(this);
    // Comes after the delegate and the data source are set, because the rows are supplied by this
    // object.
    m_curTable1->reloadData();
}

int MapTableView::tableViewNumberOfRowsInSection(UITableView*, int)
{
    return static_cast<int>(m_alldataArray.size());
}

double MapTableView::tableViewHeightForRowAtIndexPath(UITableView*, const IndexPath& indexPath)
{
    return obtainRowHeight(m_alldataArray.value(indexPath.row));
}

UITableViewCell* MapTableView::tableViewCellForRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath)
{
    auto* cell
        = qobject_cast<MapTableViewCell*>(tableView->dequeueReusableCellWithIdentifier(kMapTableViewCellIdentifier));
    // A reused cell may still carry another row's text, icon and frames, so both layouts below set
    // all of them again.
    if (!cell)
        cell = new MapTableViewCell(kMapTableViewCellIdentifier);
    const QString text = m_alldataArray.value(indexPath.row);
    const QFont font = UIFont::systemFontOfSize(14);
    DetailTextView* label = cell->addrLbl();
    // The whole text goes in first, in grey; the key words can only be coloured in a text that is
    // already there.
    label->setTextWithFontAndColor(text, font, QColor(85, 85, 85));
    label->setLineBreakMode(UILineBreakModeWordWrap);
    label->setNumberOfLines(0);
    const double height = obtainTextHeight(text);
    UIImageView* image = cell->image();
    if (isBusLayout()) {
        label->setGeometry(45, 15, 260, qCeil(height));
        for (const KeyWord& word : kBusKeyWords)
            label->setKeyWordTextString(QString::fromUtf8(word.text), font, word.red ? Qt::red : Qt::black);
        // One mention of the metro is enough for the first icon, even when the plan also has other
        // legs.
        image->setImage(
            ImageLibrary::imageNamed(text.contains(QStringLiteral("地铁")) ? QStringLiteral("ic_plan_mode_1.png")
                                                                           : QStringLiteral("ic_plan_mode_2.png")));
        image->setGeometry(5, 15, 35, 35);
        return cell;
    }
    // A long step keeps all of its text: the label is as tall as the text measures.
    const int labelHeight = qCeil(std::max(44.0, height));
    const int last = static_cast<int>(m_alldataArray.size()) - 1;
    // With 5 rows, row 0 is the start and row 4 the end. A single row is both, and since row 0 is
    // tested first it shows the start icon.
    if (indexPath.row == 0 || indexPath.row == last) {
        image->setImage(ImageLibrary::imageNamed(
            indexPath.row == 0 ? QStringLiteral("icon_nav_start.png") : QStringLiteral("icon_nav_end.png")));
        image->setGeometry(5, 5, 25, 35);
        label->setGeometry(40, 12, 280, labelHeight);
    } else {
        image->setImage(ImageLibrary::imageNamed(QStringLiteral("bg_point.png")));
        image->setGeometry(5, 15, 15, 15);
        label->setGeometry(20, 12, 280, labelHeight);
    }
    return cell;
}

void MapTableView::tableViewDidSelectRowAtIndexPath(UITableView*, const IndexPath& indexPath)
{
    // The target is not called itself. As a QPointer it turns null when its object dies, which
    // blocks an action that may have captured that object.
    if (!m_target || !m_action)
        return;
    // Runs a copy, since the action may call setTarget() or delete this view, and either would
    // destroy m_action in the middle of its own call.
    const Action call = m_action;
    call(indexPath);
}
