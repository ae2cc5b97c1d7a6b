/*
 * Places one navigation item's views on a bar and keeps them in step with the item. Setting an
 * item or hearing its changed signal leads to refresh(), which takes over the item's current
 * views, gives back those it no longer shows and lays the bar out again. Layout also runs when the
 * bar or a side view is resized. The views are borrowed: they become children of the bar while
 * shown and lose that parent when given back. The background pixmap is a single static shared by
 * the bars.
 */
#include "platform/ui/UINavigationBar.h"

#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UINavigationItem.h"

#include <QApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

namespace
{
// A function-local static is built on first use, which matters because a QPixmap must not be
// created before the application object exists.
QPixmap& storedImage()
{
    static QPixmap image;
    return image;
}

const int kSideMargin = 5;

// Unparenting takes the view out of the bar's ownership, so deleting the bar later does not delete
// it too. A null view is accepted, which covers an empty slot or a view that has already been
// destroyed.
void handBack(QWidget* view)
{
    if (!view)
        return;
    view->hide();
    view->setParent(nullptr);
}
} // namespace

UINavigationBar::UINavigationBar(QWidget* parent)
    : QWidget(parent)
{
    setFixedHeight(kHeight);
    auto* label = new QLabel(this);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setPixelSize(20);
    font.setBold(true);
    label->setFont(font);
    label->hide();
    m_titleLabel = label;
}

void UINavigationBar::setBackgroundImage(const QPixmap& image)
{
    storedImage() = image;
    for (QWidget* widget : QApplication::allWidgets()) {
        if (auto* bar = qobject_cast<UINavigationBar*>(widget))
            bar->update();
    }
}

QPixmap UINavigationBar::backgroundImage()
{
    return storedImage();
}

void UINavigationBar::setTranslucent(bool translucent)
{
    m_translucent = translucent;
    update();
}

void UINavigationBar::setTopItem(UINavigationItem* item)
{
    // Setting the same item again just refreshes; going on would hand its views back and take them
    // again for nothing.
    if (item == m_item) {
        refresh();
        return;
    }
    if (m_item)
        disconnect(m_item, nullptr, this, nullptr);
    release();
    m_item = item;
    if (item)
        connect(item, &UINavigationItem::changed, this, &UINavigationBar::refresh);
    refresh();
}

void UINavigationBar::release()
{
    handBack(m_left);
    handBack(m_right);
    handBack(m_titleView);
    m_left = nullptr;
    m_right = nullptr;
    m_titleView = nullptr;
}

void UINavigationBar::refresh()
{
    QWidget* left = m_item && m_item->leftBarButtonItem() ? m_item->leftBarButtonItem()->customView() : nullptr;
    QWidget* right = m_item && m_item->rightBarButtonItem() ? m_item->rightBarButtonItem()->customView() : nullptr;
    QWidget* title = m_item ? m_item->titleView() : nullptr;
    // Views that changed are handed back before the new ones are adopted, so a view that moved
    // from one side to the other is released here and parented to the bar again in the loop below.
    if (m_left != left)
        handBack(m_left);
    if (m_right != right)
        handBack(m_right);
    if (m_titleView != title)
        handBack(m_titleView);
    m_left = left;
    m_right = right;
    m_titleView = title;
    for (QWidget* view : {left, right, title}) {
        if (!view)
            continue;
        if (view->parentWidget() != this)
            view->setParent(this);
        // Items resize themselves later (sized to fit); the bar follows.
        view->removeEventFilter(this);
        view->installEventFilter(this);
        // Changing a widget's parent hides it, so each adopted view has to be shown explicitly.
        view->show();
    }
    auto* label = static_cast<QLabel*>(m_titleLabel);
    label->setText(m_item ? m_item->title() : QString());
    label->setVisible(!title && m_item && !m_item->title().isEmpty());
    layoutItems();
}

// On a 320-point bar with a 60-point left view and no right one, leftEdge is 5 + 60 + 5 = 70 and
// rightEdge is 315. Half the title's width is then min(160 - 70, 315 - 160) = 90, so the title
// spans 70 to 250. The + 1 is there because QRect::right() is one less than x plus width.
void UINavigationBar::layoutItems()
{
    int leftEdge = kSideMargin;
    int rightEdge = width() - kSideMargin;
    if (m_left) {
        m_left->move(kSideMargin, (height() - m_left->height()) / 2);
        leftEdge = m_left->geometry().right() + 1 + kSideMargin;
    }
    if (m_right) {
        m_right->move(width() - kSideMargin - m_right->width(), (height() - m_right->height()) / 2);
        rightEdge = m_right->x() - kSideMargin;
    }
    // The title stays centred on the bar, as wide as the items on both sides allow.
    const int half = qMax(0, qMin(width() / 2 - leftEdge, rightEdge - width() / 2));
    const QRect titleRect(width() / 2 - half, 0, half * 2, height());
    if (m_titleView)
        m_titleView->setGeometry(titleRect);
    m_titleLabel->setGeometry(titleRect);
}

bool UINavigationBar::eventFilter(QObject* watched, QEvent* event)
{
    // The title view is filtered too but left out here, because layoutItems() itself decides its
    // size.
    if (event->type() == QEvent::Resize && (watched == m_left || watched == m_right))
        layoutItems();
    return QWidget::eventFilter(watched, event);
}

void UINavigationBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPixmap& image = storedImage();
    if (!image.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(rect(), image, image.rect());
        return;
    }
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, QColor(250, 250, 250));
    gradient.setColorAt(1, QColor(232, 232, 232));
    painter.fillRect(rect(), gradient);
    painter.setPen(QColor(190, 190, 190));
    painter.drawLine(0, height() - 1, width(), height() - 1);
}

void UINavigationBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutItems();
}
