#pragma once

#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"

#include <QList>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <functional>

// A white bordered box that stacks rows with rules between them. Owners add the rows,
// set the delegate, build, then add the container to their view.
class RowContainerView : public QWidget
{
    Q_OBJECT
public:
    using Action = std::function<void()>;

    explicit RowContainerView(const QRectF& frame = QRectF(), QWidget* parent = nullptr);
    ~RowContainerView() override;

    QList<QWidget*> viewArr() const;
    void setViewArr(const QList<QWidget*>& rows);
    void addRowCell(QWidget* row);
    // A button row whose action reaches the container's delegate, as it is when tapped.
    void addButtonCell(const QString& title, Action action);
    // A plain 45-point button row; bound only when both target and action are given.
    static UIButton* buttonRowCell(const QString& title, Action action, QObject* target);

    UIImageView* cutOffRuleImg() const { return m_cutOffRuleImg; }
    QWidget* cutOffRuleView() const { return m_cutOffRuleView; }
    void setCutOffRuleWithImage(const QPixmap& image);
    void setCutOffRuleWithView(QWidget* view);

    // Not owned: the screen that holds the container.
    QObject* delegate() const { return m_delegate; }
    void setDelegate(QObject* delegate) { m_delegate = delegate; }

    // Lays the rows out; building again lays out the same rows again without adding rules twice.
    void buildContainer();

private:
    QList<QPointer<QWidget>> m_viewArr;
    QPointer<UIImageView> m_cutOffRuleImg;
    QPointer<QWidget> m_cutOffRuleView;
    QPointer<QObject> m_delegate;
    // The rule pictures placed by the last build.
    QList<QPointer<QWidget>> m_placedRules;
};
