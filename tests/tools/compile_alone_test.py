#!/usr/bin/env python3
"""tools/compile_alone.py fails a file that compiles only with its unity neighbours, and checks
the files a change touched: the sources changed or new, and the source of a changed header,
since the last commit CI passed, else since the branch left main, else in the last landing.

A small tree of its own, a git repository, with a unity file as CI's build writes them and its
compile_commands.json.
"""
import json
import os
import shutil
import subprocess
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
TOOL = os.path.join(HERE, "..", "..", "tools", "compile_alone.py")

FILES = {
    "src/Text.h": "#pragma once\n#include <string>\nstd::string text();\n",
    "src/Text.cpp": '#include "Text.h"\nstd::string text() { return "a"; }\n',
    "src/Other.cpp": "#include <string>\nstd::string other() { return \"b\"; }\n",
    # Compiles only after Other.cpp, in the same unit.
    "src/Hidden.cpp": "std::string hidden() { return \"c\"; }\n",
}


class CompileAloneTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="compile-alone-test-")
        os.makedirs(os.path.join(self.root, "tools"))
        shutil.copy(TOOL, os.path.join(self.root, "tools", "compile_alone.py"))
        for path, text in FILES.items():
            self.write(path, text)
        self.git("init", "-q", "-b", "main")
        self.git("add", "src", "tools")
        self.git("-c", "user.name=t", "-c", "user.email=t@t", "commit", "-qm", "base")
        self.base = self.git("rev-parse", "HEAD").strip()
        # The build folder is no part of the tree.
        self.write(".gitignore", "build/\n")
        # No commit CI passed yet, whatever the machine's own record says.
        self.passed = os.path.join(self.root, "build", "ci-passed")

    def tearDown(self):
        shutil.rmtree(self.root)

    def write(self, path, text):
        full = os.path.join(self.root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as file:
            file.write(text)

    def git(self, *args):
        return subprocess.run(["git", "-C", self.root, *args], check=True, capture_output=True, text=True).stdout

    def build(self, sources):
        unity = os.path.join(self.root, "build", "movanta_unity", "t", "unity_0.cpp")
        self.write(unity, "".join('#include "../../../%s"\n' % s for s in sources))
        command = "c++ -std=c++20 -I%s/src -o t.o -c %s" % (self.root, unity)
        self.write("build/compile_commands.json",
                   json.dumps([{"directory": os.path.join(self.root, "build"), "command": command, "file": unity}]))
        together = subprocess.run(["c++", "-std=c++20", "-fsyntax-only", "-I%s/src" % self.root, unity],
                                  capture_output=True, text=True)
        self.assertEqual(together.returncode, 0, together.stderr)

    def commit(self, message):
        self.git("add", "src")
        self.git("-c", "user.name=t", "-c", "user.email=t@t", "commit", "-qm", message)
        return self.git("rev-parse", "HEAD").strip()

    def run_tool(self, *args):
        env = dict(os.environ, MOVANTA_CI_PASSED_FILE=self.passed)
        env.pop("MOVANTA_CHANGED_SINCE", None)
        return subprocess.run(["python3", os.path.join(self.root, "tools", "compile_alone.py"), "--jobs", "2", *args],
                              capture_output=True, text=True, env=env)

    def test_a_file_that_compiles_only_beside_its_neighbour_fails(self):
        self.build(["src/Text.cpp", "src/Other.cpp", "src/Hidden.cpp"])
        run = self.run_tool("--all")
        self.assertEqual(run.returncode, 1, run.stdout)
        self.assertIn("src/Hidden.cpp does not compile on its own", run.stdout)
        self.assertIn("Hidden.cpp:1:6: error:", run.stdout)
        self.assertNotIn("src/Other.cpp does not", run.stdout)
        self.assertIn("compiled 3 file(s) alone", run.stdout)

    def test_a_change_checks_the_files_it_touched(self):
        self.write("src/Text.h", FILES["src/Text.h"] + "std::string more();\n")
        self.write("src/New.cpp", "std::string fresh() { return \"d\"; }\n")
        self.build(["src/Other.cpp", "src/New.cpp", "src/Text.cpp", "src/Hidden.cpp"])
        run = self.run_tool("--since", self.base)
        self.assertEqual(run.returncode, 1, run.stdout)
        # New.cpp is new and Text.cpp is the changed header's; Hidden.cpp is as it was.
        self.assertIn("compiled 2 file(s) alone", run.stdout)
        self.assertIn("src/New.cpp does not compile on its own", run.stdout)
        self.assertNotIn("Hidden.cpp", run.stdout)

        self.write("src/New.cpp", "#include <string>\n" + "std::string fresh() { return \"d\"; }\n")
        run = self.run_tool("--since", self.base)
        self.assertEqual(run.returncode, 0, run.stdout)
        self.assertIn("all compile", run.stdout)

    def test_the_base_is_the_last_commit_ci_passed(self):
        self.write("src/Text.cpp", FILES["src/Text.cpp"] + "std::string more() { return text(); }\n")
        self.commit("text")
        self.assertEqual(self.run_tool("--record-pass").returncode, 0)
        self.write("src/Other.cpp", FILES["src/Other.cpp"] + "std::string second() { return other(); }\n")
        self.commit("other")
        self.build(["src/Text.cpp", "src/Other.cpp", "src/Hidden.cpp"])
        run = self.run_tool()
        self.assertEqual(run.returncode, 0, run.stdout)
        # Text.cpp's change passed CI already; all three were committed within a minute.
        self.assertIn("compiled 1 file(s) alone (the sources and headers changed since the last commit CI passed",
                      run.stdout)

    def test_without_a_pass_a_branch_counts_from_where_it_left_main(self):
        self.git("checkout", "-q", "-b", "topic")
        self.write("src/Text.cpp", FILES["src/Text.cpp"] + "std::string more() { return text(); }\n")
        topic = self.commit("text")
        self.git("checkout", "-q", "main")
        self.write("src/Other.cpp", FILES["src/Other.cpp"] + "std::string second() { return other(); }\n")
        self.commit("other")
        self.git("checkout", "-q", "topic")
        self.build(["src/Text.cpp", "src/Other.cpp", "src/Hidden.cpp"])
        run = self.run_tool()
        self.assertIn("compiled 1 file(s) alone (the sources and headers changed since HEAD left main", run.stdout)

        # A pass on main counts only up to where the branch left it.
        self.git("checkout", "-q", "main")
        self.assertEqual(self.run_tool("--record-pass").returncode, 0)
        self.git("checkout", "-q", "topic")
        run = self.run_tool()
        self.assertIn("compiled 1 file(s) alone (the sources and headers changed since HEAD left the last commit CI "
                      "passed", run.stdout)

        # On main itself, without a pass, the last landing: the branch merged.
        os.remove(self.passed)
        self.git("checkout", "-q", "main")
        self.git("-c", "user.name=t", "-c", "user.email=t@t", "merge", "-q", "--no-ff", "-m", "land", topic)
        run = self.run_tool()
        self.assertIn("compiled 1 file(s) alone (the sources and headers changed in the last landing", run.stdout)
        self.assertNotIn("every file", run.stdout)


if __name__ == "__main__":
    unittest.main()
