#include "chauffeur/DaiJiaSearchListViewController.h"

#include "core/ui/AppPalette.h"
#include "core/ui/ViewControllerExt.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/ViewExt.h"

#include <QStringList>

DaiJiaSearchListViewController::DaiJiaSearchListViewController(QObject* parent)
    : BaseViewController(parent)
{
    ViewControllerExt::setTitle(this, QStringLiteral("车型列表"));
}

void DaiJiaSearchListViewController::performIsShai()
{
    if (m_target && m_isShai)
        m_isShai();
}

QString DaiJiaSearchListViewController::conditionsText() const
{
    const auto number = [](int value) { return QString::number(value); };
    const QList<std::pair<const char*, QString>> lines = {
        {"daijiaTyId", daijiaTyId},
        {"daijiaDate", daijiaDate},
        {"selectedDate", selectedDate ? selectedDate->dateString() : QString()},
        {"hour", hour},
        {"minute", minute},
        {"daijiaCityId", daijiaCityId},
        {"daijiaCityPointId", number(daijiaCityPointId)},
        {"daijiaDay", daijiaDay},
        {"daijiaColorId", number(daijiaColorId)},
        {"daiJiaColorName", daiJiaColorName},
        {"isRentCityId", number(isRentCityId)},
        {"isRentCityAirId", number(isRentCityAirId)},
        {"isRentCityPointId", number(isRentCityPointId)},
        {"isRetunCityId", number(isRetunCityId)},
        {"isRetunCityPointId", number(isRetunCityPointId)},
        {"isRetunCityAirId", number(isRetunCityAirId)},
        {"daiJiaCity", daiJiaCity},
        {"daiJiaRentCity", daiJiaRentCity},
        {"daiJiaCityPointName", daiJiaCityPointName},
        {"daiJiaCityAir", daiJiaCityAir},
        {"isFiltersBrand", isFiltersBrand ? QStringLiteral("YES") : QStringLiteral("NO")},
    };
    QStringList text;
    for (const auto& [name, value] : lines)
        text << QStringLiteral("%1: %2").arg(QString::fromLatin1(name), value);
    return text.join(QLatin1Char('\n'));
}

void DaiJiaSearchListViewController::loadView()
{
    auto* page = new QWidget;
    page->resize(320, 416);
    ViewExt::setBackgroundColor(page, AppPalette::pageGrey());
    m_conditionsLabel = new UILabel(page);
    ViewExt::setFrame(m_conditionsLabel, QRectF(10, 8, 300, 400));
    m_conditionsLabel->setFont(UIFont::systemFontOfSize(12));
    m_conditionsLabel->setTextColor(AppPalette::darkText());
    m_conditionsLabel->setNumberOfLines(0);
    m_conditionsLabel->setText(conditionsText());
    setView(page);
    ViewControllerExt::navRightButtonTitleAction(this, QStringLiteral("筛选"), [this] { performIsShai(); });
}
