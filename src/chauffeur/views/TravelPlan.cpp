/*
 * Builds a caption, a grey box and a text view in code and passes the text view's editing events
 * on. The start of editing goes to the keyboard helper and the end to the owner's callback;
 * between the two the owner can read the current text with obtainPlan.
 */
#include "chauffeur/views/TravelPlan.h"

#include "core/ui/AppPalette.h"
#include "core/ui/InterfaceParts.h"
#include "core/ui/KeyboardToolbarHelper.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/ViewExt.h"

namespace
{
const QString kTravelPlanNibName = QStringLiteral("TravelPlan");
} // namespace

TravelPlan::TravelPlan(QWidget* parent)
    : QWidget(parent)
{
}

QList<QObject*> TravelPlan::buildFile(QObject*)
{
    auto* view = new TravelPlan;
    view->resize(300, 110);
    ViewExt::setBackgroundColor(view, Qt::white);
    view->dayLabel = InterfaceParts::label(
        view, QRectF(10, 5, 280, 20), UIFont::boldSystemFontOfSize(14), AppPalette::darkText(), UITextAlignmentLeft);
    // The box behind the text, re-framed by the form with the text.
    view->planImage = InterfaceParts::image(view, QRectF(10, 28, 280, 76), QString());
    ViewExt::setBackgroundColor(view->planImage, AppPalette::pageGrey());
    // Created after the box, so it stacks above it, inset by 4 at the sides and 2 at top and
    // bottom.
    view->plan = new UITextView(view);
    ViewExt::setFrame(view->plan, QRectF(14, 30, 272, 72));
    view->plan->setFont(UIFont::systemFontOfSize(14));
    view->plan->setDelegate(view);
    return {view};
}

TravelPlan* TravelPlan::loadFromNib()
{
    if (!NibRegistry::hasNib(kTravelPlanNibName))
        NibRegistry::registerNib(kTravelPlanNibName, &TravelPlan::buildFile);
    return qobject_cast<TravelPlan*>(NibRegistry::firstObject(kTravelPlanNibName));
}

void TravelPlan::registerKeyboardHelper(KeyboardToolbarHelper* helper)
{
    m_keyboardHelper = helper;
    if (helper)
        helper->addBeListenField(plan);
}

// A missing text view and an empty one both give an empty string.
QString TravelPlan::obtainPlan() const
{
    return plan ? plan->text() : QString();
}

// buildFile makes no text field; the plan itself reports through textViewDidBeginEditing.
void TravelPlan::textFieldDidBeginEditing(UITextField* textField)
{
    if (m_keyboardHelper)
        m_keyboardHelper->setCurrentField(textField);
}

void TravelPlan::textViewDidBeginEditing(UITextView* textView)
{
    if (m_keyboardHelper)
        m_keyboardHelper->setCurrentField(textView);
}

void TravelPlan::textViewDidEndEditing(UITextView* textView)
{
    // Skipped once the target is destroyed, as the QPointer is then null, or when no callback was
    // set.
    if (m_target && m_isPlanDic)
        m_isPlanDic(textView);
}
