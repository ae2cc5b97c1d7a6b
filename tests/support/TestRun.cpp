/*
 * Runs GoogleTest and then checks how many tests the filter picked, because an empty selection can
 * otherwise end with status 0.
 */
#include "TestRun.h"

#include <gtest/gtest.h>

#include <cstdio>

int TestRun::runAllTests()
{
    const int status = RUN_ALL_TESTS();
    if (GTEST_FLAG_GET(list_tests))
        return status;
    const ::testing::UnitTest* unit = ::testing::UnitTest::GetInstance();
    if (unit->test_to_run_count() == 0) {
        std::fprintf(stderr, "No test matches the filter \"%s\": nothing was run.\n", GTEST_FLAG_GET(filter).c_str());
        return 1;
    }
    return status;
}
