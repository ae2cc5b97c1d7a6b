/*
 * Turns figures from replies and from the app into whole fen, calculates with them and writes them
 * as text. Every amount that holds a value passes through fromFen, so the range from 0 to
 * kLargestFen is checked in one place, for read figures and for results alike. Anything outside
 * becomes an amount without a value, which spreads through further sums and ends as the "to be
 * confirmed" wording.
 */
#include "core/foundation/Amount.h"

#include <QLocale>

#include <cmath>
#include <limits>

Amount Amount::fromFen(qint64 fen)
{
    return fen < 0 || fen > kLargestFen ? Amount() : Amount(fen);
}

Amount Amount::fromYuan(double yuan)
{
    // Checked before rounding, since llround has no defined result for a value too large for its
    // type.
    if (!std::isfinite(yuan) || yuan < 0 || yuan * 100.0 > double(kLargestFen) + 0.5)
        return Amount();
    // 0.1 + 0.2 is 0.30000000000000004 and 299.9 as a float is 299.899994: both are meant to
    // the fen.
    return fromFen(std::llround(yuan * 100.0));
}

Amount Amount::read(const QVariant& value)
{
    bool ok = false;
    double number = 0;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        number = value.toDouble(&ok);
        break;
    case QMetaType::QString:
        number = QLocale::c().toDouble(value.toString().trimmed(), &ok);
        break;
    // Other types, such as a bool or an invalid value, are unreadable and do not count as 0.
    default:
        break;
    }
    return ok ? fromYuan(number) : Amount();
}

qint64 Amount::sortKey() const
{
    return m_fen.value_or(std::numeric_limits<qint64>::max());
}

Amount Amount::operator+(const Amount& other) const
{
    return m_fen && other.m_fen ? fromFen(*m_fen + *other.m_fen) : Amount();
}

Amount Amount::operator-(const Amount& other) const
{
    // A negative difference is unreadable: 500 - 800 fen gives no amount.
    return m_fen && other.m_fen ? fromFen(*m_fen - *other.m_fen) : Amount();
}

Amount Amount::operator*(int times) const
{
    // The limit on the factor keeps the product at 10^13 or less, far within 64 bits, before
    // fromFen checks it.
    return m_fen && times >= 0 && times <= 10000 ? fromFen(*m_fen * times) : Amount();
}

QString Amount::figure(Places places) const
{
    if (!m_fen)
        return unreadableText();
    if (places == Places::Yuan) {
        qint64 yuan = *m_fen / 100;
        const qint64 rest = *m_fen % 100;
        // 19950 fen has rest 50 and the odd 199, so it goes up to 200; 19850 stays at 198.
        if (rest > 50 || (rest == 50 && yuan % 2 == 1))
            ++yuan;
        return QString::number(yuan);
    }
    const qint64 cents = *m_fen % 100;
    QString text = QString::number(*m_fen / 100);
    if (cents == 0)
        return text;
    // The tens digit is written even when it is 0, so 105 fen is "1.05", while 9950 is "99.5"
    // without a trailing zero.
    text += QLatin1Char('.') + QString::number(cents / 10);
    if (cents % 10 != 0)
        text += QString::number(cents % 10);
    return text;
}

QString Amount::text(const QString& currency, Places places) const
{
    return m_fen ? currency + figure(places) : unreadableText();
}

QString Amount::totalText(const QString& currency, Places places) const
{
    return isPrice() ? text(currency, places) : unreadableText();
}

QString Amount::extraText(const QString& currency, Places places) const
{
    return m_fen && *m_fen == 0 ? QStringLiteral("免费") : text(currency, places);
}
