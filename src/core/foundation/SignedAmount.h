#pragma once

#include "core/foundation/Amount.h"

#include <QVariant>

#include <optional>

// A part of a price as a reply gives it: a discount, a fee or an extra cost may stand below 0
// (a fee waived, rent handed back). The figure stays the non-negative amount type and the sign
// stands beside it, so that a total or an amount due is never made of a negative figure.
class SignedAmount
{
public:
    // Unreadable.
    SignedAmount() = default;
    // A part that costs what it says.
    SignedAmount(const Amount& amount) // NOLINT(google-explicit-constructor)
        : m_amount(amount)
    {
    }
    // A reply's figure as Amount::read takes it, a minus before it allowed.
    static SignedAmount read(const QVariant& value);
    // A figure the app holds in yuan (a chauffeur quote's whole-yuan fee).
    static SignedAmount fromYuan(double yuan);

    bool isReadable() const { return m_amount.isReadable(); }
    bool isNegative() const { return m_negative; }
    // Above 0: something is charged.
    bool isCharged() const { return !m_negative && m_amount.isPrice(); }
    // The figure without its sign.
    Amount magnitude() const { return m_amount; }
    // What is charged: the figure above 0, 0 for 0 and below, unreadable as it is.
    Amount charged() const { return m_negative ? Amount::fromFen(0) : m_amount; }

    SignedAmount operator-() const;
    // Unreadable when either is, or when the result leaves the readable range.
    SignedAmount operator+(const SignedAmount& other) const;
    SignedAmount operator*(int times) const;
    bool operator==(const SignedAmount& other) const = default;

private:
    static SignedAmount fromSignedFen(qint64 fen);
    std::optional<qint64> signedFen() const;

    Amount m_amount;
    // Never set for 0: "-0" is 0.
    bool m_negative = false;
};
