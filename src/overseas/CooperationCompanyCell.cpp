/*
 * Shows three logos in a table row. The constructor makes the picture views once, and
 * setFlickrPhoto() refills them each time the row is reused.
 */
#include "overseas/CooperationCompanyCell.h"

#include "platform/ui/ImageLibrary.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/ViewExt.h"
#include "platform/ui/WebImageCache.h"

#include <QUrl>

namespace
{
// With pictures 80 wide, these leave gaps of 20 and end at 300.
const int kPictureX[CooperationCompanyCell::kPictureCount] = {20, 120, 220};
const QColor kFrameColor(200, 200, 200, qRound(0.6 * 255));
} // namespace

CooperationCompanyCell::CooperationCompanyCell(Style style, const QString& reuseIdentifier, QWidget* parent)
    : UITableViewCell(style, reuseIdentifier, parent)
{
    for (const int x : kPictureX) {
        auto* picture = new UIImageView(contentView());
        picture->setGeometry(x, 5, 80, 40);
        ViewExt::strokeWithWidthWithColor(picture, 1, kFrameColor);
        m_pictures.append(picture);
    }
}

bool CooperationCompanyCell::isLogoAddress(const QString& address)
{
    const QUrl url(address);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

void CooperationCompanyCell::setFlickrPhoto(const QVariantList& photos)
{
    // Equal lengths keep the index below valid in both lists.
    if (photos.size() != m_pictures.size())
        return;
    for (int i = 0; i < m_pictures.size(); ++i) {
        const QVariant& entry = photos.at(i);
        // A null entry leaves its place blank, while an entry that is no web address gets the
        // default picture.
        if (entry.isNull()) {
            // Asking for no address also drops what a reused row waited for.
            WebImageCache::sharedCache()->setImageWithURL(m_pictures.at(i), QString(), QPixmap());
            continue;
        }
        const QString address = entry.toString();
        WebImageCache::sharedCache()->setImageWithURL(m_pictures.at(i), isLogoAddress(address) ? address : QString(),
            ImageLibrary::imageNamed(QStringLiteral("List-DefaultCarPic.png")));
    }
}
