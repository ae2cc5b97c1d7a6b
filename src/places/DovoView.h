#pragma once

#include "places/DovoViewDelegate.h"
#include "places/models/DovoDate.h"
#include "places/models/DovoLogic.h"
#include "platform/base/WeakRef.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

class DovoGridView;
class UIButton;
class UIImageView;
class UILabel;
class UITableView;

// The calendar's view: a header with the month's name, the paging arrows and the weekday
// names, the month grid under it and the table of the shown weeks under the grid. It is made
// with its controller and its logic only: there is no way to make one without them.
class DovoView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeaderHeight = 44;

    DovoView(const QRectF& frame, DovoViewDelegate* delegate, DovoLogic* logic, QWidget* parent = nullptr);
    DovoView(const DovoView&) = delete;
    DovoView& operator=(const DovoView&) = delete;
    ~DovoView() override;

    UILabel* headerTitleLabel() const { return m_headerTitleLabel; }
    DovoGridView* gridView() const { return m_gridView; }
    UITableView* tableView() const { return m_tableView; }
    UIImageView* shadowView() const { return m_shadowView; }
    DovoViewDelegate* delegate() const { return m_delegate.get(); }
    DovoLogic* logic() const { return m_logic; }
    UIButton* previousButton() const { return m_previousButton; }
    UIButton* followingButton() const { return m_followingButton; }
    QList<UILabel*> weekdayLabels() const { return m_weekdayLabels; }

    // The arrows' actions: ignored while the grid slides.
    void showPreviousMonth();
    void showFollowingMonth();

    void slideDown();
    void slideUp();
    void jumpToSelectedMonth();
    void redrawEntireMonth() { jumpToSelectedMonth(); }
    void selectDate(const DovoDate& date);
    void markTilesForDates(const QList<DovoDate>& dates);
    bool isSliding() const;
    std::optional<DovoDate> selectedDate() const;

    // Sets the month's name and centres it on whole points.
    void setHeaderTitleText(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void addSubviewsToHeaderView(QWidget* headerView);
    void addSubviewsToContentView(QWidget* contentView);
    // The table starts at the grid's lower edge and fills the rest; the shadow follows it.
    void layoutUnderGrid();

    WeakRef<DovoViewDelegate> m_delegate;
    QPointer<DovoLogic> m_logic;
    QWidget* m_headerView = nullptr;
    QWidget* m_contentView = nullptr;
    UILabel* m_headerTitleLabel = nullptr;
    UIButton* m_previousButton = nullptr;
    UIButton* m_followingButton = nullptr;
    QList<UILabel*> m_weekdayLabels;
    DovoGridView* m_gridView = nullptr;
    UITableView* m_tableView = nullptr;
    UIImageView* m_shadowView = nullptr;
};
