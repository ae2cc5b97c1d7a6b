/*
 * Shows that work is going on by a ring that its owner starts and stops. The style, the running
 * flag and the step live here; a timer advances the step and the painting reads all three.
 */
#pragma once

#include <QWidget>

class QTimer;

// A spinning indicator; hidden while stopped unless told otherwise.
class UIActivityIndicatorView : public QWidget
{
    Q_OBJECT
public:
    enum Style { StyleWhiteLarge = 0, StyleWhite, StyleGray };

    explicit UIActivityIndicatorView(Style style = StyleWhite, QWidget* parent = nullptr);

    Style activityIndicatorViewStyle() const { return m_style; }
    void setActivityIndicatorViewStyle(Style style);
    bool hidesWhenStopped() const { return m_hidesWhenStopped; }
    void setHidesWhenStopped(bool hides);
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return m_animating; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Style m_style;
    bool m_hidesWhenStopped = true;
    bool m_animating = false;
    // The brightest spoke while animating, from 0 to 11.
    int m_step = 0;
    QTimer* m_timer = nullptr;
};
