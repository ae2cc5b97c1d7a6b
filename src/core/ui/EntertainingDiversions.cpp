/*
 * Builds a small strip in code, registered under a nib name on first use, and runs a message
 * through it. load() places and styles the strip, measures the text and starts the endless run; it
 * needs the label set first, or it stops after the styling. A tap on the covering button reaches
 * clickBtn, which calls the selector.
 */
#include "core/ui/EntertainingDiversions.h"

#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/ViewExt.h"
#include "platform/ui/ViewLayer.h"

#include <QFontMetricsF>
#include <QPropertyAnimation>

#include <cmath>

namespace
{
const QString kEntertainingDiversionsNibName = QStringLiteral("EntertainingDiversions");

QList<QObject*> buildStripFile(QObject*)
{
    auto* strip = new EntertainingDiversions;
    strip->resize(110, 26);
    ViewExt::setBackgroundColor(strip, QColor(255, 250, 230));
    auto* label = new UILabel(strip);
    label->setGeometry(0, 0, 110, 26);
    label->setFont(UIFont::systemFontOfSize(15));
    label->setTextColor(QColor(204, 102, 0));
    strip->setMessageLab(label);
    // Made after the label, so it lies on top and takes taps over the whole strip.
    auto* button = new UIButton(strip);
    button->setGeometry(strip->rect());
    strip->setBtn(button);
    return {strip};
}
} // namespace

EntertainingDiversions::EntertainingDiversions(QWidget* parent)
    : QWidget(parent)
{
}

EntertainingDiversions* EntertainingDiversions::instanceFromNib()
{
    if (!NibRegistry::hasNib(kEntertainingDiversionsNibName))
        NibRegistry::registerNib(kEntertainingDiversionsNibName, buildStripFile);
    return NibRegistry::firstObjectOfType<EntertainingDiversions>(kEntertainingDiversionsNibName);
}

void EntertainingDiversions::setBtn(UIButton* button)
{
    m_btn = button;
    if (button)
        button->addTarget(
            this, [this](UIControl*) { clickBtn(); }, UIControl::TouchUpInside);
}

void EntertainingDiversions::load(const QString& message)
{
    ViewExt::setOrigin(this, QPointF(200, 30));
    ViewExt::strokeWithWidthWithColorWithRadius(this, 0.5, Qt::darkGray, 10);
    ViewLayer::layerOf(this)->setShadowOffset(QPointF(1, 1));
    ViewLayer::layerOf(this)->setMasksToBounds(true);
    if (!m_messageLab)
        return;
    const QFontMetricsF metrics(UIFont::systemFontOfSize(15));
    // Uses the same font size as the label and rounds up, so the last letter is not cut.
    const qreal w = std::ceil(metrics.boundingRect(QRectF(0, 0, 100000, 100), Qt::TextSingleLine, message).width());
    ViewExt::setFrame(m_messageLab, QRectF(140, ViewExt::y(m_messageLab), w, ViewExt::height(m_messageLab)));
    m_messageLab->setText(message);
    // Two runs would both drive the label's position. Stopping the old one also deletes it,
    // because of how it was started.
    if (m_animation)
        m_animation->stop();
    // The label starts at 140, past the strip's right edge at 110, and ends wholly off the left. A
    // text 300 wide travels from 140 to -300.
    const QPoint end(static_cast<int>(-w), m_messageLab->y());
    const int duration = UIAnimationSettings::durationMs(16);
    if (duration <= 0) {
        m_messageLab->move(end);
        return;
    }
    auto* run = new QPropertyAnimation(m_messageLab, "pos", this);
    run->setObjectName(QStringLiteral("testAnimation"));
    run->setDuration(duration);
    run->setStartValue(m_messageLab->pos());
    run->setEndValue(end);
    run->setEasingCurve(QEasingCurve::Linear);
    // 999999 runs of 16 s overflow the animation clock's milliseconds; endless is the same thing here.
    run->setLoopCount(-1);
    m_animation = run;
    run->start(QAbstractAnimation::DeleteWhenStopped);
}

void EntertainingDiversions::clickBtn()
{
    // m_tager turns null when its object is destroyed, so the selector is not run for an owner
    // that is gone.
    if (m_tager && m_selector)
        m_selector();
}
