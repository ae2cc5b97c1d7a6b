#pragma once

#include "core/model/MVTModel.h"
#include "places/models/HolidayDate.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The public holidays of the next 100 days, from the interface service. A good list is
// kept in the Documents folder and for the rest of the run, so a later date picker, a
// missing network or a refusing server still finds one. Answers 0, or -1 for a refusal or
// no readable list.
class MVTHolidaysModel : public MVTModel
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit MVTHolidaysModel(QObject* parent = nullptr);
    // initWithModelDelegate:
    explicit MVTHolidaysModel(MVTModelDelegate* delegate, QObject* parent = nullptr);

    // The kept holidays in reply order; nothing until a reply with entries arrived.
    const std::optional<QList<HolidayDate>>& holidayDateAry() const { return m_holidayDateAry; }

    void startAsyncLoading();
    // The kept holidays from `from` to `to`, both included, in list order.
    QList<HolidayDate> holidayFromDate(const QDateTime& from, const QDateTime& to) const;
    QString description() const;

    // Reads a reply: 0 when "success" is true (its entries of the next 100 days are kept when
    // "data" lists any), -1 otherwise.
    int parseReply(const QByteArray& body) override;
    // The reply holds a list worth keeping: "success" true and a non-empty "data" list.
    static bool holdsList(const QByteArray& body);

    QString obtainUrlString() const;
    // A reply cut for its size holds no list: it is read as a failed request, so the kept copy
    // answers, as after any failure.
    void requestFinished(HttpRequest* request) override;
    void requestFailed(HttpRequest* request) override;

    static const char* const kFileName; // "holidays.txt"

protected:
    // A reply that held a list is kept in the Documents file and for the rest of the run.
    void keepReply(HttpRequest* request, int result) override;

private:
    void feedbackFromLocalCopy();

    std::optional<QList<HolidayDate>> m_holidayDateAry;
    // The last body read held a list (holdsList), so each body is decoded once.
    bool m_readList = false;
};
