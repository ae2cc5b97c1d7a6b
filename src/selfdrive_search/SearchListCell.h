#pragma once

#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableViewCell.h"

#include <QPointer>
#include <QString>

#include <memory>

class SelfDriveQuotationInfo;

// A row of the result list: the car's picture, title, brand, body and gearbox, the total
// price of its first quote and how many quotes it has. Loaded from the interface file
// "SearchListCell" into the owner's searchListCell outlet.
class SearchListCell : public UITableViewCell
{
    Q_OBJECT
public:
    static QString identifier() { return QStringLiteral("SearchListCell"); }
    static QString placeholderImageName() { return QStringLiteral("List-DefaultCarPic.png"); }

    explicit SearchListCell(QWidget* parent = nullptr);
    // A row of another list, reused under its own identifier.
    SearchListCell(const QString& reuseIdentifier, QWidget* parent);

    // A row laid out across the width: the result list's file and the result map's
    // "SearchListCellMapModel" are the same row at their widths.
    static SearchListCell* build(const QString& reuseIdentifier, qreal width);
    // The parts of such a row, laid out in the cell's content view; the chauffeur list's row
    // is the same row.
    struct RowParts {
        UIImageView* picture = nullptr;
        UILabel* title = nullptr;
        UILabel* brand = nullptr;
        UILabel* param = nullptr;
        UILabel* price = nullptr;
        UILabel* count = nullptr;
    };
    static RowParts layoutRow(QWidget* content, qreal width);
    void setRowParts(const RowParts& parts);
    // The framed picture from a web address; any other address leaves the placeholder.
    static void showPicture(UIImageView* view, const QString& address);

    static void registerNib();

    // The car's picture; the cell's own image view.
    UIImageView* imageView() const { return m_carImageView; }
    void setCarImageView(UIImageView* view) { m_carImageView = view; }
    UILabel* titleLabel() const { return m_titleLabel; }
    void setTitleLabel(UILabel* label) { m_titleLabel = label; }
    UILabel* brandLabel() const { return m_brandLabel; }
    void setBrandLabel(UILabel* label) { m_brandLabel = label; }
    UILabel* paramLabel() const { return m_paramLabel; }
    void setParamLabel(UILabel* label) { m_paramLabel = label; }
    UILabel* priceLabel() const { return m_priceLabel; }
    void setPriceLabel(UILabel* label) { m_priceLabel = label; }
    UILabel* quotationLable() const { return m_quotationLable; }
    void setQuotationLable(UILabel* label) { m_quotationLable = label; }

    // Nothing happens for no quote. The count is the reply's for the car, or the quotes the
    // row opens where the reply claims fewer.
    void setCellModel(const std::shared_ptr<SelfDriveQuotationInfo>& quote, int quotesOpened);

    // "%d款%@" or the name alone.
    static QString titleText(const SelfDriveQuotationInfo& quote);
    // "%@厢" and "/手动" or "/自动", without a leading "/".
    static QString paramText(const SelfDriveQuotationInfo& quote);
    // The quote's own picture address with "_90.jpg", else the picture host's one for the
    // car id; nothing unless it is a web address.
    static QString pictureURL(const SelfDriveQuotationInfo& quote);

private:
    QPointer<UIImageView> m_carImageView;
    QPointer<UILabel> m_titleLabel;
    QPointer<UILabel> m_brandLabel;
    QPointer<UILabel> m_paramLabel;
    QPointer<UILabel> m_priceLabel;
    QPointer<UILabel> m_quotationLable;
};
