#!/usr/bin/env python3
"""wine_retry.py tries a program again only when Wine's own start failure stopped it: a
stand-in for Wine that fails to start twice is run three times; a program that fails by
itself, or that fails after writing, or whose failure merely mentions Wine, runs once.

usage: wine_retry_test.py
"""

import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))

# The stand-in counts its runs in a file, then behaves as the case says.
STAND_IN = """
import sys
count_file, behaviour = sys.argv[1], sys.argv[2]
with open(count_file, "a") as f:
    f.write("x")
runs = len(open(count_file).read())
if behaviour == "start-fails-twice" and runs <= 2:
    sys.stderr.write("wine: could not load kernel32.dll, status c0000135\\n")
    sys.exit(1)
if behaviour == "test-fails":
    sys.stdout.write("[  FAILED  ] Some.Test\\n")
    sys.exit(1)
if behaviour == "fails-after-output":
    sys.stdout.write("Running main()\\n")
    sys.stderr.write("wine client error:0: write: Bad file descriptor\\n")
    sys.exit(1)
if behaviour == "cannot-find":
    sys.stderr.write('wine: cannot find L"C:\\\\nothing.exe"\\n')
    sys.exit(53)
sys.stdout.write("[  PASSED  ]\\n")
"""

CASES = [
    # behaviour, runs expected, status expected
    ("start-fails-twice", 3, 0),
    ("test-fails", 1, 1),
    ("fails-after-output", 1, 1),
    ("cannot-find", 1, 53),
]


def main():
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        stand_in = os.path.join(folder, "stand_in.py")
        with open(stand_in, "w", encoding="ascii") as file:
            file.write(STAND_IN)
        for behaviour, runs, status in CASES:
            count_file = os.path.join(folder, behaviour)
            done = subprocess.run([sys.executable, os.path.join(HERE, "wine_retry.py"),
                                   sys.executable, stand_in, count_file, behaviour],
                                  capture_output=True, check=False)
            with open(count_file, encoding="ascii") as file:
                ran = len(file.read())
            if (ran, done.returncode) != (runs, status):
                failures.append(f"{behaviour}: ran {ran} times with status {done.returncode}, "
                                f"not {runs} times with {status}")
    for failure in failures:
        print("FAIL:", failure)
    if not failures:
        print("only Wine's own start failures were tried again")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
