#!/usr/bin/env python3
"""The Windows edition under Wine against the native game: the same seed and the same answers
print the same text, line ends aside (the Windows edition writes CR LF, as its platform
expects), and both leave from the information booth with status 0. Ctrl-Z ends the input as
the end of the pipe does.

usage: same_game.py ZANTROVELL_EXE NATIVE_ZANTROVELL EMULATOR...
Exits with 77 (skipped) when the native game has not been built.
"""

import os
import subprocess
import sys
import time

from wine_start import ATTEMPTS, wine_failed_to_start

SEED = "5"

# Cheats skip the intro; the message pause goes to 0 in the booth's options; a purchase, a
# flight, a sale, a lost day, the help's key wait (nobody to press a key: it returns at once),
# and the booth's exit.
ANSWERS = (
    b"Ann grumbelo\n"
    b"3\n5\n1\n0\n0\n0\n"
    b"2\n1\n1\n10\n1\n-1\n"
    b"1\n3\n"
    b"2\n2\n1\n5\n1\n-1\n"
    b"x\n"
    b"3\n2\n6\n"
)

SKIPPED = 77


def run(command, answers):
    """Output, errors, status and wall time; a session of its own, so no controlling terminal.
    Tried again only when Wine itself did not start the program."""
    for _ in range(ATTEMPTS):
        start = time.monotonic()
        done = subprocess.run(command, input=answers, capture_output=True, timeout=120,
                              start_new_session=True, check=False)
        if not wine_failed_to_start(done.stdout, done.stderr):
            break
    return done.stdout, done.stderr, done.returncode, time.monotonic() - start


def main():
    exe, native, emulator = sys.argv[1], sys.argv[2], sys.argv[3:]
    if not os.access(native, os.X_OK):
        print(f"native game not found at {native}: build the default preset first "
              "(or set ZANTROVELL_NATIVE_BINARY); skipped")
        return SKIPPED

    failures = []

    out, err, status, _ = run(emulator + [exe, "--version"], b"")
    version = out.replace(b"\r\n", b"\n")
    if status != 0 or not version.startswith(b"zantrovell "):
        failures.append(f"--version: status {status}, output {out!r}, errors {err!r}")

    expected, _, native_status, native_time = run([native, "--seed", SEED], ANSWERS)
    out, err, status, wine_time = run(emulator + [exe, "--seed", SEED], ANSWERS)
    print(f"native {native_time:.1f} s, Windows edition under Wine {wine_time:.1f} s")
    if native_status != 0:
        failures.append(f"the native game ended with status {native_status}")
    if status != 0:
        failures.append(f"the Windows edition ended with status {status}; errors {err!r}")
    if b"THANKS FOR PLAYING!!" not in expected:
        failures.append("the scripted game did not reach the booth's exit")
    if b"\r\n" not in out or b"\n" in out.replace(b"\r\n", b""):
        failures.append("the Windows edition's lines do not all end in CR LF")
    got = out.replace(b"\r\n", b"\n")
    compared = len(expected)
    if got != expected:
        at = next((i for i, (a, b) in enumerate(zip(got, expected)) if a != b),
                  min(len(got), len(expected)))
        failures.append(f"the outputs differ from byte {at} of {len(expected)}:\n"
                        f"  native:  {expected[max(0, at - 60):at + 60]!r}\n"
                        f"  Windows: {got[max(0, at - 60):at + 60]!r}")

    # Ctrl-Z on a line of its own ends the input, as the end of the pipe does.
    expected, _, _, _ = run([native, "--seed", SEED], b"Ann\n")
    out, err, status, _ = run(emulator + [exe, "--seed", SEED], b"Ann\n\x1a\ngrumbelo\n")
    if status != 0 or out.replace(b"\r\n", b"\n") != expected:
        failures.append(f"after Ctrl-Z: status {status}, output ending {out[-80:]!r}, errors {err!r}")

    for failure in failures:
        print("FAIL:", failure)
    if not failures:
        print(f"same {compared} bytes from both, status 0")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
