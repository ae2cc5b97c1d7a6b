#!/usr/bin/env python3
"""The moc cache serves another checkout what moc would write there, and never a stale entry.

Two checkouts of one small tree, each with the wrapper made from cmake/moc-cache.py.in for its
own folders. moc is reached through a script that can be told to fail, which shows when the
wrapper did run moc.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
TEMPLATE = os.path.join(HERE, "..", "..", "cmake", "moc-cache.py.in")
REAL_MOC = os.environ.get("MOVANTA_REAL_MOC", "/usr/lib/qt6/libexec/moc")
QT_INCLUDES = os.environ.get("MOVANTA_QT_INCLUDES", "/usr/include/x86_64-linux-gnu/qt6").split(":")

BASE_H = "#pragma once\n#include <QtCore/QObject>\nclass Base : public QObject { Q_OBJECT\nsignals:\n    void %s();\n};\n"
WIDGET_H = '#pragma once\n#include "Base.h"\nclass Widget : public Base { Q_OBJECT\nsignals:\n    void shown();\n};\n'


class MocCacheTest(unittest.TestCase):
    def setUp(self):
        self.top = tempfile.mkdtemp(prefix="moc-cache-test-")
        self.env = dict(os.environ, XDG_CACHE_HOME=os.path.join(self.top, "cache"))
        self.env.pop("CCACHE_DISABLE", None)
        self.fail_flag = os.path.join(self.top, "fail")
        self.shim = os.path.join(self.top, "moc")
        with open(self.shim, "w") as file:
            file.write('#!/bin/sh\n[ -e "%s" ] && exit 3\nexec "%s" "$@"\n' % (self.fail_flag, REAL_MOC))
        os.chmod(self.shim, 0o755)

    def tearDown(self):
        shutil.rmtree(self.top)

    def checkout(self, name, signal="changed"):
        root = os.path.join(self.top, name)
        os.makedirs(os.path.join(root, "src"))
        os.makedirs(os.path.join(root, "build", "autogen"))
        self.write(root, "src/Base.h", BASE_H % signal)
        self.write(root, "src/Widget.h", WIDGET_H)
        return root

    def write(self, root, path, text):
        with open(os.path.join(root, path), "w") as file:
            file.write(text)

    def wrapper(self, root):
        with open(TEMPLATE) as file:
            text = file.read()
        text = text.replace("@CMAKE_SOURCE_DIR@", root).replace("@CMAKE_BINARY_DIR@", os.path.join(root, "build"))
        path = os.path.join(root, "build", "moc-cache.py")
        with open(path, "w") as file:
            file.write(text.replace("@MOVANTA_REAL_MOC@", self.shim))
        os.chmod(path, 0o755)
        return path

    def moc(self, root, failing=False, environment=None):
        """Runs the wrapper as CMake's AUTOMOC does; answers its exit code, output and dependency file."""
        if failing:
            open(self.fail_flag, "w").close()
        elif os.path.exists(self.fail_flag):
            os.remove(self.fail_flag)
        output = os.path.join(root, "build", "autogen", "moc_Widget.cpp")
        for stale in (output, output + ".d"):
            if os.path.exists(stale):
                os.remove(stale)
        command = [sys.executable, "-S", self.wrapper(root), "-DQT_CORE_LIB", "-I" + os.path.join(root, "src")]
        command += ["-I" + folder for folder in QT_INCLUDES] + ["--output-dep-file", "-o", output, os.path.join(root, "src", "Widget.h")]
        finished = subprocess.run(command, env=environment or self.env, capture_output=True, text=True)
        if finished.returncode != 0:
            return finished.returncode, None, None
        with open(output) as body, open(output + ".d") as dependencies:
            return 0, body.read(), dependencies.read()

    def entries(self):
        folder = os.path.join(self.top, "cache", "movanta-moc")
        return sum(len(files) for _, _, files in os.walk(folder))

    def test_another_checkout_gets_what_moc_writes_there(self):
        first, second = self.checkout("first"), self.checkout("second")
        self.assertEqual(self.moc(first)[0], 0)
        self.assertEqual(self.entries(), 1)
        served = self.moc(second, failing=True)
        self.assertEqual(served[0], 0, "the second checkout ran moc")
        shutil.rmtree(os.path.join(self.top, "cache"))
        self.assertEqual(self.moc(second), served, "the cache wrote other bytes than moc does")
        self.assertIn(os.path.join(second, "src", "Base.h"), served[2])
        self.assertNotIn(first, served[1] + served[2])

    def test_a_changed_dependency_or_header_runs_moc_again(self):
        root = self.checkout("only")
        self.assertEqual(self.moc(root)[0], 0)
        self.write(root, "src/Base.h", BASE_H % "moved")
        self.assertEqual(self.moc(root, failing=True)[0], 3, "a stale entry was served")
        self.assertEqual(self.moc(root)[0], 0)
        self.assertEqual(self.moc(root, failing=True)[0], 0, "moc's new output was not kept")
        self.write(root, "src/Widget.h", WIDGET_H.replace("shown", "hidden"))
        self.assertEqual(self.moc(root, failing=True)[0], 3, "a changed header was served from the cache")
        status, body, _ = self.moc(root)
        self.assertEqual(status, 0)
        self.assertIn("hidden", body)

    def test_switched_off_with_the_compiler_cache(self):
        root = self.checkout("off")
        self.assertEqual(self.moc(root, environment=dict(self.env, CCACHE_DISABLE="1"))[0], 0)
        self.assertEqual(self.entries(), 0)


if __name__ == "__main__":
    unittest.main()
