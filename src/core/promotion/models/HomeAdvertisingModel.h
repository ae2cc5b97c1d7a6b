#pragma once

#include "core/model/DirectRequestModel.h"
#include "core/promotion/models/AdvertisingPic.h"

#include <QList>

// The pictures of the home carousel. It sends its one request itself, outside the model
// queue, and answers 0 for any reply (a refusal simply brings no pictures), -1 without data
// when no reply came.
class HomeAdvertisingModel : public DirectRequestModel
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit HomeAdvertisingModel(QObject* parent = nullptr);

    // A call while the request is still under way is answered by that request.
    void loadAdvertisingPics();

    int advertisingPicCount() const { return static_cast<int>(m_advertisingPicAry.size()); }
    // Null outside 0 to count - 1.
    const AdvertisingPic* advertisingPicAtindex(int index) const;
    QList<AdvertisingPic> advertisingPicAry() const { return m_advertisingPicAry; }

    // The reply read into the picture list; the result it answers (0, a refusal too).
    int parseReply(const QByteArray& body) override;

private:
    QList<AdvertisingPic> m_advertisingPicAry;
};
