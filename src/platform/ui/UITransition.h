#pragma once

#include <QEasingCurve>

// A layer transition: for the navigation stack the new screen fades in or moves in over a
// picture of the old one; for one view (ViewTransition) its new look may also turn over the
// old one like a card (Flip). Each runs for the given duration.
struct UITransition {
    enum Type { Fade, Push, MoveIn, Reveal, Flip };
    enum Subtype { FromRight, FromLeft, FromTop, FromBottom };

    Type type = Fade;
    Subtype subtype = FromRight;
    double duration = 0.25;
    QEasingCurve::Type timing = QEasingCurve::InOutQuad;

    static UITransition fade(double duration, QEasingCurve::Type timing = QEasingCurve::InOutQuad)
    {
        return UITransition{Fade, FromRight, duration, timing};
    }
    static UITransition push(Subtype subtype, double duration = 0.3)
    {
        return UITransition{Push, subtype, duration, QEasingCurve::OutCubic};
    }
    static UITransition flip(Subtype subtype, double duration, QEasingCurve::Type timing = QEasingCurve::InOutQuad)
    {
        return UITransition{Flip, subtype, duration, timing};
    }
};
