/*
 * Runs a checked list whose last row opens a text field in a second section. Subclasses supply the
 * texts, the chosen row and the resulting value, and the section count, the check mark and the
 * confirm step are worked out from these on each call. One field is shared by all cells: it moves
 * into the cell of the second section when shown and is taken out when that cell serves another
 * row or the section is gone. Confirming calls the action and pops, unless the value is empty.
 */
#include "core/forms/FreeTextChoiceController.h"

#include "core/ui/ViewControllerExt.h"
#include "platform/ui/KeyboardService.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIReturnKeyType.h"
#include "platform/ui/UITableViewCell.h"

namespace
{
const QString kFreeTextChoiceControllerCellIdentifier = QStringLiteral("cell");
}

FreeTextChoiceController::FreeTextChoiceController(UITableView::Style style, const QString& title,
    const QString& backTitle, const QString& placeholder, const QString& missingMessage, QObject* parent)
    : BaseTableViewController(style, parent)
    , m_placeholder(placeholder)
    , m_missingMessage(missingMessage)
{
    ViewControllerExt::setTitle(this, title);
    ViewControllerExt::navBackButtonWithTitle(this, backTitle);
    // Comes after the back button is set up, as it redirects that button to cancel.
    ViewControllerExt::changeNavBackButtonTarget(
        this, this, [this](UIControl* sender) { cancel(sender); }, UIControl::TouchUpInside);
    ViewControllerExt::navRightButtonTitleAction(this, QStringLiteral("完成"), [this] { done(); });
}

// A field that sits in a cell is deleted with it by Qt's parent ownership, so deleting is left to
// the cell in that case.
FreeTextChoiceController::~FreeTextChoiceController()
{
    // Out of any cell it is ours alone.
    if (m_textField && !m_textField->parentWidget())
        delete m_textField.data();
}

UITextField* FreeTextChoiceController::textField()
{
    // The pointer turns null if a cell is destroyed with the field inside; the next call then
    // makes a new, empty one.
    if (!m_textField) {
        auto* field = new UITextField;
        field->setGeometry(10, 10, 280, 30);
        field->setPlaceholder(m_placeholder);
        field->setReturnKeyType(UIReturnKeyDone);
        field->setDelegate(this);
        m_textField = field;
    }
    return m_textField;
}

bool FreeTextChoiceController::isLastChosen()
{
    const int row = chosenRow();
    // The test for row >= 0 matters with an empty list, where -1 for no choice would equal size -
    // 1.
    return row >= 0 && row == choiceTexts().size() - 1;
}

void FreeTextChoiceController::done(QObject*)
{
    const QString value = chosenValue();
    if (value.isEmpty()) {
        ViewControllerExt::alertTitle(this, QStringLiteral("温馨提示"), m_missingMessage);
        return;
    }
    // The target is not passed to the action; it serves as a life check, so the action is skipped
    // once the target is destroyed. The screen pops either way.
    if (m_target && m_action)
        m_action(value);
    ViewControllerExt::pop(this);
}

void FreeTextChoiceController::cancel(QObject*)
{
    ViewControllerExt::pop(this);
}

int FreeTextChoiceController::numberOfSectionsInTableView(UITableView*)
{
    return isLastChosen() ? 2 : 1;
}

int FreeTextChoiceController::tableViewNumberOfRowsInSection(UITableView*, int section)
{
    return section == 0 ? static_cast<int>(choiceTexts().size()) : 1;
}

UITableViewCell* FreeTextChoiceController::tableViewCellForRowAtIndexPath(
    UITableView* tableView, const IndexPath& indexPath)
{
    UITableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(kFreeTextChoiceControllerCellIdentifier);
    if (!cell)
        cell = new UITableViewCell(UITableViewCell::StyleDefault, kFreeTextChoiceControllerCellIdentifier);
    // A reused cell brings its old text and mark along, so both are cleared before the row is
    // filled.
    cell->textLabel()->setText(QString());
    cell->setAccessoryType(UITableViewCell::AccessoryNone);
    // A reused cell may still hold the field from an earlier round.
    const bool fieldHere = m_textField && m_textField->parentWidget() == cell->contentView();
    // The field leaves in two cases: the table has a single section, so no row shows it, or this
    // very cell held it and now serves a fixed choice.
    if (tableView->numberOfSections() < 2 || (fieldHere && indexPath.section == 0))
        takeOutTextField();
    if (indexPath.section == 0) {
        cell->textLabel()->setText(choiceTexts().value(indexPath.row));
        if (indexPath.row == chosenRow())
            cell->setAccessoryType(UITableViewCell::AccessoryCheckmark);
    } else {
        UITextField* field = textField();
        // Qt hides a widget when its parent changes, hence the show that follows.
        field->setParent(cell->contentView());
        field->show();
    }
    return cell;
}

void FreeTextChoiceController::takeOutTextField()
{
    if (!m_textField || !m_textField->parentWidget())
        return;
    // Focus is given up and the field hidden before it loses its parent, since a visible widget
    // without a parent would be a window of its own. The typed text stays in the field for the
    // next time.
    m_textField->resignFirstResponder();
    m_textField->hide();
    m_textField->setParent(nullptr);
}

bool FreeTextChoiceController::textFieldShouldReturn(UITextField* field)
{
    field->resignFirstResponder();
    // The return key confirms like the button, so an empty field alerts and the screen stays.
    done();
    return true;
}

void FreeTextChoiceController::textFieldDidBeginEditing(UITextField*)
{
    if (!isViewLoaded())
        return;
    UITableView* table = tableView();
    // Room below the last row, so the field's row can come up above the keyboard.
    UIEdgeInsets inset = table->contentInset();
    inset.bottom = KeyboardService::sharedService().keyboardHeight();
    table->setContentInset(inset);
    table->scrollToRowAtIndexPath(textFieldIndexPath(), UITableView::ScrollPositionMiddle, true);
}

void FreeTextChoiceController::textFieldDidEndEditing(UITextField*)
{
    if (!isViewLoaded())
        return;
    UIEdgeInsets inset = tableView()->contentInset();
    // Takes back the room added when editing began; the other three insets keep their values.
    inset.bottom = 0;
    tableView()->setContentInset(inset);
}

void FreeTextChoiceController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    tableView()->reloadData();
}

void FreeTextChoiceController::viewWillDisappear(bool animated)
{
    BaseTableViewController::viewWillDisappear(animated);
    // Tests the member rather than calling textField(), which would make a field just to take its
    // focus away.
    if (m_textField)
        m_textField->resignFirstResponder();
}
