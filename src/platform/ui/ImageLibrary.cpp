#include "platform/ui/ImageLibrary.h"

#include "platform/ui/UIScreen.h"

#include <QFile>
#include <QHash>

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
} // namespace

QPixmap ImageLibrary::imageNamed(const QString& name)
{
    return usesH568Rule() ? imageNamedH568(name) : loadPlain(name);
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

QPixmap ImageLibrary::loadPlain(const QString& name)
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
    // Sharper files first: "@2x" when the screen has that scale and the name has none yet.
    if (scale >= 2 && !base.contains(QLatin1String("@2x"))) {
        if (image.load(root() + QLatin1Char('/') + base + QLatin1String("@2x.png")))
            image.setDevicePixelRatio(2);
    }
    if (image.isNull() && image.load(root() + QLatin1Char('/') + base + QLatin1String(".png")))
        image.setDevicePixelRatio(base.contains(QLatin1String("@2x")) ? 2 : 1);
    if (!image.isNull())
        cache().insert(key, image);
    return image;
}
