#pragma once
// Runs the named handlers of our companion scripts. A script is an
// executable hook named after it, looked up in a list of folders (the
// user's first, then the data folder's); it is started with an argument
// vector -- the handler's name, then the parameters -- and never through a
// shell. A missing hook is a script that did not load. A hook that does not
// end within the limit is stopped with every process it started, and has
// failed: nothing the user runs may block the program for good.

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::desktop {

class ScriptHost {
public:
    enum class Outcome {
        Done,       // the hook ran and ended with status 0
        NotLoaded,  // no executable hook of that name, or it could not start
        Failed,     // the hook ended with an error status or a signal
        TimedOut,   // the hook was stopped at the limit
        TooLong,    // the parameters are more than the system passes to a program
    };
    static constexpr std::chrono::milliseconds kDefaultLimit{60'000};

    ScriptHost() = default;
    ScriptHost(const ScriptHost&) = delete;
    ScriptHost& operator=(const ScriptHost&) = delete;
    virtual ~ScriptHost() = default;

    virtual Outcome Call(const std::string& script, const std::string& handler,
                         const std::vector<std::string>& parameters) = 0;

    // The hook folders in the order they are searched:
    // $XDG_CONFIG_HOME/Brevanti/Scripts (ConfigHome's rules), then
    // <data folder>/Scripts when a data folder is known.
    static std::vector<std::filesystem::path> HookFolders(const std::optional<std::filesystem::path>& dataFolder);

    // The executable hook of the script in the first folder that has one.
    static std::optional<std::filesystem::path> FindHook(const std::vector<std::filesystem::path>& folders,
                                                         const std::string& script);

    static std::unique_ptr<ScriptHost> CreateHooks(std::vector<std::filesystem::path> folders,
                                                   std::chrono::milliseconds limit = kDefaultLimit);
};

}  // namespace platform::desktop
