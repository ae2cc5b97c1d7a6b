#pragma once

#include <QList>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QWidget>

class UIButton;

// A 44-point bar of items laid out left to right: bar buttons, custom views and spaces. Flexible
// spaces share whatever width the other items leave. Bar buttons are UIButtons, so their actions are
// bound with addTarget.
class UIToolbar : public QWidget
{
    Q_OBJECT
public:
    enum BarStyle { BarStyleDefault = 0, BarStyleBlack = 1, BarStyleBlackTranslucent = 2 };
    enum ItemStyle { ItemStylePlain = 0, ItemStyleBordered, ItemStyleDone };
    enum SystemItem { SystemItemDone = 0, SystemItemCancel };

    explicit UIToolbar(QWidget* parent = nullptr);

    BarStyle barStyle() const { return m_barStyle; }
    void setBarStyle(BarStyle style);
    bool isTranslucent() const { return m_translucent; }
    void setTranslucent(bool translucent);
    // Invalid: the style's own colour.
    QColor tintColor() const { return m_tintColor; }
    void setTintColor(const QColor& color);

    UIButton* addItemWithTitle(const QString& title, ItemStyle style);
    // The platform's own items: "完成" (done style) and "取消" (bordered).
    UIButton* addSystemItem(SystemItem item);
    // The bar takes the view.
    void addCustomView(QWidget* view);
    void addFlexibleSpace();
    void addFixedSpace(double width);
    void removeAllItems();
    // The item views in order (spaces are not views).
    QList<QWidget*> itemViews() const;

    QSizeF sizeThatFits(const QSizeF& size) const;
    void layoutItems();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Item {
        QPointer<QWidget> view;
        bool flexible = false;
        double fixedWidth = 0;
    };
    QList<Item> m_items;
    BarStyle m_barStyle = BarStyleDefault;
    bool m_translucent = false;
    QColor m_tintColor;
};
