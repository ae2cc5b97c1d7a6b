/*
 * Shows a car's picture on a sheet that slides over the main window and removes itself after a
 * tap. carPictureView() makes the sheet and parks it above the top edge; setImageUrl() puts it
 * into the window, where the change of parent makes event() fit it, and then starts the slide. A
 * tap runs the slide backwards and deletes the sheet, so callers need not keep it.
 */
#include "overseas/CarPictureView.h"

#include "platform/ui/AnimationExt.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/UIControl.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/ViewExt.h"
#include "platform/ui/WebImageCache.h"

#include <QEvent>
#include <QTimer>
#include <QUrl>

namespace
{
const QString kCarPictureViewNibName = QStringLiteral("CarPictureView");

// An empty address or one with another scheme, such as "file", fails here and leaves the default
// car on the sheet.
bool isWebAddress(const QString& address)
{
    const QString scheme = QUrl(address).scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}
} // namespace

CarPictureView::CarPictureView(QWidget* parent)
    : QWidget(parent)
{
}

// The interface file: a white 320 x 460 sheet, the picture in it, a control over all of it.
QList<QObject*> CarPictureView::buildFile(QObject*)
{
    auto* view = new CarPictureView;
    view->resize(320, 460);
    view->setAutoFillBackground(true);
    ViewExt::setBackgroundColor(view, Qt::white);
    auto* image = new UIImageView(view);
    image->setGeometry(10, 10, 300, 440);
    image->setContentMode(UIViewContentModeScaleAspectFit);
    view->m_imageView = image;
    // Made after the picture, so it lies on top and takes taps on picture and margin alike.
    auto* tap = new UIControl(view);
    tap->setGeometry(0, 0, 320, 460);
    tap->addTarget(
        view, [view](UIControl*) { view->onClick(); }, UIControl::TouchUpInside);
    return {view};
}

CarPictureView* CarPictureView::carPictureView()
{
    if (!NibRegistry::hasNib(kCarPictureViewNibName))
        NibRegistry::registerNib(kCarPictureViewNibName, &CarPictureView::buildFile);
    CarPictureView* view = NibRegistry::firstObjectOfType<CarPictureView>(kCarPictureViewNibName);
    if (!view)
        return nullptr;
    // With the height of 460 this is y = -460, the lower edge touching the window's top.
    ViewExt::setY(view, -ViewExt::height(view));
    ViewExt::strokeWithWidthWithColorWithRadius(view, 1, QColor(224, 224, 224, 224), 4);
    return view;
}

bool CarPictureView::event(QEvent* event)
{
    // The sheet takes the window's width and its height less the status bar.
    if (event->type() == QEvent::ParentChange && parentWidget()) {
        // In a window of 375 x 667 the sheet becomes 375 x 647 and the picture 355 x 627, with a
        // margin of 10 on each side.
        const QRectF bounds = ViewExt::bounds(parentWidget());
        ViewExt::setSize(this, QSizeF(bounds.width(), bounds.height() - kTop));
        if (m_imageView)
            ViewExt::setFrame(m_imageView, QRectF(10, 10, bounds.width() - 20, bounds.height() - kTop - 20));
        // The control has to grow with the sheet, or taps outside its first 320 x 460 would not
        // close it.
        for (QWidget* child : ViewExt::subviews(this)) {
            if (qobject_cast<UIControl*>(child))
                ViewExt::setSize(child, ViewExt::size(this));
        }
    }
    return QWidget::event(event);
}

void CarPictureView::setImageUrl(const QString& url)
{
    if (UIWindow* window = UIWindow::keyWindow()) {
        // Joining the window sends the ParentChange that sizes the sheet, so it comes before the
        // slide. Qt hides a widget that gets a new parent, hence show().
        ViewExt::addSubview(window, this);
        show();
        raise();
    }
    zoom(true);
    if (!m_imageView)
        return;
    const QPixmap placeholder = ImageLibrary::imageNamed(QStringLiteral("List-DefaultCarPic.png"));
    if (isWebAddress(url))
        WebImageCache::sharedCache()->setImageWithURL(m_imageView, url, placeholder);
    else
        m_imageView->setImage(placeholder);
}

void CarPictureView::zoom(bool in)
{
    // The way out uses the present height: a sheet 647 high leaves to y = -647.
    AnimationExt::moveTo(this, QPointF(ViewExt::x(this), in ? kTop : -ViewExt::height(this)), kZoomDuration);
}

void CarPictureView::onClick()
{
    zoom(false);
    // Waits as long as the slide takes, so the sheet does not vanish halfway. With the sheet as
    // context, the timer's call is dropped if the sheet is deleted sooner.
    QTimer::singleShot(UIAnimationSettings::durationMs(kZoomDuration), this, [this] { deleteLater(); });
}
