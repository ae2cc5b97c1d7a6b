/*
 * Lets the user pick a country, city or rental point from a sectioned list with an index strip and
 * a search bar, then reports the choice to the delegate and closes. m_regionModel holds the full
 * list, while m_regionModel2 is a copy that the table reads and the search cuts down, so the full
 * list can be restored without a new request. Loading starts at the end of viewDidLoad and its
 * answer comes to respondFromRequestCode. Sections and index buttons are tied by number: the
 * button's tag is the section plus 1, and m_currentTag is 0 when none is highlighted.
 */
#include "places/RegionViewController.h"

#include "core/model/MVTResult.h"
#include "core/ui/IndicatorView.h"
#include "core/ui/ViewControllerExt.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/ViewExt.h"

#include <QEvent>

namespace
{

const QString kRegionViewControllerNibName = QStringLiteral("RegionViewController");
const QString kRegionViewControllerCellIdentifier = QStringLiteral("RegionTableViewIdentifier");
const QString kLoadingText = QStringLiteral("请稍候，正在加载...");
const QColor kLetterColor(61, 96, 152);
const QColor kHotColor(253, 126, 8);
const QColor kHeldRowColor(224, 240, 248);
constexpr qreal kStripWidth = 42;
// Half of kStripWidth, because the letters stand two to a row; the two values have to change
// together.
constexpr qreal kLetterWidth = 21;
constexpr qreal kLetterHeight = 24;
// Row texts are measured at this width, which is less than the 278 points (320 - 42) that the
// table gets in the interface file.
constexpr qreal kMeasureWidth = 174;

// The interface file: the search bar across the top, the letter strip down the left and the
// table beside it.
QList<QObject*> buildRegionFile(QObject* owner)
{
    auto* view = new QWidget;
    ViewExt::setFrame(view, QRectF(0, 0, 320, 436));
    ViewExt::setBackgroundColor(view, Qt::white);
    auto* searchBar = new UISearchBar(view);
    ViewExt::setFrame(searchBar, QRectF(0, 0, 320, UISearchBar::kHeight));
    auto* strip = new UIScrollView(view);
    ViewExt::setFrame(strip, QRectF(0, UISearchBar::kHeight, kStripWidth, 436 - UISearchBar::kHeight));
    strip->setShowsVerticalScrollIndicator(false);
    strip->setShowsHorizontalScrollIndicator(false);
    ViewExt::setBackgroundColor(strip, QColor(241, 243, 247));
    auto* table = new UITableView(UITableView::StylePlain, view);
    ViewExt::setFrame(table, QRectF(kStripWidth, UISearchBar::kHeight, 320 - kStripWidth, 436 - UISearchBar::kHeight));
    // The owner receives its views here, before viewDidLoad uses them. With another kind of owner
    // the views are still built but nobody is told of them.
    if (auto* picker = qobject_cast<RegionViewController*>(owner))
        picker->setInterfaceViews(searchBar, table, strip);
    return {view};
}

void registerInterfaceFile(const QString& name)
{
    // Each picker's constructor comes through here, so a name that is already registered keeps its
    // builder.
    if (!NibRegistry::hasNib(name))
        NibRegistry::registerNib(name, buildRegionFile);
}

QString titleForKind(int regionType)
{
    // Indexed by the region type, so the order of the entries must follow the type values 0 to 6.
    // Type 2 gives the pick-up city title; type 7 or -1 gives a null string, on which the
    // constructor leaves the title unset.
    static const char* const titles[]
        = {"取车国家", "还车国家", "取车城市", "取车点", "所在国家", "还车城市", "还车点"};
    return regionType >= 0 && regionType <= 6 ? QString::fromUtf8(titles[regionType]) : QString();
}

QString placeholderForKind(int regionType)
{
    // Same index and range as the titles: a new type needs an entry in both tables and a wider
    // bound in both checks.
    static const char* const placeholders[] = {"输入取车国家名称或首字母", "输入还车国家名称或首字母",
        "输入取车城市名称", "输入取车点名称", "输入国家名称或首字母", "输入还车城市名称", "输入还车点名称"};
    return regionType >= 0 && regionType <= 6 ? QString::fromUtf8(placeholders[regionType]) : QString();
}

// Points show their descriptive line only; every other kind shows its name over it.
bool showsNameOf(int regionType)
{
    // Types below 0 or above RegionTypeDistrict are treated like points, so their cells leave the
    // name line empty.
    return regionType != RegionTypePickupPoint && regionType != RegionTypeReturnPoint && regionType >= 0
        && regionType <= RegionTypeDistrict;
}

// Only white space starts a new word, and the other letters are lowered: "NEW york" becomes "New
// York", while "SAINT-denis" becomes "Saint-denis".
QString capitalisedWords(const QString& text)
{
    QString result = text;
    bool wordStart = true;
    for (QChar& c : result) {
        if (c.isSpace()) {
            wordStart = true;
            continue;
        }
        c = wordStart ? c.toUpper() : c.toLower();
        wordStart = false;
    }
    return result;
}

} // namespace

// The other constructors end up here. The interface file is registered at construction so that it
// can be found under nibName when the view is loaded.
RegionViewController::RegionViewController(const QString& nibName, int regionType, const QString& relativeRegionId,
    const QString& sleReturnCountry, const QString& sleReturnPiont, int inOrOutLand, const QString& cityTp,
    QObject* parent)
    : UIViewController(nibName, parent)
    , m_inOrOutLand(inOrOutLand)
    , m_searchBarPlaceHolder(placeholderForKind(regionType))
    , m_relativeRegionId(relativeRegionId)
    , m_sleReturnCountryId(sleReturnCountry)
    , m_sleReturnPiontId(sleReturnPiont)
    , m_cityTp(cityTp)
    , m_regionType(regionType)
{
    registerInterfaceFile(nibName);
    const QString title = titleForKind(regionType);
    if (!title.isNull())
        setTitle(title);
}

RegionViewController::RegionViewController(int regionType, const QString& relativeRegionId,
    const QString& sleReturnCountry, const QString& sleReturnPiont, QObject* parent)
    : RegionViewController(kRegionViewControllerNibName, regionType, relativeRegionId, sleReturnCountry, sleReturnPiont,
        RegionSideOutLand, QString(), parent)
{
}

// The domestic picker keeps cityId in the slot that the abroad picker uses for the return country,
// so m_sleReturnCountryId holds a city id here. loadInLandData relies on that.
RegionViewController::RegionViewController(
    int regionType, const QString& cityType, const QString& cityId, QObject* parent)
    : RegionViewController(
        kRegionViewControllerNibName, regionType, QString(), cityId, QString(), RegionSideInLand, cityType, parent)
{
}

RegionViewController::RegionViewController(int regionType, QObject* parent)
    : RegionViewController(regionType, QString(), QString(), parent)
{
}

RegionViewController::~RegionViewController()
{
    stopLoadingIndicator();
    // A request may still be running with this picker as its delegate, so it is cancelled before
    // the picker goes. No request is started on the copy, so dropping its delegate is enough.
    if (m_regionModel)
        m_regionModel->clearDelegateAndCancel();
    if (m_regionModel2)
        m_regionModel2->setDelegate(nullptr);
}

// Joins two names without repeating a shared beginning: "Paris" and "Paris Nord" give "Paris
// Nord", while "Paris" and "Lyon" give "ParisLyon", with no separator put between them.
QString RegionViewController::mergeRegion(const QString& first, const QString& another)
{
    if (first.isEmpty())
        return another;
    if (another.isEmpty())
        return first;
    if (another.startsWith(first))
        return another;
    return first + another;
}

void RegionViewController::setInterfaceViews(
    UISearchBar* searchBar, UITableView* tableView, UIScrollView* indexScroller)
{
    m_searchBar = searchBar;
    m_tableView = tableView;
    m_indexScroller = indexScroller;
}

bool RegionViewController::holdsList(const MVTRegionModel* model)
{
    return model && !model->regionDict().isEmpty();
}

void RegionViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    ViewControllerExt::navBackButton(this);
    // The model is made once. A second call stops here and so starts no second request and adds no
    // second set of index buttons.
    if (m_regionModel)
        return;
    if (m_tableView) {
        m_tableView->setDataSource(this);
        m_tableView->setDelegate(this);
    }
    if (m_searchBar) {
        m_searchBar->setDelegate(this);
        if (m_inOrOutLand == RegionSideOutLand) {
            m_searchBar->setDrawsBackground(false);
            UIButton* cancel = m_searchBar->cancelButton();
            cancel->setTitle(QStringLiteral("取消"), UIControlStateNormal);
            cancel->setTitleColor(Qt::white, UIControlStateNormal);
            cancel->setBackgroundImage(
                ImageLibrary::imageNamed(QStringLiteral("Common-CommitBtn.png")), UIControlStateNormal);
            cancel->setBackgroundImage(
                ImageLibrary::imageNamed(QStringLiteral("Common-CommitBtnClick.png")), UIControlStateHighlighted);
            ViewExt::setSize(cancel, QSizeF(45, 30));
        }
    }
    m_regionModel = new MVTRegionModel(this, m_regionType, m_inOrOutLand, this);
    m_regionModel->setRequestCode(kRequestCode);
    // The table reads the copy, so one is made before any answer arrives. release() gives up
    // ownership and reset() takes it, letting go of the copy held before.
    m_regionModel2.reset(static_cast<MVTRegionModel*>(m_regionModel->copyWithZone().release()));
    // The buttons take their titles from the model's groupAry, so this has to come after the model
    // is made. They are not rebuilt when the list arrives, which means the sections must be known
    // before loading.
    buildIndexButtons();
    layoutInterfaceViews();
    if (m_inOrOutLand == RegionSideOutLand)
        loadOutLandData();
    else
        loadInLandData();
}

void RegionViewController::viewWillAppear(bool animated)
{
    UIViewController::viewWillAppear(animated);
    if (m_searchBar)
        m_searchBar->setPlaceholder(m_searchBarPlaceHolder);
    showNavigationBar();
    if (m_inOrOutLand == RegionSideOutLand)
        ViewControllerExt::navRightButtonTitleAction(this, QStringLiteral("搜索"), [this] { showSearchBar(); });
}

void RegionViewController::layoutInterfaceViews()
{
    QWidget* root = viewIfLoaded();
    if (!root)
        return;
    // A hidden search bar takes no room: the picker's mode survives a new size.
    const qreal top = m_searchBar && m_searchBar->isVisibleTo(root) ? ViewExt::maxY(m_searchBar) : 0;
    // isVisibleTo is asked above instead of isVisible, since the latter is false for a child while
    // the root itself is not on screen. With a root of 480 and the bar ending at 44, the table
    // gets top 44 and height 436; with the bar hidden, 0 and 480. A root shorter than the bar
    // gives 0, not a negative height.
    const qreal height = qMax<qreal>(0, root->height() - top);
    if (m_searchBar)
        ViewExt::setWidth(m_searchBar, root->width());
    if (m_indexScroller) {
        ViewExt::setY(m_indexScroller, top);
        ViewExt::setHeight(m_indexScroller, height);
    }
    if (m_tableView)
        ViewExt::setFrame(
            m_tableView, QRectF(ViewExt::x(m_tableView), top, root->width() - ViewExt::x(m_tableView), height));
}

void RegionViewController::buildIndexButtons()
{
    if (!m_indexScroller || !m_regionModel)
        return;
    // One button per section of the list, so the highlight and the taps agree with or
    // without a hot section: the hot one across the strip, the letters two by two.
    const QStringList sections = m_regionModel->groupAry();
    // The hot section is recognised by its title alone: a first title longer than one character. A
    // one-character first title is laid out as a letter.
    const bool hot = !sections.isEmpty() && sections.first().size() > 1;
    qreal bottom = 0;
    for (int i = 0; i < sections.size(); ++i) {
        auto* button = new UIButton(m_indexScroller->contentView());
        const bool wide = hot && i == 0;
        const int letter = hot ? i - 1 : i;
        // With a hot section followed by A, B and C, A lies at (0, 24), B at (21, 24) and C at (0,
        // 48). Without the hot one, A, B and C move up a row to (0, 0), (21, 0) and (0, 24).
        const QRectF frame = wide
            ? QRectF(0, 0, kStripWidth, kLetterHeight)
            : QRectF((letter % 2) * kLetterWidth, (hot ? kLetterHeight : 0) + (letter / 2) * kLetterHeight,
                kLetterWidth, kLetterHeight);
        ViewExt::setFrame(button, frame);
        ViewExt::setTag(button, i + 1);
        button->setTitle(sections.at(i), UIControlStateNormal);
        button->setFont(UIFont::boldSystemFontOfSize(wide ? 10 : 13));
        paintIndexButton(button, false);
        button->addTarget(
            this, [this, button](UIControl*) { actionScroll2RegionGroup(button); }, UIControl::TouchUpInside);
        // The maximum is needed because two letters share a row. In the example with a hot
        // section, C ends at 48 + 24 = 72, which becomes the scrollable height.
        bottom = qMax(bottom, frame.bottom());
    }
    m_indexScroller->setContentSize(QSizeF(kStripWidth, bottom));
}

UIButton* RegionViewController::indexButtonForTag(int tag) const
{
    if (!m_indexScroller || tag < 1)
        return nullptr;
    // The cast skips children of the strip's content that are not buttons, and a missing tag gives
    // null, which paintIndexButton accepts.
    for (QObject* child : m_indexScroller->contentView()->children()) {
        auto* button = qobject_cast<UIButton*>(child);
        if (button && ViewExt::tag(button) == tag)
            return button;
    }
    return nullptr;
}

// Does not clear the button highlighted before, so callers run resetButton first; otherwise two
// buttons would stay lit. The tag is remembered even if no button carries it.
void RegionViewController::hightlightButtonForTag(int tag)
{
    if (tag < 1)
        return;
    paintIndexButton(indexButtonForTag(tag), true);
    m_currentTag = tag;
}

void RegionViewController::resetButton()
{
    if (m_currentTag < 1)
        return;
    paintIndexButton(indexButtonForTag(m_currentTag), false);
    m_currentTag = 0;
}

void RegionViewController::paintIndexButton(UIButton* button, bool highlighted)
{
    if (!button)
        return;
    const QPixmap image = ImageLibrary::imageNamed(
        highlighted ? QStringLiteral("City-LetterClick.png") : QStringLiteral("City-Letter.png"));
    // The caps are worked out from the size in points, not pixels: an image 60 pixels wide at a
    // ratio of 2 counts as 30.
    button->setBackgroundImage(
        image, UIControlStateNormal, UIEdgeInsets::stretchableCaps(image.deviceIndependentSize(), 10, 10));
    button->setTitleColor(highlighted ? QColor(Qt::white) : kLetterColor, UIControlStateNormal);
}

void RegionViewController::resetSearchBarStyle()
{
    if (!m_searchBar)
        return;
    m_searchBar->resignFirstResponder();
    // Keeps the cancel button usable once the keyboard is gone.
    if (UIButton* cancel = m_searchBar->cancelButton()) {
        cancel->setTitle(QStringLiteral("取消"), UIControlStateNormal);
        cancel->setEnabled(true);
    }
}

void RegionViewController::back2PreView()
{
    ViewControllerExt::pop(this);
}

void RegionViewController::loadOutLandData()
{
    IndicatorView::startSharedInView(view(), kLoadingText);
    m_regionModel->startAsyncLoading(m_relativeRegionId, m_sleReturnCountryId, m_sleReturnPiontId);
}

void RegionViewController::loadInLandData()
{
    IndicatorView::startSharedInView(view(), kLoadingText);
    // The argument order differs from the abroad call: the city type comes second and the city id,
    // kept in m_sleReturnCountryId, third. With the domestic constructor the first one is empty.
    m_regionModel->startAsyncLoading(m_relativeRegionId, m_cityTp, m_sleReturnCountryId);
}

void RegionViewController::respondFromRequestCode(int, int resultCode, MVTModel* data)
{
    // A failed request leaves the lists as they were, but the steps below still run so that the
    // loading overlay goes away. After a success the table has to be reloaded first, because
    // markHeldRegion searches the new copy and scrolls to a row of it.
    if (resultCode == MVTResult::Success) {
        if (auto* model = qobject_cast<MVTRegionModel*>(data))
            m_regionModel = model;
        restoreFullList();
    }
    markHeldRegion();
    stopLoadingIndicator();
}

// Also called from the destructor, so it asks for the view without loading it. The overlay is
// started with view(), so a picker without a loaded view has none to stop.
void RegionViewController::stopLoadingIndicator()
{
    // The overlay is shared: the next screen may already be using it.
    QWidget* screen = viewIfLoaded();
    if (screen && IndicatorView::sharedIndicatorView()->parentWidget() == screen)
        IndicatorView::stopShared();
}

void RegionViewController::markHeldRegion()
{
    if (!m_regionModel2 || m_selectedRegionId.isEmpty() || !m_tableView)
        return;
    const int sections = numberOfSectionsInTableView(m_tableView);
    for (int section = 0; section < sections; ++section) {
        const QList<Region> regions = m_regionModel2->obtainRegionAryAtIndex(section);
        for (int row = 0; row < regions.size(); ++row) {
            if (regions.at(row).regionId() != m_selectedRegionId)
                continue;
            // The search stops at the first match, so a place listed in both the hot section and
            // its letter is marked in whichever section comes first.
            m_selectedPath = IndexPath{section, row};
            scrollRowToTop(m_tableView, *m_selectedPath);
            // The scroll may already have moved the highlight through scrollViewDidScroll. Near
            // the end of the list the held row cannot reach the top, so its own section is
            // highlighted here even if an earlier one is uppermost.
            if (m_currentTag != section + 1) {
                resetButton();
                hightlightButtonForTag(section + 1);
            }
            return;
        }
    }
}

void RegionViewController::scrollTableTo(UITableView* tableView, qreal top)
{
    // Keeps the offset within what the table can scroll: with a maximum of 500, a wish for 620
    // ends at 500.
    tableView->setContentOffset(
        QPointF(0, qBound(tableView->minimumContentOffset().y(), top, tableView->maximumContentOffset().y())));
}

void RegionViewController::scrollRowToTop(UITableView* tableView, const IndexPath& indexPath)
{
    // The row goes just under its section's header, which floats over the table's top.
    scrollTableTo(tableView,
        tableView->rectForRowAtIndexPath(indexPath).top()
            - tableViewHeightForHeaderInSection(tableView, indexPath.section));
}

// Throws away what the filter removed by copying the full model again. Unlike filterWithTerm, it
// leaves the scroll position alone.
void RegionViewController::restoreFullList()
{
    m_regionModel2.reset(
        m_regionModel ? static_cast<MVTRegionModel*>(m_regionModel->copyWithZone().release()) : nullptr);
    if (m_tableView)
        m_tableView->reloadData();
}

void RegionViewController::filterWithTerm(const QString& term)
{
    // Each search starts from the full list and not from the last result, so going back from "par"
    // to "pa" brings rows back.
    m_regionModel2.reset(
        m_regionModel ? static_cast<MVTRegionModel*>(m_regionModel->copyWithZone().release()) : nullptr);
    // The predicate returns true for rows to remove. A row stays if the term occurs in either its
    // search text or its English name, whatever the case: "lon" keeps "London". The name shown on
    // the upper line is not compared.
    if (m_regionModel2) {
        // A row without a search text or an English name cannot be judged and stays.
        m_regionModel2->removeRegionsIf([&term](const Region& region) {
            if (region.index().isEmpty() || region.nameEn().isEmpty())
                return false;
            return !region.index().contains(term, Qt::CaseInsensitive)
                && !region.nameEn().contains(term, Qt::CaseInsensitive);
        });
    }
    if (m_tableView) {
        m_tableView->reloadData();
        // The list may now be much shorter, so it is shown from its start and not from the old
        // position.
        m_tableView->setContentOffset(QPointF(0, 0));
    }
}

std::optional<Region> RegionViewController::regionAtIndexPath(const IndexPath& indexPath) const
{
    if (!m_regionModel2)
        return std::nullopt;
    const QList<Region> regions = m_regionModel2->obtainRegionAryAtIndex(indexPath.section);
    // A row outside the section gives nothing: the cell and height methods then use an empty
    // Region, and a tap is ignored.
    if (indexPath.row < 0 || indexPath.row >= regions.size())
        return std::nullopt;
    return regions.at(indexPath.row);
}

int RegionViewController::numberOfSectionsInTableView(UITableView*)
{
    // There are no sections until the list has arrived, although the index buttons already exist;
    // actionScroll2RegionGroup checks a tap against this number.
    return holdsList(m_regionModel2.get()) ? m_regionModel2->obtainGroupCount() : 0;
}

int RegionViewController::tableViewNumberOfRowsInSection(UITableView*, int section)
{
    return m_regionModel2 ? m_regionModel2->obtainRegionAryCountAtIndex(section) : 0;
}

UITableViewCell* RegionViewController::regionCell(UITableView* tableView, const QString& identifier) const
{
    UITableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(identifier);
    if (cell)
        return cell;
    cell = new UITableViewCell(UITableViewCell::StyleSubtitle, identifier);
    // Fonts and wrapping are set once and survive reuse. The sizes 16 and 13 and the wrapping must
    // match those in tableViewHeightForRowAtIndexPath, or rows would be measured for a different
    // text than they show.
    cell->textLabel()->setFont(UIFont::systemFontOfSize(16));
    cell->textLabel()->setNumberOfLines(0);
    cell->textLabel()->setLineBreakMode(UILineBreakModeCharacterWrap);
    cell->detailTextLabel()->setFont(UIFont::systemFontOfSize(13));
    cell->detailTextLabel()->setNumberOfLines(0);
    cell->detailTextLabel()->setLineBreakMode(UILineBreakModeWordWrap);
    return cell;
}

UITableViewCell* RegionViewController::tableViewCellForRowAtIndexPath(
    UITableView* tableView, const IndexPath& indexPath)
{
    UITableViewCell* cell = regionCell(tableView, kRegionViewControllerCellIdentifier);
    const Region region = regionAtIndexPath(indexPath).value_or(Region());
    // A reused cell still carries its last row's content, so both branches set the text and the
    // image, even when that means clearing them.
    if (showsNameOf(m_regionType)) {
        cell->textLabel()->setText(region.name());
        cell->textLabel()->setTextColor(region.hot() == 1 ? kHotColor : QColor(Qt::black));
        cell->imageView()->setImage(QPixmap());
    } else {
        cell->textLabel()->setText(QString());
        // The match is case-sensitive and looks at the English text only, so "AIRPORT" gets no
        // icon.
        const bool airport = region.nameEn().contains(QLatin1String("Airport"));
        cell->imageView()->setImage(airport ? ImageLibrary::imageNamed(QStringLiteral("ic_airport.png")) : QPixmap());
    }
    cell->detailTextLabel()->setText(region.nameEn());
    // The test for an empty id matters when no place is held: an empty row id would equal the
    // empty m_selectedRegionId and the row would be tinted as held.
    cell->setBackgroundColor(
        !region.regionId().isEmpty() && region.regionId() == m_selectedRegionId ? kHeldRowColor : QColor(Qt::white));
    cell->layoutSubviews();
    return cell;
}

double RegionViewController::textHeight(const QString& text, double fontSize, bool wrapByWord) const
{
    // One hidden label is made on first use and kept for later measurements; the cast is needed
    // because this method is const.
    if (!m_measure)
        const_cast<RegionViewController*>(this)->m_measure = new UILabel(viewIfLoaded());
    m_measure->hide();
    m_measure->setFont(UIFont::systemFontOfSize(fontSize));
    m_measure->setNumberOfLines(0);
    m_measure->setLineBreakMode(wrapByWord ? UILineBreakModeWordWrap : UILineBreakModeCharacterWrap);
    m_measure->setText(text);
    // The label takes as many lines as it needs at the fixed width, up to a height of 1000. Font,
    // wrapping and text have to be set before this, since the label still has those of the last
    // measurement.
    return m_measure->sizeThatFits(QSizeF(kMeasureWidth, 1000)).height();
}

double RegionViewController::tableViewHeightForRowAtIndexPath(UITableView*, const IndexPath& indexPath)
{
    if (m_inOrOutLand == RegionSideInLand)
        return kDomesticRowHeight;
    const Region region = regionAtIndexPath(indexPath).value_or(Region());
    // For an English text 32 high and a name 19 high this gives 32 + 10 + 19 + 5 = 66. The
    // domestic row height is the lower limit, so short texts do not make a thinner row.
    double height = textHeight(region.nameEn(), 13, true) + 10;
    if (!region.name().isEmpty())
        height += textHeight(region.name(), 16, false) + 5;
    return qMax(kDomesticRowHeight, height);
}

// A group without places (a letter no city starts with) shows no header either.
double RegionViewController::tableViewHeightForHeaderInSection(UITableView* tableView, int section)
{
    return tableViewNumberOfRowsInSection(tableView, section) > 0 ? kHeaderHeight : 0;
}

QWidget* RegionViewController::headerViewWithTitle(const QString& title, double fontSize) const
{
    // The strip is made without a parent and is handed to the caller; the label belongs to the
    // strip and goes with it.
    auto* strip = new QWidget;
    ViewExt::setFrame(strip, QRectF(0, 0, 320, 28));
    ViewExt::setBackgroundColor(strip, QColor(225, 225, 225));
    auto* label = new UILabel(strip);
    ViewExt::setFrame(label, QRectF(10, 0, 300, kHeaderHeight));
    label->setText(capitalisedWords(title));
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setTextColor(QColor(66, 66, 66));
    label->setBackgroundColor(QColor());
    return strip;
}

QWidget* RegionViewController::tableViewViewForHeaderInSection(UITableView*, int section)
{
    return headerViewWithTitle(m_regionModel2 ? m_regionModel2->obtainGroupNameAtIndex(section) : QString(), 15);
}

void RegionViewController::tableViewDidSelectRowAtIndexPath(UITableView*, const IndexPath& indexPath)
{
    resetSearchBarStyle();
    MVTRegionSelectorDelegate* target = m_delegate.get();
    const std::optional<Region> region = regionAtIndexPath(indexPath);
    // With no delegate left or no such row, the picker stays open.
    if (!target || !region)
        return;
    // The delegate is told before the pop, since leaving the navigation stack may end this picker.
    // The region is a copy, so it stays valid if the delegate's work changes the list.
    target->didSelectedRegion(*region, m_regionType);
    back2PreView();
}

void RegionViewController::scrollViewDidScroll(UIScrollView* scrollView)
{
    if (scrollView != m_tableView)
        return;
    const QList<IndexPath> visible = m_tableView->indexPathsForVisibleRows();
    // A first visible row in section 4 calls for tag 5. Comparing first avoids repainting two
    // buttons at every scroll step, and an empty result keeps the last highlight.
    if (!visible.isEmpty() && visible.first().section + 1 != m_currentTag) {
        resetButton();
        hightlightButtonForTag(visible.first().section + 1);
    }
}

// Only a scroll the user starts (a drag or the wheel) puts the keyboard away: the filter moves
// the table back to its top after every key, and the search must keep the keys coming.
void RegionViewController::scrollViewWillBeginDragging(UIScrollView* scrollView)
{
    if (scrollView == m_tableView)
        resetSearchBarStyle();
}

void RegionViewController::actionScroll2RegionGroup(UIButton* button)
{
    if (!button || !m_tableView || !m_regionModel2)
        return;
    // The section is found by the button's title in the list now shown. One with rows scrolls to
    // its first row; an empty one has no row to aim at, so the place of its header is used.
    const int section = m_regionModel2->obtainGroupIndexByName(button->titleForState(UIControlStateNormal));
    if (section < numberOfSectionsInTableView(m_tableView)) {
        if (tableViewNumberOfRowsInSection(m_tableView, section) > 0)
            scrollRowToTop(m_tableView, {section, 0});
        else
            scrollTableTo(m_tableView, m_tableView->rectForHeaderInSection(section).top());
    }
    // The highlight is set after the scroll, which may have moved it to the section at the top.
    // The tapped letter wins, even when its section is too near the end to get there.
    resetButton();
    hightlightButtonForTag(ViewExt::tag(button));
    resetSearchBarStyle();
}

void RegionViewController::searchBarTextDidBeginEditing(UISearchBar*)
{
    if (m_tableView)
        m_tableView->reloadData();
}

void RegionViewController::searchBarTextDidChange(UISearchBar*, const QString& searchText)
{
    // An empty term would match every row anyway; taking this way also leaves the scroll position
    // as it is.
    if (searchText.isEmpty())
        restoreFullList();
    else
        filterWithTerm(searchText);
}

void RegionViewController::searchBarSearchButtonClicked(UISearchBar* searchBar)
{
    // The keyboard goes first, then the final text is applied again. A null search bar counts as
    // an empty term.
    resetSearchBarStyle();
    const QString term = searchBar ? searchBar->text() : QString();
    if (term.isEmpty())
        restoreFullList();
    else
        filterWithTerm(term);
}

void RegionViewController::searchBarCancelButtonClicked(UISearchBar* searchBar)
{
    if (searchBar)
        searchBar->setText(QString());
    // Called directly, so the full list returns whether or not clearing the text is reported as a
    // change.
    restoreFullList();
    resetSearchBarStyle();
    showNavigationBar();
}
