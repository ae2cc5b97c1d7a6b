/*
 * Gives plain widgets the geometry, subview, tag, opacity and layer operations of a phone view,
 * through static functions that keep no state of their own. Geometry readings derive from frame()
 * and changes end in setFrame(), which rounds to whole points. Tags and opacity live in dynamic
 * properties on the widget, while background, border, corners and image go to its ViewLayer. That
 * layer is itself among the widget's children, so subview listing filters it out and subview
 * stacking lifts it again when visible.
 */
#include "platform/ui/ViewExt.h"

#include "platform/ui/ImageLibrary.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/ViewLayer.h"

#include <QGraphicsOpacityEffect>
#include <QWidget>

namespace
{
const char* const kTagProperty = "mvt_tag";
// ViewAlpha stores its value under this same property name, so an alpha set through either class
// is read by both; the two strings must stay equal.
const char* const kViewExtAlphaProperty = "mvt_alpha";
// Whether the view let touches through before it faded out, to give back when it shows again.
const char* const kTouchesBeforeFadeProperty = "mvt_touches_before_fade";

int toPoints(qreal value)
{
    return qRound(value);
}
} // namespace

QRectF ViewExt::frame(const QWidget* view)
{
    return view ? QRectF(view->geometry()) : QRectF();
}

// Position and size are rounded separately, so the far edge can differ from the rounded sum: x
// 10.4 with width 20.4 gives 10 and 20, ending at 30 rather than 31. Negative sizes become 0.
void ViewExt::setFrame(QWidget* view, const QRectF& frame)
{
    if (!view)
        return;
    view->setGeometry(
        toPoints(frame.x()), toPoints(frame.y()), qMax(0, toPoints(frame.width())), qMax(0, toPoints(frame.height())));
}

QRectF ViewExt::bounds(const QWidget* view)
{
    return view ? QRectF(view->rect()) : QRectF();
}

qreal ViewExt::x(const QWidget* view)
{
    return frame(view).x();
}

qreal ViewExt::y(const QWidget* view)
{
    return frame(view).y();
}

qreal ViewExt::width(const QWidget* view)
{
    return frame(view).width();
}

qreal ViewExt::height(const QWidget* view)
{
    return frame(view).height();
}

qreal ViewExt::minX(const QWidget* view)
{
    return frame(view).left();
}

// May fall on a half point: x 0 with width 5 gives 2.5.
qreal ViewExt::midX(const QWidget* view)
{
    return frame(view).center().x();
}

// The true edge, x plus width, because the frame is a QRectF: x 10 with width 100 gives 110, where
// QRect::right() would give 109.
qreal ViewExt::maxX(const QWidget* view)
{
    return frame(view).right();
}

qreal ViewExt::minY(const QWidget* view)
{
    return frame(view).top();
}

qreal ViewExt::midY(const QWidget* view)
{
    return frame(view).center().y();
}

qreal ViewExt::maxY(const QWidget* view)
{
    return frame(view).bottom();
}

qreal ViewExt::centerX(const QWidget* view)
{
    return midX(view);
}

qreal ViewExt::centerY(const QWidget* view)
{
    return midY(view);
}

QPointF ViewExt::center(const QWidget* view)
{
    return frame(view).center();
}

QPointF ViewExt::origin(const QWidget* view)
{
    return frame(view).topLeft();
}

QSizeF ViewExt::size(const QWidget* view)
{
    return frame(view).size();
}

// Moves the frame and keeps its size. For a null view the frame is empty and setFrame returns
// without effect, which holds for the other setters built this way too.
void ViewExt::setX(QWidget* view, qreal x)
{
    QRectF f = frame(view);
    f.moveLeft(x);
    setFrame(view, f);
}

void ViewExt::setY(QWidget* view, qreal y)
{
    QRectF f = frame(view);
    f.moveTop(y);
    setFrame(view, f);
}

// The left edge stays put, so a view that should remain centred needs its centre set again
// afterwards.
void ViewExt::setWidth(QWidget* view, qreal width)
{
    QRectF f = frame(view);
    f.setWidth(width);
    setFrame(view, f);
}

void ViewExt::setHeight(QWidget* view, qreal height)
{
    QRectF f = frame(view);
    f.setHeight(height);
    setFrame(view, f);
}

void ViewExt::setOrigin(QWidget* view, const QPointF& origin)
{
    QRectF f = frame(view);
    f.moveTopLeft(origin);
    setFrame(view, f);
}

void ViewExt::setSize(QWidget* view, const QSizeF& size)
{
    QRectF f = frame(view);
    f.setSize(size);
    setFrame(view, f);
}

// Uses the present width, so set the size first. Rounding can shift the result by half a point:
// centre 50 with width 25 asks for x 37.5, gets 38, and midX then reads 50.5.
void ViewExt::setCenterX(QWidget* view, qreal centerX)
{
    setX(view, centerX - width(view) / 2);
}

void ViewExt::setCenterY(QWidget* view, qreal centerY)
{
    setY(view, centerY - height(view) / 2);
}

// Goes through setOrigin so that both axes change in one geometry update.
void ViewExt::setCenter(QWidget* view, const QPointF& center)
{
    setOrigin(view, QPointF(center.x() - width(view) / 2, center.y() - height(view) / 2));
}

// Lists direct children, leaving out separate windows such as dialogs. Qt moves a raised widget to
// the end of children(), which is why this order matches the stacking, and why indexes change
// after a raise.
QList<QWidget*> ViewExt::subviews(const QWidget* view)
{
    QList<QWidget*> result;
    if (!view)
        return result;
    for (QObject* child : view->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && !widget->isWindow() && !ViewLayer::isLayer(widget))
            result.append(widget);
    }
    return result;
}

QWidget* ViewExt::firstSubView(const QWidget* view)
{
    const QList<QWidget*> views = subviews(view);
    return views.isEmpty() ? nullptr : views.first();
}

QWidget* ViewExt::lastSubView(const QWidget* view)
{
    const QList<QWidget*> views = subviews(view);
    return views.isEmpty() ? nullptr : views.last();
}

QWidget* ViewExt::subViewAtIndex(const QWidget* view, int index)
{
    const QList<QWidget*> views = subviews(view);
    return index >= 0 && index < views.size() ? views.at(index) : nullptr;
}

int ViewExt::indexOfSubview(const QWidget* view, const QWidget* subview)
{
    return subviews(view).indexOf(const_cast<QWidget*>(subview));
}

void ViewExt::addSubview(QWidget* view, QWidget* subview)
{
    if (!view || !subview)
        return;
    // A widget never shown also reports isHidden, so the attribute tells it apart from one hidden
    // on purpose: the new widget gets shown, the other stays hidden. This must be read before
    // setParent, which hides the widget.
    const bool hidden = subview->isHidden() && subview->testAttribute(Qt::WA_WState_ExplicitShowHide);
    if (subview->parentWidget() != view)
        subview->setParent(view);
    subview->raise();
    if (!hidden)
        subview->show();
    // The raise above put the subview over the layer, so a visible layer is brought back to the
    // top.
    if (ViewLayer* layer = ViewLayer::existingLayerOf(view); layer && layer->isVisible())
        layer->raise();
}

// The view is left without a parent, so no parent will delete it: the caller has to add it again
// or delete it.
void ViewExt::removeFromSuperview(QWidget* view)
{
    if (!view || !view->parentWidget())
        return;
    // Read before setParent changes it. The attribute set from it below is what addSubview later
    // tests: a view that was showing is shown again, a hidden one stays hidden.
    const bool hidden = view->isHidden();
    view->setParent(nullptr);
    // setParent hides the widget; keep the caller's own choice for a later add.
    view->setAttribute(Qt::WA_WState_ExplicitShowHide, hidden);
}

void ViewExt::bringSubviewToFront(QWidget* view, QWidget* subview)
{
    // Views that are not direct children are ignored, and a hidden subview is raised without being
    // shown.
    if (!view || !subview || subview->parentWidget() != view)
        return;
    subview->raise();
    if (ViewLayer* layer = ViewLayer::existingLayerOf(view); layer && layer->isVisible())
        layer->raise();
}

// An untagged view reads as 0, so viewWithTag with 0 returns the starting view itself if it has no
// tag.
int ViewExt::tag(const QWidget* view)
{
    return view ? view->property(kTagProperty).toInt() : 0;
}

void ViewExt::setTag(QWidget* view, int tag)
{
    if (view)
        view->setProperty(kTagProperty, tag);
}

QWidget* ViewExt::viewWithTag(QWidget* view, int tag)
{
    if (!view)
        return nullptr;
    if (ViewExt::tag(view) == tag)
        return view;
    for (QWidget* child : subviews(view)) {
        if (QWidget* found = viewWithTag(child, tag))
            return found;
    }
    return nullptr;
}

// Tells the view's own state: a view inside a hidden parent is not reported as hidden for that
// reason.
bool ViewExt::isHidden(const QWidget* view)
{
    return view && view->isHidden();
}

void ViewExt::setHidden(QWidget* view, bool hidden)
{
    if (view)
        view->setHidden(hidden);
}

qreal ViewExt::alpha(const QWidget* view)
{
    if (!view)
        return 0;
    const QVariant stored = view->property(kViewExtAlphaProperty);
    return stored.isValid() ? stored.toReal() : 1.0;
}

void ViewExt::setAlpha(QWidget* view, qreal alpha)
{
    if (!view)
        return;
    alpha = qBound(0.0, alpha, 1.0);
    view->setProperty(kViewExtAlphaProperty, alpha);
    const QVariant before = view->property(kTouchesBeforeFadeProperty);
    // The touch setting is saved on the first drop below 0.01 only. Setting alpha 0 twice
    // therefore keeps the original value, which returns once alpha reaches 0.01 again and the
    // saved copy is cleared.
    if (alpha < 0.01 && !before.isValid()) {
        view->setProperty(kTouchesBeforeFadeProperty, view->testAttribute(Qt::WA_TransparentForMouseEvents));
        view->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    } else if (alpha >= 0.01 && before.isValid()) {
        view->setAttribute(Qt::WA_TransparentForMouseEvents, before.toBool());
        view->setProperty(kTouchesBeforeFadeProperty, QVariant());
    }
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(view->graphicsEffect());
    // An opaque view drops its opacity effect, which Qt deletes on replacement; an effect of
    // another kind is left alone here. Below 1 an opacity effect takes its place, as a widget
    // holds one effect at a time.
    if (alpha >= 1.0) {
        if (effect)
            view->setGraphicsEffect(nullptr);
        return;
    }
    if (!effect) {
        effect = new QGraphicsOpacityEffect(view);
        view->setGraphicsEffect(effect);
    }
    effect->setOpacity(alpha);
}

// Looks for an existing layer and returns an invalid colour when there is none, so check isValid()
// before painting with it.
QColor ViewExt::backgroundColor(const QWidget* view)
{
    const ViewLayer* layer = ViewLayer::existingLayerOf(view);
    return layer ? layer->backgroundColor() : QColor();
}

void ViewExt::setBackgroundColor(QWidget* view, const QColor& color)
{
    // A view's background and its layer's are one colour, as on the phone.
    setLayerBackgroundColor(view, color);
}

QColor ViewExt::defaultBorderColor()
{
    return QColor(200, 200, 200);
}

void ViewExt::strokeWithWidthWithColor(QWidget* view, qreal width, const QColor& color)
{
    if (ViewLayer* layer = ViewLayer::layerOf(view)) {
        layer->setBorderColor(color);
        layer->setBorderWidth(width);
    }
}

// A width or radius of 0 or less means "leave as it is": it does not remove a border or square off
// corners set earlier.
void ViewExt::strokeWithWidthWithColorWithRadius(QWidget* view, qreal width, const QColor& color, qreal radius)
{
    if (width > 0)
        strokeWithWidthWithColor(view, width, color);
    if (radius > 0)
        roundWithCornerRadius(view, radius);
}

void ViewExt::strokeWithWidth(QWidget* view, qreal width)
{
    strokeWithWidthWithColor(view, width, defaultBorderColor());
}

void ViewExt::strokeWithWidthWithRadius(QWidget* view, qreal width, qreal radius)
{
    strokeWithWidthWithColorWithRadius(view, width, defaultBorderColor(), radius);
}

void ViewExt::stroke(QWidget* view)
{
    strokeWithWidth(view, 1);
}

// Also turns masking off, whatever it was before, so a caller that wants the layer to mask must
// set that after rounding.
void ViewExt::roundWithCornerRadius(QWidget* view, qreal radius)
{
    if (ViewLayer* layer = ViewLayer::layerOf(view)) {
        layer->setShouldRasterize(true);
        layer->setRasterizationScale(UIScreen::mainScreen()->scale());
        layer->setMasksToBounds(false);
        layer->setCornerRadius(radius);
    }
}

void ViewExt::setLayerBackgroundColor(QWidget* view, const QColor& color)
{
    if (ViewLayer* layer = ViewLayer::layerOf(view))
        layer->setBackgroundColor(color);
}

void ViewExt::replaceLayerBackgroundColor(QWidget* view)
{
    if (!view)
        return;
    // A palette fill painted by the widget itself moves to the layer, where corners apply.
    if (view->autoFillBackground()) {
        // The colour is read for the widget's own background role before the fill is switched off.
        // With the fill off, a second call does nothing and cannot overwrite a layer colour set in
        // between.
        setLayerBackgroundColor(view, view->palette().color(view->backgroundRole()));
        view->setAutoFillBackground(false);
    }
}

void ViewExt::setLayerBackgroundImage(QWidget* view, const QPixmap& image)
{
    if (ViewLayer* layer = ViewLayer::layerOf(view))
        layer->setContents(image);
}

void ViewExt::setBackgroundImage(QWidget* view, const QPixmap& image)
{
    setLayerBackgroundImage(view, image);
}

// Resolves the name through ImageLibrary and ends in the same layer contents as
// setLayerBackgroundImageWithName, so the later of the two calls wins.
void ViewExt::setBackgroundImageWithName(QWidget* view, const QString& name)
{
    setLayerBackgroundImage(view, ImageLibrary::imageNamed(name));
}

void ViewExt::setLayerBackgroundImageWithName(QWidget* view, const QString& name)
{
    setLayerBackgroundImage(view, ImageLibrary::imageNamed(name));
}
