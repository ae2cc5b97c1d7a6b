/*
 * Supplies the licence kinds and the chosen row to the shared choice list. The choice is a plain
 * index that starts at 0, so the first kind is checked from the start. Text coming in is matched
 * against the kinds, and text going out is read from the kind or from the typed field.
 */
#include "core/forms/DriverLicenceSelectorController.h"

DriverLicenceSelectorController::DriverLicenceSelectorController(UITableView::Style style, QObject* parent)
    : FreeTextChoiceController(style, QStringLiteral("驾驶证类型"), QStringLiteral("取消"),
        QStringLiteral("请填写您的驾驶证类型"), QStringLiteral("请选择您的驾驶证类型，这关系到您是否能成功提车哦"),
        parent)
{
}

QStringList DriverLicenceSelectorController::preferences()
{
    // Filled on first use. The last item stands for free text by its position, so a new kind
    // belongs before it.
    if (m_preferences.isEmpty()) {
        m_preferences = {
            QStringLiteral("中国驾照"),
            QStringLiteral("中国驾照+公证件"),
            QStringLiteral("中国驾照+翻译件"),
            QStringLiteral("国际驾照(IDP)"),
            QStringLiteral("美国驾照"),
            QStringLiteral("加拿大驾照"),
            QStringLiteral("其它(选择后可以自行填写)"),
        };
    }
    return m_preferences;
}

void DriverLicenceSelectorController::setSelectedIndex(uint index)
{
    // The whole table is reloaded, because moving to or from the last kind also changes the number
    // of sections.
    m_selectedIndex = index;
    if (isViewLoaded())
        tableView()->reloadData();
}

int DriverLicenceSelectorController::chosenRow()
{
    // Past the list counts as no choice, so nothing is checked and "完成" alerts.
    return m_selectedIndex < static_cast<uint>(preferences().size()) ? static_cast<int>(m_selectedIndex) : -1;
}

void DriverLicenceSelectorController::setText(const QString& text)
{
    // Null leaves the choice alone, while an empty text that is not null matches no kind and
    // selects the last one.
    if (text.isNull())
        return;
    const QStringList kinds = preferences();
    const qsizetype found = kinds.indexOf(text);
    if (found >= 0) {
        setSelectedIndex(static_cast<uint>(found));
        return;
    }
    textField()->setText(text);
    setSelectedIndex(static_cast<uint>(kinds.size() - 1));
}

QString DriverLicenceSelectorController::obtainValue()
{
    // With seven kinds, index 6 gives the typed text, 0 to 5 give the kind itself, and 7 or more
    // gives null.
    if (isLastChosen())
        return textField()->text();
    return chosenRow() >= 0 ? preferences().value(chosenRow()) : QString();
}

void DriverLicenceSelectorController::tableViewDidSelectRowAtIndexPath(
    UITableView* tableView, const IndexPath& indexPath)
{
    if (indexPath.section != 0) {
        tableView->deselectRowAtIndexPath(indexPath, true);
        return;
    }
    setSelectedIndex(static_cast<uint>(indexPath.row));
}
