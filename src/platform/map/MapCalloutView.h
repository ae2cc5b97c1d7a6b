#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class UIButton;

// The bubble over a selected annotation: its title, its subtitle and, at the right, the
// accessory its view supplies (a detail-disclosure button, say).
class MapCalloutView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 44;
    static constexpr int kMaxWidth = 280;

    explicit MapCalloutView(QWidget* parent = nullptr);

    // The round "i" button of a callout; its owner adds the target.
    static UIButton* detailDisclosureButton();

    QString title() const { return m_title; }
    QString subtitle() const { return m_subtitle; }
    QWidget* accessory() const { return m_accessory; }
    // Shows the texts and borrows the accessory until the next call; sizes the bubble.
    void show(const QString& title, const QString& subtitle, QWidget* accessory);
    // Gives the borrowed accessory back, hidden, to the view it came from.
    void release();
    // Places the bubble's tip at the point, kept inside the parent's width.
    void placeTipAt(const QPointF& tip);
    // Where the tip points, in the parent's points.
    QPointF tip() const { return QPointF(x() + m_tipX, y() + height()); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_title;
    QString m_subtitle;
    QPointer<QWidget> m_accessory;
    QPointer<QWidget> m_accessoryOwner;
    qreal m_tipX = 0;
};
