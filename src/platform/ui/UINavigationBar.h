#pragma once

#include "platform/ui/UINavigationItem.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

// The 44-point bar over a navigation stack: the title view in the middle and the left and
// right items' views at the sides. Every bar draws the one stored background image.
class UINavigationBar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 44;

    explicit UINavigationBar(QWidget* parent = nullptr);

    // The stored image is shared by every bar; setting it redraws them all.
    static void setBackgroundImage(const QPixmap& image);
    static QPixmap backgroundImage();

    bool isTranslucent() const { return m_translucent; }
    void setTranslucent(bool translucent);

    UINavigationItem* topItem() const { return m_item; }
    // Shows the item's views; the views of the previous item are handed back hidden.
    void setTopItem(UINavigationItem* item);
    QWidget* titleLabel() const { return m_titleLabel; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void release();
    void refresh();
    void layoutItems();

    QPointer<UINavigationItem> m_item;
    QPointer<QWidget> m_left;
    QPointer<QWidget> m_right;
    QPointer<QWidget> m_titleView;
    QWidget* m_titleLabel = nullptr;
    bool m_translucent = false;
};
