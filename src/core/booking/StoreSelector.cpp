/*
 * Builds a store row whose whole surface is one button and passes its taps to an action given by
 * the owner. buildFile makes the labels, the arrow and the button; the setters fill the labels. A
 * tap goes from the button to onClick, which needs both a target and a selector set beforehand.
 */
#include "core/booking/StoreSelector.h"

#include "core/ui/AppPalette.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/ViewExt.h"

namespace
{
const QString kStoreSelectorNibName = QStringLiteral("StoreSelector");
} // namespace

StoreSelector::StoreSelector(QWidget* parent)
    : QWidget(parent)
{
}

// The interface file: a 300 x 56 row, the mark at the left, name over address, an arrow at
// the right, and a button over the whole row.
QList<QObject*> StoreSelector::buildFile(QObject*)
{
    auto* row = new StoreSelector;
    row->resize(300, 56);
    row->setAutoFillBackground(true);
    ViewExt::setBackgroundColor(row, Qt::white);
    auto* mark = new UILabel(row);
    mark->setGeometry(10, 16, 24, 24);
    mark->setFont(UIFont::boldSystemFontOfSize(15));
    mark->setTextAlignment(UITextAlignmentCenter);
    row->m_addressType = mark;
    auto* title = new UILabel(row);
    title->setGeometry(44, 8, 226, 20);
    title->setFont(UIFont::boldSystemFontOfSize(15));
    title->setTextColor(AppPalette::darkText());
    row->m_titleLabel = title;
    auto* detail = new UILabel(row);
    detail->setGeometry(44, 30, 226, 18);
    detail->setFont(UIFont::systemFontOfSize(13));
    detail->setTextColor(QColor(119, 119, 119));
    row->m_detailLabel = detail;
    auto* arrow = new UIImageView(ImageLibrary::imageNamed(QStringLiteral("RowArrowCell-Arrow.png")), row);
    // Leaves 12 points at the right and centres the arrow vertically. An 8 x 14 image would land
    // at x = 300 - 12 - 8 = 280 and y = (56 - 14) / 2 = 21.
    arrow->move(300 - 12 - arrow->width(), (56 - arrow->height()) / 2);
    // Created last so that it lies above its siblings and takes taps anywhere on the row.
    auto* button = new UIButton(row);
    button->setGeometry(0, 0, 300, 56);
    button->addTarget(
        row, [row](UIControl*) { row->onClick(); }, UIControl::TouchUpInside);
    row->m_button = button;
    return {row};
}

StoreSelector* StoreSelector::loadFromNib()
{
    // Registers the builder on first need; afterwards only the lookup runs.
    if (!NibRegistry::hasNib(kStoreSelectorNibName))
        NibRegistry::registerNib(kStoreSelectorNibName, &StoreSelector::buildFile);
    return NibRegistry::firstObjectOfType<StoreSelector>(kStoreSelectorNibName);
}

void StoreSelector::settitle(const QString& title)
{
    if (m_titleLabel)
        m_titleLabel->setText(title);
}

void StoreSelector::setDetailContent(const QString& content)
{
    if (m_detailLabel)
        m_detailLabel->setText(content);
}

void StoreSelector::setAddressTypeText(const QString& text, const QColor& color)
{
    if (!m_addressType)
        return;
    m_addressType->setText(text);
    m_addressType->setTextColor(color);
}

// The target is a weak pointer that turns null when the object is destroyed, so an action that
// captured it is not run after its end. Without a target the selector is not called, even when it
// is set.
void StoreSelector::onClick()
{
    if (m_target && m_selector)
        m_selector();
}
