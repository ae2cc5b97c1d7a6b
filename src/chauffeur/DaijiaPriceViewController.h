#pragma once

#include "platform/ui/UIViewController.h"

#include <QPointer>
#include <QString>

#include <memory>

class DaijiaCarMessage;
class DaijiaRequestParam;
class DaijiaSelfDriveInfo;
class UILabel;

// The quotes of one car model as far as they go for now: the car and one line per quote with
// its supplier and price. It holds what the quote list hands over: the car model, the very
// parameters of the search and the search header of the list.
class DaijiaPriceViewController : public UIViewController
{
    Q_OBJECT
public:
    explicit DaijiaPriceViewController(QObject* parent = nullptr);

    std::shared_ptr<DaijiaSelfDriveInfo> daijiaDriveInfo() const { return m_daijiaDriveInfo; }
    void setDaijiaDriveInfo(const std::shared_ptr<DaijiaSelfDriveInfo>& info) { m_daijiaDriveInfo = info; }
    std::shared_ptr<DaijiaRequestParam> requestParam() const { return m_requestParam; }
    void setRequestParam(const std::shared_ptr<DaijiaRequestParam>& param) { m_requestParam = param; }
    std::shared_ptr<DaijiaCarMessage> daijiaCarMessage() const { return m_daijiaCarMessage; }
    void setDaijiaCarMessage(const std::shared_ptr<DaijiaCarMessage>& header) { m_daijiaCarMessage = header; }

    UILabel* carLabel() const { return m_carLabel; }
    UILabel* quotesLabel() const { return m_quotesLabel; }
    // One "supplier  ￥price" line per quote, in the list's order.
    QString quotesText() const;

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    std::shared_ptr<DaijiaSelfDriveInfo> m_daijiaDriveInfo;
    std::shared_ptr<DaijiaRequestParam> m_requestParam;
    std::shared_ptr<DaijiaCarMessage> m_daijiaCarMessage;
    QPointer<UILabel> m_carLabel;
    QPointer<UILabel> m_quotesLabel;
};
