/*
 * Checks SingleInstance, a lock file that only one holder can take at a time, across forked or
 * spawned processes. tryInChild and holdInChild take the lock in a child and report back, through
 * the exit status or one byte over a pipe, so the parent sees what another process would get. The
 * tests cover release, destruction, a killed holder, programs spawned by the holder, a folder that
 * cannot be written, where the default lock lives, and one lock path per real folder.
 */
#include "main/settings/SingleInstance.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace lotavo;
using namespace lotavo::test;

// environ is passed on to posix_spawnp, so the spawned program gets this process's environment.
extern char** environ;

namespace {

// Exit code of a forked child that tries to take the marker: 0 taken, 1 refused.
int tryInChild(const std::string& path)
{
    const pid_t pid = fork();
    if (pid == 0) {
        SingleInstance other(path);
        // _exit ends the child without running the copied process's exit handlers or test
        // teardown; exit code 0 means taken, 1 means refused.
        _exit(other.acquire() ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // Returns -1 when the child did not exit normally, for example when a signal killed it.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A child that holds the marker until it is killed; returns once it holds it.
pid_t holdInChild(const std::string& path)
{
    int ready[2];
    // The pipe lets the parent wait until the child has tried to take the lock.
    if (pipe(ready) != 0)
        return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        close(ready[0]);
        SingleInstance holder(path);
        const char answer = holder.acquire() ? 'y' : 'n';
        (void)!write(ready[1], &answer, 1);
        // The child stays alive, and keeps holding the lock, until a signal kills it.
        for (;;)
            pause();
    }
    // With the write end closed here, the read gets nothing if the child dies before answering;
    // answer then stays 0, and the function returns -1.
    close(ready[1]);
    char answer = 0;
    (void)!read(ready[0], &answer, 1);
    close(ready[0]);
    return answer == 'y' ? pid : -1;
}

}  // namespace

TEST(SingleInstance, SecondProcessIsRefusedWhileTheFirstHoldsTheMarker)
{
    TempFolder dir;
    SingleInstance first(dir.file("VorixOnly.lock"));
    ASSERT_TRUE(first.acquire());
    EXPECT_TRUE(first.held());
    // The child is a separate process, so this checks refusal across processes.
    EXPECT_EQ(tryInChild(first.lockPath()), 1);
    first.release();
    EXPECT_FALSE(first.held());
    EXPECT_EQ(tryInChild(first.lockPath()), 0);
}

TEST(SingleInstance, AnotherObjectOfTheSameProcessIsRefusedToo)
{
    TempFolder dir;
    SingleInstance first(dir.file("VorixOnly.lock"));
    SingleInstance second(first.lockPath());
    ASSERT_TRUE(first.acquire());
    // Taking the lock again from the object that holds it still succeeds.
    EXPECT_TRUE(first.acquire());
    // A second object in the same process is refused too.
    EXPECT_FALSE(second.acquire());
    EXPECT_FALSE(second.held());
}

TEST(SingleInstance, MarkerGoesWithItsObject)
{
    TempFolder dir;
    const std::string path = dir.file("VorixOnly.lock");
    {
        SingleInstance first(path);
        ASSERT_TRUE(first.acquire());
    }
    SingleInstance next(path);
    EXPECT_TRUE(next.acquire());
}

TEST(SingleInstance, KilledHolderLeavesNoStuckMarker)
{
    TempFolder dir;
    const std::string path = dir.file("VorixOnly.lock");
    const pid_t holder = holdInChild(path);
    ASSERT_GT(holder, 0);
    SingleInstance mine(path);
    EXPECT_FALSE(mine.acquire());
    // SIGKILL leaves the holder no chance to clean up; taking the lock afterwards shows it needs
    // no cleanup by its holder.
    kill(holder, SIGKILL);
    // The child is reaped first, so it is gone before the lock is tried again.
    waitpid(holder, nullptr, 0);
    EXPECT_TRUE(mine.acquire());
}

TEST(SingleInstance, ProgramsStartedFromTheHolderDoNotInheritTheMarker)
{
    TempFolder dir;
    const std::string path = dir.file("VorixOnly.lock");
    SingleInstance first(path);
    ASSERT_TRUE(first.acquire());
    pid_t sleeper = 0;
    char sleep[] = "sleep", seconds[] = "30";
    char* argv[] = {sleep, seconds, nullptr};
    // The sleep process is still running after release; taking the lock afterwards shows the
    // spawned program got no share of it.
    ASSERT_EQ(posix_spawnp(&sleeper, "sleep", nullptr, nullptr, argv, environ), 0);
    first.release();
    SingleInstance next(path);
    EXPECT_TRUE(next.acquire());
    kill(sleeper, SIGKILL);
    waitpid(sleeper, nullptr, 0);
}

TEST(SingleInstance, UnwritableFolderDoesNotKeepTheProgramOut)
{
    SingleInstance nowhere("/nonexistent-folder/VorixOnly.lock");
    // A lock that cannot be made still lets the program start, but held reports false.
    EXPECT_TRUE(nowhere.acquire());
    EXPECT_FALSE(nowhere.held());
}

TEST(SingleInstance, LockFileLivesInTheRuntimeFolder)
{
    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    const std::string previous = saved ? saved : "";
    setenv("XDG_RUNTIME_DIR", "/run/user/4242", 1);
    EXPECT_EQ(SingleInstance::defaultLockPath(), "/run/user/4242/VorixOnly.lock");

    unsetenv("XDG_RUNTIME_DIR");
    // Without XDG_RUNTIME_DIR, the lock goes in a folder under /tmp named after the user id, which
    // must exist as a directory owned by this user.
    const std::string folder = "/tmp/lotavo-" + std::to_string(getuid());
    EXPECT_EQ(SingleInstance::defaultLockPath(), folder + "/VorixOnly.lock");
    struct stat info {};
    ASSERT_EQ(stat(folder.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_uid, getuid());

    // The variable is put back only if it was set before; otherwise it stays unset.
    if (saved)
        setenv("XDG_RUNTIME_DIR", previous.c_str(), 1);
}

TEST(SingleInstance, OneProgramPerProgramFolderWhateverThePathLooksLike)
{
    TempFolder dir;
    const std::string a = dir.file("draw"), b = dir.file("rehearsal copy"), link = dir.file("link");
    ASSERT_EQ(mkdir(a.c_str(), 0700), 0);
    ASSERT_EQ(mkdir(b.c_str(), 0700), 0);
    ASSERT_EQ(symlink(a.c_str(), link.c_str()), 0);
    // A trailing slash or a symlink to the same folder gives the same lock path.
    EXPECT_EQ(SingleInstance::folderLockPath(a), SingleInstance::folderLockPath(a + "/"));
    EXPECT_EQ(SingleInstance::folderLockPath(a), SingleInstance::folderLockPath(link + "/"));
    EXPECT_NE(SingleInstance::folderLockPath(a), SingleInstance::folderLockPath(b));
    EXPECT_NE(SingleInstance::folderLockPath(a), SingleInstance::defaultLockPath());

    SingleInstance live(SingleInstance::folderLockPath(a + "/"));
    ASSERT_TRUE(live.acquire());
    // A path through the link reaches the live folder, so a second program there is refused.
    EXPECT_EQ(tryInChild(SingleInstance::folderLockPath(link)), 1) << "the live folder is refused";
    EXPECT_EQ(tryInChild(SingleInstance::folderLockPath(b)), 0) << "a copy of it is not";
}
