#pragma once

// How a test process runs its tests, for both mains (tests/support/TestMain.cpp and
// tests/support/screens/TestMain.cpp).
class TestRun
{
public:
    // Runs the tests the command line picked. A run that picked none fails: CTest runs each test
    // by its name, and a test renamed or gone, or an on-screen filter that matches nothing,
    // must not pass as a run that found nothing wrong. Listing the tests is no run.
    static int runAllTests();
};
