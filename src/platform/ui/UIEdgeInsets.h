#pragma once

#include <QMarginsF>
#include <QRectF>
#include <QSizeF>

// Insets of a rectangle in points: content insets of scroll views and buttons, cap insets of
// stretchable images.
struct UIEdgeInsets {
    double top = 0;
    double left = 0;
    double bottom = 0;
    double right = 0;

    bool isZero() const { return top == 0 && left == 0 && bottom == 0 && right == 0; }
    QRectF insetRect(const QRectF& rect) const { return rect.adjusted(left, top, -right, -bottom); }
    QSizeF outset(const QSizeF& size) const
    {
        return QSizeF(size.width() + left + right, size.height() + top + bottom);
    }

    // The caps of an image stretched from one middle pixel: a left cap of `leftCapWidth`, a top cap of
    // `topCapHeight`, and the rest of the image after that pixel as the right and bottom caps. A cap of 0
    // stretches the whole image along that axis.
    static UIEdgeInsets stretchableCaps(const QSizeF& imageSize, double leftCapWidth, double topCapHeight)
    {
        UIEdgeInsets caps;
        if (leftCapWidth > 0) {
            caps.left = leftCapWidth;
            caps.right = qMax(0.0, imageSize.width() - leftCapWidth - 1);
        }
        if (topCapHeight > 0) {
            caps.top = topCapHeight;
            caps.bottom = qMax(0.0, imageSize.height() - topCapHeight - 1);
        }
        return caps;
    }

    friend bool operator==(const UIEdgeInsets&, const UIEdgeInsets&) = default;
};
