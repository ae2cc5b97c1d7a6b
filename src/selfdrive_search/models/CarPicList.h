#pragma once

#include "core/model/DirectRequestModel.h"
#include "selfdrive_search/models/CarPic.h"

#include <QList>

// The photo list of one car series, from the main web site. It sends its one request
// itself, outside the model queue and with the client's default time-out, and answers 0 for
// any reply (one it cannot read, or a refusal, simply brings no photos) and -1 without data
// when no reply came.
class CarPicList : public DirectRequestModel
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit CarPicList(QObject* parent = nullptr);

    // A request still under way is dropped and answers nothing.
    void loadCarPicWithCarSeriesId(qint32 seriesId);

    int obtainCarPicCount() const { return static_cast<int>(m_carPicAry.size()); }
    // Null outside 0 to count - 1.
    const CarPic* carPicAtIndex(qint32 index) const;
    QList<CarPic> carPicAry() const { return m_carPicAry; }

    // The reply read into the photo list, in reply order; the result it answers (0, whatever
    // the reply held).
    int parseReply(const QByteArray& body) override;

private:
    QList<CarPic> m_carPicAry;
};
