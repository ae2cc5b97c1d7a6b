/*
 * Shows a page with one text field and reports the typed line to a callback. The constructor
 * registers the page builder, which hands the label and the field to the controller that owns the
 * page. Loading the view copies the stored text, hint, tip and keyboard type into them, so these
 * must be set before that. The button and the return key both end in responseAndBack.
 */
#include "core/forms/LineInputController.h"

#include "core/ui/AppPalette.h"
#include "core/ui/ViewControllerExt.h"
#include "platform/ui/LabelExt.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/ViewExt.h"

namespace
{
const QString kLineInputControllerNibName = QStringLiteral("LineInputController");

// The interface file: a grey page with the tip line at the top and a white bordered box
// holding the field below it.
QList<QObject*> buildLineInputFile(QObject* owner)
{
    auto* page = new QWidget;
    page->resize(320, 416);
    ViewExt::setBackgroundColor(page, AppPalette::pageGrey());
    auto* label = new UILabel(page);
    label->setGeometry(12, 12, 296, 20);
    label->setNumberOfLines(0);
    label->setFont(UIFont::systemFontOfSize(14));
    label->setTextColor(QColor(204, 102, 0));
    auto* box = new QWidget(page);
    box->setGeometry(10, 40, 300, 44);
    ViewExt::setBackgroundColor(box, Qt::white);
    auto* field = new UITextField(box);
    field->setGeometry(8, 7, 284, 30);
    field->setFont(UIFont::systemFontOfSize(16));
    // An owner of another type, or none, still gets the page, but nothing receives its label and
    // field.
    if (auto* screen = qobject_cast<LineInputController*>(owner)) {
        screen->setLabel(label);
        screen->setTextField(field);
    }
    // The page alone is returned, as the label, box and field hang below it as children.
    return {page};
}
} // namespace

LineInputController::LineInputController(QObject* parent)
    : BaseViewController(parent)
{
    if (!NibRegistry::hasNib(kLineInputControllerNibName))
        NibRegistry::registerNib(kLineInputControllerNibName, buildLineInputFile);
}

void LineInputController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    ViewControllerExt::navRightButtonTitleAction(this, QStringLiteral("完成"), [this] { responseAndBack(); });
    if (!m_textField)
        return;
    m_textField->setDelegate(this);
    m_textField->setText(m_text);
    if (QWidget* box = m_textField->parentWidget())
        ViewExt::stroke(box);
    m_textField->setPlaceholder(m_hint);
    m_textField->setKeyboardType(static_cast<UIKeyboardType>(m_keyboardType));
    if (m_label && !m_tip.isEmpty()) {
        m_label->setText(QStringLiteral("* %1").arg(m_tip));
        // The label must be wrapped before its lower edge is read. One line of 20 ends at 12 + 20
        // = 32, and 32 + 8 = 40 is where the box already stands. A height of 54 ends at 66 and
        // moves the box to 74.
        LabelExt::wrapWithOrientation(m_label, 1);
        // A tip of several lines pushes the box down rather than running under it.
        if (QWidget* box = m_textField->parentWidget())
            ViewExt::setY(box, qMax(ViewExt::y(box), ViewExt::maxY(m_label) + 8));
    }
}

void LineInputController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    if (m_textField)
        m_textField->becomeFirstResponder();
}

void LineInputController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    if (m_textField)
        m_textField->resignFirstResponder();
}

void LineInputController::responseAndBack()
{
    // Without a field the stored text stays as it was set and is handed back unchanged.
    if (m_textField)
        m_text = m_textField->text();
    // The selector runs before the pop, and is skipped if the target was never set or has been
    // destroyed.
    if (m_target && m_selector)
        m_selector(m_text);
    ViewControllerExt::pop(this);
}

bool LineInputController::textFieldShouldReturn(UITextField*)
{
    responseAndBack();
    return true;
}
