#pragma once

#include <QString>
#include <QVariant>

#include <compare>
#include <optional>

// An amount of money in fen, or none where the service's figure could not be read. Money is
// never a float here: a figure read once is compared, shown and sent as the same fen.
// Negative, non-finite and far too large figures are unreadable, so that they never show as
// "免费" or ¥0 and never reach a booking or a payment.
class Amount
{
public:
    // Beyond anything a rental, a chauffeur or a fee costs: ten million yuan.
    static constexpr qint64 kLargestFen = 1000000000;

    Amount() = default;
    static Amount fromFen(qint64 fen);
    // A figure the app itself holds in yuan (a quote's float, a sum it made).
    static Amount fromYuan(double yuan);
    // A reply's figure: a number, or a text that is one number and nothing else.
    static Amount read(const QVariant& value);

    bool isReadable() const { return m_fen.has_value(); }
    // A total or an amount due: 0 is no price, it waits to be confirmed.
    bool isPrice() const { return m_fen && *m_fen > 0; }
    std::optional<qint64> fen() const { return m_fen; }
    // Only for ordering lists by price: unreadable amounts sort last.
    qint64 sortKey() const;

    // Sums and differences of two amounts, and an amount per day times the days: unreadable
    // when either is, or when the result leaves the readable range.
    Amount operator+(const Amount& other) const;
    Amount operator-(const Amount& other) const;
    Amount operator*(int times) const;
    bool operator==(const Amount& other) const = default;

    // How far a figure goes: to the fen, or rounded to whole yuan where a screen shows no fen
    // (a half to the even yuan, as the phone's "%.f" does: 199.5 is 200, 198.5 is 198).
    enum class Places { Fen, Yuan };

    // What a screen shows in place of an amount it cannot read.
    static QString unreadableText() { return QStringLiteral("价格待确认"); }
    // The figure alone, at most two decimals, never in exponent form ("12345.67", "99.5",
    // "0"), or "价格待确认".
    QString figure(Places places = Places::Fen) const;
    // The figure as a request sends it; empty when unreadable, never "价格待确认".
    QString requestText(Places places = Places::Fen) const { return m_fen ? figure(places) : QString(); }
    // The figure after the currency ("￥12345.67"), or "价格待确认" alone.
    QString text(const QString& currency = QStringLiteral("￥"), Places places = Places::Fen) const;
    // A total or an amount due: as text(), and "价格待确认" for 0 too.
    QString totalText(const QString& currency = QStringLiteral("￥"), Places places = Places::Fen) const;
    // An extra or an option: as text(), and "免费" for 0.
    QString extraText(const QString& currency = QStringLiteral("￥"), Places places = Places::Fen) const;

private:
    explicit Amount(qint64 fen)
        : m_fen(fen)
    {
    }

    std::optional<qint64> m_fen;
};
