#include "chauffeur/DaijiaPriceViewController.h"

#include "chauffeur/models/DaijiaSelfDriveInfo.h"
#include "chauffeur/views/DaijiaSearchListCell.h"
#include "core/ui/AppPalette.h"
#include "core/ui/ViewControllerExt.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/ViewExt.h"

#include <QStringList>

DaijiaPriceViewController::DaijiaPriceViewController(QObject* parent)
    : UIViewController(parent)
{
    ViewControllerExt::setTitle(this, QStringLiteral("车型报价"));
}

QString DaijiaPriceViewController::quotesText() const
{
    if (!m_daijiaDriveInfo)
        return QString();
    QStringList lines;
    for (const auto& quote : m_daijiaDriveInfo->quotationInfos()) {
        const QString supplier = quote->pliersName().isEmpty() ? quote->sourceName() : quote->pliersName();
        lines << QStringLiteral("%1  ￥%2").arg(supplier).arg(quote->totalPrice());
    }
    return lines.join(QLatin1Char('\n'));
}

void DaijiaPriceViewController::loadView()
{
    auto* page = new QWidget;
    page->resize(320, 416);
    ViewExt::setBackgroundColor(page, AppPalette::pageGrey());
    m_carLabel = new UILabel(page);
    ViewExt::setFrame(m_carLabel, QRectF(10, 10, 300, 24));
    m_carLabel->setFont(UIFont::boldSystemFontOfSize(16));
    m_carLabel->setTextColor(AppPalette::darkText());
    m_quotesLabel = new UILabel(page);
    ViewExt::setFrame(m_quotesLabel, QRectF(10, 42, 300, 360));
    m_quotesLabel->setFont(UIFont::systemFontOfSize(14));
    m_quotesLabel->setTextColor(AppPalette::darkText());
    m_quotesLabel->setNumberOfLines(0);
    setView(page);
}

void DaijiaPriceViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    ViewControllerExt::navBackButton(this);
    const auto quote = m_daijiaDriveInfo ? m_daijiaDriveInfo->daijiapriorityQuotationInfo() : nullptr;
    if (quote)
        m_carLabel->setText(DaijiaSearchListCell::titleText(quote->mYear(), quote->carName()));
    m_quotesLabel->setText(quotesText());
    // From the top down, however few quotes there are.
    ViewExt::setHeight(m_quotesLabel, m_quotesLabel->sizeThatFits(QSizeF(300, 1000)).height());
}
