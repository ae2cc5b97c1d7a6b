/*
 * Lays a box of texts and buttons over the key window and reports the tapped button to a delegate
 * without blocking. Texts, buttons and style must be set before the first show(), because build()
 * runs once and makes the labels and controls from what is there. A tap reaches clicked(), which
 * tells the delegate and then dismisses, and dismissal schedules the deletion. A list shared by
 * all alerts keeps those on screen in the order they were shown.
 */
#include "platform/ui/UIAlertView.h"

#include "platform/ui/AlertWatch.h"
#include "platform/ui/UIControl.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/ViewExt.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>

namespace
{
const int kBoxWidth = 280;
const int kUIAlertViewPadding = 14;
const int kButtonHeight = 40;
const int kButtonGap = 8;
const int kTextFieldHeight = 31;
// The least room kept between the box and the window's top and bottom edges.
const int kUIAlertViewMargin = 20;

// The QPointer entries turn null if an alert is destroyed, so readers must check each one.
QList<QPointer<UIAlertView>>& shownAlerts()
{
    static QList<QPointer<UIAlertView>> alerts;
    return alerts;
}

QLabel* makeLabel(QWidget* parent, const QString& text, int pixelSize, bool bold)
{
    auto* label = new QLabel(text, parent);
    // Server texts are shown as they came, never read as markup.
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    label->setFixedWidth(kBoxWidth - 2 * kUIAlertViewPadding);
    // The height depends on the font and word wrap set above, so it is measured last, at the width
    // of 280 - 2 * 14 = 252.
    label->setFixedHeight(label->heightForWidth(kBoxWidth - 2 * kUIAlertViewPadding));
    return label;
}
} // namespace

UIAlertView::UIAlertView(const QString& title, const QString& message, UIAlertViewDelegate* delegate,
    const QString& cancelButtonTitle, const QStringList& otherButtonTitles)
    : QWidget(nullptr)
    , m_title(title)
    , m_message(message)
    , m_delegate(delegate)
{
    // A null title means no cancel button; an empty but non-null one still makes a button.
    if (!cancelButtonTitle.isNull()) {
        m_cancelButtonIndex = 0;
        m_buttonTitles.append(cancelButtonTitle);
    }
    m_buttonTitles.append(otherButtonTitles);
    // Made here rather than in build(), so that setAlertViewStyle() has a parent for the field
    // before the alert is shown.
    m_box = new QWidget(this);
}

UIAlertView::~UIAlertView()
{
    shownAlerts().removeAll(this);
}

void UIAlertView::setAlertViewStyle(Style style)
{
    m_style = style;
    if (style == StylePlainTextInput && !m_textField) {
        m_textField = new UITextField(m_box);
        m_textField->setBorderStyle(UITextField::BorderStyleRoundedRect);
    } else if (style == StyleDefault && m_textField) {
        // Pointers handed out earlier by textFieldAtIndex() are no longer valid after this.
        delete m_textField;
        m_textField = nullptr;
    }
}

UITextField* UIAlertView::textFieldAtIndex(int index) const
{
    return index == 0 ? m_textField : nullptr;
}

int UIAlertView::tag() const
{
    return ViewExt::tag(this);
}

void UIAlertView::setTag(int tag)
{
    ViewExt::setTag(this, tag);
}

int UIAlertView::addButtonWithTitle(const QString& title)
{
    m_buttonTitles.append(title);
    return static_cast<int>(m_buttonTitles.size()) - 1;
}

UIControl* UIAlertView::buttonAtIndex(int index) const
{
    // Null for an index out of range, and for every index until build() has run.
    return m_buttons.value(index);
}

void UIAlertView::show()
{
    // A second call while on screen would otherwise list the alert twice.
    if (m_showing)
        return;
    if (!m_built)
        build();
    UIWindow* window = UIWindow::keyWindow();
    // setParent() hides a widget, so the QWidget::show() below has to come after it. Without a key
    // window the alert becomes a window of its own, as large as the screen.
    if (window) {
        setParent(window);
        setGeometry(window->rect());
    } else {
        setParent(nullptr);
        resize(UIScreen::mainScreen()->size().toSize());
    }
    m_box->move((width() - m_box->width()) / 2, (height() - m_box->height()) / 2);
    m_showing = true;
    shownAlerts().append(this);
    AlertWatch::shown(m_title, m_message);
    QWidget::show();
    raise();
}

void UIAlertView::dismissWithClickedButtonIndex(int buttonIndex, bool animated)
{
    Q_UNUSED(buttonIndex);
    Q_UNUSED(animated);
    if (!m_showing)
        return;
    // Cleared first, so a repeated call returns early. The delegate hears nothing from here;
    // clicked() has that task.
    m_showing = false;
    shownAlerts().removeAll(this);
    hide();
    // Deferred because this can run inside the action of one of the alert's own buttons, which
    // must outlive that call.
    deleteLater();
}

void UIAlertView::tapButtonAtIndex(int index)
{
    // The showing check ignores taps on an alert that is dismissed but not yet deleted. The index
    // is that of the title, not the place on screen.
    if (m_showing && index >= 0 && index < m_buttons.size())
        m_buttons.at(index)->sendActionsForControlEvents(UIControl::TouchUpInside);
}

QList<UIAlertView*> UIAlertView::visibleAlerts()
{
    QList<UIAlertView*> result;
    for (const QPointer<UIAlertView>& alert : shownAlerts()) {
        if (alert && alert->m_showing)
            result.append(alert);
    }
    return result;
}

UIAlertView* UIAlertView::topAlert()
{
    const QList<UIAlertView*> alerts = visibleAlerts();
    return alerts.isEmpty() ? nullptr : alerts.last();
}

void UIAlertView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 110));
}

void UIAlertView::build()
{
    m_built = true;
    // y runs down the box as parts are placed. With two buttons and nothing else it goes from 18
    // to 24, the buttons end at 64 and the box is 78 high.
    int y = kUIAlertViewPadding + 4;
    if (!m_title.isEmpty()) {
        QLabel* title = makeLabel(m_box, m_title, 17, true);
        title->move(kUIAlertViewPadding, y);
        y += title->height() + 6;
    }
    const bool sideBySide = m_buttonTitles.size() == 2;
    const int buttonRows = sideBySide ? 1 : static_cast<int>(m_buttonTitles.size());
    // Gaps lie only between rows: three buttons take 3 * 40 + 2 * 8 = 136.
    const int buttonsHeight = buttonRows > 0 ? buttonRows * kButtonHeight + (buttonRows - 1) * kButtonGap : 0;
    if (!m_message.isEmpty()) {
        QLabel* message = makeLabel(m_box, m_message, 15, false);
        // A message taller than the window scrolls inside the box, as the phone's alerts do.
        UIWindow* window = UIWindow::keyWindow();
        const int windowHeight = window ? window->height() : UIScreen::mainScreen()->size().toSize().height();
        // What is left for the message after the margins, the parts above it, the two gaps of 6,
        // the buttons and the bottom padding. A window 480 high with no title and two buttons
        // leaves 480 - 40 - 18 - 12 - 40 - 14 = 356.
        const int room = windowHeight - 2 * kUIAlertViewMargin - y - 6 - 6 - buttonsHeight - kUIAlertViewPadding;
        if (message->height() > room && room > 0) {
            auto* scroller = new QScrollArea(m_box);
            scroller->setFrameShape(QFrame::NoFrame);
            scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            scroller->viewport()->setAutoFillBackground(false);
            const int width = kBoxWidth - 2 * kUIAlertViewPadding;
            // The scroll bar takes part of the width, so the text wraps into more lines and its
            // height must be measured again.
            const int textWidth = width - scroller->verticalScrollBar()->sizeHint().width() - 4;
            message->setFixedWidth(textWidth);
            message->setFixedHeight(message->heightForWidth(textWidth));
            scroller->setWidget(message);
            // setWidget paints the text's background; the box's own colour must show through.
            message->setAutoFillBackground(false);
            scroller->setGeometry(kUIAlertViewPadding, y, width, room);
            y += room + 6;
        } else {
            message->move(kUIAlertViewPadding, y);
            y += message->height() + 6;
        }
    }
    if (m_textField) {
        m_textField->setGeometry(kUIAlertViewPadding, y, kBoxWidth - 2 * kUIAlertViewPadding, kTextFieldHeight);
        y += kTextFieldHeight + 6;
    }
    y += 6;
    // Two buttons stand side by side, cancel first; otherwise they stack, cancel last.
    QList<int> order;
    // The order holds title indexes by screen position. With cancel at 0, three buttons give 1, 2,
    // 0 and two give 0, 1.
    for (int i = 0; i < m_buttonTitles.size(); ++i) {
        if (i != m_cancelButtonIndex)
            order.append(i);
    }
    if (m_cancelButtonIndex >= 0) {
        if (sideBySide)
            order.prepend(m_cancelButtonIndex);
        else
            order.append(m_cancelButtonIndex);
    }
    // Made in the order they are seen, so the first control of the box is the top-left one.
    m_buttons.resize(m_buttonTitles.size());
    for (int slot = 0; slot < order.size(); ++slot) {
        const int i = order.at(slot);
        auto* button = new UIControl(m_box);
        const bool isCancel = i == m_cancelButtonIndex;
        // The cancel button gets the darker colour only when there is another button to tell it
        // from.
        ViewExt::setLayerBackgroundColor(
            button, isCancel && m_buttonTitles.size() > 1 ? QColor(54, 70, 104) : QColor(86, 106, 148));
        ViewExt::strokeWithWidthWithColorWithRadius(button, 1, QColor(255, 255, 255, 110), 6);
        auto* text = new QLabel(m_buttonTitles.at(i), button);
        text->setTextFormat(Qt::PlainText);
        QFont font = text->font();
        font.setPixelSize(16);
        font.setBold(true);
        text->setFont(font);
        text->setAlignment(Qt::AlignCenter);
        QPalette palette = text->palette();
        palette.setColor(QPalette::WindowText, Qt::white);
        text->setPalette(palette);
        // Lets a tap on the text through to the button beneath it.
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        // i is captured by value and is the title's index, so the delegate hears the same number
        // whatever the position on screen.
        button->addTarget(
            this, [this, i](UIControl*) { clicked(i); }, UIControl::TouchUpInside);
        m_buttons[i] = button;
        QRect frame;
        if (sideBySide) {
            // Each button is (280 - 28 - 8) / 2 = 122 wide, so the second starts at 14 + 130 = 144
            // and ends at the right padding.
            const int w = (kBoxWidth - 2 * kUIAlertViewPadding - kButtonGap) / 2;
            frame = QRect(kUIAlertViewPadding + slot * (w + kButtonGap), y, w, kButtonHeight);
        } else {
            frame = QRect(kUIAlertViewPadding, y + slot * (kButtonHeight + kButtonGap),
                kBoxWidth - 2 * kUIAlertViewPadding, kButtonHeight);
        }
        button->setGeometry(frame);
        text->setGeometry(button->rect());
    }
    y += buttonsHeight;
    m_box->resize(kBoxWidth, y + kUIAlertViewPadding);
    // Opaque, so the text behind never shows through the message.
    ViewExt::setLayerBackgroundColor(m_box, QColor(16, 34, 84));
    ViewExt::strokeWithWidthWithColorWithRadius(m_box, 2, QColor(235, 238, 245), 10);
}

void UIAlertView::clicked(int index)
{
    // The delegate may delete the alert during its call, so the alert is touched afterwards only
    // if it still exists. If the delegate dismissed it already, the second dismissal does nothing.
    QPointer<UIAlertView> self(this);
    if (UIAlertViewDelegate* delegate = m_delegate.get())
        delegate->alertViewClickedButtonAtIndex(this, index);
    if (self)
        dismissWithClickedButtonIndex(index, true);
}
