#pragma once

#include "EndToEndSteps.h"
#include "FormFingers.h"

#include "overseas/GoToOtherCountryViewController.h"
#include "overseas/OrderWStepView.h"
#include "overseas/OrderWStepView2.h"
#include "overseas/OrderWStepView2_CustomerInfo.h"
#include "overseas/OrderWStepView2_DriverInfo.h"
#include "overseas/OrderWStepView2_DriverInfos.h"
#include "overseas/OrderWStepView2_FlightInfo.h"
#include "platform/ui/UIScrollView.h"

#include <QStringList>

#include <gtest/gtest.h>

// What a finger does on the forms of an overseas booking.
class OverseasFormSteps
{
public:
    // A finger on a view of a step, the keyboard closed and the view scrolled into sight first.
    static void tapInStep(OrderWStepView* step, QWidget* view)
    {
        step->endEditing();
        tapScrolledTo(step, view);
    }
    // A finger on a view of a scrolled page, scrolled into sight first.
    static void tapScrolledTo(UIScrollView* page, QWidget* view)
    {
        const qreal y = view->mapTo(page->contentView(), QPoint(0, 0)).y();
        page->setContentOffset(QPointF(0, qMax<qreal>(0, y - 60)));
        EndToEndSteps::tap(view);
    }
    // The travellers' step filled as a user fills it: the flight number where the car asks for
    // one, the shown drivers' names and the contact.
    static void fillTravellers(OrderWStepView2* travellers)
    {
        if (OrderWStepView2_FlightInfo* flight = travellers->flightInfoView())
            typeText(flight->flightNoTextField, QStringLiteral("CA983"));
        for (OrderWStepView2_DriverInfo* form :
            {travellers->driverInfosView()->firstDriverView(), travellers->driverInfosView()->secondDriverView()}) {
            if (!form)
                continue;
            typeText(form->firstNameTF, QStringLiteral("王"));
            typeText(form->lastNameTF, QStringLiteral("明"));
        }
        OrderWStepView2_CustomerInfo* contact = travellers->customerInfoView();
        typeText(contact->firstNameTF, QStringLiteral("王"));
        typeText(contact->lastNameTF, QStringLiteral("小明"));
        typeText(contact->cityTF, QStringLiteral("上海"));
        typeText(contact->phoneTF, QStringLiteral("13800138000"));
        typeText(contact->emailTF, QStringLiteral("wang@example.com"));
    }
    // The countries of a continent (by its button's tag) tapped in the picker's list, in order.
    static void pickCountries(GoToOtherCountryViewController* picker, int continentTag, const QStringList& names)
    {
        EndToEndSteps::tap(picker->continentButtonWithTag(continentTag));
        for (const QString& name : names) {
            std::optional<IndexPath> found;
            for (int group = 0; group < picker->headGroup().size() && !found; ++group) {
                for (int row = 0; !picker->countryAt({group, row}).cn.isEmpty(); ++row) {
                    if (picker->countryAt({group, row}).cn == name) {
                        found = IndexPath{group, row};
                        break;
                    }
                }
            }
            ASSERT_TRUE(found.has_value()) << name.toStdString();
            EndToEndSteps::tapRow(picker->countryTableView, *found);
        }
    }
};
