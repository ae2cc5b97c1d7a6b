#pragma once

#include <QtGlobal>

class QWidget;

// Edges and sizes of a view's frame; each writer changes only that edge or size and keeps
// the rest (setting the right edge moves the view, keeping its width).
class DovoViewAdditions
{
public:
    static qreal left(const QWidget* view);
    static void setLeft(QWidget* view, qreal x);
    static qreal right(const QWidget* view);
    static void setRight(QWidget* view, qreal right);
    static qreal top(const QWidget* view);
    static void setTop(QWidget* view, qreal y);
    static qreal bottom(const QWidget* view);
    static void setBottom(QWidget* view, qreal bottom);
    static qreal width(const QWidget* view);
    static void setWidth(QWidget* view, qreal width);
    static qreal height(const QWidget* view);
    static void setHeight(QWidget* view, qreal height);
};
