#pragma once

#include "core/foundation/Amount.h"
#include "selfdrive_booking/models/VelmoraSettingGetter.h"

#include <QVariantMap>

// The form settings together with the pay methods the platform offers for the quote. Pairs
// the owner puts into parameters go with every later load.
class VelmoraPaySetting : public VelmoraSettingGetter
{
    Q_OBJECT
public:
    // Flags of payMethod and subPayMethod.
    static constexpr int kOnline = 1;
    static constexpr int kOffline = 2;
    static constexpr unsigned kDeposit = 1;
    static constexpr unsigned kFull = 2;

    Q_INVOKABLE explicit VelmoraPaySetting(QObject* parent = nullptr);

    QVariantMap& parameters() { return m_parameters; }
    int payMethod() const { return m_payMethod; }
    unsigned subPayMethod() const { return m_subPayMethod; }
    // Unreadable when the reply gives no readable amount.
    Amount full() const { return m_full; }
    Amount subscription() const { return m_subscription; }
    Amount balance() const { return m_balance; }
    // Every amount the form may show or book is readable: the full price always, the deposit
    // and the balance where a deposit is offered.
    bool pricesReadable() const;

    void load() override;

protected:
    void parseExtend(const QVariant& data) override;

private:
    QVariantMap m_parameters;
    int m_payMethod = 0;
    unsigned m_subPayMethod = 0;
    Amount m_full;
    Amount m_subscription;
    Amount m_balance;
};
