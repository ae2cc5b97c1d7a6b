#!/usr/bin/env python3
"""The layer check fails on each planted breach and passes on the project.

The planted trees are checked against the project's own description of its layers, the one
CMake wrote for this build (MOVANTA_LAYERS, which CTest sets) or else the one the check finds
or configures itself; a small CMake project of its own tries the way from CMake to the check.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
SCRIPT = os.path.join(ROOT, "tools", "check_layers.py")
sys.path.insert(0, os.path.dirname(SCRIPT))
import check_layers  # noqa: E402


def run(root, layers=None):
    command = [sys.executable, SCRIPT, root] + (["--layers", layers] if layers else [])
    return subprocess.run(command, capture_output=True, text=True)


def included_file(path, include):
    """The file of the tree a quoted include names, as the include folders src/ and tests/support find it."""
    name = include[1:-1]
    if include.startswith("<") or name.startswith("Qt"):
        return None
    if name.startswith("."):
        return os.path.normpath(os.path.join(os.path.dirname(path), name))
    return os.path.normpath(os.path.join("src" if "/" in name else "tests/support", name))


def file_local(declaration, body=""):
    """A .cpp file declaring something in its anonymous namespace, and a function with the given body."""
    return "namespace\n{\n\n%s\n\n} // namespace\n\nvoid f()\n{\n%s}\n" % (declaration, body)


class CheckLayersTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.layers = os.environ.get("MOVANTA_LAYERS") or check_layers.description_file(ROOT)
        with open(cls.layers, encoding="utf-8") as handle:
            cls.description = json.load(handle)

    def tree(self, files):
        root = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, root)
        for path, text in files.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as handle:
                handle.write(text)
        return root

    def check(self, root, description=None):
        """The check's report on a tree, as it prints it."""
        return "\n".join(check_layers.Layers(root, description or self.description).check())

    def planted(self, includes_by_file):
        """A tree of the given files with their includes, and every project file they include."""
        files = {}
        for path, includes in includes_by_file.items():
            files[path] = "".join("#include %s\n" % include for include in includes)
            for include in includes:
                target = included_file(path, include)
                if target:
                    files.setdefault(target, "#pragma once\n")
        return self.tree(files)

    def test_the_project_passes(self):
        result = run(ROOT, self.layers)
        self.assertEqual(result.returncode, 0, result.stdout)

    def test_each_planted_breach_fails_with_its_place(self):
        cases = [
            # Upwards, between and within the layers.
            ("src/platform/net/A.cpp", '"platform/ui/UIButton.h"'),
            ("src/platform/base/A.h", '"platform/system/PushService.h"'),
            ("src/platform/ui/A.cpp", '"core/ui/IndicatorView.h"'),
            ("src/platform/map/models/A.cpp", '"platform/system/LocationManager.h"'),
            ("src/core/ui/A.cpp", '"places/models/Region.h"'),
            ("src/core/home/A.cpp", '"app/HomeViewController.h"'),
            ("src/core/model/A.cpp", '"core/ui/IndicatorView.h"'),
            ("src/core/reports/A.cpp", '"platform/ui/UIApplication.h"'),
            ("src/chauffeur/A.cpp", '"app/AppDelegate.h"'),
            # A model folder reaching its own screens or the widgets below.
            ("src/orders/models/A.cpp", '"orders/GotoOrderVC.h"'),
            ("src/places/models/A.cpp", '"platform/web/WebView.h"'),
            ("src/places/models/A.cpp", '"platform/map/MapView.h"'),
            # `..` is followed to where it leads, from the include folder or from the file.
            ("src/core/model/A.cpp", '"core/model/../ui/X.h"'),
            ("src/core/model/A.cpp", '"../ui/X.h"'),
            ("src/places/models/A.cpp", '"places/models/../RegionViewController.h"'),
            # A subsystem including one it does not link, even one whose own links it has.
            ("src/places/A.cpp", '"selfdrive_search/models/SelfDriveInfo.h"'),
            ("src/selfdrive_search/A.cpp", '"account/InteractViewController.h"'),
            ("src/selfdrive_search/models/A.cpp", '"account/models/B.h"'),
            ("src/account/A.cpp", '"selfdrive_search/InquireIViewController.h"'),
            ("src/orders/A.cpp", '"chauffeur/AirportViewController.h"'),
            # Qt headers of modules the target does not link, however spelled.
            ("src/places/models/A.cpp", "<QWidget>"),
            ("src/places/models/A.cpp", "<QtWidgets/QWidget>"),
            ("src/places/models/A.cpp", "<QtWidgets>"),
            ("src/places/models/A.h", '"QtWidgets/QPushButton"'),
            ("src/core/model/A.cpp", "<QWebEngineView>"),
            ("src/platform/web/A.cpp", "<QtWebEngineWidgets/QWebEngineView>"),
            ("src/platform/base/A.cpp", "<QGeoCoordinate>"),
            ("tools/standin/A.cpp", "<QWidget>"),
            # Tests and the stand-in are held to what they link.
            ("tests/core/A.cpp", '"orders/RemindUserCar.h"'),
            ("tests/platform/A.cpp", '"core/model/MVTModel.h"'),
            ("tests/places/models/A.cpp", '"places/RegionViewController.h"'),
            ("tests/places/models/A.cpp", '"../../support/screens/ScreenStackTest.h"'),
            ("tests/places/models/A.cpp", "<QApplication>"),
            ("tools/standin/A.cpp", '"platform/ui/UIButton.h"'),
        ]
        for path, include in cases:
            with self.subTest(path=path, include=include):
                report = self.check(self.planted({path: ['"x.h"', include]}))
                self.assertIn("%s:2: includes %s" % (path, include), report)

    def test_a_folder_no_library_owns_fails_and_so_does_including_it(self):
        root = self.planted({"src/home/A.cpp": ['"app/HomeViewController.h"'], "src/app/B.cpp": ['"home/A.h"']})
        report = self.check(root)
        self.assertIn("src/home: no target owns this folder", report)
        self.assertIn('src/app/B.cpp:1: includes "home/A.h" (src/home/A.h), which no target owns', report)

    def test_includes_downwards_sideways_and_of_linked_modules_pass(self):
        root = self.planted({
            "src/platform/web/A.cpp": ['"platform/ui/UIButton.h"', '"platform/base/WeakRef.h"'],
            "src/platform/web/engine/A.cpp": ['"platform/web/WebEngineBackend.h"', "<QWebEngineView>"],
            "src/platform/ui/A.cpp": ["<QWidget>", "<QtWidgets/QLabel>", "<QtWidgets>"],
            "src/platform/system/A.cpp": ['"platform/map/models/ChinaDatum.h"', "<QGeoCoordinate>"],
            "src/core/ui/A.cpp": ['"core/model/MVTModel.h"', '"platform/web/WebView.h"', '"../model/B.h"'],
            "src/core/reports/A.cpp": ['"core/model/MVTModel.h"', '"platform/net/HttpRequest.h"', "<QJsonObject>"],
            "src/core/location/A.h": ["<QGeoPositionInfo>"],
            "src/selfdrive_search/A.cpp": ['"places/CityInLandViewController.h"'],
            "src/selfdrive_search/models/A.cpp": ['"places/models/Region.h"', '"platform/map/models/MapRegion.h"'],
            "src/places/models/A.h": ['"platform/map/models/MapAnnotation.h"'],
            "src/overseas/A.cpp": ['"orders/GotoOrderVC.h"', '"account/models/B.h"'],
            "src/app/A.cpp": ['"overseas/InquireOViewController.h"'],
            "tests/app/A.cpp": ['"chauffeur/AirportViewController.h"', '"FakeWebView.h"'],
            "tests/places/A.cpp": ['"TestSupport.h"', '"places/models/Region.h"', "<QApplication>"],
            "tests/places/models/A.cpp": ['"LoopbackServer.h"', '"RecordingModelDelegate.h"', "<QSignalSpy>"],
            "tests/selfdrive_booking/A.cpp": ['"../selfdrive_search/models/Q.h"', '"../selfdrive_search/S.h"'],
            "tools/standin/A.cpp": ['"platform/map/models/EncodedPolyline.h"', "<QHttpServerRequest>"],
        })
        # The support's headers live in its layers' folders.
        os.makedirs(os.path.join(root, "tests/support/screens"))
        os.makedirs(os.path.join(root, "tests/support/models"))
        os.replace(os.path.join(root, "tests/support/FakeWebView.h"),
                   os.path.join(root, "tests/support/screens/FakeWebView.h"))
        os.replace(os.path.join(root, "tests/support/RecordingModelDelegate.h"),
                   os.path.join(root, "tests/support/models/RecordingModelDelegate.h"))
        self.assertEqual(self.check(root), "")

    def test_a_file_local_name_twice_in_one_target_fails(self):
        clashes = [
            ("const QString kPath = QStringLiteral(\"/a\");", "const QString kPath = QStringLiteral(\"/b\");", "kPath"),
            ("QString text(const char* key)\n{\n    return key;\n}", "int text(int)\n{\n    return 0;\n}", "text"),
            ("struct Row {\n    int a;\n};", "class Row\n{\n};", "Row"),
            ("using Parts = InterfaceParts;", "using Parts = SearchInterfaceParts;", "Parts"),
            ("using QuoteFixtures::searchParam;", "int searchParam()\n{\n    return 1;\n}", "searchParam"),
            ("const FuzzTarget target(__FILE__, [](const QByteArray&) {\n});", "const int target = 1;", "target"),
        ]
        for first, second, name in clashes:
            with self.subTest(name=name):
                report = self.check(self.tree({"src/places/A.cpp": file_local(first), "src/places/B.cpp": file_local(second)}))
                self.assertIn("src/places/B.cpp: %s is declared file-local in src/places/A.cpp too" % name, report)
        static = self.check(self.tree({"tools/standin/A.cpp": "static int helper(int a)\n{\n    return a;\n}\n",
                                       "tools/standin/B.cpp": file_local("int helper()\n{\n    return 2;\n}")}))
        self.assertIn("helper is declared file-local", static)

    def test_file_local_names_apart_or_not_file_local_pass(self):
        root = self.tree({
            # Another target, or the same alias twice.
            "src/places/A.cpp": file_local("const int kGap = 1;\nusing Parts = InterfaceParts;"),
            "src/account/A.cpp": file_local("const int kGap = 2;"),
            "src/places/B.cpp": file_local("using Parts = InterfaceParts;"),
            # Members, locals, a named namespace, strings and comments declare nothing file-local.
            "src/places/C.cpp": file_local("struct Holder {\n    int kGap;\n};", "    const int kGap = 3;\n")
            + "namespace Named\n{\nconst int kGap = 4;\n}\n",
            "src/places/D.cpp": file_local('const char* kJson = R"({\n"a": 1\n}\n)";\n// const int kGap = 5;'),
        })
        self.assertEqual(self.check(root), "")

    def test_a_model_library_that_links_widgets_or_screens_fails(self):
        for library, link in [("movanta_places_models", "Qt6::Widgets"), ("movanta_core_models", "movanta_core"),
                              ("movanta_platform_net", "movanta_platform_ui")]:
            with self.subTest(library=library, link=link):
                description = json.loads(json.dumps(self.description))
                description["targets"][library]["links"].append(link)
                self.assertIn("model library %s links %s" % (library, link), self.check(self.tree({}), description))

    def test_without_a_description_it_configures_cmake_and_reads_what_cmake_wrote(self):
        cmake = os.path.join(ROOT, "cmake")
        root = self.tree({
            "CMakeLists.txt": "cmake_minimum_required(VERSION 3.25)\nproject(Planted LANGUAGES CXX)\n"
                              "include(%s/MovantaPrecompile.cmake)\ninclude(%s/MovantaLibrary.cmake)\n"
                              "movanta_library(low MODELS DIRS low)\nmovanta_library(beside DIRS beside LINK low)\n"
                              "movanta_library(high DIRS high LINK low)\n" % (cmake, cmake),
            "src/low/Low.cpp": '#include "low/Low.h"\n',
            "src/low/Low.h": "#pragma once\n",
            "src/beside/Beside.cpp": '#include "beside/Beside.h"\n',
            "src/beside/Beside.h": "#pragma once\n",
            "src/high/High.cpp": '#include "low/Low.h"\n#include "beside/Beside.h"\n',
        })
        result = run(root)
        self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
        self.assertIn('src/high/High.cpp:2: includes "beside/Beside.h" (src/beside/Beside.h) of beside, which high '
                      "does not link", result.stdout)
        self.assertTrue(os.path.isfile(os.path.join(root, "build-layers", "movanta-layers.json")))
        # The layers change with the build, and the check configures again.
        with open(os.path.join(root, "CMakeLists.txt"), "a", encoding="utf-8") as handle:
            handle.write("target_link_libraries(high PUBLIC beside)\n")
        written = os.path.getmtime(os.path.join(root, "build-layers", "movanta-layers.json"))
        os.utime(os.path.join(root, "CMakeLists.txt"), (written + 1, written + 1))
        result = run(root)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)


if __name__ == "__main__":
    unittest.main()
