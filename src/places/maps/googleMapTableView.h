#pragma once

#include "places/models/GoogleMapModel.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"

#include <QPointer>
#include <QWidget>

class UITableView;

// The step list of the system map's route: the whole distance and time over one row a step.
class googleMapTableView : public QWidget, public UITableViewDataSource, public UITableViewDelegate
{
    Q_OBJECT
public:
    explicit googleMapTableView(QWidget* parent = nullptr);

    GoogleMapModel* googleModel() const { return m_googleModel; }
    void setGoogleModel(GoogleMapModel* model) { m_googleModel = model; }
    UITableView* curTable1() const { return m_curTable1; }

    // Builds the summary and the table; called once, after the model is set.
    void addMapTableView();
    // A step's row text: its instruction, distance and duration.
    static QString obtainRowText(const QVariantList& step);

    int tableViewNumberOfRowsInSection(UITableView* tableView, int section) override;
    UITableViewCell* tableViewCellForRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath) override;
    double tableViewHeightForRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath) override;

private:
    QPointer<GoogleMapModel> m_googleModel;
    UITableView* m_curTable1 = nullptr;
};
