#pragma once

#include "platform/ui/IndexPath.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

class UITableView;

// The written route of the store map: a header with the kind's icon, its title, the number of
// bus plans and the distance, over one row per step or per bus plan. Bus plans have their key
// words (lines, metres, numbers, transfers) coloured.
class MapTableView : public QWidget, public UITableViewDataSource, public UITableViewDelegate
{
    Q_OBJECT
public:
    using Action = std::function<void(const IndexPath&)>;

    static const QString kBusTitle;

    explicit MapTableView(QWidget* parent = nullptr);

    QStringList alldataArray() const { return m_alldataArray; }
    void setAlldataArray(const QStringList& rows) { m_alldataArray = rows; }
    QString imageName() const { return m_imageName; }
    void setImageName(const QString& name) { m_imageName = name; }
    QString textN() const { return m_textN; }
    void setTextN(const QString& text) { m_textN = text; }
    int distance() const { return m_distance; }
    void setDistance(int metres) { m_distance = metres; }
    int polyline() const { return m_polyline; }
    void setPolyline(int count) { m_polyline = count; }
    void setTarget(QObject* target, Action action);
    UITableView* curTable1() const { return m_curTable1; }

    // Builds the header and the table from the fields; called once, after they are set.
    void addMapTableView();
    bool isBusLayout() const { return m_textN == kBusTitle; }

    // A row text's height in the system font of 14 points within 174 x 1000 points, and the
    // row it needs (that height plus 10, at least 44).
    static double obtainTextHeight(const QString& text);
    static double obtainRowHeight(const QString& text);
    // The main screen's mode measures exactly 640 x 1136 pixels.
    static bool isTallPhone();

    int tableViewNumberOfRowsInSection(UITableView* tableView, int section) override;
    UITableViewCell* tableViewCellForRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath) override;
    double tableViewHeightForRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath) override;

private:
    QStringList m_alldataArray;
    UITableView* m_curTable1 = nullptr;
    QString m_imageName;
    QString m_textN;
    int m_distance = 0;
    int m_polyline = 0;
    QPointer<QObject> m_target;
    Action m_action;
};
