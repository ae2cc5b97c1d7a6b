#!/usr/bin/env python3
"""The layer check fails on includes that run upwards and passes on the project."""
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "..", "..", "tools", "check_layers.py")
sys.path.insert(0, os.path.dirname(SCRIPT))
import check_layers  # noqa: E402


def run(root):
    return subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True)


class CheckLayersTest(unittest.TestCase):
    def tree(self, files):
        root = tempfile.mkdtemp()
        for path, text in files.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as handle:
                handle.write(text)
        return root

    def test_the_project_passes(self):
        result = run(os.path.join(HERE, "..", ".."))
        self.assertEqual(result.returncode, 0, result.stdout)

    def test_each_planted_upward_include_fails_with_its_place(self):
        cases = [
            ("src/platform/net/A.cpp", "platform/ui/UIButton.h"),
            ("src/platform/base/A.h", "platform/system/PushService.h"),
            ("src/platform/ui/A.cpp", "core/ui/IndicatorView.h"),
            ("src/core/ui/A.cpp", "places/models/Region.h"),
            ("src/core/home/A.cpp", "app/HomeViewController.h"),
            ("src/core/model/A.cpp", "core/ui/IndicatorView.h"),
            ("src/core/reports/A.cpp", "platform/ui/UIApplication.h"),
            ("src/places/A.cpp", "selfdrive_search/models/SelfDriveInfo.h"),
            ("src/selfdrive_search/A.cpp", "account/InteractViewController.h"),
            ("src/account/A.cpp", "selfdrive_search/InquireIViewController.h"),
            ("src/orders/A.cpp", "chauffeur/AirportViewController.h"),
            ("src/orders/models/A.cpp", "orders/GotoOrderVC.h"),
            ("src/places/models/A.cpp", "platform/web/WebView.h"),
            ("src/chauffeur/A.cpp", "app/AppDelegate.h"),
            ("tests/core/A.cpp", "orders/RemindUserCar.h"),
            ("tests/platform/A.cpp", "core/model/MVTModel.h"),
            ("tools/standin/A.cpp", "platform/ui/UIButton.h"),
            ("src/platform/map/models/A.cpp", "platform/system/LocationManager.h"),
            ("src/places/models/A.cpp", "platform/map/MapView.h"),
        ]
        for path, include in cases:
            with self.subTest(path=path, include=include):
                root = self.tree({path: '#include "x.h"\n#include "%s"\n' % include})
                result = run(root)
                self.assertEqual(result.returncode, 1)
                self.assertIn('%s:2: includes "%s"' % (path, include), result.stdout)

    def test_includes_downwards_and_sideways_within_a_layer_pass(self):
        root = self.tree({
            "src/platform/web/A.cpp": '#include "platform/ui/UIButton.h"\n#include "platform/base/WeakRef.h"\n',
            "src/core/ui/A.cpp": '#include "core/model/MVTModel.h"\n#include "platform/web/WebView.h"\n',
            "src/core/reports/A.cpp": '#include "core/model/MVTModel.h"\n#include "platform/net/HttpRequest.h"\n',
            "src/selfdrive_search/A.cpp": '#include "places/CityInLandViewController.h"\n',
            "src/selfdrive_search/models/A.cpp": '#include "places/models/Region.h"\n',
            "src/overseas/A.cpp": '#include "orders/GotoOrderVC.h"\n#include "account/models/B.h"\n',
            "src/app/A.cpp": '#include "overseas/InquireOViewController.h"\n',
            "tests/app/A.cpp": '#include "chauffeur/AirportViewController.h"\n',
            "tests/places/A.cpp": '#include "TestSupport.h"\n#include "places/models/Region.h"\n',
            "src/platform/system/A.cpp": '#include "platform/map/models/ChinaDatum.h"\n',
            "src/places/models/A.h": '#include "platform/map/models/MapAnnotation.h"\n',
            "tools/standin/A.cpp": '#include "platform/map/models/EncodedPolyline.h"\n',
        })
        result = run(root)
        self.assertEqual(result.returncode, 0, result.stdout)

    def test_layers_of_paths(self):
        self.assertEqual(check_layers.layer_of("core/promotion/models/ActivityModel.h"), ("core", None, True))
        self.assertEqual(check_layers.layer_of("core/promotion/PromotionViewController.h"), ("core", None, False))
        self.assertEqual(check_layers.layer_of("places/models/Region.h"), ("places", None, True))
        self.assertIsNone(check_layers.layer_of("TestSupport.h"))
        self.assertEqual(check_layers.layer_of("platform/map/models/MapSearch.h"), ("platform", "map/models", True))
        self.assertEqual(check_layers.layer_of("platform/map/MapView.h"), ("platform", "map", False))


if __name__ == "__main__":
    unittest.main()
