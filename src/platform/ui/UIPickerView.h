#pragma once

#include "platform/base/WeakRef.h"
#include "platform/ui/UIPickerViewDataSource.h"
#include "platform/ui/UIPickerViewDelegate.h"
#include "platform/ui/UIScrollViewDelegate.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSizeF>
#include <QWidget>

#include <vector>

class UIScrollView;

// Wheels of rows side by side (320 x 216 by default). Each wheel is a scroll view that comes to rest
// with a row in the middle band; the rest row becomes the wheel's selection. Only rows in view have
// row views, and those are handed back to the delegate for reuse.
class UIPickerView : public QWidget, public UIScrollViewDelegate
{
    Q_OBJECT
public:
    explicit UIPickerView(QWidget* parent = nullptr);
    ~UIPickerView() override;

    UIPickerViewDataSource* dataSource() const { return m_dataSource.get(); }
    void setDataSource(UIPickerViewDataSource* dataSource);
    UIPickerViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(UIPickerViewDelegate* delegate);
    bool showsSelectionIndicator() const { return m_showsSelectionIndicator; }
    void setShowsSelectionIndicator(bool shows);

    int numberOfComponents() const { return static_cast<int>(m_wheels.size()); }
    int numberOfRowsInComponent(int component) const;
    QSizeF rowSizeForComponent(int component) const;
    // The row view in view for a row, else null.
    QWidget* viewForRowForComponent(int row, int component) const;
    // -1 when the component does not exist or has no rows.
    int selectedRowInComponent(int component) const;
    // Turns the wheel to the row without telling the delegate; rows out of range are ignored.
    void selectRow(int row, int component, bool animated);
    void reloadAllComponents();
    void reloadComponent(int component);
    // The scroll view of a wheel, for tests and for turning it by hand.
    UIScrollView* wheelForComponent(int component) const;

    void scrollViewDidScroll(UIScrollView* scrollView) override;
    void scrollViewDidEndDragging(UIScrollView* scrollView, bool willDecelerate) override;
    void scrollViewDidEndDecelerating(UIScrollView* scrollView) override;
    void scrollViewDidEndScrollingAnimation(UIScrollView* scrollView) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Wheel {
        UIScrollView* scrollView = nullptr;
        int rows = 0;
        double rowHeight = 44;
        double width = 0;
        int selected = 0;
        QHash<int, QWidget*> rowViews;
        QList<QWidget*> spare;
    };
    QPointF m_pressPos;
    void rebuild();
    // A tap on a row of a wheel turns the wheel to it and chooses it, as the phone's does.
    void chooseRowAt(UIScrollView* scrollView, const QPointF& point);
    void loadWheel(int component);
    void layoutWheels();
    void layoutRows(int component);
    void settle(int component);
    int componentOf(const UIScrollView* scrollView) const;
    double insetFor(const Wheel& wheel) const;

    WeakRef<UIPickerViewDataSource> m_dataSource;
    WeakRef<UIPickerViewDelegate> m_delegate;
    std::vector<Wheel> m_wheels;
    QWidget* m_overlay = nullptr;
    bool m_showsSelectionIndicator = false;
};
