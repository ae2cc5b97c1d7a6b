#pragma once

#include "platform/ui/UITableViewCell.h"

#include <QList>
#include <QVariant>

class UIImageView;

// One row of the partner page: three logos side by side.
class CooperationCompanyCell : public UITableViewCell
{
    Q_OBJECT
public:
    static constexpr int kPictureCount = 3;

    explicit CooperationCompanyCell(
        Style style = StyleDefault, const QString& reuseIdentifier = QString(), QWidget* parent = nullptr);

    // Takes a row's entries: an address, or a null QVariant for an empty place. A list of
    // another length than the row's places is left alone.
    void setFlickrPhoto(const QVariantList& photos);
    const QList<UIImageView*>& pictureViews() const { return m_pictures; }
    // Logos come only from web addresses, as car pictures do.
    static bool isLogoAddress(const QString& address);

private:
    QList<UIImageView*> m_pictures;
};
