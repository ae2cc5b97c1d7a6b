/*
 * Lets the user gather several destination countries, browsed by continent and initial group, with
 * a chip for each choice. load asks a model for the countries; its answer comes back to
 * respondFromRequestCode, which picks a continent and rebuilds the groups that the table reads.
 * Row taps and chip crosses both edit the shared name list m_goToCountries and the chip list
 * m_chips. These two run in parallel, one index standing for the same country in both, so they
 * have to change together. The marks on the rows are derived from the name list, never stored
 * separately.
 */
#include "overseas/GoToOtherCountryViewController.h"

#include "core/model/MVTResult.h"
#include "core/ui/AppPalette.h"
#include "core/ui/FailureAlert.h"
#include "core/ui/IndicatorView.h"
#include "core/ui/InterfaceParts.h"
#include "core/ui/ViewControllerExt.h"
#include "platform/ui/LabelExt.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/ViewExt.h"

namespace
{
const QString kGoToOtherCountryViewControllerNibName = QStringLiteral("GoToOtherCountryViewController");
const QString kGoToOtherCountryViewControllerCellIdentifier = QStringLiteral("Cell");
constexpr qreal kButtonsHeight = 36;
constexpr qreal kChipRowHeight = 60;

// The interface file: the six continent buttons, the chip row and the country list.
QList<QObject*> goToOtherCountryViewControllerBuildFile(QObject* owner)
{
    // For any other owner this is null, and the page is built without outlets or actions.
    auto* screen = qobject_cast<GoToOtherCountryViewController*>(owner);
    auto* view = new QWidget;
    ViewExt::setFrame(view, QRectF(0, 0, 320, 416));
    ViewExt::setBackgroundColor(view, AppPalette::pageGrey());
    // The order must match continentCodes(): the third title gets tag 3, and tag 3 reads the code
    // at index 2, "europe". Moving one entry alone would show the wrong continent.
    const char* titles[] = {"亚洲", "非洲", "欧洲", "大洋洲", "北美洲", "南美洲"};
    const qreal width = 320.0 / 6;
    for (int i = 0; i < 6; ++i) {
        auto* button = new UIButton(view);
        ViewExt::setFrame(button, QRectF(i * width, 0, width, kButtonsHeight));
        ViewExt::setTag(button, i + 1);
        button->setTitle(QString::fromUtf8(titles[i]), UIControlStateNormal);
        button->setTitleColor(AppPalette::darkText(), UIControlStateNormal);
        button->setTitleColor(QColor(255, 102, 0), UIControlStateSelected);
        button->setFont(UIFont::systemFontOfSize(14));
        if (screen) {
            screen->continentButtons.append(button);
            button->addTarget(
                screen, [screen](UIControl* sender) { screen->clickContinentBtn(qobject_cast<UIButton*>(sender)); },
                UIControl::TouchUpInside);
        }
    }
    auto* chips = new UIScrollView(view);
    ViewExt::setFrame(chips, QRectF(0, kButtonsHeight, 320, kChipRowHeight));
    // The content width doubles as the right edge of the last chip. It starts at 0, and addChip
    // places the next chip from it.
    chips->setContentSize(QSizeF(0, kChipRowHeight));
    ViewExt::setBackgroundColor(chips, Qt::white);
    auto* table = new UITableView(UITableView::StylePlain, view);
    // The table begins at 36 + 60 = 96 and takes the remaining 320 of the 416.
    ViewExt::setFrame(table, QRectF(0, kButtonsHeight + kChipRowHeight, 320, 416 - kButtonsHeight - kChipRowHeight));
    if (screen) {
        screen->selectScrollView = chips;
        screen->countryTableView = table;
    }
    return {view};
}
} // namespace

const QStringList& GoToOtherCountryViewController::continentCodes()
{
    static const QStringList codes{QStringLiteral("asia"), QStringLiteral("africa"), QStringLiteral("europe"),
        QStringLiteral("oceania"), QStringLiteral("north_america"), QStringLiteral("south_america")};
    return codes;
}

GoToOtherCountryViewController::GoToOtherCountryViewController(QObject* parent)
    : UIViewController(kGoToOtherCountryViewControllerNibName, parent)
{
    if (!NibRegistry::hasNib(kGoToOtherCountryViewControllerNibName))
        NibRegistry::registerNib(kGoToOtherCountryViewControllerNibName, goToOtherCountryViewControllerBuildFile);
}

GoToOtherCountryViewController::~GoToOtherCountryViewController()
{
    // The model was given this screen to answer to, so it is detached before the screen goes.
    if (m_continentCountryModel)
        m_continentCountryModel->clearDelegateAndCancel();
}

void GoToOtherCountryViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    ViewControllerExt::navBackButton(this);
    ViewControllerExt::setTitle(this, QStringLiteral("选择前往国家"));
    if (countryTableView) {
        // The rows are marked by the shared list, not by the table's own single selection.
        countryTableView->setDataSource(this);
        countryTableView->setDelegate(this);
    }
}

void GoToOtherCountryViewController::viewWillAppear(bool animated)
{
    UIViewController::viewWillAppear(animated);
    // The list fills the screen below the chips, whatever the window's height.
    if (countryTableView) {
        const qreal top = ViewExt::y(countryTableView);
        // With the table at y 96, a view 504 high gives it 408. A view shorter than the top gives
        // 0 instead of a negative height.
        ViewExt::setHeight(countryTableView, qMax<qreal>(0, ViewExt::height(view()) - top));
    }
    // The list is shared, so one that is already set is kept and edited in place; an empty one is
    // made only when there is none.
    if (!m_goToCountries)
        m_goToCountries = std::make_shared<QStringList>();
    load();
    // Chips and names correspond one to one: only names without a chip get one, so a screen
    // shown again keeps a single chip per country.
    const QStringList names = *m_goToCountries;
    // With one chip and three names, i takes 1 and 2. addChip leaves the name list alone, so names
    // already in it are not doubled here.
    for (qsizetype i = m_chips.size(); i < names.size(); ++i)
        addChip(names.at(i));
}

void GoToOtherCountryViewController::load()
{
    IndicatorView::sharedIndicatorView()->startInView(view());
    // An earlier request is cancelled before its model is replaced, so a retry or a second
    // appearance does not leave two answers under way.
    if (m_continentCountryModel)
        m_continentCountryModel->clearDelegateAndCancel();
    m_continentCountryModel = std::make_unique<ContinentCountryModel>(this);
    m_continentCountryModel->loading(m_countryId);
}

void GoToOtherCountryViewController::respondFromRequestCode(int, int resultCode, MVTModel*)
{
    // Stopped ahead of the result checks, so that the indicator started by load also ends on
    // failure.
    IndicatorView::sharedIndicatorView()->stop();
    if (resultCode == MVTResult::Failed) {
        FailureAlert::show(
            RequestFailure::failed(m_continentCountryModel.get(), QStringLiteral("加载列表失败了，是否重试？")),
            {.title = QStringLiteral("抱歉"), .network = false, .retry = true, .cancel = QStringLiteral("取消")}, this);
        return;
    }
    // Results other than failure and success leave the countries on screen as they were.
    if (resultCode != MVTResult::Success)
        return;
    m_continentalCountry = m_continentCountryModel->continentCountryDic();
    m_currentContinent = ContinentCountryModel::currentOf(m_continentalCountry);
    if (m_currentContinent.isEmpty())
        m_currentContinent = QStringLiteral("asia");
    // Tags start at 1 and indexes at 0: "europe" has index 2 and so button 3. A code outside the
    // list gives -1 and a null button; no button is then selected, but the groups are still built
    // for that code.
    const int index = continentCodes().indexOf(m_currentContinent);
    clickContinentBtn(index < 0 ? nullptr : continentButtonWithTag(index + 1));
}

void GoToOtherCountryViewController::alertViewClickedButtonAtIndex(UIAlertView*, int buttonIndex)
{
    // Button 1 of the failure alert repeats the request; other buttons just close it.
    if (buttonIndex == 1)
        load();
}

// Serves both a tap and the arrival of data. Without a valid button m_currentContinent keeps its
// value, which lets respondFromRequestCode set a continent that has no button.
void GoToOtherCountryViewController::clickContinentBtn(UIButton* button)
{
    const int tag = button ? ViewExt::tag(button) : 0;
    if (button && tag >= 1 && tag <= continentCodes().size())
        m_currentContinent = continentCodes().at(tag - 1);
    // The loop visits each tag, so selecting one button also clears the one selected before; a
    // null button clears them all.
    for (int t = 1; t <= continentCodes().size(); ++t) {
        if (UIButton* each = continentButtonWithTag(t))
            each->setSelected(button && t == tag);
    }
    rebuildGroups();
}

UIButton* GoToOtherCountryViewController::continentButtonWithTag(int tag) const
{
    for (const QPointer<UIButton>& button : continentButtons) {
        if (button && ViewExt::tag(button) == tag)
            return button;
    }
    return nullptr;
}

void GoToOtherCountryViewController::rebuildGroups()
{
    // The groups are replaced before the reload, because the section count, titles and rows are
    // all read through m_headGroup.
    m_headGroup = ContinentCountryModel::groupsOf(m_continentalCountry, m_currentContinent);
    if (countryTableView)
        countryTableView->reloadData();
}

// value() returns an empty country for a section or row out of range, so callers can test for an
// empty name instead of checking bounds.
ContinentCountryModel::Country GoToOtherCountryViewController::countryAt(const IndexPath& indexPath) const
{
    return ContinentCountryModel::countriesOf(
        m_continentalCountry, m_currentContinent, m_headGroup.value(indexPath.section))
        .value(indexPath.row);
}

int GoToOtherCountryViewController::numberOfSectionsInTableView(UITableView*)
{
    return static_cast<int>(m_headGroup.size());
}

int GoToOtherCountryViewController::tableViewNumberOfRowsInSection(UITableView*, int section)
{
    return static_cast<int>(
        ContinentCountryModel::countriesOf(m_continentalCountry, m_currentContinent, m_headGroup.value(section))
            .size());
}

UITableViewCell* GoToOtherCountryViewController::tableViewCellForRowAtIndexPath(
    UITableView* tableView, const IndexPath& indexPath)
{
    UITableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(kGoToOtherCountryViewControllerCellIdentifier);
    if (!cell)
        cell = new UITableViewCell(UITableViewCell::StyleSubtitle, kGoToOtherCountryViewControllerCellIdentifier);
    const ContinentCountryModel::Country country = countryAt(indexPath);
    cell->textLabel()->setText(country.cn);
    cell->detailTextLabel()->setText(country.en);
    return cell;
}

void GoToOtherCountryViewController::tableViewWillDisplayCellForRowAtIndexPath(
    UITableView*, UITableViewCell* cell, const IndexPath& indexPath)
{
    // Set on each display, since a reused cell may hold the selection of the country it showed
    // before.
    cell->setSelected(isChosen(countryAt(indexPath).cn), false);
}

QString GoToOtherCountryViewController::tableViewTitleForHeaderInSection(UITableView*, int section)
{
    return m_headGroup.value(section);
}

// A letter of the continent that no country starts with shows no header.
double GoToOtherCountryViewController::tableViewHeightForHeaderInSection(UITableView* tableView, int section)
{
    // The section itself stays at height 0, so section numbers continue to match the indexes of
    // m_headGroup.
    return tableViewNumberOfRowsInSection(tableView, section) > 0 ? 28 : 0;
}

QWidget* GoToOtherCountryViewController::tableViewViewForHeaderInSection(UITableView*, int section)
{
    auto* header = new QWidget;
    ViewExt::setFrame(header, QRectF(10, 0, 194, 28));
    ViewExt::setBackgroundColor(header, QColor(225, 225, 225));
    InterfaceParts::label(header, QRectF(10, 0, 100, 28), UIFont::systemFontOfSize(15), QColor(66, 66, 66),
        UITextAlignmentLeft, capitalized(m_headGroup.value(section)));
    return header;
}

// Lowers the text, then raises the first character after each space: "NORTH asia" becomes "North
// Asia". Other separators do not start a word, so "a-b" becomes "A-b".
QString GoToOtherCountryViewController::capitalized(const QString& text)
{
    QString result = text.toLower();
    bool wordStart = true;
    for (QChar& c : result) {
        if (c.isSpace()) {
            wordStart = true;
        } else if (wordStart) {
            c = c.toUpper();
            wordStart = false;
        }
    }
    return result;
}

bool GoToOtherCountryViewController::isChosen(const QString& name) const
{
    return m_goToCountries && m_goToCountries->contains(name);
}

void GoToOtherCountryViewController::tableViewDidSelectRowAtIndexPath(
    UITableView* tableView, const IndexPath& indexPath)
{
    // Several rows stay chosen: a tap on a chosen row takes it out again.
    tableView->deselectRowAtIndexPath(indexPath, false);
    const QString name = countryAt(indexPath).cn;
    // Without a name there is nothing to put on a chip or to find again later.
    if (name.isEmpty())
        return;
    if (isChosen(name)) {
        // chips() returns a separate list, so removeChip can shorten m_chips during the loop. It
        // also drops the name, which is why this branch does not touch m_goToCountries.
        for (CountryTagView* chip : chips()) {
            if (chip->countryNameLbl && chip->countryNameLbl->text() == name)
                removeChip(chip);
        }
    } else {
        addChip(name);
        // Unlike removeChip, addChip does not edit the names. Both lists grow at the end, which
        // keeps their indexes equal.
        m_goToCountries->append(name);
    }
    showSelection();
}

QList<CountryTagView*> GoToOtherCountryViewController::chips() const
{
    QList<CountryTagView*> alive;
    for (const QPointer<CountryTagView>& chip : m_chips) {
        if (chip)
            alive.append(chip);
    }
    return alive;
}

void GoToOtherCountryViewController::addChip(const QString& name)
{
    if (!selectScrollView)
        return;
    CountryTagView* chip = CountryTagView::create();
    if (!chip)
        return;
    const QFont font = chip->countryNameLbl ? chip->countryNameLbl->font() : UIFont::systemFontOfSize(14);
    // The extra 20 covers the label's left inset of 3 and the cross of 16, with 1 to spare. A name
    // 42 wide gives a chip of 62 and a label of 43.
    const qreal width
        = std::ceil(LabelExt::sizeWithFont(name, font, QSizeF(1000, 100), UILineBreakModeClip).width()) + 20;
    const QSizeF content = selectScrollView->contentSize();
    // The gap goes before the chip, so its right edge falls exactly on the new content width set
    // below.
    ViewExt::setFrame(chip, QRectF(content.width() + kChipGap, kChipTop, width, ViewExt::height(chip)));
    if (chip->countryNameLbl)
        chip->countryNameLbl->setText(name);
    chip->setTarget(this);
    // The weak pointer lets the chip's action outlive the screen without calling into it.
    QPointer<GoToOtherCountryViewController> self(this);
    chip->setClickCloseSelector([self](UIButton* closeBtn) {
        if (self)
            self->closeCountryTag(closeBtn);
    });
    ViewExt::addSubview(selectScrollView->contentView(), chip);
    m_chips.append(chip);
    selectScrollView->setContentSize(QSizeF(content.width() + width + kChipGap, content.height()));
    // While the chips fit the screen the row stays put. Beyond that it scrolls on by as much as
    // the content has just grown, towards the new chip.
    if (ViewExt::width(view()) < selectScrollView->contentSize().width()) {
        const QPointF offset = selectScrollView->contentOffset();
        selectScrollView->setContentOffset(QPointF(offset.x() + width + kChipGap, offset.y()), true);
    }
}

void GoToOtherCountryViewController::removeChip(CountryTagView* chip)
{
    // The position is taken before either list changes, as it names both the chip and its country.
    // A chip already removed gives -1 and is ignored.
    const int index = static_cast<int>(m_chips.indexOf(chip));
    if (index < 0)
        return;
    if (m_goToCountries && index < m_goToCountries->size())
        m_goToCountries->removeAt(index);
    m_chips.removeAt(index);
    // The same amount addChip added for this chip, so removing it closes the gap exactly and
    // returns the content width to match.
    const qreal shift = ViewExt::width(chip) + kChipGap;
    chip->hide();
    // The call may come from the chip's own cross, whose click is still being handled. The chip is
    // hidden at once and deleted later from the event loop.
    chip->deleteLater();
    // After the removal, index already points to the chip that followed, so the loop starts there
    // and leaves earlier chips where they are.
    for (int i = index; i < m_chips.size(); ++i) {
        if (m_chips[i])
            ViewExt::setX(m_chips[i], ViewExt::x(m_chips[i]) - shift);
    }
    if (!selectScrollView)
        return;
    const QSizeF content = selectScrollView->contentSize();
    selectScrollView->setContentSize(QSizeF(content.width() - shift, content.height()));
    const QPointF offset = selectScrollView->contentOffset();
    // The shorter row may end before the current offset. It is then pulled back to the last valid
    // position, so no blank stretch is left in view.
    const qreal farthest = selectScrollView->maximumContentOffset().x();
    if (offset.x() > farthest)
        selectScrollView->setContentOffset(QPointF(farthest, offset.y()));
}

void GoToOtherCountryViewController::closeCountryTag(UIButton* closeBtn)
{
    // The cross is a direct child of its chip, so its parent identifies the country. A chip
    // waiting for deletion is no longer in m_chips, and a second tap on it does nothing.
    auto* chip = closeBtn ? qobject_cast<CountryTagView*>(closeBtn->parentWidget()) : nullptr;
    if (!chip || !m_chips.contains(chip))
        return;
    removeChip(chip);
    showSelection();
}

void GoToOtherCountryViewController::showSelection()
{
    if (!countryTableView)
        return;
    // Only visible rows need refreshing here; others get their mark in
    // tableViewWillDisplayCellForRowAtIndexPath when they scroll in.
    for (const IndexPath& indexPath : countryTableView->indexPathsForVisibleRows()) {
        if (UITableViewCell* cell = countryTableView->cellForRowAtIndexPath(indexPath))
            cell->setSelected(isChosen(countryAt(indexPath).cn), false);
    }
}
