#!/usr/bin/env python3
"""Plays every campaign set-up of the shipped definitions over many seeds and prints one row per
set-up: the player's win rate, the share of rounds ended by knock-out, hits landed per round and
the share of critical hits and the damage of an unblocked hit (player / opponent).

    tools/fight_quality.py [--runner build/release/app/riposte] [--seeds 200]

Each set-up is played by one runner on a fresh home (`--fight KEY --fights N`); the runner's
own totals line gives the figures.
"""
import argparse
import re
import subprocess
import sys
import tempfile

SET_UPS = [
    "campaign|first|f1",
    "campaign|first|f2",
    "campaign|ladder|l1",
    "campaign|ladder|l2",
    "trials|tower|climb",
    "trials|sparring|s1",
]

TOTALS = re.compile(
    r"(\d+) fights: (\d+) ticks, player side won (\d+), opponent side (\d+), draws (\d+), "
    r"rounds (\d+) \(by knock-out (\d+)\), hits (\d+) \(critical (\d+)\), "
    r"damage an unblocked hit ([\d.]+) / ([\d.]+)")


def play(runner, key, seeds):
    with tempfile.TemporaryDirectory() as home:
        run = subprocess.run([runner, "--home", home, "--fight", key, "--fights", str(seeds), "--seed", "1"],
                             capture_output=True, text=True)
    found = TOTALS.search(run.stdout)
    if run.returncode != 0 or not found:
        tail = "\n".join(run.stdout.splitlines()[-3:])
        return None, f"exit {run.returncode}: {tail}"
    return [float(v) for v in found.groups()], None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runner", default="build/release/app/riposte")
    parser.add_argument("--seeds", type=int, default=200)
    args = parser.parse_args()
    print(f"{'set-up':24} {'fights':>6} {'won':>6} {'KO':>6} {'hits/rd':>8} {'crit':>6} {'dmg/hit':>15}")
    failed = False
    for key in SET_UPS:
        figures, error = play(args.runner, key, args.seeds)
        if figures is None:
            print(f"{key:24} {error}")
            failed = True
            continue
        fights, _, won, _, _, rounds, knock_outs, hits, criticals, player_hit, opponent_hit = figures
        rounds = max(rounds, 1)
        print(f"{key:24} {int(fights):6d} {100.0 * won / max(fights, 1):5.1f}% {100.0 * knock_outs / rounds:5.1f}% "
              f"{hits / rounds:8.1f} {100.0 * criticals / max(hits, 1):5.1f}% {player_hit:7.1f}/{opponent_hit:7.1f}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
