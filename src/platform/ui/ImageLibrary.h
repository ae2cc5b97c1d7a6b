#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

// Images by name from the compiled-in ":/images/" folder. A name may carry ".png" or not;
// on a 2x screen "<name>@2x.png" is preferred and drawn at half its pixel size, so sizes
// stay in points. Shown on a display of 1x pixels, the plain file is taken where there is
// one, and a sharper file is kept at the display's density. On the tall phone screen, names
// go through the "-568h" rule first.
class ImageLibrary
{
public:
    static QPixmap imageNamed(const QString& name);
    // The same picture, not kept by the library once the caller lets it go: for a large
    // picture one screen shows once (the welcome background), so that it leaves with its screen.
    static QPixmap imageNamedUncached(const QString& name);
    // The tall-screen form of imageNamed: the "-568h" variant when the resources hold it.
    static QPixmap imageNamedH568(const QString& name);
    // The name imageNamed will load after the tall-screen rule.
    static QString resolvedImageName(const QString& name);
    // The name imageNamedH568 would load, whether or not the screen is tall.
    static QString h568ImageName(const QString& name);
    static bool hasPngResource(const QString& name);
    // A 1 x 1 image (scale 1) filled with the colour.
    static QPixmap imageWithColor(const QColor& color);
    // Where the images live; tests may point it at a folder of their own.
    static QString imageRoot();
    static void setImageRoot(const QString& root);

private:
    static QPixmap loadPlain(const QString& name, bool keep = true);
};
