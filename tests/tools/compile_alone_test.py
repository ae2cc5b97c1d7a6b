#!/usr/bin/env python3
"""tools/compile_alone.py fails a file that compiles only with its unity neighbours, and checks
the files a change touched: the sources changed or new, and the source of a changed header.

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
        self.git("init", "-q")
        self.git("add", "src", "tools")
        self.git("-c", "user.name=t", "-c", "user.email=t@t", "commit", "-qm", "base")
        self.base = self.git("rev-parse", "HEAD").strip()
        # The build folder is no part of the tree.
        self.write(".gitignore", "build/\n")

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

    def run_tool(self, *args):
        return subprocess.run(["python3", os.path.join(self.root, "tools", "compile_alone.py"), "--jobs", "2", *args],
                              capture_output=True, text=True)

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


if __name__ == "__main__":
    unittest.main()
