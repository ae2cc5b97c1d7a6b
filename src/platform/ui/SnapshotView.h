#pragma once

#include <QPixmap>
#include <QWidget>

// A still picture of a view, laid over the screen while a transition moves or fades it. It
// fades by drawing with its own opacity, without the offscreen copy of a graphics effect.
class SnapshotView : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(qreal opacity READ opacity WRITE setOpacity)
public:
    explicit SnapshotView(const QPixmap& picture, QWidget* parent = nullptr);

    qreal opacity() const { return m_opacity; }
    void setOpacity(qreal opacity);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
    qreal m_opacity = 1.0;
};
