#pragma once

#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewCell.h"
#include "selfdrive_search/SearchListCell.h"

#include <QPointer>
#include <QString>

#include <memory>

class DaijiaDriveQuotationInfo;

// A row of the chauffeur quote list: the car's picture, title, brand with colour and
// figures, the price of the car model's first quotation and how many quotations it has. The
// same row without price and count shows a quotation's secondary car. It is the self-drive
// list's row with an indicator.
class DaijiaSearchListCell : public SearchListCell
{
    Q_OBJECT
public:
    static constexpr qreal kRowHeight = 70;

    explicit DaijiaSearchListCell(QWidget* parent = nullptr);
    // The interface file "DaijiaSearchListCell".
    static void registerNib();
    static DaijiaSearchListCell* build();
    // A row the table has for reuse, else a new one from the interface file, which the owner's
    // outlet then holds.
    static DaijiaSearchListCell* dequeueOrLoad(
        UITableView* table, QObject* owner, QPointer<DaijiaSearchListCell>& outlet);

    UIImageView* indicationIconImageView() const { return m_indicationIconImageView; }
    void setIndicationIconImageView(UIImageView* view) { m_indicationIconImageView = view; }

    // The main car; nothing happens for no quotation.
    void setDaiJiaCellModel(const std::shared_ptr<DaijiaDriveQuotationInfo>& quote);
    // The quotation's secondary car, without price, count and indicator.
    void setDaiJiasCcarCellModel(const std::shared_ptr<DaijiaDriveQuotationInfo>& quote);

    // "%d款%@" from a year of 1 or more, else the name alone.
    static QString titleText(const QString& year, const QString& name);
    // "%@(%@)" with a colour, the brand alone without one.
    static QString brandText(const QString& brand, const QString& colour);
    // "%@厢", "/%@座", "/手动挡" or "/自动挡", without a leading "/".
    static QString paramText(const QString& train, const QString& seats, const QString& gearbox);

private:
    struct Car {
        QString year, name, brand, colour, train, seats, gearbox, photo;
    };
    void show(const Car& car, bool main);

    QPointer<UIImageView> m_indicationIconImageView;
};
