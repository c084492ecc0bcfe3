"""Plays the game on a pseudo-terminal the way a person at a keyboard does.

Standard library only. The program gets a fresh pty as its controlling terminal; the test
keeps the slave side open so that it can see the terminal's mode at any moment, including
after the program has ended.
"""

import atexit
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import termios
import time

# Every program these tests start keeps its journal in a folder of its own, never in the
# home of whoever runs the tests.
STATE_HOME = tempfile.mkdtemp(prefix="zantrovell-state-")
os.environ["XDG_STATE_HOME"] = STATE_HOME
atexit.register(shutil.rmtree, STATE_HOME, True)

# The escape sequence that clears a terminal screen.
CLEAR = b"\x1b[H\x1b[2J"

THANKS = b"\t\t\t THANKS FOR PLAYING!!"
CITY_MENU = b"Where would you like to go? "
BOOTH_MENU = b"\t <6> Exit the game"
HELP_END = b" you travel. ........ Press any key to continues....."
EDITOR_PROMPT = b"Which would you like to edit? "


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def line_modes(fd):
    """The local-mode flags of a terminal."""
    return termios.tcgetattr(fd)[3]


def process_state(pid):
    """The one-letter state of a process (R, S, T...), from /proc."""
    with open("/proc/%d/stat" % pid) as f:
        return f.read().rsplit(")", 1)[1].split()[0]


# Where the kernel puts a process that waits for input: a pipe, a terminal, poll or select.
READ_WAITS = ("pipe_read", "wait_woken", "n_tty_read", "poll", "select")


def wait_blocked_in_read(pid, timeout=60):
    """Waits until the program sleeps in a read of its input (or a poll for it): the event that
    shows it found nothing there, however busy the machine is."""
    deadline = time.monotonic() + timeout
    while True:
        with open("/proc/%d/wchan" % pid) as f:
            wchan = f.read()
        if process_state(pid) == "S" and any(w in wchan for w in READ_WAITS):
            return
        check(time.monotonic() < deadline, "the program never waited for input")
        time.sleep(0.005)


def cooked(fd):
    lflag = line_modes(fd)
    return bool(lflag & termios.ECHO) and bool(lflag & termios.ICANON)


class Game:
    """One run of the program.

    stdin, stdout and stderr are "tty" (the pty) or "pipe". With tty=False the program gets no
    controlling terminal at all. job_control puts the program in its own process group under a
    small session leader, as a shell does, so that Ctrl-Z can stop it; job_control="background"
    starts it as a background job (to_foreground and to_background then act as fg and bg).
    ignored lists signals the program inherits as ignored. args follow the program's name.
    """

    def __init__(self, binary, stdin="tty", stdout="tty", tty=True, env=None, cwd=None,
                 job_control=False, ignored=(), args=(), stderr="pipe"):
        self.master, self.slave = os.openpty()
        self.slave_name = os.ttyname(self.slave)
        self.stdin_kind = stdin
        self.stdout_kind = stdout
        # The terminal turns each line end into CR LF on the way to the screen.
        self.newline = b"\r\n" if stdout == "tty" else b"\n"
        self.output = b""
        self.mark = 0  # expectations search the output from here on
        self.stderr_text = b""
        self.started = time.monotonic()

        slave_name = self.slave_name

        def become_session_leader():
            # A core dump from SIGQUIT would only litter the build tree.
            import resource
            resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
            for sig in ignored:  # as nohup, or a shell's background job, leaves them
                signal.signal(sig, signal.SIG_IGN)
            if tty:
                # Opening the tty as a new session leader makes it the controlling terminal.
                os.close(os.open(slave_name, os.O_RDWR))

        argv = [binary, *args]
        if job_control:
            argv = [sys.executable, os.path.abspath(__file__),
                    "--background-job" if job_control == "background" else "--job", *argv]
        self.proc = subprocess.Popen(
            argv,
            stdin=self.slave if stdin == "tty" else subprocess.PIPE,
            stdout=self.slave if stdout == "tty" else subprocess.PIPE,
            stderr=self.slave if stderr == "tty" else subprocess.PIPE,
            start_new_session=True,
            preexec_fn=become_session_leader,
            # A folder of its own unless told: one game's journal never meets another's.
            env=env if env is not None else dict(
                os.environ, XDG_STATE_HOME=tempfile.mkdtemp(dir=STATE_HOME)),
            cwd=cwd,
            close_fds=True,
        )
        self.out_fd = self.master if stdout == "tty" else self.proc.stdout.fileno()
        os.set_blocking(self.out_fd, False)
        if self.proc.stderr is not None:
            os.set_blocking(self.proc.stderr.fileno(), False)

    # Reading what the screen shows.

    def _pump(self, timeout):
        """Reads whatever the program has written within timeout seconds."""
        err_fd = self.proc.stderr.fileno() if self.proc.stderr is not None else None
        fds = [fd for fd in (self.out_fd, err_fd) if fd is not None]
        ready, _, _ = select.select(fds, [], [], timeout)
        got = False
        for fd in ready:
            try:
                data = os.read(fd, 65536)
            except (BlockingIOError, OSError):
                continue
            if not data:
                continue
            got = True
            if fd == self.out_fd:
                self.output += data
            else:
                self.stderr_text += data
        return got

    def expect(self, needle, timeout=15):
        """Waits until needle appears after the mark; moves the mark past it."""
        if isinstance(needle, str):
            needle = needle.encode()
        deadline = time.monotonic() + timeout
        while True:
            at = self.output.find(needle, self.mark)
            if at >= 0:
                self.mark = at + len(needle)
                return at
            left = deadline - time.monotonic()
            if left <= 0:
                raise Failure("waited %.0f s for %r; the screen ends with:\n%r\nstderr: %r"
                              % (timeout, needle, self.output[-1500:], self.stderr_text))
            if not self._pump(min(left, 0.2)) and self.proc.poll() is not None:
                self._pump(0)
                if self.output.find(needle, self.mark) < 0:
                    raise Failure("the program ended (status %s) before %r appeared; the "
                                  "screen ends with:\n%r\nstderr: %r"
                                  % (self.proc.returncode, needle, self.output[-1500:],
                                     self.stderr_text))

    def expect_one_of(self, needles, timeout=15):
        """Waits for whichever of needles appears first after the mark; its index."""
        deadline = time.monotonic() + timeout
        while True:
            ended = self.proc.poll() is not None
            while self._pump(0 if ended else 0.05) and ended:
                pass
            found = [(at, i) for i, at in enumerate(self.output.find(n, self.mark)
                                                    for n in needles) if at >= 0]
            if found:
                at, i = min(found)
                self.mark = at + len(needles[i])
                return i
            check(time.monotonic() < deadline and not ended,
                  "none of %r appeared; the screen ends with:\n%r"
                  % (needles, self.output[-1500:]))

    def quiet_for(self, seconds):
        """Reads for a while; true when the program wrote nothing in that time."""
        before = len(self.output)
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            self._pump(max(0.0, deadline - time.monotonic()))
        return len(self.output) == before

    def since_mark(self):
        return self.output[self.mark:]

    # Typing.

    def send(self, data):
        if isinstance(data, str):
            data = data.encode()
        if self.stdin_kind == "tty":
            os.write(self.master, data)
        else:
            self.proc.stdin.write(data)
            self.proc.stdin.flush()

    def type_line(self, text):
        # Enter on a terminal is a carriage return; the line discipline turns it into a newline.
        self.send(text + ("\r" if self.stdin_kind == "tty" else "\n"))

    def press_key(self, key=b"k"):
        os.write(self.master, key)

    def control_char(self, which):
        """The pty's own character for VINTR, VQUIT, VEOF, VSUSP ..."""
        c = termios.tcgetattr(self.slave)[6][which]
        return c if isinstance(c, bytes) else bytes([c])

    def close_input(self):
        self.proc.stdin.close()

    def hang_up(self):
        """Closes the terminal, as closing its window does."""
        os.close(self.master)
        if self.out_fd == self.master:
            self.out_fd = None
        self.master = None

    # The terminal's mode.

    def wait_for_key_mode(self, timeout=15):
        """Waits until the program has put the terminal into its single-key mode."""
        deadline = time.monotonic() + timeout
        while cooked(self.slave):
            if time.monotonic() > deadline or self.proc.poll() is not None:
                raise Failure("the terminal never left line mode; the screen ends with:\n%r"
                              % self.output[-800:])
            self._pump(0.02)

    def wait_for_line_mode(self, timeout=15):
        deadline = time.monotonic() + timeout
        while not cooked(self.slave):
            if time.monotonic() > deadline:
                raise Failure("the terminal stayed in single-key mode; flags %#o"
                              % line_modes(self.slave))
            self._pump(0.02)

    def foreground_group(self):
        return os.tcgetpgrp(self.master)

    def job(self):
        """The program's pid under the job leader (job_control), once it has started."""
        deadline = time.monotonic() + 10
        while True:
            with open("/proc/%d/task/%d/children" % (self.proc.pid, self.proc.pid)) as f:
                children = f.read().split()
            if children:
                return int(children[0])
            check(time.monotonic() < deadline, "the job leader started no program")
            time.sleep(0.01)

    def to_foreground(self):
        """As a shell's fg: the job gets the terminal and a continue."""
        os.kill(self.proc.pid, signal.SIGUSR1)

    def to_background(self):
        """As a shell's bg after a stop: the leader takes the terminal back, the job continues."""
        os.kill(self.proc.pid, signal.SIGUSR2)

    # The end.

    def wait_exit(self, timeout=15):
        deadline = time.monotonic() + timeout
        while self.proc.poll() is None:
            if time.monotonic() > deadline:
                self.kill()
                raise Failure("the program did not end within %.0f s; the screen ends with:\n%r"
                              % (timeout, self.output[-1500:]))
            self._pump(0.05)
        while self._pump(0.05):
            pass
        return self.proc.returncode

    def kill(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()

    def close(self):
        self.kill()
        for fd in (self.master, self.slave):
            try:
                if fd is not None:
                    os.close(fd)
            except OSError:
                pass
        for stream in (self.proc.stdin, self.proc.stdout, self.proc.stderr):
            if stream is not None:
                stream.close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


def start_quickly(game, name="Ann"):
    """Name and the cheat password: skips the long intro (one message pause remains)."""
    game.expect(b"What is your name? ")
    game.type_line(name)
    game.expect(b"PASSWORD to activate cheats:")
    game.type_line("grumbelo")
    game.expect(b"CHEATS ACTIVATED")
    game.expect(CITY_MENU, timeout=30)


def set_message_delay(game, value):
    """From the city menu: booth, options editor, option 1; back at the city menu."""
    game.type_line("3")
    game.expect(BOOTH_MENU)
    game.type_line("5")
    game.expect(EDITOR_PROMPT)
    game.type_line("1")
    game.expect(b"Input a new value: ")
    game.type_line(value)
    game.expect(b"<1> # of Seconds after a text message: . " + value.encode() + game.newline)
    game.expect(EDITOR_PROMPT)
    game.type_line("0")
    game.expect(BOOTH_MENU)
    game.type_line("0")
    game.expect(CITY_MENU)


def quit_from_booth(game):
    game.type_line("3")
    game.expect(BOOTH_MENU)
    game.type_line("6")
    game.expect(THANKS)
    return game.wait_exit()


def run(tests):
    """Runs the scenario functions given; the exit status tells CTest how it went."""
    failed = 0
    for test in tests:
        started = time.monotonic()
        try:
            test()
            print("PASS %s (%.1f s)" % (test.__name__, time.monotonic() - started), flush=True)
        except Exception as e:  # report every scenario, then fail as a whole
            failed += 1
            print("FAIL %s: %s" % (test.__name__, e), flush=True)
    sys.exit(1 if failed else 0)


def binaries():
    if len(sys.argv) < 2:
        sys.exit("usage: %s zantrovell [zantrovell_instant]" % sys.argv[0])
    real = os.path.abspath(sys.argv[1])
    instant = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else None
    return real, instant


def _job_leader(argv, background):
    """A minimal shell: runs the program as a job of this terminal (the foreground one unless
    background), moves it on SIGUSR1 (fg) and SIGUSR2 (bg), waits for it to end (not to stop),
    and ends the same way it did."""
    tty = os.open("/dev/tty", os.O_RDWR)
    child = os.fork()
    if child == 0:
        os.setpgid(0, 0)
        if not background:
            # The job takes the terminal itself too, as a shell's child does: else, on a busy
            # machine, it could read before the leader gives it the terminal, and stop there.
            inherited = signal.signal(signal.SIGTTOU, signal.SIG_IGN)
            os.tcsetpgrp(tty, os.getpgrp())
            signal.signal(signal.SIGTTOU, inherited)
        os.execv(argv[0], argv)
    try:
        os.setpgid(child, child)
    except PermissionError:
        pass  # the child has already run exec, after its own setpgid: the group is set
    signal.signal(signal.SIGTTOU, signal.SIG_IGN)

    def move(foreground):
        os.tcsetpgrp(tty, child if foreground else os.getpgrp())
        os.killpg(child, signal.SIGCONT)

    signal.signal(signal.SIGUSR1, lambda *_: move(True))
    signal.signal(signal.SIGUSR2, lambda *_: move(False))
    if not background:
        os.tcsetpgrp(tty, child)
    while True:
        _, status = os.waitpid(child, 0)
        if os.WIFEXITED(status):
            sys.exit(os.WEXITSTATUS(status))
        if os.WIFSIGNALED(status):
            sig = os.WTERMSIG(status)
            signal.signal(sig, signal.SIG_DFL)
            os.kill(os.getpid(), sig)
            sys.exit(128 + sig)


if __name__ == "__main__" and len(sys.argv) >= 3 and sys.argv[1] in ("--job",
                                                                    "--background-job"):
    _job_leader(sys.argv[2:], sys.argv[1] == "--background-job")
