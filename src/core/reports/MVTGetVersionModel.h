#pragma once

#include "core/model/MVTModel.h"

#include <QString>
#include <QVariant>

// Asks the service for the newest version at every start: 0 when the reply says
// "success", -1 otherwise.
class MVTGetVersionModel : public MVTModel
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit MVTGetVersionModel(QObject* parent = nullptr);
    MVTGetVersionModel(int requestCode, MVTModelDelegate* delegate, QObject* parent = nullptr);

    void loadVersionInfo();
    void parseFormResposeObject(const QVariant& object);
    // The reply read into the model; the result it answers.
    int parseReply(const QByteArray& body) override;

    bool success() const { return m_success; }
    bool foreceUpdate() const { return m_foreceUpdate; }
    int newestVersionNo() const { return m_newestVersionNo; }
    QString newestVersionName() const { return m_newestVersionName; }
    QString newestVersionDescription() const { return m_newestVersionDescription; }
    QString message() const { return m_message; }
    bool needUpdate() const { return m_needUpdate; }

private:
    bool m_success = false;
    bool m_foreceUpdate = false;
    int m_newestVersionNo = 0;
    QString m_newestVersionName;
    QString m_newestVersionDescription;
    QString m_message;
    bool m_needUpdate = false;
};
