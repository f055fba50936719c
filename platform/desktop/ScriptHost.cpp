/*
 * Runs a named hook program from a list of folders and waits for it up to a time limit. A call
 * checks the name, finds the first executable match, spawns it with the handler and parameters as
 * arguments, then polls until it ends or the deadline passes. A hook that overruns is killed with
 * its process group and reaped, so the call does not leave it behind as a zombie.
 */
#include "ScriptHost.h"

#include "UserFolders.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace platform::desktop {
namespace {

// A name is one path component: it may not climb out of the hook folder.
bool IsScriptName(const std::string& script)
{
    return !script.empty() && script != "." && script != ".." && script.find('/') == std::string::npos;
}

// The regular file test is needed because folders usually pass X_OK too. stat follows links, so a
// link to an executable file counts.
bool IsExecutableFile(const std::filesystem::path& path)
{
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && access(path.c_str(), X_OK) == 0;
}

// The process, or the error that kept it from starting.
struct Started {
    pid_t pid = 0;
    // An errno value, 0 on success. Check it before using pid: with pid 0, kill(-pid) would signal
    // the caller's own group.
    int error = 0;
};

Started Start(const std::filesystem::path& hook, const std::string& handler,
              const std::vector<std::string>& parameters)
{
    std::vector<std::string> arguments{hook.string(), handler};
    arguments.insert(arguments.end(), parameters.begin(), parameters.end());
    // argv points into the strings of arguments, so that vector must not change from here until
    // the spawn returns.
    std::vector<char*> argv;
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawnattr_init(&attributes);
    // Its own process group, so that stopping it stops what it started.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    // Group 0 means a new group whose number is the child's pid, which is what lets Call signal it
    // as -pid.
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = 0;
    const int error = posix_spawn(&pid, hook.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return {error == 0 ? pid : 0, error};
}

// Gives the wait status, -1 when waiting itself fails, or nothing once the deadline has passed.
// The child is polled before the clock is read, so even a limit of zero checks it once.
std::optional<int> WaitUntil(pid_t pid, std::chrono::steady_clock::time_point deadline)
{
    // Five milliseconds between polls, so a timeout can be noticed about that much late.
    constexpr timespec kPause{0, 5'000'000};
    for (;;) {
        int status = 0;
        const pid_t ended = waitpid(pid, &status, WNOHANG);
        if (ended == pid) return status;
        if (ended < 0 && errno != EINTR) return -1;
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        nanosleep(&kPause, nullptr);
    }
}

class HookScriptHost final : public ScriptHost {
public:
    HookScriptHost(std::vector<std::filesystem::path> folders, std::chrono::milliseconds limit)
        : m_folders(std::move(folders)), m_limit(limit)
    {
    }

    Outcome Call(const std::string& script, const std::string& handler,
                 const std::vector<std::string>& parameters) override
    {
        const auto hook = FindHook(m_folders, script);
        if (!hook) return Outcome::NotLoaded;
        const Started started = Start(*hook, handler, parameters);
        // A long text (a map's whole outline) can pass the system's limit
        // for one argument: the hook is there, so it is not "not loaded".
        if (started.error == E2BIG) return Outcome::TooLong;
        if (started.error != 0) return Outcome::NotLoaded;
        const pid_t pid = started.pid;
        const auto status = WaitUntil(pid, std::chrono::steady_clock::now() + m_limit);
        if (!status) {
            // The child has not been reaped yet, so its pid cannot have been reused. The blocking
            // wait below then collects it, retrying when a signal interrupts.
            kill(-pid, SIGKILL);
            int ignored = 0;
            while (waitpid(pid, &ignored, 0) < 0 && errno == EINTR) {
            }
            return Outcome::TimedOut;
        }
        // Only a normal exit with code 0 is Done. Death by a signal is Failed, and so is the -1
        // from WaitUntil, which does not read as a normal exit.
        return WIFEXITED(*status) && WEXITSTATUS(*status) == 0 ? Outcome::Done : Outcome::Failed;
    }

private:
    std::vector<std::filesystem::path> m_folders;
    std::chrono::milliseconds m_limit;
};

}  // namespace

std::vector<std::filesystem::path> ScriptHost::HookFolders(const std::optional<std::filesystem::path>& dataFolder)
{
    std::vector<std::filesystem::path> folders;
    const std::string config = platform::filesystem::ConfigHome();
    // The order sets precedence: FindHook takes the first match, so a hook in the configuration
    // folder hides one of the same name in the data folder.
    if (!config.empty()) folders.push_back(std::filesystem::path(config) / "Brevanti" / "Scripts");
    if (dataFolder && !dataFolder->empty()) folders.push_back(*dataFolder / "Scripts");
    return folders;
}

std::optional<std::filesystem::path> ScriptHost::FindHook(const std::vector<std::filesystem::path>& folders,
                                                          const std::string& script)
{
    if (!IsScriptName(script)) return std::nullopt;
    for (const auto& folder : folders) {
        const auto hook = folder / script;
        // A file that is not executable does not end the search; a later folder can still supply
        // the hook.
        if (IsExecutableFile(hook)) return hook;
    }
    return std::nullopt;
}

std::unique_ptr<ScriptHost> ScriptHost::CreateHooks(std::vector<std::filesystem::path> folders,
                                                    std::chrono::milliseconds limit)
{
    return std::make_unique<HookScriptHost>(std::move(folders), limit);
}

}  // namespace platform::desktop
