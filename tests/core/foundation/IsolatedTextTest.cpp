/*
 * Checks that direction controls are taken out of a text and that only text with right-to-left
 * letters is wrapped, in one FSI and PDI pair. Both functions are run on the same cases, with the
 * expected result of withoutControls derived from that of of().
 */
#include "core/foundation/IsolatedText.h"

#include <gtest/gtest.h>

TEST(IsolatedTextTest, TakesOutEveryDirectionControlAndIsolatesOnlyRightToLeftText)
{
    // These two are themselves among the controls removed from the input, so a pair in the result
    // can only be the one added.
    const QString fsi(QChar(0x2068));
    const QString pdi(QChar(0x2069));
    const struct {
        QString text;
        QString shown;
    } cases[] = {
        {QStringLiteral("021-5555 1234"), QStringLiteral("021-5555 1234")},
        {QString(QChar(0x202E)) + QStringLiteral("021"), QStringLiteral("021")},
        {QStringLiteral("a") + QChar(0x202A) + QChar(0x202B) + QChar(0x202C) + QChar(0x202D) + QStringLiteral("b"),
            QStringLiteral("ab")},
        {QStringLiteral("x") + QChar(0x2066) + QChar(0x2067) + fsi + pdi + QStringLiteral("y"), QStringLiteral("xy")},
        {QStringLiteral("m") + QChar(0x200E) + QChar(0x200F) + QChar(0x061C) + QStringLiteral("n"),
            QStringLiteral("mn")},
        {QStringLiteral("满减优惠"), QStringLiteral("满减优惠")},
        // Right-to-left letters stay, kept to their own place.
        {QStringLiteral("שלום 满减"), fsi + QStringLiteral("שלום 满减") + pdi},
        {QString(QChar(0x202D)) + QStringLiteral("مرحبا"), fsi + QStringLiteral("مرحبا") + pdi},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(IsolatedText::of(c.text), c.shown);
        QString bare = c.shown;
        bare.remove(fsi).remove(pdi);
        EXPECT_EQ(IsolatedText::withoutControls(c.text), bare);
    }
    // A text of nothing but a control ends up empty, without an isolate pair around nothing.
    EXPECT_TRUE(IsolatedText::of(QString(QChar(0x202E))).isEmpty());
}
