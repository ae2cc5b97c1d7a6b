/*
 * Finds one field of a form-encoded body by reading its pairs in order, so the first of repeated
 * names wins.
 */
#include "StandinRequest.h"

#include <QUrl>

QString StandinRequest::formValue(const QString& key) const
{
    for (const QByteArray& pair : body.split('&')) {
        const qsizetype equals = pair.indexOf('=');
        const QByteArray name = equals < 0 ? pair : pair.left(equals);
        // The plus signs go before the percent-decoding, so an encoded "%2B" still comes out as
        // "+".
        if (QUrl::fromPercentEncoding(QByteArray(name).replace('+', ' ')) != key)
            continue;
        const QByteArray value = equals < 0 ? QByteArray() : pair.mid(equals + 1);
        return QUrl::fromPercentEncoding(QByteArray(value).replace('+', ' '));
    }
    return QString();
}
