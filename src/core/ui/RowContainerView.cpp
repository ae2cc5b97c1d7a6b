/*
 * Stacks rows from top to bottom with rules where they meet, and takes their total height. Adding
 * a row only records and adopts it; positions, widths and the delegate are applied in
 * buildContainer, so later changes need another build. The rule comes either from an image
 * template that is copied or from a view, and setting one drops the other. Guarded pointers let
 * rows be deleted elsewhere without leaving dangling entries.
 */
#include "core/ui/RowContainerView.h"

#include "platform/ui/ImageLibrary.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/ViewExt.h"

#include <QMetaObject>

namespace
{
const char* const kSetDelegate = "setDelegate(QObject*)";

bool takesDelegate(const QWidget* row)
{
    // The string has to equal the normalized signature in the meta object. Rows without the method
    // are left out, as invokeMethod would only fail on them with a warning.
    return row->metaObject()->indexOfMethod(kSetDelegate) >= 0;
}
} // namespace

RowContainerView::RowContainerView(const QRectF& frame, QWidget* parent)
    : QWidget(parent)
{
    ViewExt::setFrame(this, frame);
    ViewExt::setBackgroundColor(this, Qt::white);
    const QPixmap rule = ImageLibrary::imageNamed(QStringLiteral("PriceCell-Dashed.png"));
    m_cutOffRuleImg = new UIImageView(rule);
    // The template's width is fixed here and copied into the placed rules, so the frame has to be
    // set first and already have its final width.
    ViewExt::setFrame(m_cutOffRuleImg, QRectF(0, 0, width(), rule.deviceIndependentSize().height()));
}

RowContainerView::~RowContainerView()
{
    // The rule templates are not subviews; rule views that were placed die with the container.
    delete m_cutOffRuleImg.data();
    if (m_cutOffRuleView && !m_cutOffRuleView->parentWidget())
        delete m_cutOffRuleView.data();
}

QList<QWidget*> RowContainerView::viewArr() const
{
    QList<QWidget*> rows;
    for (const QPointer<QWidget>& row : m_viewArr) {
        if (row)
            rows.append(row);
    }
    return rows;
}

void RowContainerView::setViewArr(const QList<QWidget*>& rows)
{
    m_viewArr.clear();
    for (QWidget* row : rows)
        addRowCell(row);
}

void RowContainerView::addRowCell(QWidget* row)
{
    if (!row)
        return;
    // Rows belong to the container from now on, even before it is built.
    if (row->parentWidget() != this)
        row->setParent(this);
    m_viewArr.append(row);
}

void RowContainerView::addButtonCell(const QString& title, Action action)
{
    // No action is passed here, as buttonRowCell would bind it without a condition; the check for
    // a receiver is added below.
    UIButton* row = buttonRowCell(title, nullptr, nullptr);
    if (action) {
        QPointer<RowContainerView> self(this);
        row->addTarget(
            row,
            [self, action](UIControl*) {
                // The delegate is usually set after the rows are added; it is looked up now.
                if (self && (self->m_delegate || UIViewController::viewControllerForView(self)))
                    action();
            },
            UIControl::TouchUpInside);
    }
    addRowCell(row);
}

UIButton* RowContainerView::buttonRowCell(const QString& title, Action action, QObject* target)
{
    auto* button = new UIButton;
    // The width stays 0 until buildContainer sets it; the height of 45 is what the stacking adds
    // up.
    button->resize(0, 45);
    button->setTitle(QStringLiteral("  %1").arg(title), UIControlStateNormal);
    button->setFont(UIFont::boldSystemFontOfSize(15));
    button->setTitleColor(Qt::black, UIControlStateNormal);
    button->setTitleColor(QColor(100, 100, 100), UIControlStateHighlighted);
    button->setContentHorizontalAlignment(UIButton::ContentHorizontalAlignmentLeft);
    button->setContentVerticalAlignment(UIButton::ContentVerticalAlignmentCenter);
    if (target && action)
        button->addTarget(
            target, [action](UIControl*) { action(); }, UIControl::TouchUpInside);
    return button;
}

void RowContainerView::setCutOffRuleWithImage(const QPixmap& image)
{
    delete m_cutOffRuleImg.data();
    m_cutOffRuleImg = new UIImageView(image);
    delete m_cutOffRuleView.data();
    m_cutOffRuleView = nullptr;
}

void RowContainerView::setCutOffRuleWithView(QWidget* view)
{
    // Passing the current view again must not delete it. A null view leaves neither kind of rule,
    // so the rows are stacked without dividers.
    if (view != m_cutOffRuleView)
        delete m_cutOffRuleView.data();
    m_cutOffRuleView = view;
    delete m_cutOffRuleImg.data();
    m_cutOffRuleImg = nullptr;
}

void RowContainerView::buildContainer()
{
    for (const QPointer<QWidget>& rule : m_placedRules)
        delete rule.data();
    m_placedRules.clear();

    qreal y = 0;
    bool first = true;
    for (QWidget* row : viewArr()) {
        ViewExt::setWidth(row, width());
        if (m_delegate && takesDelegate(row))
            QMetaObject::invokeMethod(row, "setDelegate", Q_ARG(QObject*, m_delegate.data()));
        if (!first) {
            if (m_cutOffRuleImg) {
                auto* rule = new UIImageView(m_cutOffRuleImg->image());
                const QRectF frame = ViewExt::frame(m_cutOffRuleImg);
                // Centred on the boundary: with 45-point rows and a rule 2 high, the first rule
                // starts at 44 and the second at 89.
                ViewExt::setFrame(rule, QRectF(frame.x(), y - frame.height() / 2, frame.width(), frame.height()));
                ViewExt::addSubview(this, rule);
                m_placedRules.append(rule);
            } else if (m_cutOffRuleView) {
                // A rule view ends at the boundary instead: 2 high, it starts at 43 below a first
                // row of 45.
                ViewExt::setY(m_cutOffRuleView, y - ViewExt::height(m_cutOffRuleView));
                ViewExt::addSubview(this, m_cutOffRuleView);
            }
        }
        ViewExt::setY(row, y);
        ViewExt::addSubview(this, row);
        y += ViewExt::height(row);
        first = false;
    }
    // Rules stay above the rows they divide.
    for (const QPointer<QWidget>& rule : m_placedRules)
        rule->raise();
    if (m_cutOffRuleView && m_cutOffRuleView->parentWidget() == this)
        m_cutOffRuleView->raise();
    // Rules overlap the rows and add no height, so three 45-point rows give 135. The border is
    // stroked last, once this height is final.
    ViewExt::setHeight(this, y);
    ViewExt::stroke(this);
}
