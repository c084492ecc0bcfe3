#!/usr/bin/env python3
"""Standard input and output that fail: a failed write or read ends the program with status 1
and one line on standard error, never status 0 and never a loop; a non-blocking input is
waited for; a line too long for an answer costs one answer, and an endless one is an error."""

import os
import resource
import signal
import subprocess
import tempfile
import time

import harness
from harness import THANKS, check

REAL, INSTANT = harness.binaries()

ANSWERS = b"Ann\ngrumbelo\n3\n6\n"

# Liveness bound, not a speed requirement: a program that loops on a failed stream never ends.
# Generous, so that it holds on a machine whose every core is busy.
PROMPTLY = 30.0


def run(stdin, stdout, preexec=None, binary=REAL, timeout=PROMPTLY):
    """Runs the program to its end; returns (status, standard error, seconds taken)."""
    def prepare():
        resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
        if preexec:
            preexec()

    started = time.monotonic()
    proc = subprocess.Popen([binary], stdin=stdin, stdout=stdout, stderr=subprocess.PIPE,
                            preexec_fn=prepare, start_new_session=True)
    try:
        _, errors = proc.communicate(timeout=timeout)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.communicate()
        raise harness.Failure("the program did not end within %.0f s" % timeout)
    return proc.returncode, errors, time.monotonic() - started


def answers_file():
    read_end, write_end = os.pipe()
    os.write(write_end, ANSWERS)
    os.close(write_end)
    return read_end


def one_line_naming(errors, cause):
    return errors.count(b"\n") == 1 and errors.endswith(b"\n") and cause in errors


def test_failed_writes_end_with_status_one_and_the_cause():
    def full(): return open("/dev/full", "wb")
    cases = (
        ("a full disk", full, None, b"No space left on device"),
        ("a closed standard output", lambda: None, lambda: os.close(1),
         b"Bad file descriptor"),
    )
    for name, out, preexec, cause in cases:
        stdin = answers_file()
        stdout = out()
        try:
            status, errors, _ = run(stdin, stdout, preexec)
        finally:
            os.close(stdin)
            if stdout:
                stdout.close()
        check(status == 1, "%s: status %s" % (name, status))
        check(one_line_naming(errors, cause), "%s: %r" % (name, errors))


def test_a_reader_gone_ends_the_program_whether_or_not_sigpipe_is_ignored():
    for ignored in (True, False):
        # The input stays open and silent: only the failed write can end the program.
        read_in, write_in = os.pipe()
        read_out, write_out = os.pipe()
        os.close(read_out)
        preexec = (lambda: signal.signal(signal.SIGPIPE, signal.SIG_IGN)) if ignored else (
            lambda: signal.signal(signal.SIGPIPE, signal.SIG_DFL))
        try:
            status, errors, took = run(read_in, write_out, preexec)
        finally:
            for fd in (read_in, write_in, write_out):
                os.close(fd)
        print("reader gone, SIGPIPE %s: ended after %.2f s"
              % ("ignored" if ignored else "default", took))
        if ignored:
            check(status == 1, "status %s" % status)
            check(one_line_naming(errors, b"Broken pipe"), "message %r" % errors)
        else:
            check(status == -signal.SIGPIPE, "status %s" % status)


def test_a_failed_read_is_an_error_and_not_the_end_of_the_input():
    directory = os.open("/", os.O_RDONLY)
    try:
        status, errors, _ = run(directory, subprocess.DEVNULL)
    finally:
        os.close(directory)
    check(status == 1, "status %s" % status)
    check(one_line_naming(errors, b"Is a directory"), "message %r" % errors)


def test_a_non_blocking_input_is_waited_for():
    read_end, write_end = os.pipe()
    os.set_blocking(read_end, False)  # as another program can leave a shared descriptor
    proc = subprocess.Popen([INSTANT or REAL], stdin=read_end, stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE)
    os.close(read_end)
    harness.wait_blocked_in_read(proc.pid)  # it found the pipe empty, and waits
    os.write(write_end, b"Ann\nnone\n3\n6\n")
    os.close(write_end)
    try:
        out, errors = proc.communicate(timeout=PROMPTLY)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.communicate()
        raise harness.Failure("the program did not end")
    check(proc.returncode == 0, "status %s, errors %r" % (proc.returncode, errors))
    check(THANKS in out, "left from the booth: %r" % out[-200:])


def input_file(data):
    """A file of data, open for reading at its start."""
    f = tempfile.TemporaryFile()
    f.write(data)
    f.seek(0)
    return f


def test_a_long_line_costs_one_answer_and_an_endless_one_ends_the_program():
    # In a small address space, as in a small container: an answer kept whole would not fit.
    limit = 64 << 20
    sanitized = os.environ.get("ZANTROVELL_SANITIZED", "0") == "1"

    def small():
        # The sanitizers' allocator reserves terabytes of address space: no limit for them.
        if not sanitized:
            resource.setrlimit(resource.RLIMIT_AS, (limit, limit))

    long_line = b"x" * (3 << 20)
    cases = (
        # (input, status, standard error): a long password, then the way out.
        ("a 3 MiB word", b"Ann\n" + long_line + b"\n3\n6\n", 0, b""),
        ("a 3 MiB number", b"Ann\nnone\n3\n" + b"9" * (3 << 20) + b" 5\n6\n", 0, b""),
        ("a 3 MiB blank before the answer", b"Ann\n" + b" " * (3 << 20) + b"none\n3\n6\n",
         0, b""),
        ("an endless word", "/dev/zero", 1, b"runs past 8 MiB"),
        ("an endless number", b"Ann\nnone\n3\n" + b"9" * (9 << 20), 1, b"runs past 8 MiB"),
        ("an endless blank", b"Ann\n" + b" " * (9 << 20), 1, b"runs past 8 MiB"),
    )
    for name, data, status, message in cases:
        stdin = open(data, "rb") if isinstance(data, str) else input_file(data)
        with stdin, tempfile.TemporaryFile() as stdout:
            # The instant build: a wrong password plays the intro, at once.
            got, errors, took = run(stdin, stdout, small, timeout=30,
                                    binary=REAL if data == "/dev/zero" else INSTANT or REAL)
            stdout.seek(0)
            out = stdout.read()
        print("%s: ended after %.2f s" % (name, took))
        check(got == status, "%s: status %s, errors %r" % (name, got, errors))
        if status == 0:
            check(errors == b"", "%s: error output %r" % (name, errors))
            # Had the rest of the line been further answers, days would have been lost.
            check(out.endswith(THANKS + b"\n\n\n\n") and b"you lose a day" not in out,
                  "%s: left from the booth at once: %r" % (name, out[-300:]))
        else:
            check(one_line_naming(errors, message), "%s: message %r" % (name, errors))


if __name__ == "__main__":
    tests = [
        test_failed_writes_end_with_status_one_and_the_cause,
        test_a_reader_gone_ends_the_program_whether_or_not_sigpipe_is_ignored,
        test_a_failed_read_is_an_error_and_not_the_end_of_the_input,
        test_a_non_blocking_input_is_waited_for,
        test_a_long_line_costs_one_answer_and_an_endless_one_ends_the_program,
    ]
    harness.run(tests)
