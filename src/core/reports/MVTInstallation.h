#pragma once

#include "core/model/MVTModel.h"

#include <QString>
#include <QVariantMap>

// Reports the first start of each build and fixes the hash code that every request
// carries: 0 when the report was taken, 1 when this build had been reported already
// (answered at once, nothing sent), -1 when it failed and is to be tried at the next start.
class MVTInstallation : public MVTModel
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit MVTInstallation(QObject* parent = nullptr);
    MVTInstallation(int requestCode, MVTModelDelegate* delegate, QObject* parent = nullptr);

    // Puts this installation's stored track code into the process settings, so the first
    // requests of a start carry it before the report itself runs. Call once at launch.
    static void restoreHashCode();

    void installed();
    // The reply read (a success records the reported build); the result it answers.
    int parseReply(const QByteArray& body) override;

    // Now in whole seconds since 1970, as text.
    static QString Timestamp();
    static QString md5(const QString& text);
    // What the report sends: the registration object of current app types, the query
    // parameters of older ones.
    static QVariantMap dateDic();
};
