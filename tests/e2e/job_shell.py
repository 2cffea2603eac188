#!/usr/bin/env python3
"""The job control of an interactive shell, cut down to what a test needs: it
starts one program as a background job, as `program &` does, and moves it to the
foreground and back when told, as `fg` and `bg` do.

Usage: job_shell.py CONTROL PROGRAM

The job runs in a process group of its own with SIGTTIN, SIGTTOU and SIGTSTP at
their defaults, as a shell starts it: a command that tmux starts inherits them
ignored, and a program would then never be stopped for touching the terminal
from the background. Commands come one a line through the named pipe CONTROL:
"fg" gives the terminal to the job's group and continues it; "bg" continues it
and leaves the terminal where it is. When the job stops (Ctrl+Z) or ends, this
shell takes the terminal back, as a shell does for its prompt; it changes none
of the terminal's settings. It exits with the job's status as sh reports it.
"""
import os
import select
import signal
import subprocess
import sys

JOB_CONTROL_SIGNALS = (signal.SIGTTIN, signal.SIGTTOU, signal.SIGTSTP)


def start_in_background(program):
    def as_a_job():
        os.setpgid(0, 0)
        for number in JOB_CONTROL_SIGNALS:
            signal.signal(number, signal.SIG_DFL)
    return subprocess.Popen([program], preexec_fn=as_a_job)


def to_foreground(terminal, job):
    os.tcsetpgrp(terminal, job.pid)
    os.killpg(job.pid, signal.SIGCONT)


def to_background(job):
    os.killpg(job.pid, signal.SIGCONT)


def take_terminal(terminal):
    os.tcsetpgrp(terminal, os.getpgrp())


def shell_status(wait_status):
    code = os.waitstatus_to_exitcode(wait_status)
    return code if code >= 0 else 128 - code


def main(control_path, program):
    # As a shell does: its own group may be asked to leave the foreground and
    # take it again without being stopped for it.
    for number in JOB_CONTROL_SIGNALS:
        signal.signal(number, signal.SIG_IGN)
    terminal = os.open("/dev/tty", os.O_RDWR)
    # Opened for writing too, so that the pipe never reads as ended between two
    # writers.
    control = os.open(control_path, os.O_RDWR | os.O_NONBLOCK)
    job = start_in_background(program)
    commands = b""
    while True:
        pid, wait_status = os.waitpid(job.pid, os.WUNTRACED | os.WNOHANG)
        if pid and os.WIFSTOPPED(wait_status):
            take_terminal(terminal)
        elif pid:
            take_terminal(terminal)
            return shell_status(wait_status)
        ready, _, _ = select.select([control], [], [], 0.01)
        if ready:
            commands += os.read(control, 256)
        while b"\n" in commands:
            command, commands = commands.split(b"\n", 1)
            if command == b"fg":
                to_foreground(terminal, job)
            elif command == b"bg":
                to_background(job)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
