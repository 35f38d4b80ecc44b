#!/usr/bin/env python3
"""The page's data packer keeps every record of the data folder as it is (strings, numbers and
keys byte for byte, only the whitespace between tokens gone), leaves the TrueType font out,
refuses a broken JSON file by name, and stamps the version the desktop program reports for
the source folder."""
import importlib.util
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
PACKER = os.path.join(ROOT, "web", "pack-data.py")
DATA = os.path.join(ROOT, "data")
BIN = os.environ.get("STACKADE_BIN_DIR", os.path.join(ROOT, "build", "bin"))

spec = importlib.util.spec_from_file_location("pack_data", PACKER)
pack_data = importlib.util.module_from_spec(spec)
spec.loader.exec_module(pack_data)


def pack(data, fonts, out):
    return subprocess.run([sys.executable, PACKER, "--data", data, "--fonts", fonts, "--out", out],
                          capture_output=True, text=True)


class Minify(unittest.TestCase):
    def test_whitespace_goes_and_strings_stay(self):
        cases = [
            ('{ "a" : [ 1 , 2.50 ] }', '{"a":[1,2.50]}'),
            ('{"text": "two  words\\tand\\n a line"}', '{"text":"two  words\\tand\\n a line"}'),
            ('{"q": "a \\" quote , then"  ,\r\n "b": -1e+20}', '{"q":"a \\" quote , then","b":-1e+20}'),
            ('{"slash": "ends in \\\\", "x" : true}', '{"slash":"ends in \\\\","x":true}'),
            ('["Сундук  монет", "🙂 x"]', '["Сундук  монет","🙂 x"]'),
        ]
        for text, want in cases:
            with self.subTest(text=text):
                self.assertEqual(pack_data.minify(text), want)
                self.assertEqual(json.loads(pack_data.minify(text)), json.loads(text))


class PackedFolder(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.mkdtemp(prefix="pack-data-")
        cls.fonts = os.path.join(cls.scratch, "fonts")
        os.makedirs(cls.fonts)
        with open(os.path.join(cls.fonts, "Atlas.json"), "w") as f:
            f.write('{\n  "image": "Atlas.png",\n  "glyphs": [\n    [32, 1]\n  ]\n}\n')
        with open(os.path.join(cls.fonts, "Atlas.png"), "wb") as f:
            f.write(b"\x89PNG not really")
        cls.out = os.path.join(cls.scratch, "out")
        done = pack(DATA, cls.fonts, cls.out)
        assert done.returncode == 0, done.stderr

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.scratch)

    def test_every_file_reads_as_its_source(self):
        packed = os.path.join(self.out, "data")
        seen = 0
        for root, _, names in os.walk(DATA):
            for n in names:
                rel = os.path.relpath(os.path.join(root, n), DATA)
                target = os.path.join(packed, rel)
                if n.endswith(".ttf"):
                    self.assertFalse(os.path.exists(target), rel)
                    continue
                with open(os.path.join(DATA, rel), "rb") as a, open(target, "rb") as b:
                    source, copy = a.read(), b.read()
                if n.endswith(".json"):
                    self.assertEqual(json.loads(copy), json.loads(source), rel)
                    self.assertEqual(pack_data.minify(copy.decode("utf-8")), copy.decode("utf-8"), rel)
                    self.assertLess(len(copy), len(source), rel)
                else:
                    self.assertEqual(copy, source, rel)
                seen += 1
        self.assertTrue(seen)
        with open(os.path.join(packed, "fonts", "Atlas.json")) as f:
            self.assertEqual(f.read(), '{"image":"Atlas.png","glyphs":[[32,1]]}')
        with open(os.path.join(packed, "fonts", "Atlas.png"), "rb") as f:
            self.assertEqual(f.read(), b"\x89PNG not really")

    def test_the_version_is_the_one_the_desktop_reports(self):
        with open(os.path.join(self.out, "data-version")) as f:
            version = f.read()
        self.assertRegex(version, "^[0-9a-f]{16}$")
        program = os.path.join(BIN, "stackade")
        if not os.path.exists(program):
            self.skipTest("no built desktop program in " + BIN)
        run = tempfile.mkdtemp(prefix="pack-data-run-")
        try:
            record = os.path.join(run, "rec.jsonl")
            done = subprocess.run([program, "--headless", "--frames", "1", "--prefs", os.path.join(run, "p.json"),
                                   "--record", record], capture_output=True, text=True)
            self.assertEqual(done.returncode, 0, done.stderr)
            with open(record) as f:
                header = json.loads(f.readline())
            self.assertEqual(header["data_version"], version)
        finally:
            shutil.rmtree(run)

    def test_a_broken_json_file_stops_the_pack_naming_it(self):
        data = os.path.join(self.scratch, "broken-data")
        shutil.copytree(DATA, data, ignore=shutil.ignore_patterns("*.ttf"))
        bad = os.path.join(data, "ui", "GameWindow.json")
        with open(bad, "a") as f:
            f.write(",")
        done = pack(data, self.fonts, os.path.join(self.scratch, "broken-out"))
        self.assertNotEqual(done.returncode, 0)
        self.assertIn(bad + ": not JSON", done.stderr)
        self.assertEqual(len(done.stderr.strip().splitlines()), 1, done.stderr)


if __name__ == "__main__":
    unittest.main()
