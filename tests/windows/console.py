#!/usr/bin/env python3
"""The Windows edition on a real console: the game under Wine in a pseudo-terminal (where Wine
gives it a console), typed into by console_driver.exe, which writes key records into the
console and sends it control events, then reports the game's status and the console's modes
before and after. A table of cases: typed lines (also when the parent left line input and echo
off), typing during a pause, the end of input, Ctrl-C and Ctrl-Break at a prompt and at a key
wait, the key records that end a key wait, the clear of a console without terminal sequences;
then Ctrl-C's resume hint and --resume after it; and, without the driver, a player typing at the
terminal, and the window that asks for a key before it closes. Wine 8's console cannot send
Ctrl-Break: those cases say so and are not played.

Wine's console accepts terminal sequences, as Windows 10 does. The environment variable
ZANTROVELL_TEST_REFUSE_VT=1 makes the game act as on Windows 7 and 8.1, whose console refuses
them: it then clears the screen through the console API instead.

usage: console.py ZANTROVELL_EXE CONSOLE_DRIVER_EXE EMULATOR...
"""

import fcntl
import os
import struct
import subprocess
import sys
import tempfile
import termios
import threading
import time

from wine_start import ATTEMPTS, wine_failed_to_start

STATUS_CONTROL_C_EXIT = 0xC000013A
NAME_PROMPT = "What is your name?"

# At the name prompt. Keys sent once it is drawn wait in the console's input buffer for the
# read that follows: a line read drops nothing typed ahead, so no time has to pass.
PROMPT = ["screen:" + NAME_PROMPT]
# Cheats on (no intro), at the city menu.
CHEATS = PROMPT + ["text:Ann", "enter", "text:grumbelo", "enter",
                   "screen:Where would you like to go?"]
# The information booth's help, which waits for a key.
KEY_WAIT = CHEATS + ["text:3", "enter", "text:2", "enter", "keywait"]
# Once the key wait is over, the booth's exit: status 0 shows that the key ended the wait and
# that nothing of it reached the booth's prompt.
LEAVE = ["lineinput", "text:6", "enter"]

NAME = "Zo\u00eb"
LOAN_SHARK_LINE = NAME + ": I have $10000"
# The city menu after the loan shark's pause (seed 5): keys typed before it would be dropped.
BACK_IN_TOWN = "Visit Zibbo's fall home"

# The program is named as it was started, so only the beginning of the line is known.
HINT = "zantrovell: your game is kept; continue it with: "
REFUSE_VT = {"ZANTROVELL_TEST_REFUSE_VT": "1"}

CASES = [
    # what, steps, expected status, text the terminal must show[, environment]
    ("a typed name shown back as typed",
     PROMPT + ["text:" + NAME, "enter", "text:grumbelo", "enter",
               "screen:Where would you like to go?", "text:5", "enter",
               "screen:" + LOAN_SHARK_LINE, "screen:" + BACK_IN_TOWN, "text:3", "enter",
               "text:6", "enter"],
     0, LOAN_SHARK_LINE),
    ("Ctrl-Z then Enter at a prompt", PROMPT + ["ctrl-z", "enter"], 0, None),
    # 0x1e1: processed input on, line input and echo off. Enter must end the answer, and the
    # name must show as it is typed.
    ("line input and echo off inherited",
     ["inputmode:1e1"] + PROMPT + ["text:Ann", "enter", "screen:" + NAME_PROMPT + " Ann",
                                   "screen:PASSWORD", "text:grumbelo", "enter",
                                   "screen:Where would you like to go?", "text:3", "enter",
                                   "text:6", "enter"], 0, None),
    ("the Ctrl-C event at a prompt with line input off inherited",
     ["inputmode:1e1"] + PROMPT + ["text:Ann", "ctrl-c"], STATUS_CONTROL_C_EXIT, None),
    # The city menu comes after a clear: the name prompt must be gone from the screen, and the
    # terminal sequences were never turned on.
    ("the clear of a console that refuses terminal sequences",
     PROMPT + ["text:Ann", "enter", "text:grumbelo", "enter",
               "screen:Where would you like to go?", "cleared:" + NAME_PROMPT, "novt",
               "text:3", "enter", "text:6", "enter"], 0, None, REFUSE_VT),
    # Kept, the 9 would join the booth's 3 and cost a day instead of opening the booth.
    ("a key typed during a pause is dropped",
     PROMPT + ["text:Ann", "enter", "text:grumbelo", "enter", "screen:CHEATS ACTIVATED",
               "text:9", "screen:Where would you like to go?", "text:3", "enter",
               "screen:Exit the game", "text:6", "enter"], 0, None),
    ("Ctrl-Z inside a line, then Ctrl-Z then Enter",
     PROMPT + ["text:A", "ctrl-z", "text:nn", "enter", "screen:PASSWORD",
               "ctrl-z", "enter"], 0, None),
    ("Ctrl-C typed at a prompt", PROMPT + ["text:Ann", "ctrl-c-key"], STATUS_CONTROL_C_EXIT,
     None),
    ("the Ctrl-C event at a prompt", PROMPT + ["ctrl-c"], STATUS_CONTROL_C_EXIT, None),
    ("the Ctrl-Break event at a prompt", PROMPT + ["ctrl-break"], STATUS_CONTROL_C_EXIT, None),
    ("F5 at a key wait", KEY_WAIT + ["f5"] + LEAVE, 0, None),
    ("an Alt code at a key wait", KEY_WAIT + ["altcode"] + LEAVE, 0, None),
    ("a character in two halves at a key wait", KEY_WAIT + ["surrogate"] + LEAVE, 0, None),
    ("a key let go, then a key, at a key wait", KEY_WAIT + ["keyup", "text:k"] + LEAVE, 0, None),
    ("Ctrl-C typed at a key wait", KEY_WAIT + ["ctrl-c-key"], STATUS_CONTROL_C_EXIT, None),
    ("the Ctrl-C event at a key wait", KEY_WAIT + ["ctrl-c"], STATUS_CONTROL_C_EXIT, None),
    ("the Ctrl-Break event at a key wait", KEY_WAIT + ["ctrl-break"], STATUS_CONTROL_C_EXIT,
     None),
]


def windows_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


class Terminal:
    """A program on a fresh 80x24 pseudo-terminal, its output gathered as it comes."""

    def __init__(self, command, extra_env=None):
        master, slave = os.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 24, 80, 0, 0))
        env = dict(os.environ, LANG="C.UTF-8", LC_ALL="C.UTF-8", TERM="xterm")
        env.update(extra_env or {})
        self.process = subprocess.Popen(command, stdin=slave, stdout=slave, stderr=slave,
                                        start_new_session=True, env=env)
        os.close(slave)
        self.master = master
        self.output = b""
        self.lock = threading.Lock()
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        while True:
            try:
                chunk = os.read(self.master, 4096)
            except OSError:
                return
            if not chunk:
                return
            with self.lock:
                self.output += chunk

    def text(self):
        with self.lock:
            return self.output.decode("utf-8", "replace")

    def expect(self, text, timeout=30):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if text in self.text():
                return True
            time.sleep(0.05)
        return False

    def send(self, data):
        os.write(self.master, data)

    def finish(self, timeout=60):
        try:
            status = self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.process.kill()
            status = self.process.wait()
        self.reader.join(timeout=5)
        os.close(self.master)
        return status


def drive(exe, driver, emulator, steps, env=None):
    """The driver's report (or None), its status, and what the terminal showed."""
    with tempfile.TemporaryDirectory() as folder:
        report = os.path.join(folder, "report")
        for _ in range(ATTEMPTS):
            terminal = Terminal(emulator + [driver, windows_path(report)] + steps +
                                ["--", windows_path(exe), "--seed", "5"], env)
            status = terminal.finish()
            shown = terminal.text()
            if not wine_failed_to_start(NAME_PROMPT in shown, shown.encode()):
                break
        if not os.path.exists(report):
            return None, status, shown
        with open(report, encoding="ascii") as file:
            return file.read().split(), status, shown


REFUSED = 3  # the driver's status when the console would not send a control event


def check_case(exe, driver, emulator, case):
    """The failures of one case, and a note when it could not be played here."""
    what, steps, expected, text = case[:4]
    report, status, shown = drive(exe, driver, emulator, steps, *case[4:])
    if report is None and status == REFUSED and "ctrl-break" in steps:
        return [], "Wine's console does not send Ctrl-Break: not played here"
    if report is None:
        return [f"{what}: the driver ended with status {status}; the terminal showed:\n"
                f"{shown[-1500:]}"], None
    failures = []
    game_status = int(report[1])
    input_before, input_after = report[3], report[4]
    output_before, output_after = report[6], report[7]
    if game_status != expected:
        failures.append(f"{what}: status {game_status:#x}, not {expected:#x}")
    if (input_before, output_before) != (input_after, output_after):
        failures.append(f"{what}: the console's modes were input {input_before}, output "
                        f"{output_before}, and are input {input_after}, output {output_after}")
    if text is not None and text not in shown:
        failures.append(f"{what}: the terminal did not show {text!r}:\n{shown[-1500:]}")
    return failures, None


def ctrl_c_then_resume(exe, driver, emulator):
    """Ctrl-C at the password prompt: the console's modes come back, the hint line is on the
    screen, and --resume continues the game from the password prompt to the booth's exit."""
    case = ("Ctrl-C after the name", PROMPT + ["text:Ann", "enter", "screen:PASSWORD", "sleep:300",
                                             "ctrl-c", "screen:" + HINT], STATUS_CONTROL_C_EXIT,
            HINT)
    failures, _ = check_case(exe, driver, emulator, case)
    if failures:
        return failures
    resumed = subprocess.run(emulator + [exe, "--resume"], input=b"grumbelo\n3\n6\n",
                             capture_output=True, timeout=120, start_new_session=True)
    if resumed.returncode != 0 or b"CHEATS ACTIVATED" not in resumed.stdout or \
            b"THANKS FOR PLAYING" not in resumed.stdout:
        return [f"--resume after Ctrl-C: status {resumed.returncode}, "
                f"{resumed.stdout[-600:]!r} {resumed.stderr[-300:]!r}"]
    return []


def play_in_terminal(exe, emulator):
    """A player at the terminal, without the driver: a name typed through Wine's terminal
    console is shown back as typed on the loan shark's line; then the booth's exit, and the
    game, alone on its console as Wine starts it, asks for a key before its window closes and
    ends only when the key comes."""
    for _ in range(ATTEMPTS):
        terminal = Terminal(emulator + [exe, "--seed", "5"])
        if terminal.expect(NAME_PROMPT):
            break
        terminal.process.kill()
        terminal.finish()
        if not wine_failed_to_start(False, terminal.text().encode()):
            return [f"no name prompt:\n{terminal.text()[-1500:]}"]
    else:
        return ["Wine did not start the game"]
    failures = []
    for answer, then in [(NAME, "PASSWORD"), ("grumbelo", "Where would you like to go?"),
                         ("5", BACK_IN_TOWN), ("3", "Exit the game"),
                         ("6", "Press any key to close this window")]:
        terminal.send(answer.encode() + b"\r")
        if not terminal.expect(then):
            failures.append(f"after {answer!r}, no {then!r}:\n{terminal.text()[-1500:]}")
            break
    if not failures and LOAN_SHARK_LINE not in terminal.text():
        failures.append(f"no {LOAN_SHARK_LINE!r}:\n{terminal.text()[-1500:]}")
    if not failures:
        time.sleep(0.5)
        if terminal.process.poll() is not None:
            failures.append("the game ended without the key")
        terminal.send(b"x")
    status = terminal.finish(timeout=30)
    if status != 0:
        failures.append(f"status {status}")
    return [f"at the terminal: {failure}" for failure in failures]


def main():
    exe, driver, emulator = sys.argv[1], sys.argv[2], sys.argv[3:]
    started = time.monotonic()
    failures = play_in_terminal(exe, emulator)
    print(f"{'FAIL' if failures else 'ok  '} a player at the terminal "
          f"({time.monotonic() - started:.1f} s)")
    for case in CASES:
        started = time.monotonic()
        found, note = check_case(exe, driver, emulator, case)
        print(f"{'FAIL' if found else 'ok  '} {case[0]} ({time.monotonic() - started:.1f} s)"
              + (f": {note}" if note else ""))
        failures += found
    started = time.monotonic()
    found = ctrl_c_then_resume(exe, driver, emulator)
    print(f"{'FAIL' if found else 'ok  '} the hint after Ctrl-C, and --resume "
          f"({time.monotonic() - started:.1f} s)")
    failures += found
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
