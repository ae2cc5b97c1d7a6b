/*
 * Loads the list of partner logos and shows it in a table, three to a row. viewDidLoad() starts
 * one request, parseLogoList() turns its JSON into entries, and requestFinished() fills the list
 * up to whole rows before the table reads it. m_request names the one request in progress, and
 * dropRequest() ends it on every way out: answer, failure, unload, reload or destruction.
 */
#include "overseas/CooperationCompanyViewController.h"

#include "core/model/RequestAssist.h"
#include "core/ui/ViewControllerExt.h"
#include "overseas/CooperationCompanyCell.h"
#include "platform/base/AppConfig.h"
#include "platform/net/HttpRequest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

namespace
{
const QString kCooperationCompanyViewControllerCellIdentifier = QStringLiteral("Cell");
} // namespace

CooperationCompanyViewController::CooperationCompanyViewController(UITableView::Style style, QObject* parent)
    : BaseTableViewController(style, parent)
{
    ViewControllerExt::setTitle(this, QStringLiteral("国际租车合作公司"));
}

CooperationCompanyViewController::~CooperationCompanyViewController()
{
    dropRequest();
}

QVariantList CooperationCompanyViewController::parseLogoList(const QByteArray& body)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    QVariantList photos;
    // Anything but an array gives an empty list, which requestFinished() treats like an array
    // without entries.
    if (!document.isArray())
        return photos;
    const QJsonArray entries = document.array();
    photos.reserve(entries.size());
    // An entry that is not a string keeps its place as a null, so the logos after it do not move
    // up: ["a", 5, "b"] gives "a", null, "b".
    for (const QJsonValue& entry : entries)
        photos.append(entry.isString() ? QVariant(entry.toString()) : QVariant());
    return photos;
}

void CooperationCompanyViewController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    tableView()->setSeparatorStyle(UITableView::SeparatorStyleNone);
    // The view can load again, and m_request is about to be overwritten, so an earlier request is
    // ended first.
    dropRequest();
    const QString url = RequestAssist::appendString(
        RequestAssist::defaultURLParameter(), AppConfig::host(QStringLiteral("overseas")) + path());
    m_request = new HttpRequest(QUrl(url), this);
    m_request->setTimeOutSeconds(HttpRequest::kDefaultTimeOutSeconds);
    // The partners' list and pictures: nothing of the user's either way, so the plain
    // overseas host may serve it.
    m_request->declarePublic();
    connect(m_request, &HttpRequest::finished, this, &CooperationCompanyViewController::requestFinished);
    connect(m_request, &HttpRequest::failed, this, &CooperationCompanyViewController::requestFailed);
    m_request->startAsynchronous();
}

void CooperationCompanyViewController::viewDidUnload()
{
    dropRequest();
    m_flickrPhotos.clear();
    BaseTableViewController::viewDidUnload();
}

void CooperationCompanyViewController::dropRequest()
{
    // Makes repeated calls harmless, as each one leaves m_request null.
    if (!m_request)
        return;
    m_request->clearDelegatesAndCancel();
    // Not a plain delete: this also runs inside the request's own finished and failed signals,
    // where the object is still in use.
    m_request->deleteLater();
    m_request = nullptr;
}

void CooperationCompanyViewController::requestFinished(HttpRequest* request)
{
    // An answer from a request already dropped or replaced no longer matches m_request and is
    // ignored.
    if (request != m_request)
        return;
    // The body is read before dropRequest() lets the request go.
    m_flickrPhotos = parseLogoList(request->responseData());
    dropRequest();
    if (m_flickrPhotos.isEmpty())
        return;
    // Nulls fill the last row: 7 entries become 9, which makes 3 rows. Left at 7, the division in
    // the row count would give 2 and lose the last logo.
    while (m_flickrPhotos.size() % CooperationCompanyCell::kPictureCount != 0)
        m_flickrPhotos.append(QVariant());
    if (tableView())
        tableView()->reloadData();
}

void CooperationCompanyViewController::requestFailed(HttpRequest* request)
{
    // The page stays as it is, without a word.
    if (request == m_request)
        dropRequest();
}

int CooperationCompanyViewController::tableViewNumberOfRowsInSection(UITableView*, int)
{
    return static_cast<int>(m_flickrPhotos.size() / CooperationCompanyCell::kPictureCount);
}

double CooperationCompanyViewController::tableViewHeightForRowAtIndexPath(UITableView*, const IndexPath&)
{
    return kRowHeight;
}

UITableViewCell* CooperationCompanyViewController::tableViewCellForRowAtIndexPath(
    UITableView* tableView, const IndexPath& indexPath)
{
    auto* cell = qobject_cast<CooperationCompanyCell*>(
        tableView->dequeueReusableCellWithIdentifier(kCooperationCompanyViewControllerCellIdentifier));
    if (!cell) {
        cell = new CooperationCompanyCell(
            UITableViewCell::StyleDefault, kCooperationCompanyViewControllerCellIdentifier);
        cell->setSelectionStyle(UITableViewCell::SelectionStyleNone);
    }
    // Row 2 takes entries 6, 7 and 8. Thanks to the filling, each slice has exactly the three
    // entries that setFlickrPhoto() insists on.
    const int first = indexPath.row * CooperationCompanyCell::kPictureCount;
    cell->setFlickrPhoto(m_flickrPhotos.mid(first, CooperationCompanyCell::kPictureCount));
    return cell;
}
