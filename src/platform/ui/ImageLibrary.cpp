#include "platform/ui/ImageLibrary.h"

#include "platform/ui/UIScreen.h"

#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QImageReader>

namespace
{
QString& root()
{
    static QString value = QStringLiteral(":/images");
    return value;
}

QHash<QString, QPixmap>& cache()
{
    static QHash<QString, QPixmap> images;
    return images;
}

QString withoutPng(const QString& name)
{
    return name.endsWith(QLatin1String(".png"), Qt::CaseInsensitive) ? name.chopped(4) : name;
}

bool usesH568Rule()
{
    const UIScreen* screen = UIScreen::mainScreen();
    return !screen->isPad() && screen->size().height() > 480;
}

// The pixel density of the screens the app is really shown on (the phone's scale may be higher).
qreal displayRatio(qreal fallback)
{
    return qGuiApp ? qGuiApp->devicePixelRatio() : fallback;
}

// A file drawn for a denser screen than the one the app is shown on is kept at the screen's
// own density: it looks the same, takes a quarter of the memory, and no paint has to scale it.
// Sizes in points stay as they are, so a file is only scaled where its pixels divide evenly.
QPixmap readImage(const QString& path, qreal fileRatio)
{
    // Every file here is a PNG: asking for it by name spares the reader a search through the
    // image plugins, and a file that is not there is not searched for at all.
    if (!QFile::exists(path))
        return QPixmap();
    QImage image = QImageReader(path, "png").read();
    if (image.isNull())
        return QPixmap();
    const qreal screenRatio = displayRatio(fileRatio);
    const QSizeF scaled = QSizeF(image.size()) * (screenRatio / fileRatio);
    if (screenRatio < fileRatio && scaled == QSizeF(scaled.toSize())) {
        image = image.scaled(scaled.toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        image.setDevicePixelRatio(screenRatio);
    } else {
        image.setDevicePixelRatio(fileRatio);
    }
    // Moved in, the picture is turned into the screen's format in place rather than copied.
    return QPixmap::fromImage(std::move(image));
}
} // namespace

QPixmap ImageLibrary::imageNamed(const QString& name)
{
    return usesH568Rule() ? imageNamedH568(name) : loadPlain(name);
}

QPixmap ImageLibrary::imageNamedUncached(const QString& name)
{
    return loadPlain(resolvedImageName(name), false);
}

QPixmap ImageLibrary::imageNamedH568(const QString& name)
{
    return loadPlain(h568ImageName(name));
}

QString ImageLibrary::resolvedImageName(const QString& name)
{
    return usesH568Rule() ? h568ImageName(name) : name;
}

QString ImageLibrary::h568ImageName(const QString& name)
{
    if (name.isEmpty())
        return name;
    QString tall = withoutPng(name);
    const int at2x = tall.indexOf(QLatin1String("@2x"));
    if (at2x >= 0)
        tall.insert(at2x, QLatin1String("-568h"));
    else
        tall.append(QLatin1String("-568h@2x"));
    if (!hasPngResource(tall))
        return name;
    // The platform then picks the "@2x" file of the "-568h" name by itself.
    return tall.remove(QLatin1String("@2x"));
}

bool ImageLibrary::hasPngResource(const QString& name)
{
    return !name.isEmpty() && QFile::exists(root() + QLatin1Char('/') + withoutPng(name) + QLatin1String(".png"));
}

QPixmap ImageLibrary::imageWithColor(const QColor& color)
{
    QPixmap image(1, 1);
    image.fill(color);
    return image;
}

QString ImageLibrary::imageRoot()
{
    return root();
}

void ImageLibrary::setImageRoot(const QString& folder)
{
    root() = folder;
    cache().clear();
}

QPixmap ImageLibrary::loadPlain(const QString& name, bool keep)
{
    if (name.isEmpty())
        return QPixmap();
    const QString base = withoutPng(name);
    const double scale = UIScreen::mainScreen()->scale();
    const QString key = base + QLatin1Char('|') + QString::number(scale);
    const auto found = cache().constFind(key);
    if (found != cache().constEnd())
        return found.value();

    QPixmap image;
    // Sharper files first: "@2x" when the screen has that scale and the name has none yet,
    // unless the screen shown on has 1x pixels and a plain file drawn for them exists.
    if (scale >= 2 && !base.contains(QLatin1String("@2x"))) {
        if (displayRatio(scale) < 2)
            image = readImage(root() + QLatin1Char('/') + base + QLatin1String(".png"), 1);
        if (image.isNull())
            image = readImage(root() + QLatin1Char('/') + base + QLatin1String("@2x.png"), 2);
    }
    if (image.isNull())
        image = readImage(
            root() + QLatin1Char('/') + base + QLatin1String(".png"), base.contains(QLatin1String("@2x")) ? 2 : 1);
    if (keep && !image.isNull())
        cache().insert(key, image);
    return image;
}
