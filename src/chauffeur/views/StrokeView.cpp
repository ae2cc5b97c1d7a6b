/*
 * Builds one itinerary row in code and switches it between an open state with inputs and a closed
 * state with a summary. The toggle button's selected flag holds the state, and each tap on it
 * flips the flag, swaps the visible parts and moves the note caption. Closing composes the summary
 * from the time labels, the note field and the yes button, so the picked times must be in the
 * labels by then. Taps on the toggle and the times reach the owner through perform, while the
 * overnight answer is only stored for the owner to read.
 */
#include "chauffeur/views/StrokeView.h"

#include "core/ui/AppPalette.h"
#include "core/ui/InterfaceParts.h"
#include "core/ui/KeyboardToolbarHelper.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/LabelExt.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIControlState.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/ViewExt.h"

namespace
{
const QString kStrokeViewNibName = QStringLiteral("StrokeView");
constexpr qreal kNoteWidth = 250;
constexpr qreal kNoteHeightLimit = 1000;
// Tops of the parts that differ between the two states. The note caption stands at 71 beside the
// field when open and at 43 beside the note text when closed.
constexpr qreal kOpenOvernightY = 103;
constexpr qreal kOpenNoteCaptionY = 71;
constexpr qreal kClosedNoteCaptionY = 43;
constexpr qreal kClosedNoteY = 44;

// Shifts a view vertically. QRectF::moveTop keeps the size, where setTop would stretch the frame.
// A null view is skipped, so outlets can be passed unchecked.
void moveTo(QWidget* view, qreal y)
{
    if (!view)
        return;
    QRectF frame = ViewExt::frame(view);
    frame.moveTop(y);
    ViewExt::setFrame(view, frame);
}
} // namespace

StrokeView::StrokeView(QWidget* parent)
    : QWidget(parent)
{
}

QList<QObject*> StrokeView::buildFile(QObject*)
{
    auto* view = new StrokeView;
    view->resize(300, 140);
    ViewExt::setBackgroundColor(view, Qt::white);
    const QFont font = UIFont::systemFontOfSize(14);
    const QColor dark = AppPalette::darkText();
    const auto label = [&](const QRectF& frame, const QString& text) {
        return InterfaceParts::label(view, frame, font, dark, UITextAlignmentLeft, text);
    };
    // The action captures the button itself, so each handler receives it as sender; isXiuGai needs
    // that to flip the selection.
    const auto button = [&](const QRectF& frame, const std::function<void(UIButton*)>& action) {
        auto* tapped = new UIButton(view);
        ViewExt::setFrame(tapped, frame);
        tapped->addTarget(
            view, [action, tapped](UIControl*) { action(tapped); }, UIControl::TouchUpInside);
        return tapped;
    };
    view->isDayLabel = label(QRectF(10, 5, 60, 20), QString());
    view->isDayLabel->setFont(UIFont::boldSystemFontOfSize(14));
    view->isDateTimeLabel = label(QRectF(10, 22, 220, 20), QString());
    view->isZhuyiShixianLabel = label(QRectF(80, 5, 140, 20), QStringLiteral("请填写当天的用车安排"));
    view->isXiuGaiButton = button(QRectF(230, 5, 60, 26), [view](UIButton* b) { view->isXiuGai(b); });
    view->isXiuGaiButton->setTitle(QStringLiteral("修改"), UIControlStateNormal);
    view->isXiuGaiButton->setTitle(QStringLiteral("完成"), UIControlStateSelected);
    view->isXiuGaiButton->setTitleColor(QColor(255, 128, 0), UIControlStateNormal);
    view->isShangcheShijianLabel = label(QRectF(10, 35, 60, 30), QStringLiteral("上车时间"));
    view->isShangcheTimeLabel = label(QRectF(72, 35, 60, 30), QString());
    // The button has the time label's frame and is created after it, so it stacks above and takes
    // the tap on the time. The end time below is built the same way.
    view->isShangcheButton = button(QRectF(72, 35, 60, 30), [view](UIButton* b) { view->isShangche(b); });
    view->isXiacheShijianLabel = label(QRectF(150, 35, 60, 30), QStringLiteral("下车时间"));
    view->isXiacheTimeLabel = label(QRectF(212, 35, 60, 30), QString());
    view->isXiacheButton = button(QRectF(212, 35, 60, 30), [view](UIButton* b) { view->isXiache(b); });
    view->isBeiZhuLabel = label(QRectF(10, kClosedNoteCaptionY, 40, 30), QStringLiteral("备注:"));
    view->isBeiZhuField = InterfaceParts::field(view, QRectF(50, kOpenNoteCaptionY, 240, 30), QStringLiteral("选填"));
    view->isBeiZhuField->setDelegate(view);
    // Starts with no height; setBeiZhuNeiRong makes it as tall as the note.
    view->isBeiZhuNeiRouLabel = label(QRectF(50, kClosedNoteY, kNoteWidth, 0), QString());
    view->isZaiwaiGuoyeLabel = label(QRectF(10, kOpenOvernightY, 120, 30), QStringLiteral("是否在外过夜"));
    view->isYesButton = button(QRectF(140, kOpenOvernightY + 5, 20, 20), [view](UIButton* b) { view->isYes(b); });
    view->isYesLabel = label(QRectF(164, kOpenOvernightY, 30, 30), QStringLiteral("是"));
    view->isNoButton = button(QRectF(200, kOpenOvernightY + 5, 20, 20), [view](UIButton* b) { view->isNo(b); });
    view->isNoLabel = label(QRectF(224, kOpenOvernightY, 30, 30), QStringLiteral("否"));
    for (UIButton* choice : {view->isYesButton.data(), view->isNoButton.data()}) {
        choice->setImage(ImageLibrary::imageNamed(QStringLiteral("checkbox_unselected.png")), UIControlStateNormal);
        choice->setImage(ImageLibrary::imageNamed(QStringLiteral("checkbox_selected.png")), UIControlStateSelected);
    }
    // Agrees with m_isYes, which starts at 0.
    view->isNoButton->setSelected(true);
    return {view};
}

// The builder is registered only while the name is unknown, so repeated calls don't register it
// again. The cast gives null for an object of another type.
StrokeView* StrokeView::instanceFromNib()
{
    if (!NibRegistry::hasNib(kStrokeViewNibName))
        NibRegistry::registerNib(kStrokeViewNibName, &StrokeView::buildFile);
    return qobject_cast<StrokeView*>(NibRegistry::firstObject(kStrokeViewNibName));
}

void StrokeView::setDay(const QString& text)
{
    if (isDayLabel)
        isDayLabel->setText(text);
}

void StrokeView::setDateTime(const QString& text)
{
    if (isDateTimeLabel)
        isDateTimeLabel->setText(text);
}

void StrokeView::setShangcheTime(const QString& text)
{
    if (isShangcheTimeLabel)
        isShangcheTimeLabel->setText(text);
}

void StrokeView::setXiacheTime(const QString& text)
{
    if (isXiacheTimeLabel)
        isXiacheTimeLabel->setText(text);
}

void StrokeView::setBeiZhuNeiRong(const QString& text)
{
    if (!isBeiZhuNeiRouLabel)
        return;
    // Zero lifts the line limit. Together with word wrap it lets the label break the text as the
    // measurement below assumes.
    isBeiZhuNeiRouLabel->setNumberOfLines(0);
    isBeiZhuNeiRouLabel->setLineBreakMode(UILineBreakModeWordWrap);
    isBeiZhuNeiRouLabel->setText(text);
    // The font must stay the one buildFile gives the label, or the measured height will not fit
    // the text drawn. The height is limited to 1000.
    const QSizeF needed = LabelExt::sizeWithFont(
        text, UIFont::systemFontOfSize(14), QSizeF(kNoteWidth, kNoteHeightLimit), UILineBreakModeWordWrap);
    QRectF frame = ViewExt::frame(isBeiZhuNeiRouLabel);
    frame.setHeight(needed.height());
    ViewExt::setFrame(isBeiZhuNeiRouLabel, frame);
}

// The inputs follow the flag and the summary labels its opposite. The day label, the toggle and
// the note caption are in neither list, so they stay as they are in both states.
void StrokeView::showEditing(bool shown)
{
    for (QWidget* part : std::initializer_list<QWidget*>{isZhuyiShixianLabel, isShangcheButton, isXiacheButton,
             isShangcheShijianLabel, isXiacheShijianLabel, isShangcheTimeLabel, isXiacheTimeLabel, isBeiZhuField,
             isZaiwaiGuoyeLabel, isYesButton, isNoButton, isYesLabel, isNoLabel}) {
        if (part)
            ViewExt::setHidden(part, !shown);
    }
    for (QWidget* part : std::initializer_list<QWidget*>{isBeiZhuNeiRouLabel, isDateTimeLabel}) {
        if (part)
            ViewExt::setHidden(part, shown);
    }
}

void StrokeView::isXiuGai(UIButton* sender)
{
    // An unselected toggle means the row is closed, so this tap opens it. A null sender counts as
    // closing: the summary is rewritten and no selection changes.
    const bool open = sender && !sender->isSelected();
    if (sender)
        sender->setSelected(open);
    showEditing(open);
    if (open) {
        if (isZaiwaiGuoyeLabel)
            isZaiwaiGuoyeLabel->setTextColor(Qt::black);
        moveTo(isZaiwaiGuoyeLabel, kOpenOvernightY);
        moveTo(isBeiZhuLabel, kOpenNoteCaptionY);
    } else {
        moveTo(isBeiZhuLabel, kClosedNoteCaptionY);
        // Times of 08:00 and 18:00 give "用车时间:08:00-18:00". The two-argument arg fills both
        // markers in one pass, so text put in for %1 is not searched for %2.
        setDateTime(QStringLiteral("用车时间:%1-%2")
                        .arg(isShangcheTimeLabel ? isShangcheTimeLabel->text() : QString(),
                            isXiacheTimeLabel ? isXiacheTimeLabel->text() : QString()));
        const QString note = isBeiZhuField ? isBeiZhuField->text() : QString();
        // The summary goes by the button's selection; m_isYes is the number kept for the owner,
        // and isYes and isNo set both together.
        const bool away = isYesButton && isYesButton->isSelected();
        const QString overnight = isZaiwaiGuoyeLabel ? isZaiwaiGuoyeLabel->text() : QString();
        if (away && isZaiwaiGuoyeLabel)
            isZaiwaiGuoyeLabel->setTextColor(yesColour());
        // A note "带行李" becomes "带行李 — 是否在外过夜" with yes and stays "带行李" with no. Without a note,
        // yes leaves the overnight caption alone and no gives "无".
        if (!note.isEmpty())
            setBeiZhuNeiRong(away ? note + QStringLiteral(" — ") + overnight : note);
        else
            setBeiZhuNeiRong(away ? overnight : QStringLiteral("无"));
        moveTo(isBeiZhuNeiRouLabel, kClosedNoteY);
    }
    // Runs last, so the owner's callback finds the selection, the visible parts and the summary
    // already up to date.
    perform(m_selXiugai);
}

void StrokeView::isShangche(UIButton*)
{
    perform(m_selShanche);
}

void StrokeView::isXiache(UIButton*)
{
    perform(m_selXiache);
}

// With isNo this makes the two buttons exclusive: each handler sets both selections and the
// number. No callback runs, so the owner has to read isYes() when it wants the answer.
void StrokeView::isYes(UIButton*)
{
    if (isYesButton)
        isYesButton->setSelected(true);
    if (isNoButton)
        isNoButton->setSelected(false);
    m_isYes = 1;
}

void StrokeView::isNo(UIButton*)
{
    if (isYesButton)
        isYesButton->setSelected(false);
    if (isNoButton)
        isNoButton->setSelected(true);
    m_isYes = 0;
}

void StrokeView::perform(const std::function<void(StrokeView*)>& action)
{
    // The QPointer turns null once the target is destroyed, which keeps a callback from running
    // for an owner that is gone. Calling an empty std::function would throw, hence the second
    // test.
    if (m_target && action)
        action(this);
}

void StrokeView::registerKeyboardHelper(KeyboardToolbarHelper* helper)
{
    m_keyboardHelper = helper;
    // The note field is the row's only text input, so nothing else is handed over.
    if (helper)
        helper->addBeListenField(isBeiZhuField);
}

// Arrives here because buildFile makes the row the note field's delegate.
void StrokeView::textFieldDidBeginEditing(UITextField* textField)
{
    if (m_keyboardHelper)
        m_keyboardHelper->setCurrentField(textField);
}
