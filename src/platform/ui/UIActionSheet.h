#pragma once

#include <QPointer>
#include <QWidget>

class QVariantAnimation;

// A sheet that slides up from the bottom edge of a window over a dimmed background and holds views of
// its owner (a toolbar and a picker, for instance). Between showings it goes back to the parent it had.
class UIActionSheet : public QWidget
{
    Q_OBJECT
public:
    enum Style { StyleAutomatic = -1, StyleDefault = 0, StyleBlackOpaque = 1, StyleBlackTranslucent = 2 };
    static constexpr double kAnimationDuration = 0.3;

    explicit UIActionSheet(QWidget* parent = nullptr);
    ~UIActionSheet() override;

    Style actionSheetStyle() const { return m_style; }
    void setActionSheetStyle(Style style);

    // Shows the sheet in the view's window at its current frame (the window's bottom when it has none),
    // sliding up from below the window's edge.
    void showInView(QWidget* view);
    // Slides the sheet down and takes it and the dimming away; at once when not animated.
    void dismissWithClickedButtonIndex(int buttonIndex, bool animated);
    bool isShowing() const { return m_showing; }
    // The dimmed layer behind the sheet while it shows.
    QWidget* dimmingView() const { return m_dimming; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void slide(int fromY, int toY, bool removeAfter);
    void removeFromWindow();

    Style m_style = StyleDefault;
    bool m_showing = false;
    QPointer<QWidget> m_dimming;
    QPointer<QWidget> m_homeParent;
    QPointer<QVariantAnimation> m_animation;
    int m_restY = 0;
};
