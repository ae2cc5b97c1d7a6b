#pragma once

#include "core/model/MVTModelDelegate.h"

#include <QObject>
#include <QString>

class VadedoOrderDetails;

// Opens an order's detail screen from nothing but its number. Nobody holds an opener: it
// belongs to the application and goes away once its answer has been handled.
class GotoOrderVC : public QObject, public MVTModelDelegate
{
    Q_OBJECT
public:
    // The started opener, for those who want to watch it; callers need not keep it.
    static GotoOrderVC* gotoVC(const QString& sn);

    ~GotoOrderVC() override;

    VadedoOrderDetails* detaModel() const { return m_detaModel; }

    void detailsLoding(const QString& sn);
    void respondFromRequestCode(int requestCode, int resultCode, MVTModel* data) override;

private:
    explicit GotoOrderVC(QObject* parent);

    VadedoOrderDetails* m_detaModel = nullptr;
};
