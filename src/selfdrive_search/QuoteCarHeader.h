#pragma once

#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

#include <QPointer>
#include <QString>

class QWidget;
class SelfDriveQuotationInfo;

// The car of a quote as the quote screens head it: its picture and name as the result list
// shows them, its brand and its model line.
class QuoteCarHeader
{
public:
    // The views of the car part of a header.
    struct Views {
        QPointer<UIImageView> picture;
        QPointer<UILabel> name;
        QPointer<UILabel> brand;
        QPointer<UILabel> model;
        QPointer<UIButton> pictures; // "车型图片"
    };
    static constexpr int kHeight = 76;

    // Lays the car part out across the top 76 pt of a header of the interface files.
    static Views build(QWidget* header);
    // "%@厢", "/%d座" and "/手动" or "/自动" as the car has them, without a leading "/".
    static QString carModel(const SelfDriveQuotationInfo& quote);
    // Fills whichever of the views is there; the picture loads over "List-DefaultCarPic.png"
    // (and keeps it for an address that is not on the web) and gets its thin grey frame.
    static void fill(const SelfDriveQuotationInfo& quote, const Views& views);
};
