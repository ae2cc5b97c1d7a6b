#pragma once

#include <QSharedData>
#include <QSharedDataPointer>
#include <QString>

// What a quotation takes from a car entry of the page. Every quotation of the same car shares
// one copy (a page holds thousands of quotations of a few hundred cars); a quotation that
// changes a field gets its own.
class DaijiaCarFields : public QSharedData
{
public:
    // The fields of no car, shared by every quotation whose car the page lacks.
    static QSharedDataPointer<DaijiaCarFields> none()
    {
        static const QSharedDataPointer<DaijiaCarFields> empty(new DaijiaCarFields);
        return empty;
    }

    int brandId = 0;
    QString mYear;
    QString carName;
    QString carType;
    QString carTrain;
    QString displacement;
    QString seats;
    QString isAuto;
    QString carModels;
    QString carPhoto;
    QString seriesID;
};
