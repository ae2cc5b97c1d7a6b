#pragma once

#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITextField.h"

#include <QRectF>
#include <QString>
#include <QWidget>

// One white section of a customer-entry view, laid out row by row: a caption column, the
// value beside it, and a rule along each row's bottom edge, so that an empty field still
// shows where it is. A row taken out takes its rule with it. The platform's and the
// firms' entry views share this look.
class EntrySection
{
public:
    static constexpr qreal kWidth = 300;
    static constexpr qreal kFieldHeight = 44;
    static constexpr qreal kCaptionWidth = 100;

    explicit EntrySection(QWidget* owner);

    QWidget* box() const { return m_box; }
    qreal top() const { return m_top; }

    void caption(const QString& text, qreal height) const;
    // Where a row's value goes, beside its caption.
    QRectF valueFrame(qreal height) const;
    // Closes the row: the next starts below it.
    void endRow(qreal height, bool rule = true);
    // A captioned text field with its placeholder.
    UITextField* fieldRow(const QString& title, const QString& placeholder, bool rule = true);
    // A button that opens a choice; its title is the choice (see showChoice). In the section
    // unless a parent inside it is given.
    UIButton* choiceButton(const QRectF& frame, QWidget* parent = nullptr) const;
    // The arrow that marks a row opening a choice.
    void arrow() const;
    // One of a pair of exclusive answers, ticked when selected.
    UIButton* tickButton(const QRectF& frame, const QString& title, QWidget* parent = nullptr) const;
    // A question of the settings: its text, as wide as the row leaves beside answerWidth.
    UILabel* questionRow(qreal height, qreal answerWidth = 0);

    // The choice shown, or the prompt in grey while nothing is chosen.
    static void showChoice(UIButton* button, const QString& chosen, const QString& prompt);

private:
    QWidget* m_box = nullptr;
    qreal m_top = 0;
};
