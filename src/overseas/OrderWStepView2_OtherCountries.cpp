/*
 * Builds the note field, the toggle and the hidden countries area, and keeps note and countries in
 * one record. The block does not unfold itself: a tap flips the toggle's state and runs
 * selectorBtn, and showing the area and growing the block are left to that callback. The note goes
 * to the record when editing ends, while the countries come from outside through
 * setGoToCountryComponents.
 */
#include "overseas/OrderWStepView2_OtherCountries.h"

#include "core/ui/AppPalette.h"
#include "core/ui/InterfaceParts.h"
#include "overseas/OrderWFormRows.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/ViewExt.h"

#include <QMetaObject>

namespace
{
const QString kOrderWStepView2OtherCountriesNibName = QStringLiteral("OrderWStepView2_OtherCountries");

// The interface file: the note with its placeholder, the toggle, and under it the folded area
// with the countries button.
QList<QObject*> orderWStepView2OtherCountriesBuildFile(QObject*)
{
    auto* block = new OrderWStepView2_OtherCountries;
    // The toggle ends at 128 + 40 = 168, inside the folded height of 175. The countries area
    // begins at 175 and is 127 high, so showing it in full takes a block height of 302.
    ViewExt::setFrame(block, QRectF(0, 0, 320, OrderWStepView2_OtherCountries::kFoldedHeight));
    OrderWFormRows::heading(block, QRectF(12, 0, 296, 30), QStringLiteral("备注"));
    auto* note = new UITextView(block);
    ViewExt::setFrame(note, QRectF(10, 30, 300, 90));
    note->setFont(UIFont::systemFontOfSize(14));
    note->setDelegate(block);
    block->noteView = note;
    // A child of the text view, so it lies over the note as its placeholder; the editing callbacks
    // hide it and show it again.
    block->noteLabel = InterfaceParts::label(note, QRectF(8, 6, 284, 20), UIFont::systemFontOfSize(14),
        QColor(170, 170, 170), UITextAlignmentLeft, QStringLiteral("其他要求，如儿童座椅、GPS等"));

    auto* toggle = new UIButton(block);
    ViewExt::setFrame(toggle, QRectF(10, 128, 300, 40));
    // The picture follows the selected state, which onClick flips.
    toggle->setImage(ImageLibrary::imageNamed(QStringLiteral("switch_off.png")), UIControlStateNormal);
    toggle->setImage(ImageLibrary::imageNamed(QStringLiteral("switch_on.png")), UIControlStateSelected);
    toggle->setTitle(QStringLiteral("  我还将前往其他国家"), UIControlStateNormal);
    toggle->setTitleColor(AppPalette::darkText(), UIControlStateNormal);
    toggle->setFont(UIFont::systemFontOfSize(15));
    toggle->setContentHorizontalAlignment(UIButton::ContentHorizontalAlignmentLeft);
    // The button is a child of the block, so the plain pointer in the callback stays valid as long
    // as the button lives.
    toggle->addTarget(
        block, [block](UIControl*) { block->onClick(); }, UIControl::TouchUpInside);
    block->clickBtn = toggle;

    QWidget* choose = OrderWFormRows::form(block, QRectF(10, OrderWStepView2_OtherCountries::kFoldedHeight, 300, 127));
    choose->hide();
    block->isChooseView = choose;
    InterfaceParts::label(choose, QRectF(12, 8, 276, 24), UIFont::systemFontOfSize(14), QColor(136, 136, 136),
        UITextAlignmentLeft, QStringLiteral("请选择您还要前往的国家："));
    auto* countries = new UIButton(choose);
    ViewExt::setFrame(countries, QRectF(12, 40, 276, 64));
    countries->setTitleColor(AppPalette::darkText(), UIControlStateNormal);
    countries->setFont(UIFont::systemFontOfSize(15));
    countries->addTarget(
        block, [block](UIControl*) { block->onClickSelectCountryBtn(); }, UIControl::TouchUpInside);
    block->selectCountryBtn = countries;
    return {block};
}
} // namespace

OrderWStepView2_OtherCountries::OrderWStepView2_OtherCountries(QWidget* parent)
    : QWidget(parent)
{
}

OrderWStepView2_OtherCountries* OrderWStepView2_OtherCountries::otherCountriesView()
{
    if (!NibRegistry::hasNib(kOrderWStepView2OtherCountriesNibName))
        NibRegistry::registerNib(kOrderWStepView2OtherCountriesNibName, orderWStepView2OtherCountriesBuildFile);
    auto* block = NibRegistry::firstObjectOfType<OrderWStepView2_OtherCountries>(kOrderWStepView2OtherCountriesNibName);
    if (!block)
        return nullptr;
    if (block->noteView)
        ViewExt::strokeWithWidthWithColor(block->noteView, 1, AppPalette::borderGrey());
    if (block->selectCountryBtn)
        ViewExt::stroke(block->selectCountryBtn);
    return block;
}

// Calling an empty std::function throws, so a callback that was not set is skipped here.
void OrderWStepView2_OtherCountries::perform(const Callback& callback)
{
    if (callback)
        callback();
}

void OrderWStepView2_OtherCountries::setGoToCountryComponents(const QString& countries)
{
    // The same text again changes nothing. A null and an empty QString compare equal, so an empty
    // text on an empty record also stops here.
    if (countries == m_record.countries())
        return;
    m_record.setCountries(countries);
    if (selectCountryBtn)
        selectCountryBtn->setTitle(countries, UIControlStateNormal);
}

// Empties the record and the title without comparing first. The toggle and the countries area stay
// as they are.
void OrderWStepView2_OtherCountries::clearAllGoToCountries()
{
    m_record.setCountries(QString());
    if (selectCountryBtn)
        selectCountryBtn->setTitle(QString(), UIControlStateNormal);
}

void OrderWStepView2_OtherCountries::onClick()
{
    // Flipped before the callback runs, so selectorBtn reads the new state from clickBtn.
    if (clickBtn)
        clickBtn->setSelected(!clickBtn->isSelected());
    perform(selectorBtn);
}

void OrderWStepView2_OtherCountries::onClickSelectCountryBtn()
{
    perform(selectorBegin);
}

// The callback runs before the placeholder is hidden, and editing is allowed whatever it does.
bool OrderWStepView2_OtherCountries::textViewShouldBeginEditing(UITextView*)
{
    perform(selectorNoteBegin);
    if (noteLabel)
        noteLabel->hide();
    return true;
}

// Runs selectorNoteEnd once for each end of editing. When the callback ends editing itself, this
// method is entered a second time, finds m_endingNote set and agrees at once; the outer call then
// goes on and clears the mark for the next time.
bool OrderWStepView2_OtherCountries::textViewShouldEndEditing(UITextView* textView)
{
    // The step ends all editing in its answer, which asks the note again.
    if (m_endingNote)
        return true;
    m_endingNote = true;
    // The callback may destroy the block. The guarded pointer then turns null, and the method
    // returns without touching a member.
    QPointer<OrderWStepView2_OtherCountries> self(this);
    perform(selectorNoteEnd);
    if (!self)
        return true;
    m_endingNote = false;
    // The placeholder comes back only for an empty note, as it would otherwise cover the text.
    if (noteLabel && textView->text().isEmpty())
        noteLabel->show();
    return true;
}

// Makes the return key close the note instead of adding a line. Only a replacement that is exactly
// one line break is refused; a pasted "a\nb" goes in with its break.
bool OrderWStepView2_OtherCountries::textViewShouldChangeTextInRange(
    UITextView* textView, int, int, const QString& replacement)
{
    if (replacement == QLatin1String("\n")) {
        // Ends once the refused line break is undone, so the note is stored without it.
        QPointer<UITextView> view(textView);
        // Queued, so it runs from the event loop after false has been returned. The view may be
        // gone by then, hence the guarded pointer.
        QMetaObject::invokeMethod(
            textView,
            [view] {
                if (view)
                    view->resignFirstResponder();
            },
            Qt::QueuedConnection);
        return false;
    }
    return true;
}

// The one place where the note enters the record, so while the user is typing the record still
// holds the earlier text.
void OrderWStepView2_OtherCountries::textViewDidEndEditing(UITextView* textView)
{
    m_record.setNote(textView->text());
}
