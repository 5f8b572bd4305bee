#!/usr/bin/env python3
"""The crash and failure harness of the saved profile, over the real runner binary.

Every trial is a real run of the test build's runner on a real home. Faults come in through
RIPOSTE_TEST_FAULTS (app/test_faults.h; the release runner has no such hook): a SIGKILL before
a chosen file-system call of a save or at the end of a chosen frame, one failing call with an
errno, and the device clock pinned, moved on by each run so that energy keeps coming back.
Runs follow one another on the same home, so each run's start is the check of the run before:
the profile must load whole (no set-aside file, the start-up goes through), at most the one
fight of a killed or refused-to-save run behind, and never behind a run that said it was done.

Usage: save_harness.py MODE RUNNER SOURCE_DIR SCRATCH [SHARD SHARDS]
Modes: kill-calls, kill-frames, fail-calls, two-games, energy, damage, full-disk, read-only, links,
both-damaged, startup-fails, folder-at-save-name, stale-temporaries.
Exit 0 passed, 1 failed, 77 skipped (the reason on stdout).
"""

import errno
import os
import random
import re
import select
import shutil
import signal
import subprocess
import sys
import time

SETUP = "campaign|first|f1"
START_CLOCK = 1767225600  # 2026-01-01 00:00:00 UTC
REFILL_SECONDS = 600
RUN_LIMIT_SECONDS = 120
PROFILE_LINE = re.compile(
    r"^profile: level (\d+), experience (\d+), coins (\d+), gems (\d+), energy (\d+); "
    + re.escape(SETUP) + r" entered (\d+), won (\d+)$", re.M)
NOT_SAVED = "the profile could not be saved: "


class Failed(Exception):
    pass


class Skipped(Exception):
    pass


def short_assets(source, scratch):
    """The shipped data set with the first set-up cut to one round of three seconds: a fight
    of about 400 ticks instead of 9000, the same rules, saves and files."""
    root = os.path.join(scratch, "assets")
    if os.path.isdir(root):
        return root
    assets = os.path.join(source, "assets")
    os.makedirs(os.path.join(root, "data"))
    for name in os.listdir(assets):
        if name != "data":
            os.symlink(os.path.join(assets, name), os.path.join(root, name))
    for name in os.listdir(os.path.join(assets, "data")):
        if name != "definitions_a.xml":
            os.symlink(os.path.join(assets, "data", name), os.path.join(root, "data", name))
    with open(os.path.join(assets, "data", "definitions_a.xml"), encoding="utf-8") as f:
        text = f.read()
    cut = text.replace('<setup id="f1" rounds="2" roundTime="60"', '<setup id="f1" rounds="1" roundTime="3"')
    if cut == text:
        raise Failed("the first set-up of definitions_a.xml is not where the harness expects it")
    with open(os.path.join(root, "data", "definitions_a.xml"), "w", encoding="utf-8") as f:
        f.write(cut)
    return root


class Runner:
    def __init__(self, binary, assets):
        self.binary = binary
        self.assets = assets
        self.clock = START_CLOCK

    def command(self, home, fights=1, extra=()):
        return [self.binary, "--home", home, "--assets", self.assets, "--log-level", "error",
                "--fight", SETUP, "--fights", str(fights), *extra]

    def env(self, faults):
        env = dict(os.environ)
        items = ["clock=%d" % self.clock] + list(faults)
        env["RIPOSTE_TEST_FAULTS"] = ",".join(items)
        return env

    def run(self, home, faults=(), fights=1, advance=REFILL_SECONDS, extra=()):
        """One run; the clock moves on by `advance` first (a point of energy a fight)."""
        self.clock += advance
        proc = subprocess.run(self.command(home, fights, extra), env=self.env(faults), stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, timeout=RUN_LIMIT_SECONDS)
        return proc.returncode, proc.stdout.decode("utf-8", "replace")

    def start(self, home, faults=(), fights=1, advance=REFILL_SECONDS):
        self.clock += advance
        return subprocess.Popen(self.command(home, fights), env=self.env(faults), stdout=subprocess.PIPE,
                                stderr=subprocess.STDOUT)


def profiles(text):
    """The profile lines of a run: (at the start, at the end), each a tuple or None."""
    found = [tuple(int(g) for g in m.groups()) for m in PROFILE_LINE.finditer(text)]
    return (found[0] if found else None), (found[1] if len(found) > 1 else None)


def entered(profile):
    return profile[5]


def without_energy(profile):
    return profile[:4] + profile[5:]


def set_asides(home):
    names = []
    for folder, dirs, files in os.walk(home):
        names += [os.path.join(folder, n) for n in dirs + files if ".corrupt" in n]
    return names


class Chain:
    """Runs on one home, each checked by the start of the next."""

    def __init__(self, runner, home):
        self.runner = runner
        self.home = home
        self.low = self.high = None  # fights entered the next start may show
        self.done = None  # the profile the last run said it saved, when it said so
        self.trials = self.whole = self.lost = self.announced = 0

    def check_start(self, start, trace):
        bad = set_asides(self.home)
        if bad:
            raise Failed("%s: files were set aside: %s" % (trace, bad))
        if start is None:
            return
        n = entered(start)
        if self.low is not None and not (self.low <= n <= self.high):
            if n < self.low:
                self.lost += 1
            raise Failed("%s: the start shows %d fights entered, not %d to %d" % (trace, n, self.low, self.high))
        if self.done is not None and without_energy(start) != without_energy(self.done):
            raise Failed("%s: the start shows %s, the run before said it saved %s" % (trace, start, self.done))
        self.low = self.high = n
        self.done = None

    def step(self, faults, trace, allow=(0,)):
        """A run with `faults`; returns its exit code. A kill, an exit 3 that says why, or a
        refusal of a failed start-up may leave the fight unsaved; an exit 0 never may."""
        code, text = self.runner.run(self.home, faults)
        start, end = profiles(text)
        self.check_start(start, trace)
        if start is not None:
            self.low = self.high = entered(start)
        if code == 0:
            if end is None:
                raise Failed("%s: the run ended 0 without its profile line:\n%s" % (trace, text))
            self.low = self.high = entered(end)
            self.done = end
        elif code == -signal.SIGKILL or code == 3 or code == 1:
            if code == 3 and NOT_SAVED not in text:
                raise Failed("%s: exit 3 without saying why:\n%s" % (trace, text))
            if code == 1 and "error: " not in text:
                raise Failed("%s: exit 1 without a clear line:\n%s" % (trace, text))
            if code not in allow:
                raise Failed("%s: exit %d:\n%s" % (trace, code, text))
            if code != -signal.SIGKILL:
                self.announced += 1
            if self.high is not None:
                self.high += 1
        else:
            raise Failed("%s: exit %d:\n%s" % (trace, code, text))
        return code, text

    def trial(self, faults, trace, allow, reason=None):
        code, text = self.step(faults, trace, allow)
        # A failure said carries the failing call's own reason.
        if reason and code in (1, 3) and reason not in text:
            raise Failed("%s: exit %d without the reason \"%s\":\n%s" % (trace, code, reason, text))
        self.trials += 1
        return code, text

    def finish(self, trace):
        """A clean run checks the last trial; the trials it confirmed count as whole."""
        code, text = self.runner.run(self.home)
        start, _ = profiles(text)
        if start is None:
            raise Failed("%s: the checking run did not start (exit %d):\n%s" % (trace, code, text))
        self.check_start(start, trace)
        if code != 0:
            raise Failed("%s: the checking run ended %d:\n%s" % (trace, code, text))


def logged_calls(runner, home, scratch):
    """The file-system calls of one clean run on an existing home: [(kind, path)]."""
    log = os.path.join(scratch, "calls.log")
    if os.path.exists(log):
        os.remove(log)
    code, text = runner.run(home, ["log=" + log])
    if code != 0:
        raise Failed("the counting run ended %d:\n%s" % (code, text))
    calls = []
    with open(log, encoding="utf-8") as f:
        for line in f:
            _, kind, path = line.rstrip("\n").split(" ", 2)
            calls.append((kind, os.path.relpath(path, home)))
    if len(calls) < 20:
        raise Failed("a fight run made only %d file-system calls" % len(calls))
    return calls


def prepared_home(runner, scratch, name="home", extra=()):
    home = os.path.join(scratch, name)
    shutil.rmtree(home, ignore_errors=True)
    code, text = runner.run(home, extra=extra)
    if code != 0 or profiles(text)[1] is None:
        raise Failed("the first run on a fresh home ended %d:\n%s" % (code, text))
    return home


def figures(name, chain):
    print("%s: trials %d, profiles whole %d, fights lost silently %d, failures said and exit 3 or 1: %d"
          % (name, chain.trials, chain.whole, chain.lost, chain.announced))


def mine(items, shard, shards):
    return [item for i, item in enumerate(items) if i % shards == shard]


def kill_calls(runner, scratch, shard, shards):
    """SIGKILL before each file-system call of a fight run, every call index in some shard."""
    home = prepared_home(runner, scratch)
    calls = logged_calls(runner, home, scratch)
    chain = Chain(runner, home)
    landed = 0
    for k in mine(list(range(1, len(calls) + 1)), shard, shards):
        kind, path = calls[k - 1]
        code, _ = chain.trial(["kill=%d" % k], "kill before call %d (%s %s)" % (k, kind, path),
                              allow=(-signal.SIGKILL,))
        landed += code == -signal.SIGKILL
    chain.finish("after the last kill")
    chain.whole = chain.trials
    figures("kill before a call of a save (%d calls a run, %d kills landed)" % (len(calls), landed), chain)


def kill_frames(runner, scratch, shard, shards, trials=12):
    """SIGKILL at seeded random frames of a run: start-up, fight, result and the saves between."""
    home = prepared_home(runner, scratch)
    chain = Chain(runner, home)
    rng = random.Random(52 + shard)
    for _ in range(trials):
        frame = rng.randint(1, 700)
        chain.trial(["kill-frame=%d" % frame], "kill at frame %d" % frame, allow=(-signal.SIGKILL,))
    chain.finish("after the last kill")
    chain.whole = chain.trials
    figures("kill at a random frame (shard seed %d)" % (52 + shard), chain)


def fail_calls(runner, scratch, shard, shards):
    """One failing call at each call site of a save (a file and a kind of call), with ENOSPC, EIO
    and EACCES, at the site's first, middle and last call of the run."""
    home = prepared_home(runner, scratch)
    calls = logged_calls(runner, home, scratch)
    sites = {}
    for index, (kind, path) in enumerate(calls, 1):
        # A temporary's name carries the process id: its site is the file it stands for.
        site = (kind, re.sub(r"\.tmp\d+_\d+$", ".tmp", path))
        sites.setdefault(site, []).append(index)
    cases = []
    for site, indices in sorted(sites.items()):
        for n, err in enumerate((errno.ENOSPC, errno.EIO, errno.EACCES)):
            cases.append((site, indices[[0, len(indices) // 2, -1][n]], err))
    chain = Chain(runner, home)
    for (kind, path), k, err in mine(cases, shard, shards):
        chain.trial(["fail=%d:%d" % (k, err)], "%s failing call %d (%s %s)" % (errno.errorcode[err], k, kind, path),
                    allow=(0, 1, 3), reason=os.strerror(err))
    chain.finish("after the last failure")
    chain.whole = chain.trials
    figures("one failing call (%d sites x 3 errors)" % len(sites), chain)


def held_by(pid, path):
    """Whether process `pid` holds a flock on `path` (from /proc/locks; no lock is taken here)."""
    try:
        inode = os.stat(path).st_ino
        with open("/proc/locks") as f:
            for line in f:
                fields = line.split()
                if "FLOCK" in fields and str(pid) in fields and fields[fields.index(str(pid)) + 1].endswith(":%d" % inode):
                    return True
    except FileNotFoundError:
        pass
    return False


def read_until(proc, marker, seconds, what):
    """The output of `proc` up to and including `marker` (or to its end), read as it comes: each
    read blocks in select() until output arrives or the bound runs out."""
    deadline = time.monotonic() + seconds
    fd = proc.stdout.fileno()
    got = b""
    while marker not in got:
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([fd], [], [], left)[0]:
            raise Failed("gave up waiting for " + what)
        chunk = os.read(fd, 65536)
        if not chunk:
            break
        got += chunk
    return got


def two_games(runner, scratch, shard, shards, tries=100):
    tries //= shards
    """A second game on a home in use refuses with exit 4 and its line, and touches nothing;
    the first one's saves are whole at its next start."""
    home = prepared_home(runner, scratch)
    lock = os.path.join(home, ".riposte.lock")
    chain = Chain(runner, home)
    refused = 0
    rounds = 0
    while refused < tries:
        rounds += 1
        if rounds > 40:
            raise Failed("only %d refusals in %d rounds" % (refused, rounds))
        # Energy for its three fights and for a game that starts just as it ends.
        first = runner.start(home, fights=3, advance=4 * REFILL_SECONDS)
        late = None
        try:
            # The home is locked before start-up begins, so once it has finished the lock is held.
            early = read_until(first, b"start-up finished", 60, "the first game's start-up")
            if b"start-up finished" in early and not held_by(first.pid, lock):
                raise Failed("the first game finished its start-up without holding " + lock)
            while first.poll() is None and refused < tries:
                second = subprocess.run(runner.command(home), env=runner.env([]), stdout=subprocess.PIPE,
                                        stderr=subprocess.STDOUT, timeout=RUN_LIMIT_SECONDS)
                text = second.stdout.decode("utf-8", "replace")
                if second.returncode != 4 and first.poll() is not None:
                    # The first had ended: this was a game of its own, checked after it.
                    late = (second.returncode, text)
                    break
                if second.returncode != 4 or "error: the home %s is in use by another game" % home not in text:
                    raise Failed("the second game ended %d:\n%s" % (second.returncode, text))
                refused += 1
            out, _ = first.communicate(timeout=RUN_LIMIT_SECONDS)
            out = early + out
        finally:
            if first.poll() is None:
                first.kill()
                first.wait()
        text = out.decode("utf-8", "replace")
        start, end = profiles(text)
        chain.check_start(start, "the first game of round %d" % rounds)
        if first.returncode != 0 or end is None:
            raise Failed("the first game ended %d:\n%s" % (first.returncode, text))
        chain.low = chain.high = entered(end)
        chain.done = end
        chain.trials += 1
        if late:
            start, end = profiles(late[1])
            chain.check_start(start, "a game after the first ended")
            if late[0] != 0 or end is None:
                raise Failed("a game on a free home ended %d:\n%s" % late)
            chain.low = chain.high = entered(end)
            chain.done = end
    chain.finish("after the last round")
    chain.whole = chain.trials
    print("two games on one home: %d refusals (exit 4) during %d first games, each first game's profile whole"
          % (refused, chain.trials))
    print("fights lost silently %d" % chain.lost)


def energy(runner, scratch, shard, shards):
    """Energy spent in one run comes back in the next as the refill interval says, on the
    device clock (pinned, moved on between the runs)."""
    home = os.path.join(scratch, "home")
    shutil.rmtree(home, ignore_errors=True)
    # (seconds since the run before, fights, energy at the start, at the end)
    runs = [
        (0, 3, 3, 0),
        (21 * 60, 2, 2, 0),       # two points back, a minute carried
        (9 * 60, 1, 1, 0),        # the carried minute and nine more: the third point
        (100000, 1, 4, 3),        # a long time away: full, never above the maximum
    ]
    for index, (advance, fights, at_start, at_end) in enumerate(runs):
        if index == 3:
            # No energy and the next point ten minutes away: the rules refuse with their code.
            code, text = runner.run(home, fights=1, advance=60)
            if code != 5 or "no energy left: 0 of 4, next point in 9:00" not in text:
                raise Failed("a run without energy ended %d:\n%s" % (code, text))
            advance -= 60
        code, text = runner.run(home, fights=fights, advance=advance)
        start, end = profiles(text)
        if code != 0 or start is None or end is None:
            raise Failed("run %d ended %d:\n%s" % (index + 1, code, text))
        if (start[4], end[4]) != (at_start, at_end):
            raise Failed("run %d: energy %d to %d, not %d to %d:\n%s"
                         % (index + 1, start[4], end[4], at_start, at_end, text))
    print("energy: %d runs on the moved clock refilled as the rules say" % (len(runs) + 1))


# Under a mount namespace of its own (unshare -m): the home on a small tmpfs or read-only.
def in_namespace(mode, argv):
    if os.environ.get("RIPOSTE_SAVE_HARNESS_NAMESPACE") == "1":
        return False
    if not shutil.which("unshare"):
        raise Skipped("unshare is not installed: no way to mount a full disk or a read-only home")
    probe = subprocess.run(["unshare", "-m", "--propagation", "private", "true"], stdout=subprocess.PIPE,
                           stderr=subprocess.STDOUT)
    if probe.returncode != 0:
        raise Skipped("this machine allows no mount namespace (unshare -m: %s)"
                      % probe.stdout.decode("utf-8", "replace").strip())
    env = dict(os.environ, RIPOSTE_SAVE_HARNESS_NAMESPACE="1")
    proc = subprocess.run(["unshare", "-m", "--propagation", "private", sys.executable] + argv, env=env)
    sys.exit(proc.returncode)


def mount(*args):
    proc = subprocess.run(["mount", *args], stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    if proc.returncode != 0:
        raise Skipped("mount %s is not allowed here: %s" % (" ".join(args), proc.stdout.decode().strip()))


def saved_files(home):
    out = {}
    folder = os.path.join(home, "persistent", "user")
    for name in sorted(os.listdir(folder)):
        with open(os.path.join(folder, name), "rb") as f:
            out[name] = f.read()
    return out


# Both copies' signatures fail but they parse: the progress is used.
PARSED_PAIRS = ("another home's valid pair", "edited in both, signatures kept")
USED_UNSIGNED = "The saved progress is used though its signature does not hold"


def full_disk(runner, scratch, shard, shards):
    """The home on a full disk: the run says it could not save and exits 3, or refuses the fight
    it cannot save and exits 5 without playing it; the files it had are untouched, and with room
    again the next start has them whole."""
    prepared = prepared_home(runner, scratch, "prepared")
    home = os.path.join(scratch, "full")
    os.makedirs(home, exist_ok=True)
    mount("-t", "tmpfs", "-o", "size=256k", "tmpfs", home)
    try:
        shutil.copytree(prepared, home, dirs_exist_ok=True)
        before = saved_files(home)
        filler = os.path.join(home, "filler")
        fd = os.open(filler, os.O_WRONLY | os.O_CREAT, 0o644)
        try:
            while True:
                os.write(fd, b"\0" * 512)
        except OSError as e:
            if e.errno != errno.ENOSPC:
                raise
        finally:
            os.close(fd)
        chain = Chain(runner, home)
        code, text = runner.run(home)
        if code not in (1, 3, 5):
            raise Failed("a run on a full disk ended %d:\n%s" % (code, text))
        if code == 5 and ("the rules refuse the fight" not in text or "No space left on device" not in text
                          or re.search(r"^fight .* seed ", text, re.M)):
            raise Failed("a run on a full disk played a fight it could not save, or did not say why:\n%s" % text)
        if code == 3 and NOT_SAVED + "No space left on device" not in text:
            raise Failed("a run on a full disk did not say why:\n%s" % text)
        after = {name: data for name, data in saved_files(home).items() if ".tmp" not in name}
        if after != before:
            raise Failed("the full disk changed the saved files: %s" % sorted(set(after) ^ set(before)))
        os.remove(filler)
        # Nothing could be saved: the one fight of the fresh home's run.
        chain.low = chain.high = 1
        chain.finish("the start after the full disk")
        print("full disk: exit %d with its line, saved files untouched, the next start whole" % code)
    finally:
        subprocess.run(["umount", home])


def read_only(runner, scratch, shard, shards):
    """A read-only home: the run says so and never exits 0; the files stay whole."""
    home = prepared_home(runner, scratch)
    before = saved_files(home)
    mount("--bind", home, home)
    try:
        mount("-o", "remount,bind,ro", home)
        code, text = runner.run(home)
        if code == 0 or code not in (1, 3):
            raise Failed("a run on a read-only home ended %d:\n%s" % (code, text))
        if "Read-only file system" not in text:
            raise Failed("a run on a read-only home did not say why:\n%s" % text)
        line = [l for l in text.splitlines() if "Read-only file system" in l][0]
    finally:
        subprocess.run(["umount", home])
    if saved_files(home) != before:
        raise Failed("the read-only run changed the saved files")
    chain = Chain(runner, home)
    chain.low = chain.high = 1
    chain.finish("the start after the read-only home")
    print("read-only home: exit %d (%s), the next start whole" % (code, line))


def home_files(home):
    out = []
    for folder, dirs, files in os.walk(home):
        out += [os.path.relpath(os.path.join(folder, n), home) for n in files]
    return sorted(out)


def snapshot(home):
    """Names and bytes of every file of the home (links as their target's name)."""
    out = {}
    for folder, dirs, files in os.walk(home):
        for n in dirs + files:
            path = os.path.join(folder, n)
            rel = os.path.relpath(path, home)
            if os.path.islink(path):
                out[rel] = "link:" + os.readlink(path)
            elif os.path.isfile(path):
                try:
                    with open(path, "rb") as f:
                        out[rel] = f.read(1 << 16)
                except OSError as e:
                    out[rel] = "unreadable:%d" % e.errno
            else:
                out[rel] = "folder"
    return out


DAMAGES = ["truncated", "half", "bit flips", "another device's valid file", "wrong signature", "100 MB",
           "a folder", "a link into the home", "a link out of the home", "no permission"]
PROFILE_FOLDER = os.path.join("persistent", "user")
# A file of the player's own in the home, never the game's: the link into the home points at it.
PLAYERS_FILE = "notes.txt"


def damage(kind, home, name, other_home, outside):
    """Damages file `name` of `home`; False when the damage does not apply to it."""
    path = os.path.join(home, name)
    with open(path, "rb") as f:
        data = f.read()
    if kind == "truncated":
        open(path, "wb").close()
    elif kind == "half":
        with open(path, "wb") as f:
            f.write(data[:len(data) // 2])
    elif kind == "bit flips":
        if not data:
            return False
        flipped = bytearray(data)
        for i in range(len(flipped) // 3, len(flipped), 97):
            flipped[i] ^= 0x10
        with open(path, "wb") as f:
            f.write(bytes(flipped))
    elif kind == "another device's valid file":
        other = os.path.join(other_home, name)
        if not os.path.isfile(other):
            return False
        shutil.copyfile(other, path)
    elif kind == "wrong signature":
        if not os.path.isfile(path + ".sig"):
            return False
        with open(path + ".sig", "w") as f:
            f.write("0123456789abcdef0123456789abcdef")
    elif kind == "100 MB":
        os.truncate(path, 100 << 20)
    elif kind == "a folder":
        os.remove(path)
        os.mkdir(path)
    elif kind == "a link into the home":
        os.remove(path)
        os.symlink(os.path.join(home, PLAYERS_FILE), path)
    elif kind == "a link out of the home":
        os.remove(path)
        os.symlink(outside, path)
    elif kind == "no permission":
        os.chmod(path, 0)
    return True


def damage_table(runner, scratch, shard, shards):
    """Every file of the home after two runs, damaged the ways machines damage files (the profile
    folder's own files under every damage in tests/profile; here the rest of the home, and every
    file without permission, for which the runner runs without root's right to read anything):
    no crash, nothing written outside the home or through a link, the progress kept, and a clear
    line for each case that cannot go on."""
    if not shutil.which("setpriv"):
        raise Skipped("setpriv is not installed: no way to run without root's file rights")
    kept = prepared_home(runner, scratch, "kept")
    code, text = runner.run(kept)
    progress = profiles(text)[1]
    if code != 0 or progress is None:
        raise Failed("the second run ended %d:\n%s" % (code, text))
    other = prepared_home(runner, scratch, "other")
    outside = os.path.join(scratch, "outside.txt")
    cases = []
    for name in home_files(kept):
        for kind in DAMAGES:
            if kind == "no permission" or not name.startswith(PROFILE_FOLDER + os.sep):
                cases.append((name, kind))
    home = os.path.join(scratch, "home")
    ran = 0
    stopped = []
    for name, kind in mine(cases, shard, shards):
        trace = "%s: %s" % (name, kind)
        shutil.rmtree(home, ignore_errors=True)
        shutil.copytree(kept, home, symlinks=True)
        for path in (outside, os.path.join(home, PLAYERS_FILE)):
            with open(path, "w") as f:
                f.write("not the game's")
        if not damage(kind, home, name, other, outside):
            continue
        before = snapshot(home)
        ran += 1
        proc = subprocess.run(["setpriv", "--bounding-set=-dac_override,-dac_read_search", "--"]
                              + runner.command(home), env=runner.env([]), stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, timeout=RUN_LIMIT_SECONDS)
        code, text = proc.returncode, proc.stdout.decode("utf-8", "replace")
        for path in (outside, os.path.join(home, PLAYERS_FILE)):
            with open(path) as f:
                if f.read() != "not the game's":
                    raise Failed("%s: %s, not the game's, was written" % (trace, path))
        start, end = profiles(text)
        if code == 0:
            if start is None or without_energy(start) != without_energy(progress) or end is None:
                raise Failed("%s: the progress %s was not what the run started from:\n%s" % (trace, progress, text))
        elif code == 1:
            # Cannot go on: one clear line naming the file, nothing renamed or created.
            if not re.search(r"^error: .*%s" % re.escape(os.path.basename(name)), text, re.M):
                raise Failed("%s: exit 1 without a line naming the file:\n%s" % (trace, text))
            if snapshot(home) != before:
                raise Failed("%s: a start-up that could not go on changed the home" % trace)
            stopped.append(trace)
        elif code == 6:
            # The keys themselves damaged: no copy of the progress verifies. The player is told
            # where it is, and nothing is moved.
            if not re.search(r"^%s: .*user_data\.xml" % PROGRESS_LOST, text, re.M):
                raise Failed("%s: exit 6 without its line:\n%s" % (trace, text))
            profile_now = {k: v for k, v in snapshot(home).items() if k.startswith(PROFILE_FOLDER)}
            if profile_now != {k: v for k, v in before.items() if k.startswith(PROFILE_FOLDER)}:
                raise Failed("%s: a start-up that could not read the progress changed it" % trace)
            stopped.append(trace + " (progress unreadable)")
        elif code == 3:
            if NOT_SAVED not in text:
                raise Failed("%s: exit 3 without saying why:\n%s" % (trace, text))
        else:
            raise Failed("%s: exit %d:\n%s" % (trace, code, text))
    print("damage over the runner: %d cases (files outside the profile folder: every damage; every file: no "
          "permission), the progress kept in all but %d stopped with a line naming the file: %s"
          % (ran, len(stopped), "; ".join(stopped) or "none"))


def fresh_copy(source, target):
    shutil.rmtree(target, ignore_errors=True)
    shutil.copytree(source, target, symlinks=True)


def tree(path):
    """Names and bytes under `path` (a file or a folder), or None when nothing is there."""
    if not os.path.lexists(path):
        return None
    if os.path.isfile(path) and not os.path.islink(path):
        with open(path, "rb") as f:
            return f.read()
    return snapshot(path)


LINK_KINDS = ["a link to a file", "a dangling link", "a link to a folder"]


def plant_link(kind, path, outside):
    """Replaces `path` by a link of `kind` into `outside`; for a folder link the folder's own
    content goes there, so that the run reads what it expects through it."""
    was_folder = os.path.isdir(path) and not os.path.islink(path)
    os.makedirs(outside)
    if kind == "a link to a folder":
        target = os.path.join(outside, "folder")
        if was_folder:
            shutil.copytree(path, target, symlinks=True)
        else:
            os.makedirs(target)
    elif kind == "a link to a file":
        target = os.path.join(outside, "file")
        with open(target, "w") as f:
            f.write("not the game's")
    else:
        target = os.path.join(outside, "absent")
    if was_folder:
        shutil.rmtree(path)
    elif os.path.lexists(path):
        os.remove(path)
    os.symlink(target, path)


def links(runner, scratch, shard, shards):
    """A link planted at every folder on the way to every save name and at every file a run
    appends to (the results log, the --file-log file), as a link to a file, a dangling link and a
    link to a folder: nothing outside the home changes, and a run that could not write says which
    link stopped it. The home itself may be a link, and so may the --file-log folder."""
    logs = os.path.join(scratch, "logs")
    os.makedirs(logs)
    extra = ["--results-log", "--file-log", logs]
    kept = prepared_home(runner, scratch, "kept", extra)
    kept_logs = os.path.join(scratch, "kept-logs")
    shutil.copytree(logs, kept_logs)
    log_files = os.listdir(logs)
    if len(log_files) != 1:
        raise Failed("the file log left %s" % log_files)
    folders = sorted(os.path.relpath(os.path.join(f, d), kept) for f, ds, _ in os.walk(kept) for d in ds)
    results = [os.path.relpath(os.path.join(f, n), kept) for f, _, ns in os.walk(kept) for n in ns
               if n.startswith("fight_results")]
    if not results or not any(f.endswith(os.path.join("persistent", "user")) for f in folders):
        raise Failed("the prepared home holds neither the results log nor the profile folder: %s" % folders)
    targets = [("home", f) for f in folders] + [("home", r) for r in results] + [("logs", log_files[0])]
    cases = [(where, name, kind) for where, name in targets for kind in LINK_KINDS]
    home = os.path.join(scratch, "home")
    stopped = 0
    for where, name, kind in mine(cases, shard, shards):
        trace = "%s at %s" % (kind, name)
        fresh_copy(kept, home)
        fresh_copy(kept_logs, logs)
        outside = os.path.join(scratch, "outside")
        shutil.rmtree(outside, ignore_errors=True)
        path = os.path.join(home if where == "home" else logs, name)
        plant_link(kind, path, outside)
        before = tree(outside)
        # The home by a link of its own: the user's choice, followed.
        home_link = os.path.join(scratch, "home-link")
        if os.path.lexists(home_link):
            os.remove(home_link)
        os.symlink(home, home_link)
        code, text = runner.run(home_link, extra=["--results-log", "--file-log", logs])
        if tree(outside) != before:
            raise Failed("%s: the run wrote through the link:\n%s" % (trace, text))
        if code not in (0, 1, 3, 5):
            raise Failed("%s: exit %d:\n%s" % (trace, code, text))
        named = os.path.join(home_link if where == "home" else logs, name)
        if code != 0:
            stopped += 1
            if "a link stands at " + named not in text and not (code == 1 and named in text):
                raise Failed("%s: exit %d without a line naming %s:\n%s" % (trace, code, named, text))
    print("links: %d cases (every folder of the home, the appended files; %s), none written through, "
          "%d stopped with a line naming the link" % (len(mine(cases, shard, shards)), ", ".join(LINK_KINDS), stopped))


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def write_bytes(path, data):
    with open(path, "wb") as f:
        f.write(data)


USER_FILES = [os.path.join(PROFILE_FOLDER, n) for n in ("user_data.xml", "user_data_backup.xml")]
PROGRESS_LOST = "the saved progress could not be read"


def both_damaged(runner, scratch, shard, shards):
    """Both copies of the progress damaged the same way: the run says so in its own line (not a
    log line), keeps them as they are and exits 6; with --new-profile-on-damage they are set aside
    beside the new profile, the line says where, and nothing is deleted."""
    kept = prepared_home(runner, scratch, "kept")
    other = prepared_home(runner, scratch, "other")

    def edited(data):
        text = data.decode("utf-8")
        changed = re.sub(r'coins="\d+"', 'coins="99999"', text, count=1)
        if changed == text:
            raise Failed("the user file holds no coins attribute")
        return changed.encode("utf-8")

    kinds = {
        "truncated": lambda data, name: b"",
        "half": lambda data, name: data[:len(data) // 2],
        "bit flips": lambda data, name: bytes(b ^ 0x10 if i % 97 == 0 else b for i, b in enumerate(data)),
        "zeroed": lambda data, name: b"\0" * len(data),
        "another home's valid pair": lambda data, name: read_bytes(os.path.join(other, name)),
        "edited in both, signatures kept": lambda data, name: edited(data),
    }
    home = os.path.join(scratch, "home")
    for kind, damage_of in mine(sorted(kinds.items()), shard, shards):
        fresh_copy(kept, home)
        damaged = {}
        for name in USER_FILES:
            path = os.path.join(home, name)
            damaged[name] = damage_of(read_bytes(path), name)
            write_bytes(path, damaged[name])
            if kind == "another home's valid pair":
                shutil.copyfile(os.path.join(other, name + ".sig"), path + ".sig")
        before = snapshot(home)
        code, text = runner.run(home)
        if code == 0 or kind in PARSED_PAIRS:
            # Copies that still parse are used, said to be damaged, and signed again at the save.
            start, _ = profiles(text)
            if code != 0 or USED_UNSIGNED not in text or start is None:
                raise Failed("%s: copies that parse were not used and named:\n%s" % (kind, text))
            continue
        lines = [l for l in text.splitlines() if l.startswith(PROGRESS_LOST)]
        if code != 6 or not lines or "user_data.xml" not in lines[0]:
            raise Failed("%s: exit %d without its line:\n%s" % (kind, code, text))
        after = {k: v for k, v in snapshot(home).items() if k != ".riposte.lock"}
        if after != {k: v for k, v in before.items() if k != ".riposte.lock"}:
            raise Failed("%s: the run that stopped changed the home" % kind)
        code, text = runner.run(home, extra=["--new-profile-on-damage"])
        lines = [l for l in text.splitlines() if l.startswith(PROGRESS_LOST)]
        start, end = profiles(text)
        if code != 0 or not lines or start is None or entered(start) != 0:
            raise Failed("%s: with --new-profile-on-damage exit %d, not a new profile:\n%s" % (kind, code, text))
        for name in USER_FILES:
            aside = os.path.join(home, name + ".corrupt")
            if os.path.basename(aside) not in lines[0] or read_bytes(aside) != damaged[name]:
                raise Failed("%s: %s is not kept as it was, or not named:\n%s" % (kind, aside, text))
    print("both copies damaged: %s, each said and kept (used when they parse), a new profile only when asked"
          % ", ".join(k for k, _ in mine(sorted(kinds.items()), shard, shards)))


def startup_fails(runner, scratch, shard, shards):
    """A fresh home whose data_version.xml never takes a byte (every call on it fails, as on a
    full disk, whoever runs it): the start-up ends at once with the task, the file and the reason,
    exit 1, instead of retrying every frame."""
    home = os.path.join(scratch, "home")
    started = time.monotonic()
    code, text = runner.run(home, faults=["fail-name=data_version.xml:%d" % errno.ENOSPC])
    took = time.monotonic() - started
    line = [l for l in text.splitlines() if l.startswith("error: ")]
    if code != 1 or not line or "data_version.xml" not in line[0] or os.strerror(errno.ENOSPC) not in line[0] \
            or "master configuration" not in line[0]:
        raise Failed("an unwritable data_version.xml: exit %d:\n%s" % (code, text))
    print("an unwritable data_version.xml: exit 1 after %.1f s: %s" % (took, line[0]))


def folder_at_save_name(runner, scratch, shard, shards):
    """A folder where the profile saves a file: the fight is refused before it starts, naming
    it (exit 5); a folder at the main file stops the start-up, naming it (exit 1). Either way
    no fight is played, and without the folder the next start has the progress whole."""
    kept = prepared_home(runner, scratch, "kept")
    user = os.path.join(PROFILE_FOLDER, "user_data.xml")
    backup = os.path.join(PROFILE_FOLDER, "user_data_backup.xml")
    storage = os.path.join(PROFILE_FOLDER, "user_storage.dat")
    cases = [(user, 1), (backup, 5), (backup + ".sig", 5), (storage + ".sig", None), (user + ".tmp", 5),
             (backup + ".sig.tmp", 5)]
    home = os.path.join(scratch, "home")
    code, text = runner.run(kept)
    progress = profiles(text)[1]
    for name, expected in cases:
        fresh_copy(kept, home)
        path = os.path.join(home, name)
        if os.path.lexists(path):
            os.remove(path)
        os.mkdir(path)
        code, text = runner.run(home)
        if code not in (1, 5) or (expected and code != expected):
            raise Failed("a folder at %s: exit %d:\n%s" % (name, code, text))
        if os.strerror(errno.EISDIR) not in text or os.path.basename(name) not in text:
            raise Failed("a folder at %s: exit %d without naming it:\n%s" % (name, code, text))
        if profiles(text)[1] is not None:
            raise Failed("a folder at %s: a fight was played:\n%s" % (name, text))
        os.rmdir(path)
        chain = Chain(runner, home)
        chain.low = chain.high = entered(progress)
        chain.finish("the start after the folder at %s went" % name)
    print("a folder at a save name: %d cases, no fight played, each named" % len(cases))


def stale_temporaries(runner, scratch, shard, shards):
    """Temporaries a killed run left (NAME.tmpPID_N) go at the next start; the player's files and
    the game's own saved files stay."""
    home = prepared_home(runner, scratch)
    planted = []
    for folder, _, names in os.walk(home):
        for n in names:
            if n in ("user_data.xml", "keychain.json") or n.startswith("events"):
                planted.append(os.path.join(folder, n + ".tmp4000001_%d" % len(planted)))
    if len(planted) < 2:
        raise Failed("the home holds too few of the game's files: %s" % home_files(home))
    for path in planted:
        write_bytes(path, b"left by a killed run")
    code, text = runner.run(home)
    if code != 0:
        raise Failed("the run ended %d:\n%s" % (code, text))
    left = [p for p in planted if os.path.lexists(p)]
    if left:
        raise Failed("stale temporaries stayed: %s" % left)
    print("stale temporaries: %d planted, all removed at the start" % len(planted))


MODES = {
    "kill-calls": kill_calls,
    "kill-frames": kill_frames,
    "fail-calls": fail_calls,
    "two-games": two_games,
    "energy": energy,
    "damage": damage_table,
    "full-disk": full_disk,
    "read-only": read_only,
    "links": links,
    "both-damaged": both_damaged,
    "startup-fails": startup_fails,
    "folder-at-save-name": folder_at_save_name,
    "stale-temporaries": stale_temporaries,
}


def main(argv):
    if len(argv) < 5 or argv[1] not in MODES:
        print(__doc__)
        return 2
    mode, binary, source, scratch = argv[1], os.path.abspath(argv[2]), os.path.abspath(argv[3]), os.path.abspath(argv[4])
    shard, shards = (int(argv[5]), int(argv[6])) if len(argv) > 6 else (0, 1)
    try:
        if mode in ("full-disk", "read-only"):
            in_namespace(mode, [os.path.abspath(argv[0])] + argv[1:])
        shutil.rmtree(scratch, ignore_errors=True)
        os.makedirs(scratch)
        runner = Runner(binary, short_assets(source, scratch))
        started = time.monotonic()
        MODES[mode](runner, scratch, shard, shards)
        print("%s shard %d of %d passed in %.0f s" % (mode, shard + 1, shards, time.monotonic() - started))
        shutil.rmtree(scratch, ignore_errors=True)
        return 0
    except Skipped as e:
        print("SKIPPED: " + str(e))
        return 77
    except Failed as e:
        print("FAIL: " + str(e))
        return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
