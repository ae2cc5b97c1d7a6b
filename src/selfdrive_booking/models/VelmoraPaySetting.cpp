/*
 * Loads the form settings together with the pay methods and amounts. load merges the quote's
 * fields into the owner's parameters and sends them; the base class then parses the reply's common
 * keys and hands "data" to parseExtend for the rest.
 */
#include "selfdrive_booking/models/VelmoraPaySetting.h"

#include "core/foundation/DictionaryExt.h"
#include "selfdrive_booking/models/VelmoraRequest.h"

VelmoraPaySetting::VelmoraPaySetting(QObject* parent)
    : VelmoraSettingGetter(parent)
{
}

void VelmoraPaySetting::load()
{
    m_parameters.insert(QStringLiteral("c"), QString::number(supplierID()));
    m_parameters.insert(QStringLiteral("t"), QString::number(serviceType()));
    m_parameters.insert(QStringLiteral("rt"), rentDate());
    m_parameters.insert(QStringLiteral("ret"), returnDate());
    // Only these two service types send the lease, cut to whole days: 2.5 goes as "2".
    if (serviceType() == 3 || serviceType() == 4)
        m_parameters.insert(QStringLiteral("ls"), QString::number(static_cast<int>(lease())));
    addUrlStringWithParam(
        VelmoraRequest::url(QStringLiteral("GetPaySetting.php")), VelmoraRequest::param(m_parameters));
    // Calls MVTModel directly, since the base class's load would add its own
    // GetSelfdriveSetting.php request.
    MVTModel::load();
}

void VelmoraPaySetting::parseExtend(const QVariant& dataValue)
{
    if (dataValue.typeId() != QMetaType::QVariantMap)
        return;
    const QVariantMap data = dataValue.toMap();
    m_payMethod = DictionaryExt::boolForKey(data, QStringLiteral("pol")) ? kOnline : kOffline;
    if (DictionaryExt::boolForKey(data, QStringLiteral("cpd")))
        m_subPayMethod = kDeposit;
    if (DictionaryExt::boolForKey(data, QStringLiteral("cpf")))
        m_subPayMethod |= kFull;
    // An absent amount is no price either: the form would show and book it as free.
    const auto amount = [&data](const char* key) { return Amount::read(data.value(QString::fromLatin1(key))); };
    m_full = amount("pf");
    m_subscription = amount("pd");
    m_balance = amount("ps");
}

bool VelmoraPaySetting::pricesReadable() const
{
    // Deposit amounts count only when paying online and by deposit are both offered; otherwise an
    // unreadable deposit does not matter.
    const bool deposit = (m_payMethod & kOnline) && (m_subPayMethod & kDeposit);
    // A full price or a deposit of 0 is no price to book.
    return m_full.isPrice() && (!deposit || (m_subscription.isPrice() && m_balance.isReadable()));
}
