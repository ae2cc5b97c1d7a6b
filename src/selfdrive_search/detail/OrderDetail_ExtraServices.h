#pragma once

#include "selfdrive_search/detail/StackedView.h"

#include <QString>

class UILabel;

// The extra services a firm offers: for each a grey "√ name（+price元）" line and its
// description under it, stacked 10 pt apart.
class OrderDetail_ExtraServices : public StackedView
{
    Q_OBJECT
public:
    explicit OrderDetail_ExtraServices(QWidget* parent = nullptr);

    void addServicesTitle(const QString& title, float price, const QString& content);
    // The line "该公司没有提供增值服务" alone.
    void noData();

private:
    static UILabel* makeTitleLabel(const QString& text);
    void stackLabel(UILabel* label);
};
