#!/usr/bin/env python3
"""Signals during a key wait: the program ends (or stops) and the terminal is left with echo
and line editing on, as it was found; a continue never undoes that. Job control: a stopped
game gives the terminal back, and a key wait reached in the background, or continued there,
waits for its key once the game is in the foreground again.

Runs on the instant build when it is given (the intro then takes no time); the key wait and
the signal handling are the real terminal's in both builds.
"""

import os
import signal
import subprocess
import sys
import termios
import time

import harness
from harness import BOOTH_MENU, CITY_MENU, HELP_END, check, cooked

REAL, INSTANT = harness.binaries()
BINARY = INSTANT or REAL


def reach_key_wait(game):
    game.expect(b"What is your name? ")
    game.type_line("Ann")
    game.expect(b"PASSWORD to activate cheats:")
    if BINARY == REAL:
        game.type_line("grumbelo")
        game.expect(CITY_MENU, timeout=30)
        harness.set_message_delay(game, "0")
    else:
        game.type_line("none")
        game.expect(CITY_MENU, timeout=30)
    game.type_line("3")
    game.expect(BOOTH_MENU)
    game.type_line("2")
    game.expect(HELP_END)
    game.wait_for_key_mode()


def ending(name, deliver, expected_signal):
    def test():
        with harness.Game(BINARY) as game:
            modes_before = termios.tcgetattr(game.slave)
            reach_key_wait(game)
            check(not cooked(game.slave), "key mode is on during the wait")
            deliver(game)
            status = game.wait_exit(timeout=10)
            check(status == -expected_signal,
                  "ended by %s, not status %s" % (signal.Signals(expected_signal).name, status))
            check(cooked(game.slave), "echo and line editing are back on")
            check(termios.tcgetattr(game.slave) == modes_before, "terminal left as it was found")

    test.__name__ = name
    return test


def wait_until_stopped(pid, timeout=60):
    deadline = time.monotonic() + timeout
    while harness.process_state(pid) != "T":
        check(time.monotonic() < deadline, "the program did not stop")
        time.sleep(0.02)


def sleeps(pid):
    """How many times the process has given up the processor by itself; a stop is one."""
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("voluntary_ctxt_switches:"):
                return int(line.split()[1])
    return 0


def test_ctrl_z_restores_the_terminal_while_stopped_and_the_wait_goes_on_after():
    with harness.Game(BINARY, job_control=True) as game:
        modes_before = termios.tcgetattr(game.slave)
        reach_key_wait(game)
        job = game.foreground_group()
        for _ in range(2):  # and the second Ctrl-Z is handled like the first
            game.send(game.control_char(termios.VSUSP))
            game.wait_for_line_mode()  # stopped, and the terminal is usable meanwhile
            check(termios.tcgetattr(game.slave) == modes_before, "the mode while stopped")
            wait_until_stopped(job)
            os.killpg(job, signal.SIGCONT)
            game.wait_for_key_mode()  # the wait resumes in single-key mode
        game.press_key(b"k")
        game.expect(BOOTH_MENU)
        game.wait_for_line_mode()
        game.type_line("6")
        game.expect(harness.THANKS)
        status = game.wait_exit()
        check(status == 0, "exit status %s" % status)
        check(termios.tcgetattr(game.slave) == modes_before, "terminal left as it was found")


def test_ctrl_z_without_a_job_control_shell_leaves_the_single_key_wait_as_it_was():
    # Started straight on the terminal (as a terminal window or ssh -t would), the program's
    # process group has no shell to stop it for: Ctrl-Z stops nothing, and the wait must still
    # take one key without Enter or echo.
    with harness.Game(BINARY) as game:
        modes_before = termios.tcgetattr(game.slave)
        reach_key_wait(game)
        game.send(game.control_char(termios.VSUSP))
        check(game.quiet_for(0.3), "something was written after Ctrl-Z: %r" % game.since_mark())
        game.wait_for_key_mode()
        game.press_key(b"k")
        game.expect(BOOTH_MENU)
        check(game.output[game.output.rfind(HELP_END) + len(HELP_END):].startswith(
            harness.CLEAR), "the key was echoed: %r" % game.output[-200:])
        game.wait_for_line_mode()
        game.type_line("6")
        game.expect(harness.THANKS)
        check(game.wait_exit() == 0, "exit status")
        check(termios.tcgetattr(game.slave) == modes_before, "terminal left as it was found")


# Sends SIGCONT to the pid in argv[1] as fast as it can until that process is gone.
CONTINUE_LOOP = """
import os, sys
pid = int(sys.argv[1])
try:
    for sent in range(1 << 62):
        os.kill(pid, 18)
        if sent == 100:
            print("sending", flush=True)
except ProcessLookupError:
    pass
"""


def continue_loop(pid):
    """A process sending SIGCONT to pid over and over (a thread would share the interpreter
    with the test, and send fewer); it ends when pid is gone. Returned once it is under way, so
    that the continues are there whatever else the machine is doing."""
    sender = subprocess.Popen([sys.executable, "-c", CONTINUE_LOOP, str(pid)],
                              stdout=subprocess.PIPE)
    check(sender.stdout.readline() == b"sending\n", "the SIGCONT loop did not start")
    return sender


def test_ending_signals_with_and_without_a_continue_loop():
    # A continue handled while an ending signal's handler runs must not put key mode back.
    cases = [(sig, loop, 1) for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP)
             for loop in (False, True)]
    cases.append((signal.SIGTERM, True, 12))
    for sig, loop, runs in cases:
        for run in range(runs):
            with harness.Game(BINARY) as game:
                modes_before = termios.tcgetattr(game.slave)
                reach_key_wait(game)
                sender = continue_loop(game.proc.pid) if loop else None
                os.kill(game.proc.pid, sig)
                try:
                    status = game.wait_exit(timeout=60)
                finally:
                    if sender:
                        sender.wait(timeout=60)
                        sender.stdout.close()
                shown = "%s%s, run %d" % (signal.Signals(sig).name,
                                          " with a SIGCONT loop" if loop else "", run + 1)
                check(status == -sig, "%s: status %s" % (shown, status))
                check(termios.tcgetattr(game.slave) == modes_before,
                      "%s: the terminal was left with flags %#o" % (shown,
                                                                  harness.line_modes(game.slave)))


def test_stop_signals_restore_the_terminal_until_the_game_continues():
    for sig in (signal.SIGTTIN, signal.SIGTTOU, signal.SIGTSTP):
        with harness.Game(BINARY, job_control=True) as game:
            modes_before = termios.tcgetattr(game.slave)
            reach_key_wait(game)
            job = game.job()
            os.kill(job, sig)
            wait_until_stopped(job)
            check(termios.tcgetattr(game.slave) == modes_before,
                  "%s: the mode while stopped, flags %#o" % (signal.Signals(sig).name,
                                                             harness.line_modes(game.slave)))
            os.kill(job, signal.SIGCONT)
            game.wait_for_key_mode()
            check(game.quiet_for(0.3), "%s: the wait ended by itself" % signal.Signals(sig).name)
            game.press_key(b"k")
            game.expect(BOOTH_MENU)
            game.wait_for_line_mode()
            game.type_line("6")
            game.expect(harness.THANKS)
            status = game.wait_exit()
            check(status == 0, "%s: exit status %s" % (signal.Signals(sig).name, status))
            check(termios.tcgetattr(game.slave) == modes_before, "terminal left as it was found")


def shell_line_mode(modes):
    """The mode a shell's line editor keeps while it reads a command: no echo, no lines."""
    edited = list(modes)
    edited[3] &= ~(termios.ECHO | termios.ICANON)
    return edited


def test_a_key_wait_reached_in_the_background_waits_once_in_the_foreground():
    # Answers from a pipe, so that the background game reaches its key wait; the key comes from
    # the terminal. Meanwhile the shell's line editor has the terminal in its own mode, which
    # must never be the one restored.
    with harness.Game(BINARY, stdin="pipe", job_control="background") as game:
        modes_before = termios.tcgetattr(game.slave)
        termios.tcsetattr(game.slave, termios.TCSANOW, shell_line_mode(modes_before))
        shell_modes = termios.tcgetattr(game.slave)
        job = game.job()
        game.send("Ann\nnone\n3\n2\n")
        game.expect(HELP_END, timeout=30)
        wait_until_stopped(job)  # setting the terminal from the background stops the game
        check(termios.tcgetattr(game.slave) == shell_modes,
              "the background game changed the shell's mode")
        termios.tcsetattr(game.slave, termios.TCSANOW, modes_before)  # as fg does
        game.to_foreground()
        game.wait_for_key_mode()
        check(game.quiet_for(0.5), "the key wait ended without a key: %r" % game.since_mark())
        game.press_key(b"k")
        game.expect(BOOTH_MENU)
        game.wait_for_line_mode()
        check(termios.tcgetattr(game.slave) == modes_before, "the mode after the key")
        game.send("6\n")
        game.expect(harness.THANKS)
        check(game.wait_exit() == 0, "exit status")
        check(termios.tcgetattr(game.slave) == modes_before, "terminal left as it was found")


def test_ctrl_z_bg_and_fg_at_a_key_wait():
    with harness.Game(BINARY, job_control=True) as game:
        modes_before = termios.tcgetattr(game.slave)
        reach_key_wait(game)
        job = game.job()
        game.send(game.control_char(termios.VSUSP))
        wait_until_stopped(job)
        before = sleeps(job)
        game.to_background()
        # Running in the background, the wait reads the terminal and is stopped again; the
        # terminal stays the shell's meanwhile. Stopped with a sleep more than before: it ran.
        deadline = time.monotonic() + 60
        while sleeps(job) == before or harness.process_state(job) != "T":
            check(time.monotonic() < deadline, "the program did not run and stop again")
            time.sleep(0.02)
        check(termios.tcgetattr(game.slave) == modes_before, "the mode while in the background")
        game.to_foreground()
        game.wait_for_key_mode()
        check(game.quiet_for(0.5), "the key wait ended without a key: %r" % game.since_mark())
        game.press_key(b"k")
        game.expect(BOOTH_MENU)
        game.wait_for_line_mode()
        game.type_line("6")
        game.expect(harness.THANKS)
        check(game.wait_exit() == 0, "exit status")
        check(termios.tcgetattr(game.slave) == modes_before, "terminal left as it was found")


def test_signals_ignored_by_whoever_started_the_program_stay_ignored_during_the_wait():
    cases = (
        (signal.SIGHUP, lambda g: os.kill(g.proc.pid, signal.SIGHUP)),  # nohup
        (signal.SIGINT, lambda g: g.send(g.control_char(termios.VINTR))),
    )
    for sig, deliver in cases:
        with harness.Game(BINARY, ignored=[sig]) as game:
            reach_key_wait(game)
            deliver(game)
            check(game.quiet_for(0.3) and game.proc.poll() is None,
                  "%s ended the wait" % signal.Signals(sig).name)
            check(not cooked(game.slave), "still in key mode")
            game.press_key(b"k")
            game.expect(BOOTH_MENU)
            game.wait_for_line_mode()
            game.type_line("6")
            game.expect(harness.THANKS)
            check(game.wait_exit() == 0, "exit status")


def test_closing_the_terminal_ends_the_program():
    # At a key wait and at a line prompt: the program must end, not spin on a dead terminal.
    # Under nohup the lost terminal fails the next read or write: an error, not an end of input.
    for at_key_wait in (True, False):
        for nohup in (False, True):
            with harness.Game(BINARY, ignored=[signal.SIGHUP] if nohup else []) as game:
                if at_key_wait:
                    reach_key_wait(game)
                else:
                    game.expect(b"What is your name? ")
                game.hang_up()
                status = game.wait_exit(timeout=10)
                expected = (1,) if nohup else (1, -signal.SIGHUP)
                check(status in expected, "status %s after the hangup (key wait %s, nohup %s)"
                      % (status, at_key_wait, nohup))
                if status == 1:
                    check(game.stderr_text.count(b"\n") == 1 and b"Input/output error"
                          in game.stderr_text, "one line names the cause: %r"
                          % game.stderr_text)


if __name__ == "__main__":
    harness.run([
        ending("test_ctrl_c", lambda g: g.send(g.control_char(termios.VINTR)), signal.SIGINT),
        ending("test_ctrl_backslash", lambda g: g.send(g.control_char(termios.VQUIT)),
               signal.SIGQUIT),
        ending("test_sigterm", lambda g: os.kill(g.proc.pid, signal.SIGTERM), signal.SIGTERM),
        ending("test_sighup", lambda g: os.kill(g.proc.pid, signal.SIGHUP), signal.SIGHUP),
        # Any other signal that ends the program, the crash signals and a real-time one too.
        *[ending("test_" + sig.name.lower(), lambda g, sig=sig: os.kill(g.proc.pid, sig), sig)
          for sig in (signal.SIGALRM, signal.SIGUSR1, signal.SIGUSR2, signal.SIGPIPE,
                      signal.SIGXCPU, signal.SIGSEGV, signal.SIGABRT, signal.SIGRTMIN)],
        test_ctrl_z_restores_the_terminal_while_stopped_and_the_wait_goes_on_after,
        test_ctrl_z_without_a_job_control_shell_leaves_the_single_key_wait_as_it_was,
        test_ending_signals_with_and_without_a_continue_loop,
        test_stop_signals_restore_the_terminal_until_the_game_continues,
        test_a_key_wait_reached_in_the_background_waits_once_in_the_foreground,
        test_ctrl_z_bg_and_fg_at_a_key_wait,
        test_signals_ignored_by_whoever_started_the_program_stay_ignored_during_the_wait,
        test_closing_the_terminal_ends_the_program,
    ])
