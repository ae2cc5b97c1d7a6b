/*
 * Wraps a QLineEdit so that a delegate can rule on the user's edits before they count. A typed
 * edit reaches userEdited, where acceptEdit works out the changed range and puts it to the
 * delegate through shouldChangeTextInRange; the edit is then kept and announced with
 * EditingChanged, or m_lastText is put back. m_lastText therefore has to hold the last accepted
 * text whenever typing starts. Colour, alignment and margins are stored here and pushed into the
 * line edit by applyLook, while the field paints the border itself.
 */
#include "platform/ui/UITextField.h"

#include "platform/ui/UIFont.h"

#include <QLineEdit>
#include <QPainter>

#include <cmath>

namespace
{
// The field whose delegate is being asked about a user's edit: until it answers, the field's
// text is the text before the edit, which the range it is told of refers to.
const UITextField* uiTextFieldAskingDelegate = nullptr;
} // namespace

UITextField::UITextField(QWidget* parent)
    : UITextInput(parent)
    , m_edit(new QLineEdit(this))
{
    m_edit->setFrame(false);
    m_edit->setFont(UIFont::systemFontOfSize(17));
    // UITextInput::eventFilter sees the editor's FocusIn through this, so a click into the line
    // edit begins editing.
    m_edit->installEventFilter(this);
    // textEdited fires for the user's edits but not for QLineEdit::setText, so text set by the
    // program is not put to the delegate.
    connect(m_edit, &QLineEdit::textEdited, this, &UITextField::userEdited);
    connect(m_edit, &QLineEdit::returnPressed, this, &UITextField::pressReturn);
    applyLook();
    resize(200, 31);
}

QString UITextField::text() const
{
    // With "ab" in the field and a "c" typed, the line edit already holds "abc" while the delegate
    // is asked, but this answers "ab".
    return this == uiTextFieldAskingDelegate ? m_lastText : m_edit->text();
}

void UITextField::setText(const QString& text)
{
    m_lastText = text;
    m_edit->setText(text);
    // Text longer than the field shows from its start, as a phone's field does when not being
    // typed in: "zhangwei@…", never "hangwei@…".
    if (!m_edit->hasFocus())
        m_edit->home(false);
}

QString UITextField::placeholder() const
{
    return m_edit->placeholderText();
}

void UITextField::setPlaceholder(const QString& placeholder)
{
    m_edit->setPlaceholderText(placeholder);
}

bool UITextField::clearButtonWhileEditing() const
{
    return m_edit->isClearButtonEnabled();
}

void UITextField::setClearButtonWhileEditing(bool shows)
{
    m_edit->setClearButtonEnabled(shows);
}

bool UITextField::isSecureTextEntry() const
{
    return m_edit->echoMode() == QLineEdit::Password;
}

void UITextField::setSecureTextEntry(bool secure)
{
    // Only the display changes: text() still returns the real characters.
    m_edit->setEchoMode(secure ? QLineEdit::Password : QLineEdit::Normal);
}

QFont UITextField::font() const
{
    return m_edit->font();
}

void UITextField::setFont(const QFont& font)
{
    m_edit->setFont(font);
}

void UITextField::setTextColor(const QColor& color)
{
    m_textColor = color;
    applyLook();
}

void UITextField::setTextAlignment(UITextAlignment alignment)
{
    m_alignment = alignment;
    applyLook();
}

void UITextField::setBorderStyle(BorderStyle style)
{
    m_borderStyle = style;
    applyLook();
    // The border is painted by this widget, not by the line edit, so it needs its own repaint.
    update();
}

void UITextField::setTextInset(qreal inset)
{
    m_textInset = qMax<qreal>(0, inset);
    applyLook();
}

void UITextField::applyLook()
{
    QPalette palette = m_edit->palette();
    palette.setColor(QPalette::Text, m_textColor);
    // Transparent, so the box drawn by paintEvent shows through the editor.
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::PlaceholderText, QColor(178, 178, 178));
    m_edit->setPalette(palette);
    m_edit->setAlignment(Qt::AlignVCenter
        | (m_alignment == UITextAlignmentCenter       ? Qt::AlignHCenter
                : m_alignment == UITextAlignmentRight ? Qt::AlignRight
                                                      : Qt::AlignLeft));
    // The larger margin wins, they are not added: a bordered field with an inset of 4 keeps 7,
    // with 10.4 it gets 10.
    const int inset = qMax(m_borderStyle == BorderStyleNone ? 0 : 7, static_cast<int>(std::lround(m_textInset)));
    m_edit->setGeometry(rect().adjusted(inset, 1, -inset, -1));
}

void UITextField::resizeEvent(QResizeEvent* event)
{
    UITextInput::resizeEvent(event);
    applyLook();
}

// On a refusal the caret moves back by what the text grew: with "d" typed after "abc" it stands at
// 4, and 4 - (4 - 3) gives 3. A delegate that calls setText and then refuses keeps the text it
// set, because m_lastText already holds it.
void UITextField::userEdited(const QString& text)
{
    uiTextFieldAskingDelegate = this;
    const bool accepted = acceptEdit(m_lastText, text);
    uiTextFieldAskingDelegate = nullptr;
    if (!accepted) {
        // Refused: the text and the caret go back to where they were.
        const int cursor = m_edit->cursorPosition() - static_cast<int>(text.size() - m_lastText.size());
        m_edit->setText(m_lastText);
        m_edit->setCursorPosition(qBound(0, cursor, static_cast<int>(m_lastText.size())));
        return;
    }
    m_lastText = text;
    sendActionsForControlEvents(EditingChanged);
}

void UITextField::pressReturn()
{
    // The delegate may destroy the field while handling the key, so the control event is sent only
    // if the field still exists.
    QPointer<UITextField> self(this);
    UITextFieldDelegate* delegate = m_delegate.get();
    if (delegate && !delegate->textFieldShouldReturn(this))
        return;
    if (self)
        sendActionsForControlEvents(EditingDidEndOnExit);
}

bool UITextField::shouldBeginEditing()
{
    UITextFieldDelegate* delegate = m_delegate.get();
    return !delegate || delegate->textFieldShouldBeginEditing(this);
}

void UITextField::didBeginEditing()
{
    // Typing goes on after what the field holds (a tap then puts the caret where it fell).
    m_edit->end(false);
    if (UITextFieldDelegate* delegate = m_delegate.get())
        delegate->textFieldDidBeginEditing(this);
}

bool UITextField::shouldEndEditing()
{
    UITextFieldDelegate* delegate = m_delegate.get();
    return !delegate || delegate->textFieldShouldEndEditing(this);
}

void UITextField::didEndEditing()
{
    // Left, a text longer than the field shows from its first letter again.
    m_edit->home(false);
    if (UITextFieldDelegate* delegate = m_delegate.get())
        delegate->textFieldDidEndEditing(this);
}

bool UITextField::shouldChangeTextInRange(int location, int length, const QString& replacement)
{
    UITextFieldDelegate* delegate = m_delegate.get();
    return !delegate || delegate->textFieldShouldChangeCharactersInRange(this, location, length, replacement);
}

QWidget* UITextField::editor() const
{
    return m_edit;
}

void UITextField::paintEvent(QPaintEvent*)
{
    if (m_borderStyle == BorderStyleNone)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in, so the one-pixel pen covers whole pixels along the edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setBrush(Qt::white);
    if (m_borderStyle == BorderStyleRoundedRect) {
        painter.setPen(QColor(190, 190, 190));
        painter.drawRoundedRect(box, 6, 6);
    } else {
        painter.setPen(m_borderStyle == BorderStyleLine ? QColor(Qt::black) : QColor(130, 130, 130));
        painter.drawRect(box);
    }
}
