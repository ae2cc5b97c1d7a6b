/*
 * Joins a text field and a cancel button into one bar and passes their events on to the search
 * bar's delegate. The bar is itself the field's delegate, so editing and return-key events arrive
 * in the textField methods and leave as searchBar calls. Typed text is compared with m_lastText
 * before it is reported. Changes of size or of the cancel button go through layoutParts.
 */
#include "platform/ui/UISearchBar.h"

#include "platform/ui/ImageLibrary.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIControlState.h"
#include "platform/ui/UITextField.h"

#include <QPainter>

UISearchBar::UISearchBar(QWidget* parent)
    : QWidget(parent)
{
    resize(320, kHeight);
    m_field = new UITextField(this);
    m_field->setBorderStyle(UITextField::BorderStyleRoundedRect);
    m_field->setDelegate(this);
    m_field->addTarget(
        this,
        [this](UIControl*) {
            const QString now = m_field->text();
            if (now == m_lastText)
                return;
            // Remembered before the delegate is called, so a further change event carrying the
            // same text is not reported twice.
            m_lastText = now;
            if (UISearchBarDelegate* target = m_delegate.get())
                target->searchBarTextDidChange(this, now);
        },
        UIControl::EditingChanged);

    m_cancel = new UIButton(this);
    m_cancel->setTitle(QStringLiteral("取消"), UIControlStateNormal);
    m_cancel->setTitleColor(QColor(0xf2, 0x6b, 0x1d), UIControlStateNormal);
    m_cancel->hide();
    m_cancel->addTarget(
        this,
        [this](UIControl*) {
            if (UISearchBarDelegate* target = m_delegate.get())
                target->searchBarCancelButtonClicked(this);
        },
        UIControl::TouchUpInside);
    // Qt holds back the resize event of a widget not yet shown, so the parts get their first
    // places here.
    layoutParts();
}

QString UISearchBar::text() const
{
    return m_field->text();
}

void UISearchBar::setText(const QString& text)
{
    // Set before the field changes: should the field raise EditingChanged, the texts match and the
    // delegate is not told of text set by code.
    m_lastText = text;
    m_field->setText(text);
}

QString UISearchBar::placeholder() const
{
    return m_field->placeholder();
}

void UISearchBar::setPlaceholder(const QString& placeholder)
{
    m_field->setPlaceholder(placeholder);
}

void UISearchBar::setShowsCancelButton(bool shows)
{
    m_showsCancel = shows;
    m_cancel->setVisible(shows);
    layoutParts();
}

bool UISearchBar::becomeFirstResponder()
{
    return m_field->becomeFirstResponder();
}

bool UISearchBar::resignFirstResponder()
{
    return m_field->resignFirstResponder();
}

bool UISearchBar::textFieldShouldBeginEditing(UITextField*)
{
    UISearchBarDelegate* target = m_delegate.get();
    // Without a delegate editing is allowed; otherwise its answer decides.
    return !target || target->searchBarShouldBeginEditing(this);
}

void UISearchBar::textFieldDidBeginEditing(UITextField*)
{
    if (UISearchBarDelegate* target = m_delegate.get())
        target->searchBarTextDidBeginEditing(this);
}

void UISearchBar::textFieldDidEndEditing(UITextField*)
{
    if (UISearchBarDelegate* target = m_delegate.get())
        target->searchBarTextDidEndEditing(this);
}

bool UISearchBar::textFieldShouldReturn(UITextField*)
{
    if (UISearchBarDelegate* target = m_delegate.get())
        target->searchBarSearchButtonClicked(this);
    return true;
}

void UISearchBar::setDrawsBackground(bool draws)
{
    m_drawsBackground = draws;
    update();
}

void UISearchBar::paintEvent(QPaintEvent*)
{
    if (!m_drawsBackground)
        return;
    QPainter painter(this);
    // Drawn from the top-left corner over the full bar, the system's own bar look.
    const QPixmap top = ImageLibrary::imageNamed(QStringLiteral("Common-Top.png"));
    // A missing image leaves a plain orange bar instead of an empty one.
    if (top.isNull())
        painter.fillRect(rect(), QColor(0xf2, 0x6b, 0x1d));
    else
        painter.drawPixmap(rect(), top);
}

void UISearchBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutParts();
}

void UISearchBar::layoutParts()
{
    const int margin = 8;
    const int cancelWidth = m_showsCancel ? 56 : 0;
    const int fieldHeight = 30;
    // In a bar 320 wide with the cancel button, the field runs from 8 to 256 and the button from
    // 262 to 312, leaving a gap of 6. Without it the field is 304 wide.
    m_field->setGeometry(margin, (height() - fieldHeight) / 2, width() - 2 * margin - cancelWidth, fieldHeight);
    if (m_showsCancel)
        m_cancel->setGeometry(
            width() - margin - cancelWidth + 6, (height() - fieldHeight) / 2, cancelWidth - 6, fieldHeight);
}
