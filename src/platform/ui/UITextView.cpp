/*
 * Puts the delegate check of UITextInput around a QPlainTextEdit, whose textChanged does not tell
 * a user's edit from a change by the program. setText raises m_settingText while it works, and
 * contentsChanged ignores whatever arrives under it. Other changes are compared with m_lastText,
 * the last accepted text, and are then either kept and announced or undone through setText.
 */
#include "platform/ui/UITextView.h"

#include "platform/ui/UIFont.h"

#include <QPlainTextEdit>
#include <QTextCursor>

UITextView::UITextView(QWidget* parent)
    : UITextInput(parent)
    , m_edit(new QPlainTextEdit(this))
{
    m_edit->setFrameShape(QFrame::NoFrame);
    m_edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_edit->setFont(UIFont::systemFontOfSize(17));
    m_edit->installEventFilter(this);
    connect(m_edit, &QPlainTextEdit::textChanged, this, &UITextView::contentsChanged);
    setTextColor(m_textColor);
    resize(200, 100);
}

QString UITextView::text() const
{
    return m_edit->toPlainText();
}

void UITextView::setText(const QString& text)
{
    m_settingText = true;
    m_lastText = text;
    // Replaces the whole document, which also clears its undo history.
    m_edit->setPlainText(text);
    m_settingText = false;
}

QFont UITextView::font() const
{
    return m_edit->font();
}

void UITextView::setFont(const QFont& font)
{
    m_edit->setFont(font);
}

void UITextView::setTextColor(const QColor& color)
{
    m_textColor = color;
    QPalette palette = m_edit->palette();
    palette.setColor(QPalette::Text, color);
    m_edit->setPalette(palette);
}

bool UITextView::isEditable() const
{
    return !m_edit->isReadOnly();
}

void UITextView::setEditable(bool editable)
{
    // Read-only stops the user's typing, while setText still works.
    m_edit->setReadOnly(!editable);
}

void UITextView::resizeEvent(QResizeEvent* event)
{
    UITextInput::resizeEvent(event);
    m_edit->setGeometry(rect());
}

void UITextView::contentsChanged()
{
    if (m_settingText)
        return;
    // textChanged is also emitted when only formatting changes, so equal text is no edit and the
    // delegate is not asked.
    const QString now = m_edit->toPlainText();
    if (now == m_lastText)
        return;
    if (!acceptEdit(m_lastText, now)) {
        // Refused: the text and the caret go back to where they were.
        const int cursor = m_edit->textCursor().position() - static_cast<int>(now.size() - m_lastText.size());
        // Goes through setText so that the resulting textChanged is not taken for another edit.
        // With an "X" typed inside "ab" the caret stands at 2, and 2 - (3 - 2) puts it back at 1.
        setText(m_lastText);
        QTextCursor caret = m_edit->textCursor();
        caret.setPosition(qBound(0, cursor, static_cast<int>(m_lastText.size())));
        m_edit->setTextCursor(caret);
        return;
    }
    m_lastText = now;
    // An EditingChanged handler may destroy the view, so the delegate is told only if the view is
    // still there.
    QPointer<UITextView> self(this);
    sendActionsForControlEvents(EditingChanged);
    if (!self)
        return;
    if (UITextViewDelegate* delegate = m_delegate.get())
        delegate->textViewDidChange(this);
}

bool UITextView::shouldBeginEditing()
{
    UITextViewDelegate* delegate = m_delegate.get();
    return !delegate || delegate->textViewShouldBeginEditing(this);
}

void UITextView::didBeginEditing()
{
    if (UITextViewDelegate* delegate = m_delegate.get())
        delegate->textViewDidBeginEditing(this);
}

bool UITextView::shouldEndEditing()
{
    UITextViewDelegate* delegate = m_delegate.get();
    return !delegate || delegate->textViewShouldEndEditing(this);
}

void UITextView::didEndEditing()
{
    if (UITextViewDelegate* delegate = m_delegate.get())
        delegate->textViewDidEndEditing(this);
}

bool UITextView::shouldChangeTextInRange(int location, int length, const QString& replacement)
{
    UITextViewDelegate* delegate = m_delegate.get();
    return !delegate || delegate->textViewShouldChangeTextInRange(this, location, length, replacement);
}

QWidget* UITextView::editor() const
{
    return m_edit;
}
