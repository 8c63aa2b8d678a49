#!/usr/bin/env python3
"""Black-box check of Kestrane's Trash against the freedesktop Trash layout that GIO and the file managers share.

Takes a snapshot of a temporary home (and of a mounted volume), lets the program move the
chosen paths in one request, takes another snapshot and checks: exactly the chosen paths left
their places and nothing else changed; every information file is well formed and names the
original path's bytes; every trashed item is there with its inode; no orphans either way; the
Trash folders are 0700 and the user's. Cases:
  home    the home Trash: plain, long, newline and invalid-byte names, links, nested paths
  gio     a file of the same name trashed by `gio trash` first
  volume  tmpfs volumes mounted as root: sticky .Trash, non-sticky .Trash, a linked
          .Trash-$uid, a read-only mount, a bind mount of the home's file system, a
          .Trash/$uid planted by another user, a home folder linked to a folder of a volume,
          a file system mounted inside an item, an item that is a mount point
Exits 77 (skipped) with the reason when a case cannot run here.
"""

import argparse
import datetime
import os
import re
import shutil
import stat
import subprocess
import sys
import tempfile
import time
import urllib.parse

SKIP = 77
NOBODY = 65534


class Skip(Exception):
    pass


def fail(message):
    raise AssertionError(message)


def snapshot(root):
    """Every entry under root (bytes paths): type, inode, size and, for files, mtime."""
    root = os.fsencode(root)
    entries = {}
    for folder, dirs, files in os.walk(root, followlinks=False):
        for name in dirs + files:
            path = os.path.join(folder, name)
            info = os.lstat(path)
            kind = stat.S_IFMT(info.st_mode)
            entries[path] = (kind, info.st_ino, info.st_size if kind != stat.S_IFDIR else 0,
                             info.st_mtime_ns if kind != stat.S_IFDIR else 0)
    return entries


def run_probe(probe, env, paths, user=None):
    command = [probe, "trash"] + [os.fsencode(p) for p in paths]
    if user is not None:
        command = ["setpriv", "--reuid=%d" % user, "--regid=%d" % user, "--clear-groups"] + command
    before = time.time()
    done = subprocess.run(command, env=env, capture_output=True)
    after = time.time()
    if done.returncode != 0:
        fail("probe failed: %r %r" % (done.stdout, done.stderr))
    moved, inside, failed, logs = {}, [], {}, []
    for line in done.stdout.split(b"\0"):
        if not line:
            continue
        fields = line.split(b"\t")
        if fields[0] == b"moved":
            moved[fields[1]] = fields[2]
        elif fields[0] == b"inside":
            inside.append(fields[1])
        elif fields[0] == b"failed":
            failed[fields[1]] = fields[2].decode("utf-8", "replace")
        elif fields[0] == b"log":
            logs.append(fields[1].decode("utf-8", "replace"))
        else:
            continue
    return moved, inside, failed, logs, before, after


def parse_info(path):
    with open(path, "rb") as f:
        lines = f.read().split(b"\n")
    if lines[0] != b"[Trash Info]":
        fail("%r: first line %r" % (path, lines[0]))
    keys = {}
    for line in lines[1:]:
        if not line:
            continue
        if b"=" not in line:
            fail("%r: malformed line %r" % (path, line))
        key, value = line.split(b"=", 1)
        if key in keys:
            fail("%r: %r twice" % (path, key))
        keys[key] = value
    for key in (b"Path", b"DeletionDate"):
        if key not in keys:
            fail("%r: no %r" % (path, key))
    return keys


def check_trash(trash, uid, topdir, originals, start, end, known_before=()):
    """The Trash at `trash` holds exactly `originals` (bytes path -> (type, inode)) besides the
    items in `known_before` (info names already there), well formed."""
    trash = os.fsencode(trash)
    for folder in (trash, os.path.join(trash, b"files"), os.path.join(trash, b"info")):
        info = os.lstat(folder)
        if not stat.S_ISDIR(info.st_mode):
            fail("%r is not a real folder" % folder)
        if stat.S_IMODE(info.st_mode) != 0o700:
            fail("%r has mode %o" % (folder, stat.S_IMODE(info.st_mode)))
        if info.st_uid != uid:
            fail("%r belongs to %d" % (folder, info.st_uid))
    files = set(os.listdir(os.path.join(trash, b"files")))
    infos = set(os.listdir(os.path.join(trash, b"info")))
    if {n[: -len(b".trashinfo")] for n in infos} != files:
        fail("orphans: files %r, info %r" % (sorted(files), sorted(infos)))
    found = {}
    for name in infos:
        if name in known_before:
            continue
        if not name.endswith(b".trashinfo"):
            fail("info file %r" % name)
        if len(name) > 255:
            fail("info name of %d bytes" % len(name))
        info_path = os.path.join(trash, b"info", name)
        if stat.S_IMODE(os.lstat(info_path).st_mode) != 0o600:
            fail("%r is not 0600" % info_path)
        keys = parse_info(info_path)
        raw = urllib.parse.unquote_to_bytes(keys[b"Path"])
        if b"\n" in keys[b"Path"] or b"=" in keys[b"Path"]:
            fail("unencoded Path %r" % keys[b"Path"])
        if topdir is None:
            if not raw.startswith(b"/"):
                fail("home Trash path %r is not absolute" % raw)
            original = raw
        else:
            if raw.startswith(b"/") or b".." in raw.split(b"/"):
                fail("volume Trash path %r is not relative" % raw)
            original = os.path.join(os.fsencode(topdir), raw)
        date = keys[b"DeletionDate"].decode()
        if not re.fullmatch(r"\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}", date):
            fail("DeletionDate %r" % date)
        when = time.mktime(datetime.datetime.strptime(date, "%Y-%m-%dT%H:%M:%S").timetuple())
        if not (start - 2 <= when <= end + 2):
            fail("DeletionDate %r outside the run" % date)
        item = os.path.join(trash, b"files", name[: -len(b".trashinfo")])
        info = os.lstat(item)
        found[original] = (stat.S_IFMT(info.st_mode), info.st_ino)
    if found != originals:
        fail("Trash holds %r, expected %r" % (sorted(found), sorted(originals)))


def unchanged_except(before, after, gone, ignore_under):
    """Everything of `before` but the `gone` paths (and what they hold) is in `after` as it was,
    and `after` has nothing new outside the folders `ignore_under`."""
    def within(path, folders):
        return any(path == f or path.startswith(f.rstrip(b"/") + b"/") for f in folders)

    for path, entry in before.items():
        if within(path, gone) or within(path, ignore_under):
            if within(path, gone) and path in after:
                fail("%r is still there" % path)
            continue
        if after.get(path) != entry:
            fail("%r changed: %r -> %r" % (path, entry, after.get(path)))
    for path in after:
        if path not in before and not within(path, ignore_under):
            fail("%r is new" % path)


def make_env(home):
    env = {k: v for k, v in os.environ.items() if not k.startswith("XDG_")}
    env["HOME"] = home
    return env


def write(path, data=b"x"):
    path = os.fsencode(path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def case_home(probe, work):
    home = os.path.join(work, "home")
    os.makedirs(home)
    h = os.fsencode(home)
    chosen = [
        h + b"/notes.txt",
        h + b"/Folder",
        h + b"/" + b"n" * 246 + b".txt",              # 250 bytes
        h + b"/line\nbreak.txt",
        h + b"/bad\xffname",
        h + b"/a b%c \xc3\x84rger.txt",
        h + b"/link",
        h + b"/Outer",
    ]
    write(chosen[0], b"notes")
    write(chosen[1] + b"/inside/deep.txt", b"deep")
    for path in chosen[2:6]:
        write(path, os.urandom(64))
    os.symlink("/usr", chosen[6])
    write(chosen[7] + b"/inner.txt", b"inner")
    write(h + b"/keep.txt", b"keep")
    nested = h + b"/Outer/inner.txt"
    before = snapshot(home)
    expected = {p: before[p][:2] for p in chosen}
    moved, inside, failed, _, start, end = run_probe(probe, make_env(home), chosen + [nested])
    if failed:
        fail("failures: %r" % failed)
    if inside != [nested]:
        fail("nested path reported as %r" % inside)
    trash = h + b"/.local/share/Trash"
    check_trash(trash, os.getuid(), None, expected, start, end)
    unchanged_except(before, snapshot(home), chosen, [h + b"/.local"])
    print("home: ok (%d items)" % len(moved))


def case_gio(probe, work):
    if shutil.which("gio") is None:
        raise Skip("gio is not installed (libglib2.0-bin)")
    home = os.path.join(work, "home")
    h = os.fsencode(home)
    write(h + b"/other/clash.txt", b"gio's")
    env = make_env(home)
    done = subprocess.run(["gio", "trash", os.path.join(home, "other", "clash.txt")], env=env, capture_output=True)
    if done.returncode != 0:
        raise Skip("gio trash cannot run here: %s" % done.stderr.decode(errors="replace").strip())
    trash = h + b"/.local/share/Trash"
    if not os.path.exists(trash + b"/files/clash.txt"):
        raise Skip("gio trash did not use the home Trash")
    known = set(os.listdir(trash + b"/info"))
    write(h + b"/clash.txt", b"ours")
    before = snapshot(home)
    moved, _, failed, _, start, end = run_probe(probe, env, [h + b"/clash.txt"])
    if failed:
        fail("failures: %r" % failed)
    if os.path.basename(moved[h + b"/clash.txt"]) != b"clash.2.txt":
        fail("collision named %r" % moved[h + b"/clash.txt"])
    check_trash(trash, os.getuid(), None, {h + b"/clash.txt": before[h + b"/clash.txt"][:2]}, start, end, known)
    with open(trash + b"/files/clash.txt", "rb") as f:
        if f.read() != b"gio's":
            fail("gio's item was overwritten")
    unchanged_except(before, snapshot(home), [h + b"/clash.txt"], [trash])
    listing = subprocess.run(["gio", "trash", "--list"], env=env, capture_output=True)
    if listing.returncode == 0:
        if b"clash.txt" not in listing.stdout:
            fail("gio trash --list does not list our item: %r" % listing.stdout)
        print("gio: listed by gio trash --list")
    else:
        print("gio: gio trash --list unavailable (needs gvfs and a session bus): %s"
              % listing.stderr.decode(errors="replace").strip())
    print("gio: ok")


class Volume:
    def __init__(self, point, options="size=16m,mode=0755"):
        self.point = point
        os.makedirs(point, exist_ok=True)
        done = subprocess.run(["mount", "-t", "tmpfs", "-o", options, "kestrane-trash-test", point],
                              capture_output=True)
        if done.returncode != 0:
            raise Skip("cannot mount a tmpfs here: %s" % done.stderr.decode(errors="replace").strip())

    def remount_read_only(self):
        subprocess.run(["mount", "-o", "remount,ro", self.point], check=True)

    def close(self):
        subprocess.run(["umount", "-l", self.point], check=False)


def case_volume(probe, work):
    if os.getuid() != 0:
        raise Skip("mounting a volume needs root (CI runs as root)")
    home = os.path.join(work, "home")
    os.makedirs(home + "/.ssh", exist_ok=True)
    env = make_env(home)

    def volume_case(name, prepare, expect_trash, user=0, read_only=False, refused=None):
        point = os.path.join(work, "vol-" + name)
        vol = Volume(point, "size=16m,mode=1777" if user else "size=16m,mode=0755")
        try:
            p = os.fsencode(point)
            victim = p + b"/data/victim.txt"
            write(victim, b"victim")
            os.chown(p + b"/data", user, user)
            os.chown(victim, user, user)
            prepare(p)
            if read_only:
                vol.remount_read_only()
            before = snapshot(point)
            ssh_before = snapshot(home + "/.ssh")
            moved, _, failed, logs, start, end = run_probe(probe, env, [victim], None if user == 0 else user)
            if refused is not None:
                if victim not in failed or refused not in failed[victim]:
                    fail("%s: expected a refusal saying %r, got %r %r" % (name, refused, moved, failed))
                if not os.path.exists(victim):
                    fail("%s: the refused file is gone" % name)
                if snapshot(point) != before:
                    fail("%s: the volume changed on a refusal" % name)
                if snapshot(home + "/.ssh") != ssh_before:
                    fail("%s: the link's target changed" % name)
                print("%s: refused (%s)" % (name, failed[victim]))
                return
            if failed:
                fail("%s: failures %r" % (name, failed))
            trash = p + b"/" + expect_trash
            check_trash(trash, user, point, {victim: before[victim][:2]}, start, end)
            unchanged_except(before, snapshot(point), [victim], [trash])
            print("%s: ok in %s%s" % (name, expect_trash.decode(), (" (" + "; ".join(logs) + ")") if logs else ""))
        finally:
            vol.close()

    def sticky(p):
        os.mkdir(p + b"/.Trash")
        os.chmod(p + b"/.Trash", 0o1777)

    def not_sticky(p):
        os.mkdir(p + b"/.Trash")
        os.chmod(p + b"/.Trash", 0o777)

    def linked(p):
        os.symlink(os.path.join(home, ".ssh"), p + b"/.Trash-0")

    def planted(p):
        sticky(p)
        os.mkdir(p + b"/.Trash/%d" % NOBODY, 0o777)  # root's, though named for nobody

    volume_case("sticky", sticky, b".Trash/0")
    volume_case("not-sticky", not_sticky, b".Trash-0")
    volume_case("linked", linked, None, refused="not a real folder")
    volume_case("read-only", lambda p: None, None, read_only=True, refused="Read-only file system")
    bind_case(probe, work, home, env)
    linked_folder_case(probe, work, home, env)
    mount_inside_case(probe, work, home, env)
    if shutil.which("setpriv") is None:
        print("planted: skipped, setpriv is not installed")
    else:
        # nobody needs to reach the probe and the home.
        os.chmod(work, 0o755)
        os.chmod(home, 0o777)
        volume_case("planted", planted, b".Trash-%d" % NOBODY, user=NOBODY)


def bind_case(probe, work, home, env):
    """A folder of the home's file system mounted a second time elsewhere: the same device, yet
    rename(2) refuses to cross the mounts (EXDEV). The item goes to the Trash of the mount it is
    seen through, never copied."""
    source = os.path.join(work, "bind-source")
    point = os.path.join(work, "bind-point")
    os.makedirs(source)
    os.makedirs(point)
    write(os.path.join(source, "data", "victim.txt"), b"victim")
    done = subprocess.run(["mount", "--bind", source, point], capture_output=True)
    if done.returncode != 0:
        print("bind: skipped, cannot bind-mount here: %s" % done.stderr.decode(errors="replace").strip())
        return
    try:
        victim = os.fsencode(point) + b"/data/victim.txt"
        before = snapshot(point)
        moved, _, failed, logs, start, end = run_probe(probe, env, [victim])
        if failed:
            fail("bind: failures %r" % failed)
        trash = os.fsencode(point) + b"/.Trash-0"
        check_trash(trash, 0, point, {victim: before[victim][:2]}, start, end)
        unchanged_except(before, snapshot(point), [victim], [trash])
        for part in ("files/victim.txt", "info/victim.txt.trashinfo"):
            if os.path.lexists(os.path.join(home, ".local", "share", "Trash", part)):
                fail("bind: %s left in the home Trash" % part)
        print("bind: ok in .Trash-0 of the bind mount")
    finally:
        subprocess.run(["umount", "-l", point], check=False)


def linked_folder_case(probe, work, home, env):
    """~/.cache is a link to a folder deep in another volume: the item goes to the Trash at the
    top of that volume, recording its path from there, never to a Trash made in the folder."""
    point = os.path.join(work, "vol-big")
    vol = Volume(point)
    try:
        p = os.fsencode(point)
        write(p + b"/big/cache/leftover/data", b"data")
        h = os.fsencode(home)
        os.symlink(point + "/big/cache", home + "/.cache")
        before = snapshot(point)
        moved, _, failed, _, start, end = run_probe(probe, env, [h + b"/.cache/leftover"])
        if failed:
            fail("linked-folder: failures %r" % failed)
        trash = p + b"/.Trash-0"
        if not os.path.isdir(trash):
            fail("linked-folder: no Trash at the top of the volume; moved to %r" % moved)
        check_trash(trash, 0, point, {p + b"/big/cache/leftover": before[p + b"/big/cache/leftover"][:2]}, start, end)
        unchanged_except(before, snapshot(point), [p + b"/big/cache/leftover"], [trash])
        if os.path.lexists(h + b"/.local"):
            fail("linked-folder: a home Trash was made for an item of another volume")
        print("linked-folder: ok in .Trash-0 at the top of the volume")
    finally:
        os.remove(home + "/.cache")
        vol.close()


def mount_inside_case(probe, work, home, env):
    """A file system mounted inside a chosen folder (an rclone or FUSE mount in an app's data),
    or the chosen item being a mount point itself: refused, and no Trash is made for it."""
    h = os.fsencode(home)
    data = h + b"/.local/state/com.example.app"
    write(data + b"/own.txt", b"own")
    os.makedirs(data + b"/remote")
    app = h + b"/Applications/Mounted.app"
    os.makedirs(app)
    inside = Volume(os.fsdecode(data + b"/remote"))
    try:
        mounted = Volume(os.fsdecode(app))
        try:
            write(data + b"/remote/theirs.txt", b"on the mounted file system")
            write(app + b"/bin", b"app")
            before = snapshot(home)
            moved, _, failed, logs, _, _ = run_probe(probe, env, [app, data])
            if moved:
                fail("mount-inside: moved %r" % moved)
            if "mount point" not in failed.get(app, ""):
                fail("mount-inside: the mount point was not refused as one: %r" % failed)
            if "mounted inside" not in failed.get(data, ""):
                fail("mount-inside: the folder was not refused for its mount: %r" % failed)
            if snapshot(home) != before:
                fail("mount-inside: something changed on a refusal")
            for made in (h + b"/.local/share/Trash", h + b"/Applications/.Trash-0", h + b"/.Trash-0"):
                if os.path.lexists(made):
                    fail("mount-inside: %r was made" % made)
            print("mount-inside: refused (%s; %s)" % (failed[app], failed[data]))
        finally:
            mounted.close()
    finally:
        inside.close()
        shutil.rmtree(os.fsdecode(h + b"/.local"), ignore_errors=True)
        shutil.rmtree(os.fsdecode(h + b"/Applications"), ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--probe", required=True)
    parser.add_argument("case", choices=["home", "gio", "volume"])
    arguments = parser.parse_args()
    work = tempfile.mkdtemp(prefix="kestrane-trash-")
    os.chmod(work, 0o755)
    try:
        {"home": case_home, "gio": case_gio, "volume": case_volume}[arguments.case](arguments.probe, work)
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
