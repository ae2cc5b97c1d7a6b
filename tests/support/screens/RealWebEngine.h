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

    // The address sanitizer reports mismatched deletes inside the engine's own, uninstrumented
    // library, which would end the whole test process; the engine is left to the plain build.
    static bool isUsable()
    {
#if defined(__SANITIZE_ADDRESS__)
        return false;
#else
        return true;
#endif
    }
};

#define SKIP_WITHOUT_REAL_WEB_ENGINE()                                                                                 \
    if (!RealWebEngine::isUsable())                                                                                    \
    GTEST_SKIP() << "the web engine does not run under the address sanitizer"
