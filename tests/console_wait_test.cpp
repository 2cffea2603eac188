// What the message queue's wait watches of the console, in each situation a
// program's terminal can be in: a foreground job waits for its keys with no
// timer, a background job looks again now and then (a shell's fg of a running
// job sends no signal), and a program with no terminal waits for the toolkit
// alone. Each case runs in a session of its own on a pseudo-terminal, as the
// keyboard's state is the process's.
#include <gtest/gtest.h>

#include <new>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/posix/console_wait.h"

namespace {

enum class Terminal { kForeground, kBackground, kNone };

// What the job saw, in memory it shares with the test.
struct Seen {
    ConsoleWatch watch;
    bool continueNoticed;      // the watch's descriptor was readable after a SIGCONT
    bool noticeTakenAtTheEnd;  // and no longer once the wait had ended
};

bool Readable(int descriptor)
{
    struct pollfd watched = {descriptor, POLLIN, 0};
    return descriptor >= 0 && poll(&watched, 1, 0) == 1 && (watched.revents & POLLIN);
}

void Watch(Seen* seen)
{
    seen->watch = WatchConsole();
    kill(getpid(), SIGCONT);
    seen->continueNoticed = Readable(seen->watch.continued);
    EndConsoleWatch();
    seen->noticeTakenAtTheEnd = !Readable(seen->watch.continued);
}

[[noreturn]] void RunInSession(Terminal terminal, const char* terminalName, Seen* seen)
{
    if (setsid() < 0) {
        _exit(1);
    }
    if (terminal != Terminal::kNone) {
        const int opened = open(terminalName, O_RDWR);  // becomes the controlling terminal
        if (opened < 0 || ioctl(opened, TIOCSCTTY, 0) != 0) {
            _exit(1);
        }
    }
    if (terminal == Terminal::kBackground) {
        const pid_t job = fork();
        if (job == 0) {
            setpgid(0, 0);  // a group of its own, while the leader's keeps the terminal
            Watch(seen);
            _exit(0);
        }
        int status = 0;
        waitpid(job, &status, 0);
        _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 1);
    }
    Watch(seen);
    _exit(0);
}

// typed: what the terminal has been given before the program first looks.
Seen WatchIn(Terminal terminal, const char* typed = "")
{
    void* shared = mmap(nullptr, sizeof(Seen), PROT_READ | PROT_WRITE,
                        MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    EXPECT_NE(shared, MAP_FAILED);
    Seen* seen = new (shared) Seen{};
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    EXPECT_GE(master, 0);
    EXPECT_EQ(grantpt(master), 0);
    EXPECT_EQ(unlockpt(master), 0);
    EXPECT_EQ(write(master, typed, strlen(typed)), static_cast<ssize_t>(strlen(typed)));
    const pid_t leader = fork();
    if (leader == 0) {
        RunInSession(terminal, ptsname(master), seen);
    }
    int status = 0;
    EXPECT_EQ(waitpid(leader, &status, 0), leader);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the session could not be set up";
    const Seen result = *seen;
    munmap(shared, sizeof(Seen));
    close(master);
    return result;
}

TEST(ConsoleWait, ATimerOnlyWhereNoEventCanTell)
{
    const struct {
        Terminal terminal;
        const char* what;
        bool watchesKeys;
        bool hasTimer;
        bool watchesContinue;
    } cases[] = {
        {Terminal::kForeground, "a foreground job", true, false, true},
        {Terminal::kBackground, "a background job", false, true, true},
        {Terminal::kNone, "no terminal", false, false, false},
    };
    for (const auto& each : cases) {
        const Seen seen = WatchIn(each.terminal);
        EXPECT_FALSE(seen.watch.keyWaiting) << each.what;
        EXPECT_EQ(seen.watch.keys >= 0, each.watchesKeys) << each.what;
        EXPECT_EQ(seen.watch.milliseconds >= 0, each.hasTimer) << each.what;
        if (each.hasTimer) {
            EXPECT_GT(seen.watch.milliseconds, 0) << each.what << ": the job would spin";
            EXPECT_LE(seen.watch.milliseconds, 1000) << each.what << ": fg would be seen late";
        }
        EXPECT_EQ(seen.continueNoticed, each.watchesContinue) << each.what;
        if (each.watchesContinue) {
            EXPECT_TRUE(seen.noticeTakenAtTheEnd) << each.what << ": the next wait would not block";
        }
    }
}

TEST(ConsoleWait, AKeyAlreadyTypedEndsTheWaitBeforeItBegins)
{
    // Typed before the program first polls: the wait takes the terminal key by
    // key, as that poll would, and finds the key.
    EXPECT_TRUE(WatchIn(Terminal::kForeground, "x").watch.keyWaiting);
}

}  // namespace
