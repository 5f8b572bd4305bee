#!/usr/bin/env python3
"""Plays every campaign set-up of the shipped definitions over many seeds and prints one row per
set-up: the player's win rate, the share of rounds ended by knock-out, hits landed per round and
the share of critical hits and the damage of an unblocked hit (player / opponent).

    tools/fight_quality.py [--runner build/release/app/riposte] [--seeds 200] [--jobs 4]

Each set-up is played by one runner (`--fight KEY --fights N`) on a fresh home over a copy of
the data set whose new profile starts at the level the set-up asks for and with energy for all
its fights; the runner's own totals line gives the figures.
"""
import argparse
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.join(os.path.dirname(HERE), "assets")

# The set-up and the profile level it is played at: the least its group asks for.
SET_UPS = [
    ("campaign|first|f1", 1),
    ("campaign|first|f2", 1),
    ("campaign|ladder|l1", 1),
    ("campaign|ladder|l2", 1),
    ("trials|tower|climb", 5),
    ("trials|sparring|s1", 5),
]

TOTALS = re.compile(
    r"(\d+) fights: (\d+) ticks, player side won (\d+), opponent side (\d+), draws (\d+), "
    r"rounds (\d+) \(by knock-out (\d+)\), hits (\d+) \(critical (\d+)\), "
    r"damage an unblocked hit ([\d.]+) / ([\d.]+)")


def data_set(where, level, fights):
    """A copy of the data set whose new profile starts at `level` with energy for `fights`."""
    shutil.copytree(ASSETS, where)
    template = os.path.join(where, "data", "user_template.xml")
    with open(template, encoding="utf-8") as f:
        text = f.read()
    energy = str(max(fights, 10))
    text = re.sub(r' level="\d+"', f' level="{level}"', text, count=1)
    text = re.sub(r' energy="\d+"', f' energy="{energy}"', text, count=1)
    text = re.sub(r' maxEnergy="\d+"', f' maxEnergy="{energy}"', text, count=1)
    with open(template, "w", encoding="utf-8") as f:
        f.write(text)
    # The configured cap holds the profile's energy too.
    master = os.path.join(where, "data", "master.xml")
    with open(master, encoding="utf-8") as f:
        text = f.read()
    text = re.sub(r'<regen cap="\d+"', f'<regen cap="{energy}"', text, count=1)
    with open(master, "w", encoding="utf-8") as f:
        f.write(text)


def play(runner, key, level, seeds):
    with tempfile.TemporaryDirectory() as scratch:
        assets = os.path.join(scratch, "assets")
        data_set(assets, level, seeds)
        run = subprocess.run([runner, "--assets", assets, "--home", os.path.join(scratch, "home"), "--fight", key,
                              "--fights", str(seeds), "--seed", "1"],
                             capture_output=True, text=True)
    found = TOTALS.search(run.stdout)
    if run.returncode != 0 or not found:
        tail = "\n".join([line for line in run.stdout.splitlines() if not line.startswith("[")][-3:])
        return None, f"exit {run.returncode}: {tail}"
    return [float(v) for v in found.groups()], None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runner", default="build/release/app/riposte")
    parser.add_argument("--seeds", type=int, default=200)
    parser.add_argument("--jobs", type=int, default=4)
    args = parser.parse_args()
    print(f"{'set-up':24} {'fights':>6} {'won':>6} {'KO':>6} {'hits/rd':>8} {'crit':>6} {'dmg/hit':>15}")
    failed = False
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(args.jobs, 1)) as pool:
        runs = [pool.submit(play, args.runner, key, level, args.seeds) for key, level in SET_UPS]
        for (key, _), run in zip(SET_UPS, runs):
            figures, error = run.result()
            if figures is None:
                print(f"{key:24} {error}")
                failed = True
                continue
            fights, _, won, _, _, rounds, knock_outs, hits, criticals, player_hit, opponent_hit = figures
            rounds = max(rounds, 1)
            print(f"{key:24} {int(fights):6d} {100.0 * won / max(fights, 1):5.1f}% "
                  f"{100.0 * knock_outs / rounds:5.1f}% {hits / rounds:8.1f} {100.0 * criticals / max(hits, 1):5.1f}% "
                  f"{player_hit:7.1f}/{opponent_hit:7.1f}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
