#pragma once

#include <QColor>
#include <QWidget>

class QTimer;

// The turning spinner of twelve spokes; hidden while stopped.
class UIActivityIndicatorView : public QWidget
{
    Q_OBJECT
public:
    enum Style { WhiteLarge, White, Gray };

    explicit UIActivityIndicatorView(Style style = White, QWidget* parent = nullptr);

    Style activityIndicatorViewStyle() const { return m_style; }
    // Sizes the spinner for the style: 37 points for the large one, else 20.
    void setActivityIndicatorViewStyle(Style style);
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return m_animating; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Style m_style;
    bool m_animating = false;
    int m_step = 0;
    QTimer* m_timer = nullptr;
};
