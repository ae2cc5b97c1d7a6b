/*
 * Shows a table of three switches, each bound to a stored preference. The row number ties
 * everything together: it picks the text and the key, and is kept as the switch's tag so that
 * switchChanged() knows which setting to write. Push messages and prompts also act on their
 * service or manager at once. Changes not committed on the spot are committed when the controller
 * is destroyed.
 */
#include "core/settings/PreferenceViewController.h"

#include "core/prompts/PromptDialogManager.h"
#include "core/storage/SharedPreference.h"
#include "core/ui/ViewControllerExt.h"
#include "platform/system/PushService.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISwitch.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/ViewExt.h"

#include <QStringList>

namespace
{
// The values index rowTexts() and rowKeys(), so all three must keep the same order; RowCount stays
// last to give the number of rows.
enum Row { RowMessagePush = 0, RowSaveFilters, RowPromptBox, RowCount };

const QStringList& rowTexts()
{
    static const QStringList texts
        = {QStringLiteral("消息推送"), QStringLiteral("保存筛选条件"), QStringLiteral("操作提示弹出框")};
    return texts;
}

const QStringList& rowKeys()
{
    static const QStringList keys
        = {QStringLiteral("MessagePush"), QStringLiteral("SaveFilters"), QStringLiteral("PromptBox")};
    return keys;
}
} // namespace

PreferenceViewController::PreferenceViewController(UITableView::Style style, QObject* parent)
    : BaseTableViewController(style, parent)
    , m_pref(SharedPreference::mainSharedPreference())
    , m_promptManager(PromptDialogManager::sharedPromptDialogManager())
{
}

PreferenceViewController::~PreferenceViewController()
{
    // Saves the filter and prompt settings, which switchChanged() only puts into the store.
    if (m_pref)
        m_pref->commit();
}

void PreferenceViewController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    ViewControllerExt::setTitle(this, QStringLiteral("偏好设置"));
    // A mixed set of prompts leaves the switch as the user last set it.
    if (m_promptManager->isAllEnable())
        m_pref->putBOOL(true, rowKeys().at(RowPromptBox));
    else if (m_promptManager->isAllDisable())
        m_pref->putBOOL(false, rowKeys().at(RowPromptBox));
    tableView()->setAllowsSelection(false);
    // Comes after the prompt setting is brought in line, because the cells read their switch
    // positions from the store.
    tableView()->reloadData();
}

int PreferenceViewController::tableViewNumberOfRowsInSection(UITableView*, int)
{
    return RowCount;
}

UITableViewCell* PreferenceViewController::tableViewCellForRowAtIndexPath(
    UITableView* tableView, const IndexPath& indexPath)
{
    UITableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(QStringLiteral("Cell"));
    // The switch and its target are added only to a new cell; a reused one already has them, and
    // adding them again would report each change twice.
    if (!cell) {
        cell = new UITableViewCell(UITableViewCell::StyleDefault, QStringLiteral("Cell"));
        auto* toggle = new UISwitch;
        toggle->resize(79, 27);
        toggle->addTarget(
            this, [this](UIControl* sender) { switchChanged(static_cast<UISwitch*>(sender)); },
            UIControl::ValueChanged);
        cell->setAccessoryView(toggle);
    }
    cell->setSelectionStyle(UITableViewCell::SelectionStyleNone);
    cell->textLabel()->setText(rowTexts().value(indexPath.row));
    // A reused cell takes over the row, so its switch does too.
    auto* toggle = static_cast<UISwitch*>(cell->accessoryView());
    // Must follow the row at every reuse, or a change would be written under the key of the row
    // shown before.
    ViewExt::setTag(toggle, indexPath.row);
    // Saved filters are on until the user turns them off, as the search screens read them.
    toggle->setOn(m_pref->obtainBOOL(rowKeys().value(indexPath.row), indexPath.row == RowSaveFilters));
    return cell;
}

void PreferenceViewController::switchChanged(UISwitch* sender)
{
    const int row = ViewExt::tag(sender);
    // Guards the at() below, which, unlike value(), does not accept an index out of range.
    if (row < 0 || row >= RowCount)
        return;
    const bool on = sender->isOn();
    m_pref->putBOOL(on, rowKeys().at(row));
    switch (row) {
    case RowMessagePush:
        if (on)
            PushService::sharedService()->registerForRemoteNotifications();
        else
            PushService::sharedService()->unregisterForRemoteNotifications();
        // Written now, so the stored switch and the registration agree after a crash.
        m_pref->commit();
        break;
    case RowPromptBox:
        // Changes all prompts together, so isAllEnable() or isAllDisable() can confirm the stored
        // value when the page is next loaded.
        if (on)
            m_promptManager->enableAll();
        else
            m_promptManager->disableAll();
        break;
    default:
        break;
    }
}
