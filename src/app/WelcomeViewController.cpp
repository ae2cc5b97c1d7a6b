#include "app/WelcomeViewController.h"

#include "app/RootViewController.h"
#include "core/ui/AppPalette.h"
#include "platform/system/DeviceInfo.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/NextFrame.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/RotatingImageView.h"
#include "platform/ui/ViewExt.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>

const char* const WelcomeViewController::kRotationKey = "Rotating";

namespace
{
const QString kWelcomeViewControllerNibName = QStringLiteral("WelcomeViewController");
constexpr int kMarkSize = 28;

// An open white ring: turning, it shows that the start-up is still at work.
QPixmap ringPicture()
{
    const qreal scale = 2;
    QPixmap picture(QSize(kMarkSize, kMarkSize) * scale);
    picture.setDevicePixelRatio(scale);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(AppPalette::veilWhite(), 3, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(pen);
    painter.drawArc(QRectF(3, 3, kMarkSize - 6, kMarkSize - 6), 90 * 16, -280 * 16);
    return picture;
}

// The interface file: the welcome picture over the whole screen, the turning mark under
// the name.
QList<QObject*> buildWelcomeFile(QObject* owner)
{
    const QSizeF screen = DeviceInfo::screenSize();
    auto* root = new QWidget;
    root->resize(screen.toSize());
    // Until the picture is read, right after the first frame, the screen shows the picture's
    // own colours, as a launch image would.
    QLinearGradient launch(0, 0, 0, screen.height());
    launch.setColorAt(0, QColor(255, 150, 40));
    launch.setColorAt(1, QColor(236, 96, 0));
    QPalette palette = root->palette();
    palette.setBrush(QPalette::Window, launch);
    root->setPalette(palette);
    root->setAutoFillBackground(true);
    auto* background = new UIImageView(root);
    background->setGeometry(QRect(QPoint(0, 0), screen.toSize()));
    ViewExt::setTag(background, WelcomeViewController::kBackgroundTag);
    auto* mark = new RotatingImageView(root);
    mark->resize(kMarkSize, kMarkSize);
    ViewExt::setCenter(mark, QPointF(screen.width() / 2, screen.height() * 0.72));
    // Drawing the ring is the first antialiased stroke of the process, which costs more than
    // the rest of the first frame; like a launch image, the first frame shows the colours alone.
    NextFrame::perform(mark, [mark] { mark->setImage(ringPicture()); });
    if (auto* welcome = qobject_cast<WelcomeViewController*>(owner))
        welcome->setAnimatedImage(mark);
    return {root};
}
} // namespace

WelcomeViewController::WelcomeViewController(QObject* parent)
    : UIViewController(kWelcomeViewControllerNibName, parent)
{
    if (!NibRegistry::hasNib(kWelcomeViewControllerNibName))
        NibRegistry::registerNib(kWelcomeViewControllerNibName, buildWelcomeFile);
}

void WelcomeViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    // Reading the full-screen picture takes longer than the rest of the first frame. Shown
    // once, it is not kept for later: it would stay in memory all the while home shows.
    NextFrame::perform(this, [this] {
        if (!m_backgroundReleased)
            readBackground();
    });
}

UIImageView* WelcomeViewController::background()
{
    return isViewLoaded() ? qobject_cast<UIImageView*>(ViewExt::viewWithTag(view(), kBackgroundTag)) : nullptr;
}

void WelcomeViewController::readBackground()
{
    if (UIImageView* picture = background(); picture && picture->image().isNull())
        picture->setImage(ImageLibrary::imageNamedUncached(QStringLiteral("BGWelcome.png")));
}

// Hidden, the screen lets its picture go: the fade to home draws from a picture of the whole
// screen, and holding both would raise the start's peak by the picture's size. Shown again, it
// reads the picture at once.
bool WelcomeViewController::eventFilter(QObject* watched, QEvent* event)
{
    if (isViewLoaded() && watched == view() && !event->spontaneous()) {
        if (event->type() == QEvent::Hide) {
            if (UIImageView* picture = background())
                picture->setImage(QPixmap());
            m_backgroundReleased = true;
        } else if (event->type() == QEvent::Show && m_backgroundReleased) {
            m_backgroundReleased = false;
            readBackground();
        }
    }
    return UIViewController::eventFilter(watched, event);
}

void WelcomeViewController::viewWillAppear(bool animated)
{
    UIViewController::viewWillAppear(animated);
    if (auto* root = qobject_cast<RootViewController*>(navigationController()))
        root->setNavigationBarTransparent(true, false);
    if (m_animatedImage)
        m_animatedImage->addRotationAnimationForKey(
            QString::fromLatin1(kRotationKey), 0.0, kRotationTo, kRotationSeconds);
}
