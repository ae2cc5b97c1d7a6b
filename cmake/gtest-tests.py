#!/usr/bin/env python3
"""Each GoogleTest test of an executable as a CTest test of its own, without a process per test.

  gtest-tests.py list BINARY NAME RESULTS SHARDS CHECKER OUTPUT FILTER
      After each link: lists the binary's tests that FILTER (a --gtest_filter) picks and writes OUTPUT, a CTest file that adds
      NAME.<Suite>.<Test> for each, checked by CHECKER (gtest-result.sh) from RESULTS; it empties
      RESULTS but for the list of the tests that run (tests.txt), so that no test of the new
      binary is judged by the old one's run.
  gtest-tests.py run BINARY RESULTS INDEX SHARDS TIMEOUT FILTER
      CTest's run of one shard of the binary's tests that FILTER picks (INDEX counts from 1: every SHARDS-th test of the
      list from the INDEX-th on): runs it once, with its XML
      report and its output in a log, and leaves a result file for each test it ran, passed,
      failed or skipped with the test's own output, and how the run ended.

A result file is RESULTS/<INDEX>of<SHARDS>/<key>.<passed|failed|skipped>, the key being the
test's full name with "/" (parameterised tests) as "~"; "ended" says how the run ended, and
"abnormal" is there when the binary's end is not explained by the tests that failed (a crash, a
time-out, a failure outside any test).
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

SKIPPED_STATUS = 77
LOG_NAME = "output.log"
XML_NAME = "report.xml"
TESTS_NAME = "tests.txt"
RUN_LINE = re.compile(r"^\[ RUN      \] (\S+)$")
END_LINE = re.compile(r"^\[ {7}OK \] (\S+) \(|^\[  FAILED  \] (\S+) \(|^\[  SKIPPED \] (\S+) \(")
# How much of a log an abnormal end shows: the end of it tells what the binary was doing.
TAIL_LINES = 60


def result_key(test):
    return test.replace("/", "~")


def bracket(text):
    """A CMake bracket argument holding text as it is."""
    fence = "="
    while "]" + fence + "]" in text:
        fence += "="
    return "[" + fence + "[" + text + "]" + fence + "]"


def listed_tests(binary, test_filter):
    """The binary's tests that the filter picks, in its own order, as (full name, disabled)."""
    listing = subprocess.run([binary, "--gtest_list_tests", "--gtest_filter=" + test_filter], stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, text=True, errors="replace", timeout=300, check=False)
    if listing.returncode != 0:
        sys.exit("listing the tests of %s failed (status %d):\n%s%s" % (binary, listing.returncode, listing.stdout,
                                                                         listing.stderr))
    tests = []
    suite = None
    for line in listing.stdout.splitlines():
        # A parameterised suite or test is followed by its parameter: "  Name/0  # GetParam() = 3".
        text = line.split("  #", 1)[0].rstrip()
        if not text.strip():
            continue
        # Anything else a main prints before the listing is no suite and no test.
        if not line.startswith(" "):
            suite = text if text.endswith(".") else None
            continue
        if suite is None:
            continue
        name = text.strip()
        disabled = suite.startswith("DISABLED_") or name.startswith("DISABLED_") or "/DISABLED_" in suite
        tests.append((suite + name, disabled))
    return tests


def write_listing(binary, name, results, shards, checker, output, test_filter):
    tests = listed_tests(binary, test_filter)
    if not tests:
        sys.exit("%s lists no test that %s picks" % (binary, test_filter))
    shutil.rmtree(results, ignore_errors=True)
    os.makedirs(results)
    write_text(os.path.join(results, TESTS_NAME), [test for test, is_disabled in tests if not is_disabled])
    lines = ["# Written after each link of %s (cmake/gtest-tests.py): one CTest test for each of its tests." % name]
    enabled = []
    disabled = []
    for test, is_disabled in tests:
        ctest_name = bracket(name + "." + test)
        lines.append("add_test(%s /bin/sh %s %s %s %s %s)" % (ctest_name, bracket(checker), bracket(results), shards,
                                                             bracket(test), bracket(result_key(test))))
        (disabled if is_disabled else enabled).append(ctest_name)
    properties = "PROPERTIES FIXTURES_REQUIRED %s LABELS %s SKIP_RETURN_CODE %d TIMEOUT 60" % (name, name,
                                                                                               SKIPPED_STATUS)
    lines.append("set_tests_properties(%s %s)" % (" ".join(enabled), properties))
    if disabled:
        lines.append("set_tests_properties(%s PROPERTIES DISABLED TRUE LABELS %s)" % (" ".join(disabled), name))
    temporary = output + ".new"
    with open(temporary, "w", encoding="utf-8") as listing:
        listing.write("\n".join(lines) + "\n")
    os.replace(temporary, output)


def read_report(path):
    """The report's tests as {full name: (status, failure messages)}; None when there is none."""
    try:
        root = ElementTree.parse(path).getroot()
    except (OSError, ElementTree.ParseError):
        return None
    tests = {}
    for suite in root.iter("testsuite"):
        for case in suite.iter("testcase"):
            test = suite.get("name", "") + "." + case.get("name", "")
            failures = [failure.text or failure.get("message", "") for failure in case.iter("failure")]
            if failures:
                status = "failed"
            elif case.find("skipped") is not None or case.get("result") == "skipped":
                status = "skipped"
            elif case.get("status") == "notrun":
                continue
            else:
                status = "passed"
            tests[test] = (status, failures)
    return tests


def split_log(lines):
    """Each test's own lines of the log, its status as the log tells it, and the test running at
    its end, if any."""
    outputs = {}
    statuses = {}
    current = None
    for line in lines:
        started = RUN_LINE.match(line)
        if started:
            current = started.group(1)
            outputs[current] = [line]
            continue
        if current is None:
            continue
        outputs[current].append(line)
        ended = END_LINE.match(line)
        if ended:
            test = next(group for group in ended.groups() if group)
            if test == current:
                statuses[current] = ("passed", "failed", "skipped")[ended.groups().index(test)]
                current = None
    return outputs, statuses, current


def describe_end(returncode, timed_out, timeout):
    if timed_out:
        return "timed out after %d s" % timeout
    if returncode < 0:
        try:
            return "crashed (%s)" % signal.Signals(-returncode).name
        except ValueError:
            return "crashed (signal %d)" % -returncode
    return "ended with status %d" % returncode


def run_shard(binary, results, index, shards, timeout, test_filter):
    shard_dir = os.path.join(results, "%dof%d" % (index, shards))
    shutil.rmtree(shard_dir, ignore_errors=True)
    os.makedirs(shard_dir)
    log_path = os.path.join(shard_dir, LOG_NAME)
    xml_path = os.path.join(shard_dir, XML_NAME)
    if shards > 1:
        # Dealt out by a filter rather than GoogleTest's sharding variables, which every program a
        # test starts would inherit: a test that runs one test of its own binary as a child
        # would find it in another shard.
        with open(os.path.join(results, TESTS_NAME), encoding="utf-8") as listing:
            tests = listing.read().split()
        test_filter = ":".join(tests[index - 1::shards])
    command = [binary, "--gtest_output=xml:" + xml_path, "--gtest_filter=" + test_filter]
    timed_out = False
    with open(log_path, "wb") as log:
        # A group of its own, so that a run out of time is stopped with whatever it started.
        process = subprocess.Popen(command, stdout=log, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL,
                                   start_new_session=True)
        try:
            returncode = process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            timed_out = True
            os.killpg(process.pid, signal.SIGTERM)
            try:
                returncode = process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                os.killpg(process.pid, signal.SIGKILL)
                returncode = process.wait()
    with open(log_path, encoding="utf-8", errors="replace") as log:
        lines = log.read().splitlines()
    outputs, log_statuses, running = split_log(lines)
    report = read_report(xml_path)
    end = describe_end(returncode, timed_out, timeout)
    where = "%s (shard %d of %d)" % (os.path.basename(binary), index, shards) if shards > 1 else os.path.basename(binary)

    results_found = {}
    for test, status in log_statuses.items():
        results_found[test] = (status, [])
    if report is not None:
        results_found.update(report)
    for test, (status, failures) in results_found.items():
        text = []
        if failures:
            text.append("%s failed:" % test)
            text.extend(failures)
            text.append("Its output:")
        text.extend(outputs.get(test, []))
        write_text(os.path.join(shard_dir, result_key(test) + "." + status), text)
    if running is not None and running not in results_found:
        text = ["%s: %s %s while running this test. Its output:" % (running, where, end)]
        text.extend(outputs.get(running, []))
        write_text(os.path.join(shard_dir, result_key(running) + ".failed"), text)

    failed = sum(1 for status, _ in results_found.values() if status == "failed")
    explained = not timed_out and report is not None and (returncode == 0 or (returncode == 1 and failed > 0))
    summary = "%s %s after %d tests" % (where, end, len(results_found))
    if running is not None:
        summary += ", while running %s" % running
    write_text(os.path.join(shard_dir, "ended"), [summary])
    if not explained:
        if report is None and not timed_out and returncode >= 0:
            summary += " without its report"
        write_text(os.path.join(shard_dir, "abnormal"), [summary + ". The end of its output:"] + lines[-TAIL_LINES:])
    print(summary)
    # The run itself passes whenever the binary ran: each test's check reports its own result, and
    # the check of the end (NAME.ended) reports an end that no test explains.
    return 0


def write_text(path, lines):
    with open(path, "w", encoding="utf-8") as output:
        output.write("\n".join(lines) + "\n")


def main(arguments):
    if len(arguments) == 8 and arguments[0] == "list":
        write_listing(arguments[1], arguments[2], arguments[3], int(arguments[4]), arguments[5], arguments[6],
                      arguments[7])
        return 0
    if len(arguments) == 7 and arguments[0] == "run":
        return run_shard(arguments[1], arguments[2], int(arguments[3]), int(arguments[4]), int(arguments[5]),
                         arguments[6])
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
