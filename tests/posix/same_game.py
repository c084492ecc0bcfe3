#!/usr/bin/env python3
"""This build's game against another build's (the default preset's): the same seed and the same
answers print the same bytes and end with the same status. The libc++ build stands in for a
Mac's toolchain this way: its random source, numbers and texts must not differ from libstdc++'s.

usage: same_game.py ZANTROVELL OTHER_ZANTROVELL
Exits with 77 (skipped) when the other build's game has not been built.
"""

import concurrent.futures
import os
import subprocess
import sys
import tempfile

SKIPPED = 77

# Cheats skip the intro (after the five seconds of their message: every game runs at once);
# no message pause then; purchases, flights and sales over several days, the
# help's key wait (nobody to press a key), and the booth's exit.
ANSWERS = (
    b"Ann grumbelo\n"
    b"3\n5\n1\n0\n0\n0\n"
    b"2\n1\n1\n10\n1\n-1\n"
    b"1\n3\n"
    b"2\n2\n1\n5\n1\n-1\n"
    b"1\n7\n2\n1\n3\n1\n-1\n"
    b"1\n2\n2\n3\n2\n-1\n"
    b"x\n"
    b"3\n2\n6\n"
)
SEEDS = ("5", "42", "4000000000")


def play(binary, seed, state):
    done = subprocess.run([binary, "--seed", seed], input=ANSWERS, capture_output=True,
                          timeout=120, start_new_session=True, check=False,
                          env=dict(os.environ, XDG_STATE_HOME=state))
    return done.stdout, done.returncode


def main():
    mine, other = sys.argv[1], sys.argv[2]
    if not os.access(other, os.X_OK):
        print(f"the other game is not built at {other}: build the default preset first; skipped")
        return SKIPPED
    failures = []
    with tempfile.TemporaryDirectory() as state, concurrent.futures.ThreadPoolExecutor() as pool:
        games = {(binary, seed): pool.submit(play, binary, seed, os.path.join(state, str(i)))
                 for i, (binary, seed) in enumerate((b, s) for b in (mine, other) for s in SEEDS)}
        for seed in SEEDS:
            expected, expected_status = games[(other, seed)].result()
            got, status = games[(mine, seed)].result()
            if b"THANKS FOR PLAYING!!" not in expected:
                failures.append(f"seed {seed}: the scripted game did not reach the booth's exit")
            if status != expected_status:
                failures.append(f"seed {seed}: status {status}, the other's {expected_status}")
            if got != expected:
                at = next((i for i, (a, b) in enumerate(zip(got, expected)) if a != b),
                          min(len(got), len(expected)))
                failures.append(f"seed {seed}: the outputs differ from byte {at} of "
                                f"{len(expected)}:\n  other: {expected[max(0, at - 60):at + 60]!r}\n"
                                f"  this:  {got[max(0, at - 60):at + 60]!r}")
            print(f"seed {seed}: {len(got)} bytes compared")
    for failure in failures:
        print("FAIL", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
