/*
 * Builds a chip in code under an interface-file name and lays out its two parts. create()
 * registers the builder on first use, loads the file and hands the chip to its caller, who sets
 * the name, the target and the close action. A tap on the cross goes through clickClose to that
 * action, provided the target is still alive. resizeEvent fits the label and the cross to the
 * chip's current width.
 */
#include "overseas/CountryTagView.h"

#include "core/ui/AppPalette.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/ViewExt.h"

namespace
{
const QString kCountryTagViewNibName = QStringLiteral("CountryTagView");
constexpr qreal kCloseSide = 16;

// The interface file: a rounded chip with the name and a close cross at its right end.
QList<QObject*> buildFile(QObject*)
{
    auto* chip = new CountryTagView;
    ViewExt::setFrame(chip, QRectF(0, 0, 80, CountryTagView::kHeight));
    ViewExt::setLayerBackgroundColor(chip, QColor(255, 246, 232));
    ViewExt::strokeWithWidthWithColorWithRadius(chip, 1, QColor(255, 153, 51), 4);
    auto* name = new UILabel(chip);
    name->setFont(UIFont::systemFontOfSize(14));
    name->setTextColor(AppPalette::darkText());
    name->setBackgroundColor(QColor());
    // Presses on the name pass through the label to the chip, so the text does not swallow them.
    name->setAttribute(Qt::WA_TransparentForMouseEvents);
    chip->countryNameLbl = name;
    auto* close = new UIButton(chip);
    close->setTitle(QStringLiteral("×"), UIControlStateNormal);
    close->setTitleColor(QColor(255, 102, 0), UIControlStateNormal);
    close->setFont(UIFont::boldSystemFontOfSize(16));
    close->addTarget(
        chip, [chip](UIControl* sender) { chip->clickClose(qobject_cast<UIButton*>(sender)); },
        UIControl::TouchUpInside);
    chip->closeBtn = close;
    return {chip};
}
} // namespace

CountryTagView::CountryTagView(QWidget* parent)
    : QWidget(parent)
{
}

CountryTagView* CountryTagView::create()
{
    if (!NibRegistry::hasNib(kCountryTagViewNibName))
        NibRegistry::registerNib(kCountryTagViewNibName, buildFile);
    QList<QObject*> objects = NibRegistry::loadNibNamed(kCountryTagViewNibName);
    // The chip leaves the list before the rest is deleted, otherwise the caller would get a
    // deleted object.
    CountryTagView* chip = objects.isEmpty() ? nullptr : qobject_cast<CountryTagView*>(objects.takeLast());
    qDeleteAll(objects);
    return chip;
}

void CountryTagView::clickClose(UIButton* button)
{
    if (m_target && m_clickCloseSelector)
        m_clickCloseSelector(button);
}

// At 80 by 30 the name covers x 3 to 64 and the cross sits at x 64, y 7. A chip made by the bare
// constructor has neither part, hence the checks.
void CountryTagView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The name takes the room the cross leaves.
    if (countryNameLbl)
        ViewExt::setFrame(countryNameLbl, QRectF(3, 0, width() - 3 - kCloseSide, height()));
    if (closeBtn)
        ViewExt::setFrame(closeBtn, QRectF(width() - kCloseSide, (height() - kCloseSide) / 2, kCloseSide, kCloseSide));
}
