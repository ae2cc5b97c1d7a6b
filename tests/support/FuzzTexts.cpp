/*
 * Builds broken parser input: cut-off good replies first, then random bytes.
 */
#include "FuzzTexts.h"

#include <QRandomGenerator>

QList<QByteArray> FuzzTexts::mangled(const QList<QByteArray>& goodReplies, int step, int randomCount, quint32 seed)
{
    QList<QByteArray> texts;
    for (const QByteArray& whole : goodReplies) {
        // step must be above 0 for the loop to advance. Ten bytes with step 4 are cut at 1, 5 and
        // 9, never empty or whole.
        for (int cut = 1; cut < whole.size(); cut += step)
            texts << whole.left(cut);
    }
    QRandomGenerator random(seed);
    for (int i = 0; i < randomCount; ++i) {
        QByteArray bytes(static_cast<int>(random.bounded(80)), '\0');
        for (char& byte : bytes)
            byte = static_cast<char>(random.bounded(256));
        texts << bytes;
    }
    return texts;
}
