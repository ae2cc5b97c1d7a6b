#include "FreshSubmissions.h"
#include "TestHome.h"
#include "TestRun.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

// The model tests run without widgets, so that a model that reaches for one fails to link.
int main(int argc, char** argv)
{
    TestHome home;
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    FreshSubmissions::install();
    return TestRun::runAllTests();
}
