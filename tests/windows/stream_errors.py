#!/usr/bin/env python3
"""The Windows edition under Wine when standard output fails: a full disk, a closed standard
output and a reader that has gone each end the game with status 1 and one line on standard
error naming the cause; the end of its input is still a clean end with status 0.

usage: stream_errors.py ZANTROVELL_EXE EMULATOR...
"""

import os
import subprocess
import sys

from wine_start import ATTEMPTS, wine_failed_to_start

NAME_PROMPT = b"What is your name? "
MESSAGE = b"zantrovell: cannot write to standard output: "


def finish(game, timeout=30):
    try:
        game.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        game.kill()
        game.wait()
        return None
    return game.returncode


def written_to(command, stdout, close_stdout=False):
    """Answers a name, then its input ends: status and standard error."""
    game = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=stdout,
                            stderr=subprocess.PIPE, start_new_session=True,
                            preexec_fn=(lambda: os.close(1)) if close_stdout else None)
    _, err = game.communicate(b"Ann\n", timeout=30)
    return game.returncode, err


def reader_gone(command):
    """The reader takes the name prompt and goes; then a name is answered."""
    game = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, start_new_session=True)
    seen = b""
    while not seen.endswith(NAME_PROMPT.replace(b"\n", b"\r\n")):
        chunk = game.stdout.read1(4096)
        if not chunk:
            break
        seen += chunk
    game.stdout.close()
    game.stdin.write(b"Ann\n")
    game.stdin.close()
    status = finish(game)
    return status, game.stderr.read()


def tried(case, *arguments):
    """Status and standard error of a case, run again only when Wine itself did not start the
    game (what the game wrote to standard output is not kept: only its errors tell)."""
    for _ in range(ATTEMPTS):
        status, err = case(*arguments)
        if not wine_failed_to_start(b"", err):
            break
    return status, err


def main():
    exe, emulator = sys.argv[1], sys.argv[2:]
    command = emulator + [exe]
    failures = []

    with open("/dev/full", "wb") as full:
        cases = [
            ("standard output /dev/full", *tried(written_to, command, full),
             b"No space left on device"),
            ("standard output closed", *tried(written_to, command, None, True),
             b"Bad file descriptor"),
            ("the reader gone", *tried(reader_gone, command), b"Broken pipe"),
        ]
    for what, status, err, cause in cases:
        lines = err.replace(b"\r\n", b"\n").splitlines()
        if status != 1 or lines != [MESSAGE + cause]:
            failures.append(f"{what}: status {status}, standard error {err!r}")

    status, err = tried(written_to, command, subprocess.DEVNULL)
    if status != 0 or err:
        failures.append(f"end of input: status {status}, standard error {err!r}")

    for failure in failures:
        print("FAIL:", failure)
    if not failures:
        print("each failed write ended with status 1 and its cause; the end of input with 0")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
