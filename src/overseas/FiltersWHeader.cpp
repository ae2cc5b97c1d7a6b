/*
 * Builds a section header in code and ties it to one filter item. The builder creates the parts
 * and, when a filter screen is the owner, leaves the header with that screen. bindObserver then
 * copies the item's state into the parts and listens for index changes, while acPressed carries a
 * tap the other way: first into the item, then to the owner's selector. Item and owner are held
 * weakly, so either may be destroyed before the header.
 */
#include "overseas/FiltersWHeader.h"

#include "core/ui/AppPalette.h"
#include "overseas/FiltersWViewController.h"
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
QList<QObject*> buildHeaderFile(QObject* owner)
{
    auto* header = new FiltersWHeader;
    ViewExt::setFrame(header, QRectF(0, 0, 320, FiltersWHeader::kHeight));
    ViewExt::setBackgroundColor(header, AppPalette::pageGrey());
    auto* indicator = new UIButton(header);
    ViewExt::setFrame(indicator, QRectF(0, 0, 320, FiltersWHeader::kHeight));
    indicator->setImage(ImageLibrary::imageNamed(QStringLiteral("checkbox_term_unactived.png")), UIControlStateNormal);
    indicator->setImage(ImageLibrary::imageNamed(QStringLiteral("checkbox_term_actived.png")), UIControlStateSelected);
    indicator->setContentHorizontalAlignment(UIButton::ContentHorizontalAlignmentLeft);
    indicator->setContentEdgeInsets(UIEdgeInsets{0, 8, 0, 0});
    indicator->addTarget(
        header, [header](UIControl*) { header->acPressed(); }, UIControl::TouchUpInside);
    header->setIndicator(indicator);
    header->setTitle(SearchInterfaceParts::label(
        header, QRectF(44, 0, 130, FiltersWHeader::kHeight), UIFont::boldSystemFontOfSize(16), AppPalette::darkText()));
    header->setContent(SearchInterfaceParts::label(header, QRectF(176, 0, 134, FiltersWHeader::kHeight),
        UIFont::systemFontOfSize(15), QColor(255, 128, 0), UITextAlignmentRight));
    SearchInterfaceParts::line(header, QRectF(0, FiltersWHeader::kHeight - 1, 320, 1), AppPalette::lineGrey());
    // The screen collects the new header through headerView(). With another kind of owner the
    // header is reachable just through the returned list.
    if (auto* screen = qobject_cast<FiltersWViewController*>(owner))
        screen->setHeaderView(header);
    return {header};
}
} // namespace

FiltersWHeader::FiltersWHeader(QWidget* parent)
    : QWidget(parent)
{
}

FiltersWHeader::FiltersWHeader(Selector selector, QObject* owner, QWidget* parent)
    : QWidget(parent)
    , m_owner(owner)
    , m_selector(std::move(selector))
{
}

FiltersWHeader::~FiltersWHeader()
{
    unbind();
}

void FiltersWHeader::registerNib()
{
    if (!NibRegistry::hasNib(nibName()))
        NibRegistry::registerNib(nibName(), buildHeaderFile);
}

FiltersWHeader* FiltersWHeader::loadFromNib()
{
    registerNib();
    return NibRegistry::firstObjectOfType<FiltersWHeader>(nibName());
}

void FiltersWHeader::bindObserver(FilterItem* item)
{
    // The old observation has to end before m_item changes, because unbind compares the class of
    // the old item with m_itemClass.
    unbind();
    m_item = item;
    if (!item)
        return;
    if (m_title)
        m_title->setText(item->title());
    if (m_content)
        m_content->setText(item->obtainOptionName());
    if (m_indicator)
        m_indicator->setSelected(item->enable());
    // With the header as context the connection also ends when the header is destroyed. Only the
    // option name is refreshed; title and tick are set once, at binding.
    m_observation = connect(item, &FilterItem::indexChanged, this, [this] {
        if (m_content && m_item)
            m_content->setText(m_item->obtainOptionName());
    });
    m_itemClass = item->metaObject();
}

void FiltersWHeader::unbind()
{
    // Only an item still of the class it had when the observation began is told.
    if (m_item && m_item->metaObject() == m_itemClass)
        disconnect(m_observation);
    // With the class cleared, a second unbind, such as the destructor's, matches no item and
    // disconnects nothing.
    m_observation = QMetaObject::Connection();
    m_itemClass = nullptr;
}

void FiltersWHeader::acPressed()
{
    if (!m_indicator)
        return;
    const bool shown = !m_indicator->isSelected();
    m_indicator->setSelected(shown);
    // The item is switched before the selector runs, since the screen's selector reloads the
    // section and its row count is read from enable().
    if (m_item)
        m_item->setEnable(shown);
    if (m_owner && m_selector)
        m_selector(m_item);
}
