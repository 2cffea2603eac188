// The terminal's keyboard under signals that come at the worst moment, on a
// pseudo-terminal of its own. Each case runs in a session made for it: a
// leader that plays the shell (it owns the terminal, waits for the job,
// continues it when stopped and reads the terminal's settings meanwhile), and
// a job in a process group of its own, in the foreground, that polls the
// keyboard. The job needs that parent in its session: the kernel discards the
// stops of an orphaned process group.
//
// This executable is linked with --wrap=tcsetattr, so the keyboard's calls come
// here first; the wrapper calls the real one, then brings the moment on cue.
#include <gtest/gtest.h>

#include <new>

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include "platform/win32_on_posix/backend.h"

namespace {

// What the processes of a session saw, in memory they share with the test.
struct SessionRecord {
    bool jobInForeground;
    int switchesToKeyByKey;
    int restores;
    bool jobStopped;
    tcflag_t localFlagsAtStart;
    tcflag_t localFlagsWhileStopped;
    tcflag_t localFlagsAfterJob;
    int jobStatus;
    int errnoAfterStop;
    struct sigaction stopActionAtFirst;
    struct sigaction stopActionAfterContinue;
};

const tcflag_t kLineByLineWithEcho = ICANON | ECHO;
const int kJobRanToItsEnd = 0;
const int kSessionRecorded = 0;
const int kSetUpFailed = 125;
// What the interrupted code had just been told (a poll of an empty terminal).
const int kErrnoOfInterruptedCode = EAGAIN;
// What a call on a terminal that hung up fails with.
const int kErrnoLeftByHandlerCall = EIO;

SessionRecord* record = nullptr;
bool ctrlCRightAfterSwitch = false;

}  // namespace

extern "C" int __real_tcsetattr(int descriptor, int when, const struct termios* settings);

// A call may change errno even when it succeeds; this one always does, so a
// handler that does not give errno back cannot go unseen.
extern "C" int __wrap_tcsetattr(int descriptor, int when, const struct termios* settings)
{
    const int result = __real_tcsetattr(descriptor, when, settings);
    if (result != 0 || record == nullptr) {
        return result;
    }
    if ((settings->c_lflag & ECHO) == 0) {
        ++record->switchesToKeyByKey;
        if (ctrlCRightAfterSwitch) {
            raise(SIGINT);
        }
    } else {
        ++record->restores;
        errno = kErrnoLeftByHandlerCall;
    }
    return result;
}

namespace {

tcflag_t LocalFlags(int terminal)
{
    struct termios settings = {};
    tcgetattr(terminal, &settings);
    return settings.c_lflag;
}

// ctest may have been started with some of these ignored (nohup), and the
// keyboard rightly leaves an ignored signal alone.
void ResetSignals()
{
    for (int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP}) {
        signal(signalNumber, SIG_DFL);
    }
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
}

[[noreturn]] void RunJob(int terminal, int goAhead, void (*job)())
{
    setpgid(0, 0);
    char go;
    if (read(goAhead, &go, 1) != 1) {
        _exit(kSetUpFailed);
    }
    record->jobInForeground = tcgetpgrp(terminal) == getpgrp();
    close(goAhead);
    close(terminal);
    ResetSignals();
    job();
    _exit(kJobRanToItsEnd);
}

[[noreturn]] void LeadSession(int terminal, void (*job)())
{
    int goAhead[2];
    if (setsid() < 0 || ioctl(terminal, TIOCSCTTY, 0) != 0 || pipe(goAhead) != 0) {
        _exit(kSetUpFailed);
    }
    const pid_t jobId = fork();
    if (jobId == 0) {
        close(goAhead[1]);
        RunJob(terminal, goAhead[0], job);
    }
    close(goAhead[0]);
    // Both sides set the job's group, as a shell does, whichever runs first.
    setpgid(jobId, jobId);
    tcsetpgrp(terminal, jobId);
    if (write(goAhead[1], "g", 1) != 1) {
        _exit(kSetUpFailed);
    }
    close(goAhead[1]);
    int status = 0;
    waitpid(jobId, &status, WUNTRACED);
    if (WIFSTOPPED(status)) {
        record->jobStopped = true;
        record->localFlagsWhileStopped = LocalFlags(terminal);
        kill(jobId, SIGCONT);
        waitpid(jobId, &status, 0);
    }
    record->jobStatus = status;
    record->localFlagsAfterJob = LocalFlags(terminal);
    _exit(kSessionRecorded);
}

void RunInSession(void (*job)(), SessionRecord* seen)
{
    void* shared = mmap(nullptr, sizeof(SessionRecord), PROT_READ | PROT_WRITE,
                        MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared, MAP_FAILED);
    record = new (shared) SessionRecord{};
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    // Held open here so that the terminal and its settings outlive the session.
    const int terminal = open(ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    record->localFlagsAtStart = LocalFlags(terminal);

    const pid_t leader = fork();
    ASSERT_GE(leader, 0);
    if (leader == 0) {
        close(master);
        LeadSession(terminal, job);
    }
    int status = 0;
    ASSERT_EQ(waitpid(leader, &status, 0), leader);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == kSessionRecorded)
        << "the session could not be set up";
    *seen = *record;
    record = nullptr;
    munmap(shared, sizeof(SessionRecord));
    close(terminal);
    close(master);
    ASSERT_EQ(seen->localFlagsAtStart & kLineByLineWithEcho, kLineByLineWithEcho);
    ASSERT_TRUE(seen->jobInForeground);
    ASSERT_GE(seen->switchesToKeyByKey, 1) << "the first poll switches the terminal";
}

void PollWithCtrlCRightAfterSwitch()
{
    ctrlCRightAfterSwitch = true;
    BackendPollKey();
}

void PollThenStop()
{
    BackendPollKey();
    sigaction(SIGTSTP, nullptr, &record->stopActionAtFirst);
    errno = kErrnoOfInterruptedCode;
    raise(SIGTSTP);
    record->errnoAfterStop = errno;
    sigaction(SIGTSTP, nullptr, &record->stopActionAfterContinue);
}

void AssertStoppedAndContinued(const SessionRecord& session)
{
    ASSERT_TRUE(session.jobStopped);
    ASSERT_GE(session.restores, 1) << "the stop handler gives the terminal back";
    ASSERT_TRUE(WIFEXITED(session.jobStatus));
    ASSERT_EQ(WEXITSTATUS(session.jobStatus), kJobRanToItsEnd);
}

TEST(TerminalUnderSignals, CtrlCRightAfterTheSwitchGivesTheTerminalBack)
{
    SessionRecord session;
    ASSERT_NO_FATAL_FAILURE(RunInSession(PollWithCtrlCRightAfterSwitch, &session));
    ASSERT_TRUE(WIFSIGNALED(session.jobStatus)) << "status " << session.jobStatus;
    EXPECT_EQ(WTERMSIG(session.jobStatus), SIGINT) << "Ctrl+C still ends the program";
    EXPECT_EQ(session.localFlagsAfterJob & kLineByLineWithEcho, kLineByLineWithEcho)
        << "the terminal was left without echo";
}

TEST(TerminalUnderSignals, StopGivesTheInterruptedCodeItsErrnoBack)
{
    SessionRecord session;
    ASSERT_NO_FATAL_FAILURE(RunInSession(PollThenStop, &session));
    ASSERT_NO_FATAL_FAILURE(AssertStoppedAndContinued(session));
    EXPECT_EQ(session.localFlagsWhileStopped & kLineByLineWithEcho, kLineByLineWithEcho);
    EXPECT_EQ(session.errnoAfterStop, kErrnoOfInterruptedCode);
}

// glibc's signal() would arm it with other flags (SA_RESTART).
TEST(TerminalUnderSignals, StopHandlerIsArmedAgainAsAtFirst)
{
    SessionRecord session;
    ASSERT_NO_FATAL_FAILURE(RunInSession(PollThenStop, &session));
    ASSERT_NO_FATAL_FAILURE(AssertStoppedAndContinued(session));
    const struct sigaction& atFirst = session.stopActionAtFirst;
    const struct sigaction& afterContinue = session.stopActionAfterContinue;
    ASSERT_NE(atFirst.sa_handler, SIG_DFL) << "the first poll arms the stop handler";
    EXPECT_EQ(afterContinue.sa_handler, atFirst.sa_handler);
    EXPECT_EQ(afterContinue.sa_flags, atFirst.sa_flags);
}

}  // namespace
