#pragma once

#include "core/foundation/Amount.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

class CaptionView;
class UIScrollView;

// How the order pages stack their blocks: blocks in the page's scroll view, 10 pt apart;
// rows in a section body, 10 pt apart; a caption over each body whose switch collapses it,
// the blocks below following. The self-drive page shows an empty field as a blank, the
// chauffeur page passes it on empty; that is the one difference.
class OrderPageLayout
{
public:
    static constexpr int kGap = 10;

    OrderPageLayout(UIScrollView* scrollView, const QString& blankField);

    UIScrollView* scrollView() const { return m_scrollView; }

    // A block goes below everything placed so far (the first keeps its frame); the content
    // grows by it only while it is visible.
    void fillViewInScrollView(QWidget* block, UIScrollView* scrollView) const;
    // A row goes below the body's rows (the first keeps its frame); the body grows by it.
    static void fillViewInParent(QWidget* row, QWidget* body);
    // The caption of a section, expanded, placed as the next block.
    CaptionView* addCaptionView(const QString& title) const;
    void addItem1WithTitle(const QString& title, const QString& field, QWidget* parentView) const;
    // A price row: "symbol amount", or the amount alone without a symbol.
    static void addItem2WithTitle(
        const QString& title, const Amount& price, const QString& symbol, QWidget* parentView);
    // The caption's switch collapses and expands the body; the blocks below follow.
    void addOberverFromView(QWidget* body, CaptionView* caption) const;
    // Moves every block after the body down (visible) or up by its height + 10.
    static void moveBackViewFromView(QWidget* body, UIScrollView* scrollView, bool type);
    static QList<QObject*> loadNibNamed(const QString& name);

    // A section: its caption, then its body registered for collapsing and placed.
    void addSection(const QString& title, QWidget* body) const;
    // A body of the page's width and no height yet.
    static QWidget* newBody(qreal height = 0);
    // The content height grows by the amount (the width stays).
    static void growContent(UIScrollView* scrollView, qreal amount);

private:
    QPointer<UIScrollView> m_scrollView;
    QString m_blankField;
};
