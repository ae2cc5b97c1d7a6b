#pragma once

#include <QSizeF>
#include <QWidget>

// A view whose parts stand one below the other, 10 pt apart, and that is as high as its last
// part reaches. The detail sections that grow with their content are built on it.
class StackedView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kGap = 10;

    explicit StackedView(QWidget* parent = nullptr);

    // The top of the next part: 0 for the first, else 10 pt below the last sub-view.
    int nextTop() const;
    // Puts the part at the next top (its x, width and height kept) and adds it.
    void stackSubview(QWidget* part);
    // The fixed width (the asked one when there is none) by the bottom of the last sub-view;
    // the asked size itself while the view is empty.
    QSizeF sizeThatFits(const QSizeF& size) const;
    // Takes the fitting size for the asked width, keeping the origin.
    void sizeToFitWidth(qreal width);

protected:
    // 0 means the width asked for.
    virtual qreal fixedWidth() const { return 0; }
};
