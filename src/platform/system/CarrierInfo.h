#pragma once

#include <QString>

// The phone's mobile carrier as the telephony service names it. This machine has no SIM,
// so the name is the setting "device.carrier", "" by default.
class CarrierInfo
{
public:
    static QString carrierName();
};
