#pragma once

#include "overseas/models/NoteAndOtherCountries.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/UITextViewDelegate.h"

#include <QPointer>
#include <QWidget>

#include <functional>

// The free note of a booking and, unfolded by its toggle, the button that opens the picker of
// the further countries and shows the chosen ones.
class OrderWStepView2_OtherCountries : public QWidget, public UITextViewDelegate
{
    Q_OBJECT
public:
    using Callback = std::function<void()>;
    static constexpr qreal kFoldedHeight = 175;

    explicit OrderWStepView2_OtherCountries(QWidget* parent = nullptr);

    // The first object of the interface file "OrderWStepView2_OtherCountries", or null.
    static OrderWStepView2_OtherCountries* otherCountriesView();

    // The joined names: the record's countries and the button's title.
    void setGoToCountryComponents(const QString& countries);
    void clearAllGoToCountries();
    // The toggle.
    void onClick();
    void onClickSelectCountryBtn();

    bool textViewShouldBeginEditing(UITextView* textView) override;
    bool textViewShouldEndEditing(UITextView* textView) override;
    bool textViewShouldChangeTextInRange(
        UITextView* textView, int location, int length, const QString& replacement) override;
    void textViewDidEndEditing(UITextView* textView) override;

    NoteAndOtherCountries* isNoteAndOtherCountries() { return &m_record; }

    // The step's answers; each runs only when set.
    Callback selectorBegin;
    Callback selectorEnd;
    Callback selectorBtn;
    Callback selectorNoteBegin;
    Callback selectorNoteEnd;

    QPointer<UIButton> clickBtn;
    QPointer<QWidget> isChooseView;
    QPointer<UIButton> selectCountryBtn;
    QPointer<UITextView> noteView;
    QPointer<UILabel> noteLabel;

private:
    static void perform(const Callback& callback);

    NoteAndOtherCountries m_record;
    bool m_endingNote = false;
};
