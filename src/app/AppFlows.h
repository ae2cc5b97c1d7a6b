#pragma once

// Fills the flow router with every subsystem's screens; the app does it once at start.
class AppFlows
{
public:
    static void registerAll();
};
