#pragma once

#include "core/ui/BaseTableViewController.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UITextFieldDelegate.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

// A grouped list of fixed choices with a check mark, whose last choice is free text typed into
// a field in a second section that shows only while that choice stands. "完成" hands the chosen
// text to the target and pops; without a text it alerts and stays. The back button pops quietly.
class FreeTextChoiceController : public BaseTableViewController, public UITextFieldDelegate
{
    Q_OBJECT
public:
    using Action = std::function<void(const QString& text)>;

    ~FreeTextChoiceController() override;

    QObject* target() const { return m_target; }
    void setTarget(QObject* target) { m_target = target; }
    Action action() const { return m_action; }
    void setAction(Action action) { m_action = std::move(action); }

    // Made on first use; the screen keeps it while cells come and go.
    UITextField* textField();

    void done(QObject* sender = nullptr);
    void cancel(QObject* sender = nullptr);

    int numberOfSectionsInTableView(UITableView* tableView) override;
    int tableViewNumberOfRowsInSection(UITableView* tableView, int section) override;
    UITableViewCell* tableViewCellForRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath) override;
    bool textFieldShouldReturn(UITextField* textField) override;
    // The field's row comes to the middle of the screen, clear of the keyboard.
    void textFieldDidBeginEditing(UITextField* textField) override;
    void textFieldDidEndEditing(UITextField* textField) override;

protected:
    FreeTextChoiceController(UITableView::Style style, const QString& title, const QString& backTitle,
        const QString& placeholder, const QString& missingMessage, QObject* parent);

    virtual QStringList choiceTexts() = 0;
    // The chosen row of the first section, -1 for none.
    virtual int chosenRow() = 0;
    // What "完成" hands back.
    virtual QString chosenValue() = 0;

    bool isLastChosen();
    static IndexPath textFieldIndexPath() { return IndexPath{1, 0}; }

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

private:
    void takeOutTextField();

    QString m_placeholder;
    QString m_missingMessage;
    QPointer<UITextField> m_textField;
    QPointer<QObject> m_target;
    Action m_action;
};
