#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

class UIButton;

// The platform's 49-point bar under a tab-bar screen: one plain button per child screen,
// labelled with the screen's title. A tap only reports the button's index; the screen
// that owns the bar decides what is selected.
class UITabBar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 49;

    explicit UITabBar(QWidget* parent = nullptr);

    // One button per title; buttons already there are kept and relabelled.
    void setTitles(const QStringList& titles);
    QList<UIButton*> buttons() const { return m_buttons; }
    // -1 selects no button.
    int selectedIndex() const { return m_selectedIndex; }
    void setSelectedIndex(int index);

signals:
    void buttonTapped(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutButtons();

    QList<UIButton*> m_buttons;
    int m_selectedIndex = -1;
};
