#include "chauffeur/AirportViewController.h"
#include "chauffeur/DailyChauffeurListViewController.h"
#include "chauffeur/UnderAirportViewController.h"
#include "chauffeur/WeddingViewController.h"

#include <gtest/gtest.h>

#include <memory>

TEST(ChauffeurFormsTest, EachFormIsMadeWithItsTitleServiceTypeAndFirstAppearanceMark)
{
    auto daily = std::make_unique<DailyChauffeurListViewController>();
    auto pickUp = std::make_unique<AirportViewController>(QStringLiteral("AirportViewController"));
    auto dropOff = std::make_unique<UnderAirportViewController>();
    auto wedding = std::make_unique<WeddingViewController>();
    const struct {
        DaiJiaSearchFormController* form;
        QString serviceType;
        const char* title;
        const char* nib;
    } forms[] = {
        {daily.get(), daily->isDailyId(), "代驾日租", "DailyChauffeurListViewController"},
        {pickUp.get(), pickUp->isAirportId(), "接机", "AirportViewController"},
        {dropOff.get(), dropOff->isAirportId(), "送机", "UnderAirportViewController"},
        {wedding.get(), wedding->isWeddingId(), "婚庆", "WeddingViewController"},
    };
    const char* const types[] = {"4", "6", "7", "8"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(forms[i].form->title(), QString::fromUtf8(forms[i].title));
        EXPECT_EQ(forms[i].serviceType, types[i]);
        EXPECT_TRUE(forms[i].form->isFirstAppear());
        EXPECT_EQ(forms[i].form->nibName(), forms[i].nib);
    }
}
