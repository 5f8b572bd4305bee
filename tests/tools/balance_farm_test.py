#!/usr/bin/env python3
"""The fight farm run small: a shipped set-up and a level mirror over a few seeds. Each row has
its counts, an interval around its win rate and move shares that add up; a level-5 fighter hits
harder than the same fighter at level 1; a bad case is refused with its text and exit 2."""
import argparse
import re
import subprocess
import sys
import unittest

FARM = None
SEEDS = 3

ROW = re.compile(
    r"case (?P<name>.+)\n"
    r"  player   (?P<p_side>.*): level (?P<p_level>\d+), health \d+.*\n"
    r"  opponent (?P<o_side>.*): level (?P<o_level>\d+), health \d+.*\n"
    r"  fights (?P<fights>\d+) won (?P<won>\d+) lost (?P<lost>\d+) draws (?P<draws>\d+) "
    r"win (?P<rate>[\d.]+)% \[(?P<low>[\d.]+)%, (?P<high>[\d.]+)%\]\n"
    r"  rounds (?P<rounds>[\d.]+) a fight, knock-outs (?P<ko>[\d.]+)%, length (?P<ticks>\d+) ticks\n"
    r"  player   hits (?P<p_hits>\d+) blocked \d+ criticals [\d.]+% damage a hit (?P<p_dmg>[\d.]+) moves (?P<p_moves>.+)\n"
    r"  opponent hits (?P<o_hits>\d+) blocked \d+ criticals [\d.]+% damage a hit (?P<o_dmg>[\d.]+) moves (?P<o_moves>.+)\n")


def shares(text):
    return {m.group(1): float(m.group(2)) for m in re.finditer(r"(\S+) ([\d.]+)%", text)}


class BalanceFarmTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.run_ = subprocess.run([FARM, "--seeds", str(SEEDS), "campaign|ladder|l1",
                                   "mirror level=5 vs-level=1 items=none name=levels"],
                                  capture_output=True, text=True, timeout=900)
        cls.rows = {m.group("name"): m for m in ROW.finditer(cls.run_.stdout)}

    def test_every_case_has_its_row(self):
        self.assertEqual(self.run_.returncode, 0, self.run_.stdout + self.run_.stderr)
        self.assertIn(f"seeds {SEEDS} from 1", self.run_.stdout)
        self.assertEqual(sorted(self.rows), ["campaign|ladder|l1", "levels"], self.run_.stdout)
        for name, row in self.rows.items():
            fights = int(row["fights"])
            self.assertEqual(fights, SEEDS, name)
            self.assertEqual(int(row["won"]) + int(row["lost"]) + int(row["draws"]), fights, name)
            rate, low, high = float(row["rate"]), float(row["low"]), float(row["high"])
            self.assertLessEqual(low, rate, name)
            self.assertLessEqual(rate, high, name)
            self.assertGreater(high - low, 20.0, f"{name}: a few fights give a wide interval")
            self.assertGreaterEqual(float(row["rounds"]), 1.0, name)
            for side in ("p", "o"):
                if int(row[f"{side}_hits"]) == 0:
                    continue
                moves = shares(row[f"{side}_moves"])
                self.assertAlmostEqual(sum(moves.values()), 100.0, delta=0.5, msg=f"{name}: {moves}")

    def test_a_higher_level_hits_harder(self):
        row = self.rows.get("levels")
        self.assertIsNotNone(row, self.run_.stdout)
        self.assertEqual((row["p_side"], row["p_level"], row["o_side"], row["o_level"]), ("profile", "5", "mirror", "1"))
        self.assertGreater(float(row["p_dmg"]), float(row["o_dmg"]) * 1.2, row.group(0))

    def test_a_bad_case_is_refused(self):
        for case, said in (("mirror level=x", "level=x"), ("campaign|ladder|l1 colour=red", "colour"),
                           ("mirror items=no_such_item", "no_such_item")):
            done = subprocess.run([FARM, "--seeds", "1", case], capture_output=True, text=True, timeout=300)
            self.assertNotEqual(done.returncode, 0, case)
            self.assertIn(said, done.stdout + done.stderr, case)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--farm", required=True)
    args, rest = parser.parse_known_args()
    FARM = args.farm
    unittest.main(argv=[sys.argv[0]] + rest)
