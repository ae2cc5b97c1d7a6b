/*
 * Keeps a row of buttons in step with a list of titles and reports taps by index. A tap does not
 * change the selection here; the owner answers buttonTapped by calling setSelectedIndex. Buttons
 * are laid out again when the titles or the bar's size change.
 */
#include "platform/ui/UITabBar.h"

#include "platform/ui/ImageLibrary.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIControlState.h"

#include <QLinearGradient>
#include <QPainter>

UITabBar::UITabBar(QWidget* parent)
    : QWidget(parent)
{
}

void UITabBar::setTitles(const QStringList& titles)
{
    // Buttons are added and removed only at the end, so the index each one captured for its tap
    // stays its position.
    while (m_buttons.size() > titles.size())
        delete m_buttons.takeLast();
    while (m_buttons.size() < titles.size()) {
        auto* button = new UIButton(this);
        const int index = int(m_buttons.size());
        button->setTitleColor(QColor(170, 170, 170), UIControlStateNormal);
        button->setTitleColor(Qt::white, UIControlStateSelected);
        button->setBackgroundImage(ImageLibrary::imageWithColor(QColor(255, 255, 255, 40)), UIControlStateSelected);
        button->addTarget(
            this, [this, index](UIControl*) { emit buttonTapped(index); }, UIControl::TouchUpInside);
        button->show();
        m_buttons.append(button);
    }
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setTitle(titles[i], UIControlStateNormal);
    // Checks the index against the new count and marks new buttons: with index 3 selected,
    // shrinking to two titles leaves -1.
    setSelectedIndex(m_selectedIndex);
    layoutButtons();
}

void UITabBar::setSelectedIndex(int index)
{
    m_selectedIndex = index >= 0 && index < m_buttons.size() ? index : -1;
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setSelected(i == m_selectedIndex);
}

void UITabBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QLinearGradient shade(0, 0, 0, height());
    shade.setColorAt(0, QColor(60, 60, 60));
    shade.setColorAt(1, QColor(10, 10, 10));
    painter.fillRect(rect(), shade);
}

void UITabBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutButtons();
}

void UITabBar::layoutButtons()
{
    if (m_buttons.isEmpty())
        return;
    // Even shares of the width that meet edge to edge, whatever the rounding.
    const int count = int(m_buttons.size());
    for (int i = 0; i < count; ++i) {
        // A width of 320 with three buttons gives edges 0, 106, 213 and 320, so widths of 106, 107
        // and 107.
        const int left = i * width() / count;
        const int right = (i + 1) * width() / count;
        m_buttons[i]->setGeometry(left, 0, right - left, height());
    }
}
