#pragma once

#include "platform/ui/UIControl.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

// A row of titled segments. A tap on an enabled segment selects it and sends value-changed; a
// momentary control shows the tap only while pressed and then has no selected segment, but reports the
// tapped index as selected to the actions.
class UISegmentedControl : public UIControl
{
    Q_OBJECT
public:
    enum Style { StylePlain = 0, StyleBordered, StyleBar, StyleBezeled };
    static constexpr int kNoSegment = -1;

    explicit UISegmentedControl(const QStringList& items = QStringList(), QWidget* parent = nullptr);

    int numberOfSegments() const { return static_cast<int>(m_titles.size()); }
    QString titleForSegmentAtIndex(int index) const { return m_titles.value(index); }
    void setTitle(const QString& title, int index);
    void insertSegmentWithTitle(const QString& title, int index);
    void removeAllSegments();

    int selectedSegmentIndex() const { return m_selected; }
    void setSelectedSegmentIndex(int index);
    bool isMomentary() const { return m_momentary; }
    void setMomentary(bool momentary) { m_momentary = momentary; }
    void setEnabledForSegmentAtIndex(bool enabled, int index);
    bool isEnabledForSegmentAtIndex(int index) const;
    Style segmentedControlStyle() const { return m_style; }
    void setSegmentedControlStyle(Style style);
    QColor tintColor() const { return m_tintColor; }
    void setTintColor(const QColor& color);

    // Taps segment `index` as a user would.
    void tapSegment(int index);
    // Width from the titles, height 30 (the bar style's 30 as well).
    void sizeToFit();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int segmentAt(double x) const;

    QStringList m_titles;
    QList<bool> m_enabled;
    int m_selected = kNoSegment;
    int m_pressed = kNoSegment;
    bool m_momentary = false;
    Style m_style = StylePlain;
    QColor m_tintColor;
    QFont m_font;
};
