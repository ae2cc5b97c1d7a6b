/*
 * Handles amounts that may be below 0 by keeping a non-negative Amount and a sign beside it.
 * read() and fromYuan() build the figure through Amount and set the sign with the unary minus,
 * which keeps 0 unsigned. Addition goes through signed fen and back, while multiplication works on
 * the figure and then restores the sign.
 */
#include "core/foundation/SignedAmount.h"

#include <QString>

SignedAmount SignedAmount::read(const QVariant& value)
{
    const Amount plain = Amount::read(value);
    if (plain.isReadable())
        return plain;
    // Only the sign is new here: the figure after it is read by the amount's one rule.
    Amount figure;
    switch (value.typeId()) {
    case QMetaType::QString: {
        const QString text = value.toString().trimmed();
        // One minus is taken off: "-12.5" is read as 12.5 and negated at the end.
        if (text.startsWith(QLatin1Char('-')))
            figure = Amount::read(QVariant(text.mid(1)));
        break;
    }
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        if (const double number = value.toDouble(); number < 0)
            figure = Amount::read(QVariant(-number));
        break;
    default:
        break;
    }
    return -SignedAmount(figure);
}

SignedAmount SignedAmount::fromYuan(double yuan)
{
    return yuan < 0 ? -SignedAmount(Amount::fromYuan(-yuan)) : SignedAmount(Amount::fromYuan(yuan));
}

SignedAmount SignedAmount::operator-() const
{
    SignedAmount negated = *this;
    // 5 becomes -5 and -5 becomes 5, but 0 keeps no sign, so equal amounts compare equal.
    negated.m_negative = m_amount.isPrice() && !m_negative;
    return negated;
}

SignedAmount SignedAmount::operator+(const SignedAmount& other) const
{
    const std::optional<qint64> a = signedFen();
    const std::optional<qint64> b = other.signedFen();
    // 500 fen plus -700 fen is -200, which fromSignedFen() splits into 200 and a minus.
    return a && b ? fromSignedFen(*a + *b) : SignedAmount();
}

SignedAmount SignedAmount::operator*(int times) const
{
    const SignedAmount product(m_amount * times);
    return m_negative ? -product : product;
}

SignedAmount SignedAmount::fromSignedFen(qint64 fen)
{
    return fen < 0 ? -SignedAmount(Amount::fromFen(-fen)) : SignedAmount(Amount::fromFen(fen));
}

std::optional<qint64> SignedAmount::signedFen() const
{
    const std::optional<qint64> fen = m_amount.fen();
    if (!fen)
        return std::nullopt;
    return m_negative ? -*fen : *fen;
}
