#pragma once

#include "platform/ui/UIScrollView.h"

#include <QPointer>
#include <QString>

class CaptionView;
class QWidget;
class UILabel;

// How the chauffeur order form stacks its sections: each goes below the content so far, by
// its own offset plus the insets' top and left; a hidden one keeps its place but does not
// grow the content.
class DaijiaFormLayout
{
public:
    explicit DaijiaFormLayout(UIScrollView* scrollView = nullptr)
        : m_scrollView(scrollView)
    {
    }

    UIScrollView* scrollView() const { return m_scrollView; }
    void setScrollView(UIScrollView* scrollView) { m_scrollView = scrollView; }
    qreal contentHeight() const;
    // Grows (or with a negative amount shrinks) the content height.
    void growContent(qreal amount) const;

    void fillView(QWidget* view, qreal top, qreal left = 0) const;
    // A 1 pt border in grey 200 with square corners.
    static void strokeView(QWidget* view);
    // A caption from its interface file, 10 pt below the content.
    CaptionView* addCaptionView(const QString& title) const;
    // A 300 pt wide note of system font 13 on as many lines as it needs, 5 pt below, 10 in.
    UILabel* genLabelWithTip(const QString& text) const;

private:
    QPointer<UIScrollView> m_scrollView;
};
