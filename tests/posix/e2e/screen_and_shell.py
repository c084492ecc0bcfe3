#!/usr/bin/env python3
"""The screen is cleared by an escape sequence on a terminal and never on a pipe, and no
shell or other program is ever started to do it. After Ctrl-Z and fg at a prompt the screen since
the last clear is drawn again, on a terminal only. The sessions run on the instant build when
it is given (its screen clears are the real terminal's); the link check reads the game itself."""

import os
import shutil
import signal
import subprocess
import tempfile
import termios
import time

import harness
from harness import BOOTH_MENU, CITY_MENU, CLEAR, HELP_END, check

REAL, INSTANT = harness.binaries()

TRAPPED = ("sh", "bash", "clear", "cls", "tput")


def trap_directory(root):
    """A PATH directory whose usual screen-clearing commands leave a trace when run."""
    traps = os.path.join(root, "bin")
    os.mkdir(traps)
    trace = os.path.join(root, "trace")
    for name in TRAPPED:
        path = os.path.join(traps, name)
        with open(path, "w") as f:
            f.write("#!/bin/sh\necho \"$0 $*\" >> '%s'\n" % trace)
        os.chmod(path, 0o755)
    env = dict(os.environ)
    env["PATH"] = traps + os.pathsep + env.get("PATH", "/usr/bin:/bin")
    env["SHELL"] = os.path.join(traps, "sh")
    return env, trace


def play_a_little(game):
    harness.start_quickly(game)
    harness.set_message_delay(game, "0")
    game.type_line("3")
    game.expect(BOOTH_MENU)
    game.type_line("2")
    game.expect(HELP_END)
    game.wait_for_key_mode()
    game.press_key(b"k")
    game.expect(BOOTH_MENU)
    game.type_line("6")
    game.expect(harness.THANKS)
    return game.wait_exit()


def run_trapped(stdout):
    with tempfile.TemporaryDirectory() as root:
        env, trace = trap_directory(root)
        with harness.Game(INSTANT or REAL, stdout=stdout, env=env, cwd=root) as game:
            status = play_a_little(game)
            check(status == 0, "exit status %s" % status)
            check(not os.path.exists(trace), "a command was run: %s"
                  % (open(trace).read() if os.path.exists(trace) else ""))
            return game.output


def test_a_terminal_is_cleared_by_escape_sequence_and_no_command_runs():
    output = run_trapped("tty")
    # Banner, city menus, booth, editor, the booth again after the key, the thanks.
    check(output.count(CLEAR) >= 8, "cleared %d times" % output.count(CLEAR))
    check(output.endswith(CLEAR + harness.THANKS + b"\r\n\r\n\r\n\r\n"), "last screen")


def test_a_pipe_is_never_cleared_and_no_command_runs():
    output = run_trapped("pipe")
    check(b"\x1b" not in output, "an escape character went down the pipe")
    check(output.endswith(b"\n" + harness.THANKS + b"\n\n\n\n"), "last screen: %r"
          % output[-60:])


def test_the_program_links_no_way_to_start_another_program():
    nm = shutil.which("nm")
    if nm is None:
        print("nm not found; skipped")
        return
    symbols = subprocess.run([nm, "-D", "--undefined-only", REAL], capture_output=True,
                             text=True, check=True).stdout
    names = {line.split()[-1].split("@")[0] for line in symbols.splitlines() if line.strip()}
    if any(n.startswith("__asan") for n in names) or "__asan_init" in names:
        print("sanitizer runtime links process functions of its own; skipped")
        return
    starters = {"system", "popen", "fork", "vfork", "execl", "execlp", "execle", "execv",
                "execvp", "execvpe", "execve", "fexecve", "posix_spawn", "posix_spawnp", "clone"}
    found = sorted(names & starters)
    check(not found, "links %s" % ", ".join(found))


MARKET_PROMPT = b"Do you wish to <1> buy or <2> sell fruit?"


def stop_and_bring_back(game):
    """Ctrl-Z at a prompt, then fg once the game has stopped."""
    job = game.foreground_group()
    game.send(game.control_char(termios.VSUSP))
    deadline = time.monotonic() + 10
    while open("/proc/%d/stat" % job).read().rsplit(")", 1)[1].split()[0] != "T":
        check(time.monotonic() < deadline, "the game did not stop")
        time.sleep(0.02)
    game.to_foreground()


def test_ctrl_z_and_fg_at_the_market_draw_the_market_again():
    with harness.Game(INSTANT or REAL, job_control=True, args=("--seed", "5")) as game:
        # A terminal drops what was typed when Ctrl-Z stops the game, unless told not to
        # (stty noflsh); the game itself drops nothing of it.
        modes = termios.tcgetattr(game.slave)
        modes[3] |= termios.NOFLSH
        termios.tcsetattr(game.slave, termios.TCSANOW, modes)
        harness.start_quickly(game)
        game.type_line("2")
        game.expect(MARKET_PROMPT)
        market = game.output[game.output.rfind(CLEAR):]
        check(b"You have: $" in market, "the market screen: %r" % market)
        game.send("1")  # typed, not yet entered: it stays in the terminal's line
        game.expect(b"1")
        stop_and_bring_back(game)
        game.expect(market)  # the clear, then the same screen as first drawn, up to its prompt
        game.type_line("")
        game.expect(b"Which fruit? ")


def test_ctrl_z_and_fg_add_nothing_to_a_pipe():
    with harness.Game(INSTANT or REAL, stdout="pipe", job_control=True,
                      args=("--seed", "5")) as game:
        harness.start_quickly(game)
        game.type_line("2")
        game.expect(MARKET_PROMPT)
        stop_and_bring_back(game)
        game.type_line("1")
        game.expect(b"Which fruit? ")
        check(game.output.count(MARKET_PROMPT) == 1,
              "the pipe got the market again: %r" % game.output[-600:])


if __name__ == "__main__":
    harness.run([
        test_a_terminal_is_cleared_by_escape_sequence_and_no_command_runs,
        test_a_pipe_is_never_cleared_and_no_command_runs,
        test_the_program_links_no_way_to_start_another_program,
        test_ctrl_z_and_fg_at_the_market_draw_the_market_again,
        test_ctrl_z_and_fg_add_nothing_to_a_pipe,
    ])
