#pragma once

#include "core/forms/FreeTextChoiceController.h"

#include <QString>
#include <QStringList>

// Asks for the kind of driving licence: one of seven kinds or, under the last, a kind typed
// by the customer.
class DriverLicenceSelectorController : public FreeTextChoiceController
{
    Q_OBJECT
public:
    explicit DriverLicenceSelectorController(
        UITableView::Style style = UITableView::StyleGrouped, QObject* parent = nullptr);

    QStringList preferences();
    uint selectedIndex() const { return m_selectedIndex; }
    void setSelectedIndex(uint index);

    // A known kind selects it; any other text selects the last kind and fills the field.
    void setText(const QString& text);
    // The typed text under the last kind, else the chosen kind; null for an index past the list.
    QString obtainValue();

    void tableViewDidSelectRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath) override;

protected:
    QStringList choiceTexts() override { return preferences(); }
    int chosenRow() override;
    QString chosenValue() override { return obtainValue(); }

private:
    QStringList m_preferences;
    uint m_selectedIndex = 0;
};
