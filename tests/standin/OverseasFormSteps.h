#pragma once

#include "EndToEndSteps.h"

#include "overseas/GoToOtherCountryViewController.h"
#include "overseas/OrderWStepView.h"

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
        const qreal y = view->mapTo(step->contentView(), QPoint(0, 0)).y();
        step->setContentOffset(QPointF(0, qMax<qreal>(0, y - 60)));
        EndToEndSteps::tap(view);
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
