/*
 * Stacks the rows of a form section from the top down. The running offset m_top places each
 * caption, value, arrow and question, and endRow moves it past the row and grows the box to fit. A
 * row's parts therefore have to be placed before endRow is called. fieldRow closes its own row,
 * while a row put together from the other parts is closed by the caller.
 */
#include "selfdrive_booking/EntrySection.h"

#include "core/ui/AppPalette.h"
#include "core/ui/InterfaceParts.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/UIControlState.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/ViewExt.h"

namespace
{
const QColor kEntrySectionPrompt(170, 170, 170);
} // namespace

EntrySection::EntrySection(QWidget* owner)
    : m_box(new QWidget(owner))
{
    ViewExt::setBackgroundColor(m_box, Qt::white);
}

void EntrySection::caption(const QString& text, qreal height) const
{
    InterfaceParts::label(m_box, QRectF(10, m_top, kCaptionWidth, height), UIFont::systemFontOfSize(15),
        QColor(120, 120, 120), UITextAlignmentLeft, text);
}

QRectF EntrySection::valueFrame(qreal height) const
{
    // The value starts at 110 and is 300 - 20 - 100 = 180 wide, so it ends at 290 and leaves the
    // caption's margin of 10 on the right.
    return QRectF(10 + kCaptionWidth, m_top, kWidth - 20 - kCaptionWidth, height);
}

void EntrySection::endRow(qreal height, bool rule)
{
    // The offset moves first, so the rule falls on the closed row's last pixel: a first row of 44
    // has it at y 43, in a box 44 high.
    m_top += height;
    if (rule)
        InterfaceParts::line(m_box, QRectF(0, m_top - 1, kWidth, 1), AppPalette::separatorGrey());
    ViewExt::setSize(m_box, QSizeF(kWidth, m_top));
}

UITextField* EntrySection::fieldRow(const QString& title, const QString& placeholder, bool rule)
{
    caption(title, kFieldHeight);
    UITextField* text = InterfaceParts::field(m_box, valueFrame(kFieldHeight), placeholder);
    endRow(kFieldHeight, rule);
    return text;
}

UIButton* EntrySection::choiceButton(const QRectF& frame, QWidget* parent) const
{
    auto* button = new UIButton(parent ? parent : m_box);
    ViewExt::setFrame(button, frame);
    button->setTitleColor(AppPalette::darkText(), UIControlStateNormal);
    button->setFont(UIFont::systemFontOfSize(15));
    button->setContentHorizontalAlignment(UIButton::ContentHorizontalAlignmentLeft);
    return button;
}

void EntrySection::arrow() const
{
    // The 15 above and the height of 14 centre the arrow in a row of kFieldHeight; in a taller row
    // it sits nearer the top.
    InterfaceParts::image(m_box, QRectF(kWidth - 22, m_top + 15, 8, 14), QStringLiteral("RowArrowCell-Arrow.png"));
}

UIButton* EntrySection::tickButton(const QRectF& frame, const QString& title, QWidget* parent) const
{
    UIButton* button = choiceButton(frame, parent);
    button->setTitle(title, UIControlStateNormal);
    button->setImage(ImageLibrary::imageNamed(QStringLiteral("checkbox_unselected.png")), UIControlStateNormal);
    button->setImage(ImageLibrary::imageNamed(QStringLiteral("checkbox_selected.png")), UIControlStateSelected);
    return button;
}

UILabel* EntrySection::questionRow(qreal height, qreal answerWidth)
{
    UILabel* label = InterfaceParts::label(
        m_box, QRectF(10, m_top, kWidth - 20 - answerWidth, height), UIFont::systemFontOfSize(13), QColor(255, 102, 0));
    // Zero lifts the limit on lines, so a long question wraps within the height given.
    label->setNumberOfLines(0);
    label->setLineBreakMode(UILineBreakModeCharacterWrap);
    return label;
}

void EntrySection::showChoice(UIButton* button, const QString& chosen, const QString& prompt)
{
    if (!button)
        return;
    button->setTitle(chosen.isEmpty() ? prompt : chosen, UIControlStateNormal);
    // The colour is set in both cases because the button is reused: a choice cleared again has to
    // return to grey.
    button->setTitleColor(chosen.isEmpty() ? kEntrySectionPrompt : AppPalette::darkText(), UIControlStateNormal);
}
