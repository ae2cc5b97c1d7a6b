/*
 * Slides a sheet up from the window's bottom edge over a dimmed background, and down again on
 * dismissal. A sheet made from button titles builds its buttons at the first show and deletes
 * itself once removed; one filled by its owner goes back to its former parent. Dismissal clears
 * m_showing before the slide, and the end of the slide removes the sheet only if the flag is still
 * clear.
 */
#include "platform/ui/UIActionSheet.h"

#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/ViewExt.h"

#include <QPainter>
#include <QVariantAnimation>
#include <QtMath>

namespace
{
const int kSheetPadding = 16;
const int kSheetButtonHeight = 44;
const int kSheetButtonGap = 8;

// Holds the button-form sheets on show; the guarded pointers turn null if a sheet is deleted.
QList<QPointer<UIActionSheet>>& shownSheets()
{
    static QList<QPointer<UIActionSheet>> sheets;
    return sheets;
}
} // namespace

UIActionSheet::UIActionSheet(QWidget* parent)
    : QWidget(parent)
    , m_homeParent(parent)
{
    // A child widget would otherwise appear along with its parent.
    hide();
}

UIActionSheet::UIActionSheet(const QString& title, UIActionSheetDelegate* delegate, const QString& cancelButtonTitle,
    const QString& destructiveButtonTitle, const QStringList& otherButtonTitles)
    : UIActionSheet(nullptr)
{
    m_buttonForm = true;
    m_title = title;
    m_delegate = delegate;
    setActionSheetStyle(StyleBlackTranslucent);
    // Indexes follow the order destructive, others, cancel: with two others they are 0, 1 and 2,
    // and 3. A null title leaves its button out, while an empty one that is not null still makes a
    // button.
    if (!destructiveButtonTitle.isNull()) {
        m_destructiveButtonIndex = 0;
        m_buttonTitles.append(destructiveButtonTitle);
    }
    m_buttonTitles.append(otherButtonTitles);
    if (!cancelButtonTitle.isNull()) {
        m_cancelButtonIndex = static_cast<int>(m_buttonTitles.size());
        m_buttonTitles.append(cancelButtonTitle);
    }
}

UIActionSheet::~UIActionSheet()
{
    shownSheets().removeAll(this);
    if (m_animation)
        m_animation->stop();
    // The dimming is a child of the window, not of the sheet, so it would stay behind without
    // this.
    if (m_dimming)
        m_dimming->deleteLater();
}

void UIActionSheet::setActionSheetStyle(Style style)
{
    m_style = style;
    update();
}

void UIActionSheet::showInView(QWidget* view)
{
    QWidget* window = view ? view->window() : nullptr;
    if (!window)
        return;
    // The layout needs the window's size, so it waits until the first show.
    if (m_buttonForm && m_buttons.isEmpty())
        buildButtons(window->width(), window->height());
    // While the sheet is showing, its parent is the window; recording that would lose the place to
    // return to.
    if (!m_showing)
        m_homeParent = parentWidget();
    m_showing = true;
    if (m_buttonForm && !shownSheets().contains(this))
        shownSheets().append(this);
    if (!m_dimming) {
        m_dimming = new QWidget(window);
        m_dimming->setObjectName(QStringLiteral("actionSheetDimming"));
        m_dimming->setAutoFillBackground(true);
        QPalette palette = m_dimming->palette();
        palette.setColor(QPalette::Window, QColor(0, 0, 0, 100));
        m_dimming->setPalette(palette);
    }
    m_dimming->setGeometry(window->rect());
    m_dimming->show();
    // Raised before the sheet is, so it covers the rest of the window but not the sheet.
    m_dimming->raise();
    // setParent moves a widget to 0, 0 and hides it, so the frame is saved before and put back
    // after, and show follows.
    const QRect frame = geometry();
    if (parentWidget() != window)
        setParent(window);
    // Without a frame from the owner the sheet takes the bottom 260 points: y is 220 in a window
    // 480 high.
    if (frame.isEmpty())
        setGeometry(0, window->height() - 260, window->width(), 260);
    else
        setGeometry(frame);
    m_restY = y();
    show();
    raise();
    slide(window->height(), m_restY, false);
}

void UIActionSheet::dismissWithClickedButtonIndex(int, bool animated)
{
    if (!m_showing)
        return;
    // Cleared before the slide, so taps and further dismissals during it are ignored.
    m_showing = false;
    shownSheets().removeAll(this);
    if (!animated || !parentWidget()) {
        removeFromWindow();
        return;
    }
    slide(y(), parentWidget()->height(), true);
}

void UIActionSheet::slide(int fromY, int toY, bool removeAfter)
{
    // A stopped animation does not emit finished, so a slide down that is cut short does not
    // remove the sheet.
    if (m_animation)
        m_animation->stop();
    const int duration = UIAnimationSettings::durationMs(kAnimationDuration);
    if (duration == 0) {
        move(x(), toY);
        if (removeAfter)
            removeFromWindow();
        return;
    }
    auto* animation = new QVariantAnimation(this);
    animation->setStartValue(fromY);
    animation->setEndValue(toY);
    animation->setDuration(duration);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(
        animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) { move(x(), value.toInt()); });
    if (removeAfter) {
        connect(animation, &QVariantAnimation::finished, this, [this] {
            // A sheet shown again in the meantime stays.
            if (!m_showing)
                removeFromWindow();
        });
    }
    m_animation = animation;
    // Placed at the start at once, so that it is not seen at its old position before the first
    // step.
    move(x(), fromY);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void UIActionSheet::removeFromWindow()
{
    // Deleting it clears the guarded pointer, and the next show makes a new one.
    delete m_dimming.data();
    hide();
    // Its frame stays as it was at rest, so that the owner reads the frame it set.
    move(x(), m_restY);
    if (parentWidget() != m_homeParent)
        setParent(m_homeParent);
    // Deferred, because this can run inside a signal of the sheet's own animation or button.
    if (m_buttonForm)
        deleteLater();
}

void UIActionSheet::buildButtons(int width, int windowHeight)
{
    int y = kSheetPadding;
    if (!m_title.isEmpty()) {
        auto* title = new UILabel(this);
        title->setFont(UIFont::systemFontOfSize(13));
        title->setTextColor(Qt::white);
        title->setTextAlignment(UITextAlignmentCenter);
        title->setNumberOfLines(0);
        title->setText(m_title);
        const qreal height = title->sizeThatFits(QSizeF(width - 2 * kSheetPadding, 1000)).height();
        title->setGeometry(kSheetPadding, y, width - 2 * kSheetPadding, qCeil(height));
        y += qCeil(height) + kSheetButtonGap + 4;
    }
    for (int i = 0; i < m_buttonTitles.size(); ++i) {
        // The cancel button stands apart from the others, as on the phone.
        if (i == m_cancelButtonIndex && i > 0)
            y += kSheetButtonGap;
        auto* button = new UIButton(this);
        button->setGeometry(kSheetPadding + 4, y, width - 2 * kSheetPadding - 8, kSheetButtonHeight);
        button->setTitle(m_buttonTitles.at(i), UIControlStateNormal);
        button->setFont(UIFont::boldSystemFontOfSize(18));
        const bool light = i != m_cancelButtonIndex && i != m_destructiveButtonIndex;
        button->setTitleColor(light ? Qt::black : Qt::white, UIControlStateNormal);
        const QColor face = i == m_destructiveButtonIndex ? QColor(208, 46, 40)
            : i == m_cancelButtonIndex                    ? QColor(52, 52, 56)
                                                          : QColor(238, 238, 240);
        ViewExt::strokeWithWidthWithColorWithRadius(button, 1, face.darker(130), 7);
        ViewExt::setLayerBackgroundColor(button, face);
        button->addTarget(
            this, [this, i](UIControl*) { clicked(i); }, UIControl::TouchUpInside);
        m_buttons.append(button);
        y += kSheetButtonHeight + kSheetButtonGap;
    }
    // The gap after the last button gives way to the padding. Without a title, one button and a
    // cancel button make 16 + 52 + 8 + 52 + 8 = 136.
    y += kSheetPadding - kSheetButtonGap;
    setGeometry(0, windowHeight - y, width, y);
}

void UIActionSheet::tapButtonAtIndex(int index)
{
    // Sent through the button's own event, so it takes the same path as a finger.
    if (m_showing && index >= 0 && index < m_buttons.size())
        m_buttons.at(index)->sendActionsForControlEvents(UIControl::TouchUpInside);
}

void UIActionSheet::clicked(int index)
{
    if (!m_showing)
        return;
    // The delegate may delete the sheet, so the guard is checked before going on. If it has
    // already dismissed the sheet, the second dismissal returns early.
    QPointer<UIActionSheet> self(this);
    if (UIActionSheetDelegate* delegate = m_delegate.get())
        delegate->actionSheetClickedButtonAtIndex(this, index);
    if (self)
        dismissWithClickedButtonIndex(index, true);
}

QList<UIActionSheet*> UIActionSheet::visibleActionSheets()
{
    QList<UIActionSheet*> result;
    for (const QPointer<UIActionSheet>& sheet : shownSheets()) {
        if (sheet && sheet->isShowing())
            result.append(sheet);
    }
    return result;
}

void UIActionSheet::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const bool black = m_style == StyleBlackOpaque || m_style == StyleBlackTranslucent;
    painter.fillRect(
        rect(), black ? QColor(20, 20, 20, m_style == StyleBlackTranslucent ? 220 : 255) : QColor(190, 195, 205));
}
