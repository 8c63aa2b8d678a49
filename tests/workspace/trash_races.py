#!/usr/bin/env python3
"""Kestrane's Trash against the two ways an uninstall meets the unexpected, run many times.

  kill      the program killed (SIGKILL) at a random moment of a move of an app and its
            leftovers: nothing is lost, nothing outside the chosen set moves, the next start
            finishes the uninstall (or reports that the app never moved), and after the next
            move no information file is left without its item
  exchange  another process of the user's exchanging a chosen leftover with another folder
            (renameat2 RENAME_EXCHANGE in a loop) while it moves: the other folder never stays
            in the Trash, and nothing is lost

CI runs a few rounds of each; `--runs 200 --items 200` (kill) and `--runs 500` (exchange) are
the long runs. Exits 77 (skipped) with the reason when a case cannot run here.
"""

import argparse
import ctypes
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIP = 77


class Skip(Exception):
    pass


def fail(message):
    raise AssertionError(message)


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def env_for(home):
    env = {k: v for k, v in os.environ.items() if not k.startswith("XDG_")}
    env["HOME"] = home
    return env


def records(output):
    out = []
    for record in output.split(b"\0"):
        if record.strip():
            out.append(record.strip(b"\n").split(b"\t"))
    return out


def markers(root):
    """Every marker file under root: its content -> the paths holding it."""
    found = {}
    for folder, _, files in os.walk(root):
        for name in files:
            if name == "marker":
                with open(os.path.join(folder, name), "rb") as f:
                    found.setdefault(f.read(), []).append(os.path.join(folder, name))
    return found


def trash_of(home):
    return os.path.join(home, ".local", "share", "Trash")


def check_trash_whole(home, what):
    """Every item in the Trash has its information file."""
    trash = trash_of(home)

    def names(folder):
        # A kill may come between the making of the Trash's folders.
        path = os.path.join(trash, folder)
        return set(os.listdir(path)) if os.path.isdir(path) else set()

    files = names("files")
    infos = {n[: -len(".trashinfo")] for n in names("info")}
    if files - infos:
        fail("%s: items without information files: %r" % (what, sorted(files - infos)))
    return infos - files


def start_listed(probe, home, journal, paths):
    process = subprocess.Popen([probe, "trash-listed", journal] + paths, env=env_for(home), stdin=subprocess.PIPE,
                               stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if process.stdout.readline().strip() != b"listed":
        fail("probe did not list: %r" % process.stderr.read())
    return process


def case_kill(probe, work, runs, items, seed):
    rng = random.Random(seed)
    outcomes = {"before the journal": 0, "app stayed": 0, "finished": 0, "already done": 0}
    durations = []
    orphans_seen = 0
    for run in range(runs):
        home = os.path.join(work, "kill-%d" % run)
        app = os.path.join(home, "Applications", "Example.app")
        write(os.path.join(app, "marker"), b"app")
        chosen = [app]
        for i in range(items - 1):
            leftover = os.path.join(home, ".cache", "com.example.app.%03d" % i)
            write(os.path.join(leftover, "marker"), b"leftover %d" % i)
            chosen.append(leftover)
        for i in range(5):
            write(os.path.join(home, "keep-%d" % i, "marker"), b"keep %d" % i)
        journal = os.path.join(home, ".local", "share", "Kestrane", "uninstall-in-progress")
        os.makedirs(os.path.dirname(journal))
        before = markers(home)

        process = start_listed(probe, home, journal, chosen)
        began = time.monotonic()
        process.stdin.write(b"\n")
        process.stdin.flush()
        if run == 0:
            process.wait()
            durations.append(time.monotonic() - began)
        else:
            # Killed once a random number of the items has arrived in the Trash (0: before the
            # app, or before anything was made): at any moment of the move.
            target = rng.randrange(0, items + 1)
            files = os.path.join(trash_of(home), "files")
            while process.poll() is None:
                try:
                    arrived = len(os.listdir(files))
                except FileNotFoundError:
                    arrived = 0
                if arrived >= target:
                    break
                time.sleep(0.0002)
            process.send_signal(signal.SIGKILL)
            process.wait()
        process.stdout.close()
        process.stderr.close()

        app_moved = not os.path.exists(app)
        journal_left = os.path.exists(journal)
        # The next start.
        done = subprocess.run([probe, "finish", journal], env=env_for(home), capture_output=True)
        if done.returncode != 0:
            fail("run %d: finish failed: %r" % (run, done.stderr))
        report = records(done.stdout)
        interrupted = [r for r in report if r[0] == b"interrupted"]
        failed = [r for r in report if r[0] == b"failed"]
        if os.path.exists(journal):
            fail("run %d: the record stayed after the next start" % run)
        if journal_left and not interrupted:
            fail("run %d: a record was left but the next start reported nothing" % run)
        if failed:
            fail("run %d: finishing failed: %r" % (run, failed))
        still = [p for p in chosen if os.path.lexists(p)]
        if interrupted:
            if interrupted[0][2] == b"1":
                outcomes["app stayed"] += 1
                if app_moved or still != chosen:
                    fail("run %d: reported the app in place, yet %d of %d items moved"
                         % (run, len(chosen) - len(still), len(chosen)))
            else:
                outcomes["finished"] += 1
                if still:
                    fail("run %d: finished, yet %d items stayed" % (run, len(still)))
        elif app_moved:
            outcomes["already done"] += 1
            if still:
                fail("run %d: no record, the app gone, yet %d items stayed" % (run, len(still)))
        else:
            outcomes["before the journal"] += 1
            if still != chosen:
                fail("run %d: no record, the app in place, yet items moved" % run)

        # Nothing lost, nothing else moved, every trashed item with its information file.
        after = markers(home)
        for content, paths in before.items():
            if len(after.get(content, [])) != 1:
                fail("run %d: %r is at %r" % (run, content, after.get(content)))
            if content.startswith(b"keep") and after[content] != paths:
                fail("run %d: %r moved though it was not chosen" % (run, content))
        orphans_seen += len(check_trash_whole(home, "run %d" % run))

        # The next move, a minute later: no information file without its item is left.
        info = os.path.join(trash_of(home), "info")
        if os.path.isdir(info):
            old = time.time() - 120
            for name in os.listdir(info):
                os.utime(os.path.join(info, name), (old, old))
        write(os.path.join(home, "next", "marker"), b"next")
        done = subprocess.run([probe, "trash", os.path.join(home, "next")], env=env_for(home), capture_output=True)
        if any(r[0] == b"failed" for r in records(done.stdout)):
            fail("run %d: the next move failed: %r" % (run, done.stdout))
        left = check_trash_whole(home, "run %d, next move" % run)
        if left:
            fail("run %d: orphan information files after the next move: %r" % (run, sorted(left)))
        shutil.rmtree(home)
    print("kill: %d runs of %d items (a whole move takes %.0f ms): %s; %d orphan information files "
          "seen after kills, none after the next move" % (runs, items, durations[0] * 1000,
                                                          ", ".join("%s %d" % kv for kv in outcomes.items()),
                                                          orphans_seen))


EXCHANGER = r"""
import ctypes, os, sys
libc = ctypes.CDLL(None, use_errno=True)
a, b = os.fsencode(sys.argv[1]), os.fsencode(sys.argv[2])
print("ready", flush=True)
swaps = 0
while True:
    if libc.renameat2(-100, a, -100, b, 2) == 0:
        swaps += 1
"""


def case_exchange(probe, work, runs, keep_going=False):
    if not hasattr(ctypes.CDLL(None), "renameat2"):
        raise Skip("the C library has no renameat2")
    outcomes = {}
    wrong = 0
    for run in range(runs):
        home = os.path.join(work, "exchange-%d" % run)
        listed = os.path.join(home, ".cache", "com.example.app")
        other = os.path.join(home, "Documents", "precious")
        write(os.path.join(listed, "marker"), b"listed")
        write(os.path.join(other, "marker"), b"precious")
        journal = os.path.join(home, ".local", "share", "Kestrane", "uninstall-in-progress")
        os.makedirs(os.path.dirname(journal))
        process = start_listed(probe, home, journal, [listed])
        exchanger = subprocess.Popen([sys.executable, "-c", EXCHANGER, listed, other], stdout=subprocess.PIPE)
        exchanger.stdout.readline()
        process.stdin.write(b"\n")
        process.stdin.flush()
        output, _ = process.communicate()
        exchanger.kill()
        exchanger.wait()
        exchanger.stdout.close()
        report = records(output)
        outcome = "moved" if any(r[0] == b"moved" for r in report) else next(
            (r[2].decode(errors="replace").split(";")[0].split(":")[0] for r in report if r[0] == b"failed"), "?")
        outcomes[outcome] = outcomes.get(outcome, 0) + 1
        found = markers(home)
        for content in (b"listed", b"precious"):
            if len(found.get(content, [])) != 1:
                fail("run %d: %r is at %r" % (run, content, found.get(content)))
        trash = trash_of(home)
        if any(p.startswith(trash + "/") for p in found[b"precious"]):
            wrong += 1
            if not keep_going:
                fail("run %d: the other folder stayed in the Trash (%s)" % (run, outcome))
        check_trash_whole(home, "run %d" % run)
        shutil.rmtree(home)
    if wrong:
        fail("exchange: the other folder stayed in the Trash in %d of %d runs" % (wrong, runs))
    print("exchange: %d runs, the other folder never stayed in the Trash: %s"
          % (runs, ", ".join("%s: %d" % kv for kv in sorted(outcomes.items()))))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--probe", required=True)
    parser.add_argument("--runs", type=int, default=10)
    parser.add_argument("--items", type=int, default=40)
    parser.add_argument("--seed", type=int, default=47, help="of the moments of the kills")
    parser.add_argument("--keep-going", action="store_true", help="count every failed exchange run")
    parser.add_argument("case", choices=["kill", "exchange"])
    arguments = parser.parse_args()
    work = tempfile.mkdtemp(prefix="kestrane-races-")
    try:
        if arguments.case == "kill":
            case_kill(arguments.probe, work, arguments.runs, arguments.items, arguments.seed)
        else:
            case_exchange(arguments.probe, work, arguments.runs, arguments.keep_going)
    except Skip as reason:
        print("skipped: %s" % reason)
        return SKIP
    except AssertionError as error:
        print("FAILED: %s" % error)
        return 1
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
