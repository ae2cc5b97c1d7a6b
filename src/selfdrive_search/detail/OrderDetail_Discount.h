#pragma once

#include "platform/ui/UILabel.h"

#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QWidget>

// The discount that applies to the order: its title in grey and its rules in black below,
// each as high as its text, 280 pt wide.
class OrderDetail_Discount : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kWidth = 280;

    explicit OrderDetail_Discount(QWidget* parent = nullptr);

    UILabel* title() const { return m_title; }
    UILabel* content() const { return m_content; }

    void setTitleString(const QString& title);
    void setContentString(const QString& content);
    // The title "没有适用于本次订单的优惠活动" alone.
    void noData();
    // 280 pt by the bottom of the content label, where it stands now.
    QSizeF sizeThatFits(const QSizeF& size) const;
    // Puts the content 10 pt below the title, then takes the fitting size.
    void sizeToFit();

private:
    UILabel* makeLabel(const QColor& color);
    void showText(UILabel* label, const QString& text);

    QPointer<UILabel> m_title;
    QPointer<UILabel> m_content;
};
