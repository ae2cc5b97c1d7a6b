#pragma once

#include "core/ui/BaseTableViewController.h"
#include "platform/net/HttpRequest.h"

#include <QByteArray>
#include <QPointer>
#include <QVariantList>

// The partner companies of overseas rental, their logos three to a row. The logo list is
// asked for once per loaded view, straight through the HTTP client.
class CooperationCompanyViewController : public BaseTableViewController
{
    Q_OBJECT
public:
    static constexpr double kRowHeight = 60;

    explicit CooperationCompanyViewController(
        UITableView::Style style = UITableView::StylePlain, QObject* parent = nullptr);
    ~CooperationCompanyViewController() override;

    static QString path() { return QStringLiteral("/android/company.php"); }
    // The reply's addresses in order; an entry that is no text becomes a null marker. Anything
    // but a JSON array reads as no entries.
    static QVariantList parseLogoList(const QByteArray& body);

    HttpRequest* request() const { return m_request; }
    const QVariantList& flickrPhotos() const { return m_flickrPhotos; }

    int tableViewNumberOfRowsInSection(UITableView* tableView, int section) override;
    UITableViewCell* tableViewCellForRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath) override;
    double tableViewHeightForRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath) override;

    void requestFinished(HttpRequest* request);
    void requestFailed(HttpRequest* request);

protected:
    void viewDidLoad() override;
    void viewDidUnload() override;

private:
    void dropRequest();

    QPointer<HttpRequest> m_request;
    QVariantList m_flickrPhotos;
};
