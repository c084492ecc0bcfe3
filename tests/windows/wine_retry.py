#!/usr/bin/env python3
"""Runs a test program under the emulator (Wine) and tries again only when Wine itself failed to
start it, recognised by Wine's own message; a program that ran and failed is never run again.

usage: wine_retry.py EMULATOR... PROGRAM [ARGUMENT...]
"""

import subprocess
import sys

from wine_start import ATTEMPTS, wine_failed_to_start


def main():
    command = sys.argv[1:]
    for attempt in range(1, ATTEMPTS + 1):
        done = subprocess.run(command, capture_output=True, check=False)
        if done.returncode == 0 or attempt == ATTEMPTS or \
                not wine_failed_to_start(done.stdout, done.stderr):
            break
        print(f"wine_retry.py: Wine did not start the program (attempt {attempt}): "
              f"{done.stderr.decode(errors='replace').strip()}", file=sys.stderr)
    sys.stdout.buffer.write(done.stdout)
    sys.stderr.buffer.write(done.stderr)
    return done.returncode


if __name__ == "__main__":
    sys.exit(main())
