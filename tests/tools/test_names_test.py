#!/usr/bin/env python3
"""CTest sees each GoogleTest test of an executable by its name (cmake/MovantaTests.cmake): a
passed, failed, skipped or disabled test as such, a test its run never reached (a crash, a
time-out) as failed with how the run ended, and an end that no failed test explains as a failure
of <executable>.ended, whether the executable runs whole or in shards.

A small project of its own that builds one executable of such tests, run by CTest, which tells
the results in its JUnit report.
"""
import os
import re
import shutil
import subprocess
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

HERE = os.path.dirname(os.path.abspath(__file__))
CMAKE_DIR = os.path.normpath(os.path.join(HERE, "..", "..", "cmake"))

PROJECT = """cmake_minimum_required(VERSION 3.25)
project(outcomes CXX)
enable_testing()
find_package(GTest REQUIRED)
include(%s/MovantaTests.cmake)
# One executable run whole, the same in two shards.
add_library(outcome_tests OBJECT Outcomes.cpp)
target_link_libraries(outcome_tests GTest::gtest)
foreach(name whole sharded)
  add_executable(${name})
  target_link_libraries(${name} outcome_tests GTest::gtest)
endforeach()
movanta_add_test(whole)
movanta_add_test(sharded SHARDS 2)
# A part of one executable's tests run again with more in its environment, as the on-screen runs are.
movanta_add_test(whole AS whole_early FILTER Early.* ENVIRONMENT OUTCOMES_DISPLAY=1)
""" % CMAKE_DIR

# What each test does can be changed from the environment CTest hands on, so one build serves
# every case.
SOURCE = r"""#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

static bool asked(const char* name) { return std::getenv(name) != nullptr; }

TEST(Early, Passes) { std::printf("passing words%s\n", asked("OUTCOMES_DISPLAY") ? " on a display" : ""); }
TEST(Early, Fails)
{
    std::printf("words before the failure\n");
    EXPECT_EQ(1 + 1, 3) << "the sum is wrong";
}
TEST(Early, Skips) { GTEST_SKIP() << "nothing to check here"; }
TEST(Early, DISABLED_Off) { FAIL(); }

class Values : public ::testing::TestWithParam<int> {};
TEST_P(Values, Hold) { EXPECT_GE(GetParam(), 0); }
INSTANTIATE_TEST_SUITE_P(Small, Values, ::testing::Values(1, 2));

TEST(Middle, Ends)
{
    std::printf("words before the end\n");
    std::fflush(stdout);
    if (asked("OUTCOMES_CRASH"))
        std::abort();
    if (asked("OUTCOMES_HANG"))
        std::this_thread::sleep_for(std::chrono::seconds(60));
}
TEST(Late, Passes) {}
TEST(Late, AlsoPasses) {}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    return asked("OUTCOMES_EXIT_STATUS") ? 3 : status;
}
"""

LISTED = ["Early.Passes", "Early.Fails", "Early.Skips", "Early.DISABLED_Off", "Small/Values.Hold/0",
          "Small/Values.Hold/1", "Middle.Ends", "Late.Passes", "Late.AlsoPasses"]
EXECUTABLES = ("whole", "sharded")


class TestNamesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.root = tempfile.mkdtemp(prefix="test-names-test-")
        with open(os.path.join(cls.root, "CMakeLists.txt"), "w") as file:
            file.write(PROJECT)
        with open(os.path.join(cls.root, "Outcomes.cpp"), "w") as file:
            file.write(SOURCE)
        cls.build = os.path.join(cls.root, "build")
        subprocess.run(["cmake", "-S", cls.root, "-B", cls.build, "-G", "Ninja", "-DMOVANTA_TEST_TIMEOUT=3"],
                       check=True, capture_output=True)
        subprocess.run(["cmake", "--build", cls.build], check=True, capture_output=True)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.root)

    def run_tests(self, executable, **environment):
        """CTest's run of an executable's tests, as {Suite.Test: (status, output)}; status is
        passed, failed, skipped or disabled."""
        report = os.path.join(self.build, executable + ".xml")
        env = dict(os.environ, **environment)
        for name in ("OUTCOMES_CRASH", "OUTCOMES_HANG", "OUTCOMES_EXIT_STATUS"):
            if name not in environment:
                env.pop(name, None)
        # A label is a pattern: anchored, so that "whole" leaves out whole_early's tests.
        run = subprocess.run(["ctest", "--test-dir", self.build, "-j2", "-L", "^%s$" % executable, "--output-junit",
                              report], env=env, capture_output=True, text=True)
        self.assertNotEqual(run.returncode, 0, "a failed test fails the run")
        results = {}
        for case in ElementTree.parse(report).getroot().iter("testcase"):
            status = {"run": "passed", "fail": "failed", "disabled": "disabled"}.get(case.get("status"), case.get("status"))
            if case.find("skipped") is not None and status != "disabled":
                status = "skipped"
            output = "".join(element.text or "" for element in case if element.tag in ("system-out", "failure"))
            results[case.get("name").split(".", 1)[1]] = (status, output)
        return results

    def test_lists_each_test_by_name(self):
        listing = subprocess.run(["ctest", "--test-dir", self.build, "-N"], check=True, capture_output=True,
                                 text=True).stdout
        names = re.findall(r"Test +#\d+: (\S+)", listing)
        expected = ["whole.run", "sharded.run1of2", "sharded.run2of2", "whole.ended", "sharded.ended", "whole_early.run",
                    "whole_early.ended"]
        expected += [executable + "." + test for executable in EXECUTABLES for test in LISTED]
        expected += ["whole_early." + test for test in LISTED if test.startswith("Early.")]
        self.assertEqual(sorted(names), sorted(expected))

    def test_each_test_ends_as_it_did(self):
        for executable in EXECUTABLES:
            with self.subTest(executable=executable):
                results = self.run_tests(executable)
                statuses = {name: status for name, (status, _) in results.items()}
                self.assertEqual(statuses["Early.Passes"], "passed")
                self.assertEqual(statuses["Early.Fails"], "failed")
                self.assertEqual(statuses["Early.Skips"], "skipped")
                self.assertEqual(statuses["Early.DISABLED_Off"], "disabled")
                self.assertEqual(statuses["Small/Values.Hold/1"], "passed")
                self.assertEqual(statuses["Late.AlsoPasses"], "passed")
                # A failed test is what fails the executable's run: its end is explained.
                self.assertEqual(statuses["ended"], "passed")
                failure = results["Early.Fails"][1]
                self.assertIn("the sum is wrong", failure)
                self.assertIn("words before the failure", failure)
                self.assertNotIn("passing words", failure)

    def test_a_test_never_reached_fails_with_how_the_run_ended(self):
        cases = (("OUTCOMES_CRASH", "crashed (SIGABRT)"), ("OUTCOMES_HANG", "timed out after 3 s"))
        for executable in EXECUTABLES:
            for variable, end in cases:
                with self.subTest(executable=executable, end=end):
                    results = self.run_tests(executable, **{variable: "1"})
                    status, output = results["Middle.Ends"]
                    self.assertEqual(status, "failed")
                    self.assertIn(end + " while running this test", output)
                    self.assertIn("words before the end", output)
                    self.assertEqual(results["Early.Passes"][0], "passed", "a test before it keeps its result")
                    # Late.AlsoPasses follows Middle.Ends in its shard whether there are one or
                    # two (the tests are dealt out in turn in the order the executable lists
                    # them, the parameterised ones last).
                    status, output = results["Late.AlsoPasses"]
                    self.assertEqual(status, "failed")
                    self.assertIn("has no result", output)
                    self.assertIn(end, output)
                    status, output = results["ended"]
                    self.assertEqual(status, "failed")
                    self.assertIn(end, output)
                    self.assertIn("words before the end", output)

    def test_a_part_run_again_is_seen_by_its_own_names(self):
        results = self.run_tests("whole_early")
        statuses = {name: status for name, (status, _) in results.items()}
        self.assertEqual(statuses, {"Early.Passes": "passed", "Early.Fails": "failed", "Early.Skips": "skipped",
                                    "Early.DISABLED_Off": "disabled", "ended": "passed", "run": "passed"})
        self.assertIn("passing words on a display", results["Early.Passes"][1])

    def test_an_end_no_test_explains_fails_the_end_check(self):
        results = self.run_tests("whole", OUTCOMES_EXIT_STATUS="1")
        status, output = results["ended"]
        self.assertEqual(status, "failed")
        self.assertIn("ended with status 3", output)
        self.assertEqual(results["Early.Passes"][0], "passed")


if __name__ == "__main__":
    unittest.main()
