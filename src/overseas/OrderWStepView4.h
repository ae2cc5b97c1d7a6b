#pragma once

#include "orders/OrderPageLayout.h"
#include "overseas/OrderWStepView4_header.h"
#include "overseas/models/OrderWDetails.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIScrollViewDelegate.h"

#include <QList>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <optional>

class CaptionView;

// The details of one booked overseas order, read natively: the header, the dates and places,
// for "ha" both stores with their maps, then foldable blocks for the car, the extras paid with
// the order and at the counter, the customer, the status and the two notices. Built once from
// one record; an absent value shows as an empty field.
class OrderWStepView4 : public QWidget, public UIScrollViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 415;

    // initWithModel:withController:
    OrderWStepView4(OrderWDetails* model, UINavigationController* navigationController, QWidget* parent = nullptr);

    // Builds every block once; nothing without a model.
    void generateSubViews();
    // Header and body back to the frames they were made with, over 0.3 s.
    void showHeader();
    // The header folds to nothing and the body takes the view from the header's origin.
    void hideHeader();
    static QList<QObject*> loadNibNamed(const QString& name);

    void scrollViewDidEndDragging(UIScrollView* scrollView, bool willDecelerate) override;
    void scrollViewDidScroll(UIScrollView* scrollView) override;
    void scrollViewDidEndDecelerating(UIScrollView* scrollView) override;

    OrderWDetails* model() const { return m_model; }
    UINavigationController* navigationController() const { return m_navigationController; }
    UIScrollView* scrollView() const { return m_scrollView; }
    OrderWStepView4_header* header() const { return m_header; }
    QRectF originalBodyRect() const { return m_originalBodyRect; }
    QRectF originalHeaderRect() const { return m_originalHeaderRect; }
    bool isWPush() const { return m_isWPush; }
    bool isDraggingEnd() const { return m_isDraggingEnd; }
    double timeDraggingEnd() const { return m_timeDraggingEnd; }
    QPointF contentOffsetDraggingEnd() const { return m_contentOffsetDraggingEnd; }

private:
    void addHeaderView();
    void addRentalInfo();
    void addTakeRegion();
    void addTakedropoff();
    void addCarBlock();
    // The price rows of the options that apply, or null when none does.
    QWidget* addOrdetailOptionsWithArray(const QList<OrdetailOptions>& options) const;
    void addCustomerBlock();
    void addStatusBlock();
    void addNotices();
    // The caption's block, tied to it; a missing block leaves the caption alone.
    void addBlock(CaptionView* caption, QWidget* block);
    QString site() const;

    QPointer<OrderWDetails> m_model;
    QPointer<UINavigationController> m_navigationController;
    QPointer<UIScrollView> m_scrollView;
    QPointer<OrderWStepView4_header> m_header;
    std::optional<OrderPageLayout> m_layout;
    QRectF m_originalBodyRect;
    QRectF m_originalHeaderRect;
    bool m_isWPush = false;
    bool m_isDraggingEnd = false;
    double m_timeDraggingEnd = 0;
    QPointF m_contentOffsetDraggingEnd;
};
