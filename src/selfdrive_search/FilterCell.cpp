/*
 * Builds one filter row and keeps its widgets in step with a FilterItem that the cell points at
 * but does not own. loadFromNib registers the builder on first use and fetches a cell from it; the
 * user of the cell then sets an item and calls updateView, which carries the item's state to the
 * widgets. Changes go the other way through setEnable and setIndex, which write the item and
 * adjust the widgets. The option button changes nothing itself: it calls the stored action, and
 * the choice comes back through setIndex.
 */
#include "selfdrive_search/FilterCell.h"

#include "core/ui/AppPalette.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/ViewExt.h"
#include "selfdrive_search/SearchInterfaceParts.h"
#include "selfdrive_search/models/FilterItem.h"

namespace
{
const QColor kFilterCellOrange(255, 128, 0);

QList<QObject*> buildCellFile(QObject*)
{
    auto* cell = new FilterCell;
    cell->resize(320, 45);
    cell->setSelectionStyle(UITableViewCell::SelectionStyleNone);
    QWidget* content = cell->contentView();
    auto* box = new UIButton(content);
    ViewExt::setFrame(box, QRectF(6, 2, 40, 41));
    box->setImage(ImageLibrary::imageNamed(QStringLiteral("checkbox_term_unactived.png")), UIControlStateNormal);
    box->setImage(ImageLibrary::imageNamed(QStringLiteral("checkbox_term_actived.png")), UIControlStateSelected);
    box->addTarget(
        cell, [cell](UIControl* sender) { cell->actionChecked(static_cast<UIButton*>(sender)); },
        UIControl::TouchUpInside);
    cell->setBtCheck(box);
    cell->setLblName(SearchInterfaceParts::label(
        content, QRectF(50, 0, 140, 45), UIFont::systemFontOfSize(16), AppPalette::darkText()));
    UIButton* option
        = SearchInterfaceParts::button(content, QRectF(196, 7, 114, 31), cell, [cell] { cell->actionSelectValue(); });
    option->setTitleColor(kFilterCellOrange, UIControlStateNormal);
    option->setFont(UIFont::systemFontOfSize(15));
    option->setImage(ImageLibrary::imageNamed(QStringLiteral("arrows_orange_down.png")), UIControlStateNormal);
    ViewExt::strokeWithWidthWithColorWithRadius(option, 1, kFilterCellOrange, 4);
    cell->setBtType(option);
    return {cell};
}
} // namespace

// The identifier doubles as the reuse identifier, which is what FilterScreenBase asks the table
// for when it looks for a cell to use again.
FilterCell::FilterCell(QWidget* parent)
    : UITableViewCell(StyleDefault, identifier(), parent)
{
}

FilterCell* FilterCell::loadFromNib()
{
    if (!NibRegistry::hasNib(identifier()))
        NibRegistry::registerNib(identifier(), buildCellFile);
    return NibRegistry::firstObjectOfType<FilterCell>(identifier());
}

void FilterCell::updateView()
{
    // Without an item the widgets keep whatever they showed last.
    if (!m_item)
        return;
    if (m_btCheck)
        m_btCheck->setSelected(m_item->enable());
    if (m_lblName)
        m_lblName->setText(m_item->title());
    // Set in both directions on each update, because a reused cell may last have shown a filter
    // without options and still have its button hidden.
    setOptionHidden(m_item->optionCount() == 0);
    retitleOption();
}

void FilterCell::retitleOption()
{
    if (m_btType && m_item)
        m_btType->setTitle(m_item->obtainOptionName(), UIControlStateNormal);
}

void FilterCell::setEnable(bool enable)
{
    // Box and item are handled separately, so the item is switched even when the cell has no box.
    if (m_btCheck)
        m_btCheck->setSelected(enable);
    if (m_item)
        m_item->setEnable(enable);
}

bool FilterCell::isEnabel() const
{
    return m_item && m_item->enable();
}

void FilterCell::setIndex(int index)
{
    // With three options, 0 to 2 pass, while -1 and 3 stop here before item or title is touched.
    if (!m_item || index < 0 || index >= m_item->optionCount())
        return;
    m_item->setIndex(index);
    retitleOption();
}

int FilterCell::getIndex() const
{
    // Zero means either the first option or no item at all; item() tells the two apart.
    return m_item ? m_item->index() : 0;
}

void FilterCell::setOptionHidden(bool hidden)
{
    if (m_btType)
        m_btType->setHidden(hidden);
}

void FilterCell::addTargetOnCliked(QObject* owner, Action action)
{
    m_owner = owner;
    m_action = std::move(action);
}

void FilterCell::actionChecked(UIButton* box)
{
    if (box)
        setEnable(!box->isSelected());
}

void FilterCell::actionSelectValue()
{
    // The owner is held by a QPointer that turns null when it is destroyed, which keeps an action
    // that captured the owner from running after that.
    if (m_owner && m_action)
        m_action(this);
}
