#pragma once

#include "platform/ui/UIButton.h"

#include <QPixmap>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QWidget>

// A titled section box: a title bar that is never tapped and the body under it. From the
// interface file "OrderItem"; order and chauffeur pages build their sections with it too.
class OrderItem : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kWidth = 300;
    // The caption and the margins take this much of the box's height.
    static constexpr int kChromeHeight = 50;

    explicit OrderItem(QWidget* parent = nullptr);

    // The first object of the interface file "OrderItem", or null.
    static OrderItem* orderItemFromNib();

    UIButton* caption() const { return m_caption; }
    void setCaption(UIButton* caption) { m_caption = caption; }
    QWidget* content() const { return m_content; }
    void setContent(QWidget* content) { m_content = content; }

    void setTitle(const QString& title);
    void setTitleImage(const QPixmap& image);
    // The content becomes 300 pt wide and as high as the added view's bottom.
    void addView(QWidget* view);
    QSizeF sizeThatFits(const QSizeF& size) const;
    // Takes the fitting size and draws the box's 1-pt grey border.
    void sizeToFit();

private:
    QPointer<UIButton> m_caption;
    QPointer<QWidget> m_content;
};
