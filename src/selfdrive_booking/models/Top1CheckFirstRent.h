/*
 * Holds one renter's details as the request's input and the last reply's outcome beside them. A
 * caller fills the setters, calls load(), and reads the results once parseReply() has run.
 * Changing a detail afterwards does not clear the old answer.
 */
#pragma once

#include "core/model/MVTModel.h"

#include <QString>

// Asks Top1 whether this renter may use the quote's first-rental discount.
class Top1CheckFirstRent : public MVTModel
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit Top1CheckFirstRent(QObject* parent = nullptr);

    QString name() const { return m_name; }
    void setName(const QString& value) { m_name = value; }
    // "1" male, "0" female.
    QString sex() const { return m_sex; }
    // Sent as given, with no check that it is one of the two texts.
    void setSex(const QString& value) { m_sex = value; }
    QString papersType() const { return m_papersType; }
    void setPapersType(const QString& value) { m_papersType = value; }
    QString papersNumber() const { return m_papersNumber; }
    void setPapersNumber(const QString& value) { m_papersNumber = value; }
    QString phone() const { return m_phone; }
    void setPhone(const QString& value) { m_phone = value; }
    QString discountId() const { return m_discountId; }
    void setDiscountId(const QString& value) { m_discountId = value; }

    bool success() const { return m_success; }
    QString message() const { return m_message; }
    // Means something only while success() is true: it is false before the first reply and
    // untouched by a refusal.
    bool isFirstRent() const { return m_isFirstRent; }

    void load() override;
    int parseReply(const QByteArray& body) override;

private:
    QString m_name;
    QString m_sex;
    QString m_papersType;
    QString m_papersNumber;
    QString m_phone;
    QString m_discountId;

    bool m_success = false;
    // Written on a refusal alone; a later success leaves the old text here.
    QString m_message;
    bool m_isFirstRent = false;
};
