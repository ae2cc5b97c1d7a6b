/*
 * Draws a picture turned by m_rotation and lets animations kept by key drive that angle. Every
 * animation step goes through setRotation(), which stores the angle and asks for a repaint, and
 * paintEvent() applies it. Animations under different keys write the same angle.
 */
#include "platform/ui/RotatingImageView.h"

#include "platform/ui/UIAnimationSettings.h"

#include <QPainter>
#include <QtMath>

RotatingImageView::RotatingImageView(QWidget* parent)
    : UIImageView(parent)
{
}

RotatingImageView::~RotatingImageView()
{
    // Done here, while the members the animations' handlers use still exist; as child objects they
    // would otherwise go only in the base destructor.
    removeAllAnimations();
}

void RotatingImageView::setRotation(double radians)
{
    // The comparison is relative, so next to an angle of 0 only exactly 0 counts as equal.
    if (qFuzzyCompare(radians, m_rotation))
        return;
    m_rotation = radians;
    update();
}

QVariantAnimation* RotatingImageView::addRotationAnimationForKey(
    const QString& key, double from, double to, double seconds)
{
    removeAnimationForKey(key);
    auto* animation = new QVariantAnimation(this);
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setDuration(UIAnimationSettings::durationMs(seconds));
    connect(animation, &QVariantAnimation::valueChanged, this,
        [this](const QVariant& value) { setRotation(value.toDouble()); });
    // An animation of no length reports no values, only its end.
    connect(animation, &QVariantAnimation::finished, this, [this, to] { setRotation(to); });
    // Stored before start(), because an animation of no length finishes inside that call. A
    // finished one stays under its key until it is removed or replaced.
    m_animations.insert(key, animation);
    animation->start();
    return animation;
}

QVariantAnimation* RotatingImageView::animationForKey(const QString& key) const
{
    return m_animations.value(key);
}

void RotatingImageView::removeAnimationForKey(const QString& key)
{
    if (QPointer<QVariantAnimation> animation = m_animations.take(key)) {
        animation->stop();
        delete animation.data();
    }
}

void RotatingImageView::removeAllAnimations()
{
    // Works on a copy of the keys, since each removal changes the hash.
    const QList<QString> keys = m_animations.keys();
    for (const QString& key : keys)
        removeAnimationForKey(key);
}

void RotatingImageView::paintEvent(QPaintEvent* event)
{
    // Whole turns drop out: an angle of 2π leaves 0 and takes the plain path.
    const double turn = std::fmod(m_rotation, 2 * M_PI);
    if (qFuzzyIsNull(turn)) {
        UIImageView::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPointF centre = QRectF(rect()).center();
    // The painter rotates about its origin, so the origin moves to the centre for the turn and
    // back again for drawing in widget coordinates.
    painter.translate(centre);
    painter.rotate(qRadiansToDegrees(turn));
    painter.translate(-centre);
    painter.drawPixmap(rect(), image());
}
