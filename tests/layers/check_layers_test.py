#!/usr/bin/env python3
"""The layer check finds an include planted against each rule, naming its file and line, and
reports nothing new for a planted include that the rules allow."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
CHECK = os.path.join(ROOT, "scripts", "check-layers")


def run_check(src):
    done = subprocess.run([sys.executable, CHECK, src], capture_output=True, text=True)
    return done.returncode, set(done.stdout.splitlines())


class PlantedIncludes(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.mkdtemp(prefix="check-layers-")
        cls.src = os.path.join(cls.scratch, "src")
        shutil.copytree(os.path.join(ROOT, "src"), cls.src)
        cls.code, cls.before = run_check(cls.src)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.scratch)

    def plant(self, path, include):
        """Adds a file holding one include at line 3 (quoted unless given in brackets); answers
        the faults it adds."""
        spelled = include if include.startswith("<") else f'"{include}"'
        full = os.path.join(self.src, path)
        made_folder = not os.path.isdir(os.path.dirname(full))
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as f:
            f.write(f'#pragma once\n// planted\n#include {spelled}\n')
        try:
            code, after = run_check(self.src)
        finally:
            os.remove(full)
            if made_folder:
                os.rmdir(os.path.dirname(full))
        return code, after - self.before

    def test_each_rule_fails_on_its_planted_include_with_file_and_line(self):
        cases = [
            # (planted file, its include, what the fault line says)
            ("engine/core/Planted.h", "game/core/GameSystem.h", "engine/ must not include game/"),
            ("engine/scene/Planted.h", "render/Renderer.h", "engine/ must not include render/"),
            ("engine/core/Planted.h", "app/Options.h", "engine/ must not include app/"),
            ("game/items/Planted.h", "render/Renderer.h", "game/ must not include render/"),
            ("game/core/Planted.h", "app/Options.h", "game/ must not include app/"),
            ("render/Planted.h", "game/core/GameSystem.h", "render/ must not include game/"),
            ("game/items/Planted.h", "game/points/BasePointView.h",
             "game/items/ must not include the higher game/points/"),
            ("game/tutorial/Planted.h", "game/root/Game.h", "game/tutorial/ must not include the higher game/root/"),
            ("game/core/Planted.cpp", "<game/ui/WindowsSystem.h>", "game/core/ must not include the higher game/ui/"),
            ("game/save/Planted.cpp", "../points/PointsFactory.h", "game/save/ must not include the higher game/points/"),
            ("game/points/Planted.cpp", "game/audio/SoundSystem.h", "game/points/ must not include the higher game/audio/"),
            ("game/shiny/Planted.h", "game/core/GameSystem.h", "game/shiny/ has no place in the folder order"),
            ("game/Planted.h", "game/core/GameSystem.h", "lies in none of the game's folders"),
            ("engine/core/Planted.h", "engine/scene/Scene.h", "a cycle"),
            ("tools/balance/Planted.h", "game/points/BasePointView.h", "tools/ may include only game/economy/"),
            ("tools/balance/Planted.h", "render/Renderer.h", "tools/ must not include render/"),
            ("game/economy/Planted.h", "tools/balance/Workbook.h", "game/ must not include tools/"),
        ]
        for path, include, message in cases:
            with self.subTest(path=path, include=include):
                code, new = self.plant(path, include)
                self.assertEqual(code, 1)
                where = os.path.join(self.src, path) + ":3:"
                self.assertTrue(any(line.startswith(where) and message in line for line in new),
                                f"no '{where} ... {message}' among {sorted(new)}")

    def test_allowed_includes_add_no_fault(self):
        cases = [
            ("app/Planted.h", "game/root/Game.h"),
            ("render/Planted.h", "engine/scene/Scene.h"),
            ("game/points/Planted.h", "game/items/CollectableItem.h"),
            ("game/root/Planted.h", "game/tutorial/TutorialSystem.h"),
            ("game/audio/Planted.cpp", "game/defence/GateView.h"),
            ("game/points/Planted.cpp", "../items/CollectableItem.h"),
            ("engine/scene/Planted.h", "engine/core/Event.h"),
            ("tools/balance/Planted.h", "game/economy/BalanceConfig.h"),
            ("tools/balance/Planted.cpp", "engine/data/JsonReader.h"),
            ("game/items/Planted.h", "nlohmann/json.hpp"),  # outside headers are not the check's business
        ]
        for path, include in cases:
            with self.subTest(path=path, include=include):
                _, new = self.plant(path, include)
                self.assertEqual(new, set())


if __name__ == "__main__":
    unittest.main()
