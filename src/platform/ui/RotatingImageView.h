#pragma once

#include "platform/ui/UIImageView.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QVariantAnimation>

// An image view whose picture can turn about its centre, with running animations kept by
// key as a layer keeps them ("transform.rotation" is the one key path it knows).
class RotatingImageView : public UIImageView
{
    Q_OBJECT
public:
    explicit RotatingImageView(QWidget* parent = nullptr);
    ~RotatingImageView() override;

    // Radians, clockwise.
    double rotation() const { return m_rotation; }
    void setRotation(double radians);

    // Turns from one angle to another over the given seconds (at once while animations are
    // off); an animation under the same key is replaced.
    QVariantAnimation* addRotationAnimationForKey(const QString& key, double from, double to, double seconds);
    QVariantAnimation* animationForKey(const QString& key) const;
    void removeAnimationForKey(const QString& key);
    void removeAllAnimations();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_rotation = 0;
    QHash<QString, QPointer<QVariantAnimation>> m_animations;
};
