#pragma once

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
    unsigned full() const { return m_full; }
    unsigned subscription() const { return m_subscription; }
    unsigned balance() const { return m_balance; }

    void load() override;

protected:
    void parseExtend(const QVariant& data) override;

private:
    QVariantMap m_parameters;
    int m_payMethod = 0;
    unsigned m_subPayMethod = 0;
    unsigned m_full = 0;
    unsigned m_subscription = 0;
    unsigned m_balance = 0;
};
