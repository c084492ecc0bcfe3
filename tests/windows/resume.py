#!/usr/bin/env python3
"""The journal of the Windows edition under Wine: a game cut by the end of its input is kept in
%LOCALAPPDATA%\\Zantrovell\\game.journal, --resume goes on to the same end as the uninterrupted
game, the booth's exit removes the journal, and one journal resumes to the same bytes here and in
the native game (a journal is the same everywhere).

usage: resume.py ZANTROVELL_EXE NATIVE_ZANTROVELL EMULATOR...
"""

import glob
import os
import subprocess
import sys
import tempfile

FIRST = b"Ann\ngrumbelo\n3\n5\n1\n0\n0\n0\n2\n"
REST = b"1\n2\n3\n1\n-1\n3\n6\n"
THANKS = b"\t\t\t THANKS FOR PLAYING!!\r\n\r\n\r\n\r\n"


def run(command, stdin, env=None):
    return subprocess.run(command, input=stdin, capture_output=True, timeout=120,
                          start_new_session=True, env=env)


def wine_path(path):
    """Wine's drive Z: is the Unix root."""
    return "Z:" + path.replace("/", "\\")


def main():
    exe, native, emulator = sys.argv[1], sys.argv[2], sys.argv[3:]
    game = emulator + [exe]
    failures = []

    def check(condition, message):
        if not condition:
            failures.append(message)
        return condition

    # The uninterrupted game first: it ends at the booth, which removes its journal. Games an
    # earlier run of this test left in the prefix would stay the current one: a piped game never
    # pushes the player's unfinished game aside.
    prefix = os.path.join(os.path.dirname(os.path.abspath(emulator[0])), "wine")
    for left in glob.glob(os.path.join(prefix, "drive_c", "users", "*", "AppData", "Local",
                                       "Zantrovell", "*.journal")):
        os.remove(left)
    whole = run(game + ["--seed", "5"], FIRST + REST)
    # The folder is the Wine prefix's own LOCALAPPDATA (Wine sets it, whatever the environment
    # says), found once a run has made it.
    cut = run(game + ["--seed", "5"], FIRST)
    check(cut.returncode == 0, "the cut run: status %s %r" % (cut.returncode, cut.stderr))
    found = glob.glob(os.path.join(prefix, "drive_c", "users", "*", "AppData", "Local",
                                   "Zantrovell", "game.journal"))
    if check(len(found) == 1, "no journal in the prefix %s" % prefix):
        with open(found[0], "rb") as f:
            check(f.read() == b"zantrovell journal 1\nseed 5\n" + FIRST,
                  "the journal holds the seed and the answers, with Unix line ends")

    resumed = run(game + ["--resume"], REST)
    check(resumed.returncode == 0 and resumed.stdout.endswith(THANKS),
          "--resume: status %s, %r" % (resumed.returncode, resumed.stdout[-200:]))
    after_cut = whole.stdout[len(cut.stdout) - 2:]  # the cut run's last line end is its own
    check(resumed.stdout.endswith(after_cut), "the resumed game went another way")
    check(len(resumed.stdout) > len(after_cut), "no screen was redrawn")
    if found:
        check(not os.path.exists(found[0]), "the booth's exit left the journal")
    again = run(game + ["--resume"], b"")
    check(again.returncode == 1 and
          again.stderr.replace(b"\r\n", b"\n") ==
          b"zantrovell: there is no unfinished game to resume\n",
          "nothing to resume: status %s, %r" % (again.returncode, again.stderr))

    with tempfile.TemporaryDirectory() as folder:
        damaged = os.path.join(folder, "damaged.journal")
        with open(damaged, "wb") as f:
            f.write(b"zantrovell journal 2\nseed 5\n")
        refused = run(game + ["--resume=" + wine_path(damaged)], b"")
        check(refused.returncode == 1 and b"journal format version '2'" in refused.stderr,
              "a damaged journal: status %s, %r" % (refused.returncode, refused.stderr))

        if os.access(native, os.X_OK):
            # One journal resumed by the native game and here: the same bytes.
            given = os.path.join(folder, "given.journal")
            env = dict(os.environ, XDG_STATE_HOME=os.path.join(folder, "state"))
            journal = b"zantrovell journal 1\nseed 9\n" + FIRST
            with open(given, "wb") as f:
                f.write(journal)
            there = run([native, "--resume=" + given], REST, env)
            here = run(game + ["--resume=" + wine_path(given)], REST)
            check(there.returncode == 0 and here.returncode == 0,
                  "native journal: statuses %s and %s" % (there.returncode, here.returncode))
            check(here.stdout == there.stdout.replace(b"\n", b"\r\n"),
                  "the native journal resumed to other bytes here")
            with open(given, "rb") as f:
                check(f.read() == journal, "the given file changed")
        else:
            print("native game not built (%s): the journal is not compared with it" % native)

    for failure in failures:
        print("FAIL " + failure)
    if not failures:
        print("PASS resume under Wine")
    sys.exit(1 if failures else 0)


main()
