#pragma once

#include "FakeWebView.h"

// While it lives, screens get the engine's web view instead of the fake every test has.
class RealWebEngine
{
public:
    RealWebEngine() { WebView::setFactory({}); }
    ~RealWebEngine() { FakeWebView::install(); }
    RealWebEngine(const RealWebEngine&) = delete;
    RealWebEngine& operator=(const RealWebEngine&) = delete;
};
