/*
 * Draws a button whose title, colours and images can differ by control state. The per-state
 * setters file their values through storeForState(), and lookups go through valueForState(), which
 * falls back when a state has none of its own. refresh() copies the current title and colours into
 * the child label and works out where label and image go; paintEvent() then draws the background
 * and the image, while the label paints itself on top. A change of state, size, font or alignment
 * must end in refresh(), or the layout goes stale.
 */
#include "platform/ui/UIButton.h"

#include "platform/ui/NinePatch.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"

#include <QEvent>
#include <QPainter>

#include <cmath>

namespace
{
constexpr qreal kDisabledOpacity = 0.45;
}

UIButton::UIButton(QWidget* parent)
    : UIControl(parent)
    , m_titleLabel(new UILabel(this))
{
    m_titleLabel->setFont(UIFont::boldSystemFontOfSize(15));
    m_titleLabel->setLineBreakMode(UILineBreakModeMiddleTruncation);
    m_titleLabel->hide();
    // The colour that states without their own fall back to.
    m_titleColors.insert(UIControlStateNormal, QColor(Qt::white));
    refresh();
}

template <class T> T UIButton::valueForState(const QHash<int, T>& values, int state) const
{
    auto found = values.constFind(state);
    if (found != values.constEnd())
        return *found;
    // No value for the exact combination, so its single flags are tried: selected, then
    // highlighted, then disabled. A selected and disabled button with values only for disabled and
    // normal gets the disabled one. If normal is missing too, the result is a default-constructed
    // value, such as a null image.
    for (int single : {UIControlStateSelected, UIControlStateHighlighted, UIControlStateDisabled}) {
        if (!(state & single) || single == state)
            continue;
        found = values.constFind(single);
        if (found != values.constEnd())
            return *found;
    }
    return values.value(UIControlStateNormal);
}

// An absent value removes the state's own value, so that the state falls back again.
template <class T> void UIButton::storeForState(QHash<int, T>& values, int state, const T& value, bool absent)
{
    if (absent)
        values.remove(state);
    else
        values.insert(state, value);
    refresh();
}

void UIButton::setTitle(const QString& title, int state)
{
    // A null title removes the entry; an empty one is stored and leaves the button without text in
    // that state.
    storeForState(m_titles, state, title, title.isNull());
}

QString UIButton::titleForState(int state) const
{
    return valueForState(m_titles, state);
}

void UIButton::setTitleColor(const QColor& color, int state)
{
    storeForState(m_titleColors, state, color, !color.isValid());
}

QColor UIButton::titleColorForState(int state) const
{
    return valueForState(m_titleColors, state);
}

void UIButton::setTitleShadowColor(const QColor& color, int state)
{
    storeForState(m_shadowColors, state, color, !color.isValid());
}

QColor UIButton::titleShadowColorForState(int state) const
{
    return valueForState(m_shadowColors, state);
}

void UIButton::setImage(const QPixmap& image, int state)
{
    storeForState(m_images, state, image, image.isNull());
}

QPixmap UIButton::imageForState(int state) const
{
    return valueForState(m_images, state);
}

void UIButton::setBackgroundImage(const QPixmap& image, int state, const UIEdgeInsets& capInsets)
{
    // Image and cap insets are stored as one value, so a state that falls back takes both from the
    // same entry.
    storeForState(m_backgrounds, state, Background{image, capInsets}, image.isNull());
}

QPixmap UIButton::backgroundImageForState(int state) const
{
    return valueForState(m_backgrounds, state).image;
}

UIEdgeInsets UIButton::backgroundImageCapInsetsForState(int state) const
{
    return valueForState(m_backgrounds, state).caps;
}

int UIButton::state() const
{
    // The flags combine, so a button can be selected and disabled at once.
    int state = UIControlStateNormal;
    if (!isEnabled())
        state |= UIControlStateDisabled;
    if (isHighlighted())
        state |= UIControlStateHighlighted;
    if (isSelected())
        state |= UIControlStateSelected;
    return state;
}

QFont UIButton::font() const
{
    return m_titleLabel->font();
}

void UIButton::setFont(const QFont& font)
{
    m_titleLabel->setFont(font);
    // A new font changes the title's measured size, so the layout is redone.
    refresh();
}

QSizeF UIButton::titleShadowOffset() const
{
    return m_titleLabel->shadowOffset();
}

void UIButton::setTitleShadowOffset(const QSizeF& offset)
{
    m_titleLabel->setShadowOffset(offset);
}

void UIButton::setContentHorizontalAlignment(ContentHorizontalAlignment alignment)
{
    m_horizontal = alignment;
    refresh();
}

void UIButton::setContentVerticalAlignment(ContentVerticalAlignment alignment)
{
    m_vertical = alignment;
    refresh();
}

void UIButton::setContentEdgeInsets(const UIEdgeInsets& insets)
{
    m_contentInsets = insets;
    refresh();
}

QSizeF UIButton::sizeThatFits(const QSizeF&) const
{
    const QSizeF title = m_titleLabel->text().isEmpty() ? QSizeF() : m_titleLabel->sizeThatFits(QSizeF(1e5, 1e5));
    const QSizeF image = currentImage().deviceIndependentSize();
    QSizeF content(title.width() + image.width(), qMax(title.height(), image.height()));
    content = m_contentInsets.outset(content);
    const QSizeF background = currentBackgroundImage().deviceIndependentSize();
    // The background sets a minimum: without insets, a 60 x 18 title and a 20 x 20 image need 80 x
    // 20, but a 100 x 40 background makes it 100 x 40.
    return content.expandedTo(background);
}

void UIButton::sizeToFit()
{
    const QSizeF fit = sizeThatFits(QSizeF(width(), height()));
    // Rounded up, so a fraction of a pixel never cuts the content: 60.2 becomes 61.
    resize(static_cast<int>(std::ceil(fit.width())), static_cast<int>(std::ceil(fit.height())));
}

void UIButton::setSelected(bool selected)
{
    // The base class goes first, because refresh() reads the flag back through state().
    UIControl::setSelected(selected);
    refresh();
}

void UIButton::setHighlighted(bool highlighted)
{
    UIControl::setHighlighted(highlighted);
    refresh();
}

void UIButton::resizeEvent(QResizeEvent* event)
{
    UIControl::resizeEvent(event);
    refresh();
}

void UIButton::changeEvent(QEvent* event)
{
    UIControl::changeEvent(event);
    // Qt also sends this when a parent widget is enabled or disabled, which passes through no
    // setter of this class.
    if (event->type() == QEvent::EnabledChange)
        refresh();
}

QRectF UIButton::contentRect() const
{
    return m_contentInsets.insetRect(QRectF(rect()));
}

// Places the title label next to the image inside the content rectangle, by the content alignment.
void UIButton::refresh()
{
    const int current = state();
    const QString title = titleForState(current);
    m_titleLabel->setText(title);
    m_titleLabel->setTextColor(titleColorForState(current));
    m_titleLabel->setShadowColor(titleShadowColorForState(current));
    m_titleLabel->setVisible(!title.isEmpty());

    const QRectF content = contentRect();
    const QSizeF image = currentImage().deviceIndependentSize();
    QSizeF titleSize = title.isEmpty() ? QSizeF() : m_titleLabel->sizeThatFits(QSizeF(1e5, 1e5));
    // The image keeps its full width and the title takes what is left: in a content width of 100,
    // a 20 wide image limits a 120 wide title to 80. The label's truncation mode deals with the
    // rest.
    titleSize.setWidth(qMin(titleSize.width(), qMax(0.0, content.width() - image.width())));
    if (m_horizontal == ContentHorizontalAlignmentFill)
        titleSize.setWidth(qMax(0.0, content.width() - image.width()));
    if (m_vertical == ContentVerticalAlignmentFill)
        titleSize.setHeight(content.height());
    const double pairWidth = image.width() + titleSize.width();
    // Left and fill both start at the left edge. Centred in a width of 100, an image of 20 and a
    // title of 40 make a pair of 60, so the image starts at 20 and the title at 40.
    double x = content.left();
    if (m_horizontal == ContentHorizontalAlignmentCenter)
        x = content.left() + (content.width() - pairWidth) / 2;
    else if (m_horizontal == ContentHorizontalAlignmentRight)
        x = content.right() - pairWidth;
    // Gives the top for an item of height h; called once for the title and once for the image, so
    // each is aligned by its own height.
    auto top = [&](double h) {
        switch (m_vertical) {
        case ContentVerticalAlignmentTop:
        case ContentVerticalAlignmentFill:
            return content.top();
        case ContentVerticalAlignmentBottom:
            return content.bottom() - h;
        default:
            return content.top() + (content.height() - h) / 2;
        }
    };
    // Matters when the label is wider than its text, as with fill, where the text is centred in
    // the label.
    m_titleLabel->setTextAlignment(m_horizontal == ContentHorizontalAlignmentRight ? UITextAlignmentRight
            : m_horizontal == ContentHorizontalAlignmentLeft                       ? UITextAlignmentLeft
                                                                                   : UITextAlignmentCenter);
    const QRectF titleRect(x + image.width(), top(titleSize.height()), titleSize.width(), titleSize.height());
    // Widgets sit on whole pixels, so the rectangle grows outwards: a left of 10.5 and a width of
    // 30.2 become 10 and 31.
    m_titleLabel->setGeometry(titleRect.toAlignedRect());
    m_imageRect = QRectF(QPointF(x, top(image.height())), image);
    update();
}

void UIButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const int current = state();
    // A disabled button without drawings of its own shows its others faded, as the
    // phone's buttons do, so that it never looks as if it could be tapped.
    const bool fadeBackground = (current & UIControlStateDisabled) && !m_backgrounds.contains(current);
    // Decided apart from the background, so a button with a disabled background but no disabled
    // image fades just the image.
    const bool fadeImage = (current & UIControlStateDisabled) && !m_images.contains(current);
    const Background background = valueForState(m_backgrounds, current);
    painter.setOpacity(fadeBackground ? kDisabledOpacity : 1.0);
    // Drawn before the image, which would otherwise be covered.
    NinePatch::draw(painter, QRectF(rect()), background.image, background.caps);

    const QPixmap image = imageForState(current);
    painter.setOpacity(fadeImage ? kDisabledOpacity : 1.0);
    // The target is in device-independent units and the source in real pixels: a 40 x 40 pixmap
    // with a ratio of 2 fills 20 x 20.
    if (!image.isNull())
        painter.drawPixmap(m_imageRect, image, QRectF(QPointF(0, 0), image.size()));
}
