"""What a process costs while it waits, as the kernel counts it for all its
threads, and how soon an action ends it; the idle cases and bench/window-costs
read the same counts."""
import time
from pathlib import Path

from desktop import CheckFailed, WAIT_SECONDS
from program_run import stat_fields


def _per_thread(pid, file, read):
    """read(text of /proc/PID/task/TID/file) for each thread that has one."""
    counts = {}
    for task in Path(f"/proc/{pid}/task").iterdir():
        try:
            counts[task.name] = read((task / file).read_text())
        except OSError:
            pass  # the thread ended meanwhile
    return counts


def _nanoseconds_run(schedstat):
    return int(schedstat.split()[0])


def _sleeps(status):
    """The switches away from the processor that a thread made itself, each a time
    it went to sleep and so woke again; those that the scheduler made, which a
    machine's load adds, are left out."""
    return sum(int(line.partition(":")[2]) for line in status.splitlines()
               if line.startswith("voluntary_ctxt_switches:"))


def idle_figures(pid, seconds):
    """The share of a core that the process's threads ran over seconds, from the
    scheduler's nanosecond counts (the clock ticks of /proc/PID/stat are too coarse
    for threads that mostly sleep), and their wake-ups a second. A thread that
    starts or ends meanwhile (one of the toolkit's workers) is left out."""
    started = time.monotonic()
    run = _per_thread(pid, "schedstat", _nanoseconds_run)
    sleeps = _per_thread(pid, "status", _sleeps)
    time.sleep(seconds)
    elapsed = time.monotonic() - started
    run_after = _per_thread(pid, "schedstat", _nanoseconds_run)
    sleeps_after = _per_thread(pid, "status", _sleeps)
    share = sum(run_after[tid] - run[tid] for tid in run.keys() & run_after.keys()) / 1e9
    woken = sum(sleeps_after[tid] - sleeps[tid] for tid in sleeps.keys() & sleeps_after.keys())
    return share / elapsed, woken / elapsed


def ended(pid):
    fields = stat_fields(pid)
    return fields is None or fields[0] == "Z"


def seconds_until_ended(pid, action):
    """From just before action() to the process's end (gone, or a zombie); the time
    that a tool takes to pass the action on is counted too."""
    started = time.monotonic()
    action()
    while not ended(pid):
        if time.monotonic() - started > WAIT_SECONDS:
            raise CheckFailed(f"the program did not end in {WAIT_SECONDS:.0f} s")
        time.sleep(0.001)  # finer than wait_for, for the figure's sake
    return time.monotonic() - started
