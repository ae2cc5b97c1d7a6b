#pragma once

// States of a control for which buttons keep titles, colours and images; they combine as bits.
enum UIControlState {
    UIControlStateNormal = 0,
    UIControlStateHighlighted = 1 << 0,
    UIControlStateDisabled = 1 << 1,
    UIControlStateSelected = 1 << 2,
};
