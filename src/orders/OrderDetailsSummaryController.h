#pragma once

#include "core/model/MVTModelDelegate.h"
#include "core/ui/BaseViewController.h"
#include "orders/models/VadedoOrderDetails.h"
#include "platform/ui/UILabel.h"

#include <QPointer>
#include <QString>

// What the two order detail screens share until their full pages land: the order is
// fetched by its number when the view loads and shown as a few lines.
class OrderDetailsSummaryController : public BaseViewController, public MVTModelDelegate
{
    Q_OBJECT
public:
    explicit OrderDetailsSummaryController(QObject* parent = nullptr);
    ~OrderDetailsSummaryController() override;

    QString sn() const { return m_sn; }
    void setSn(const QString& sn) { m_sn = sn; }

    VadedoOrderDetails* detaModel() const { return m_detaModel; }
    UILabel* snLabel() const { return m_snLabel; }
    UILabel* stateLabel() const { return m_stateLabel; }

    void respondFromRequestCode(int requestCode, int resultCode, MVTModel* data) override;

protected:
    void viewDidLoad() override;

private:
    void detailsLoding();

    QString m_sn;
    VadedoOrderDetails* m_detaModel = nullptr;
    QPointer<UILabel> m_snLabel;
    QPointer<UILabel> m_stateLabel;
};
