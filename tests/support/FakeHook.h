#pragma once
// Fake script hooks for the script host's callers: a shell script that
// records its arguments, NUL-separated, in "<hook>.args" next to itself,
// and the reading back of what it recorded.

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TempFolder.h"

inline constexpr const char* kRecordingHook = "#!/bin/sh\nprintf '%s\\0' \"$@\" > \"$0.args\"\n";

inline std::filesystem::path WriteHook(const TempFolder& folder, const std::filesystem::path& relative,
                                       const std::string& body = kRecordingHook, mode_t mode = 0755)
{
    const auto hook = folder.Write(relative, body);
    chmod(hook.c_str(), mode);
    return hook;
}

// Empty when the hook never ran.
inline std::vector<std::string> RecordedArguments(const std::filesystem::path& hook)
{
    std::ifstream in(hook.string() + ".args", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    std::vector<std::string> arguments;
    std::string::size_type start = 0;
    for (auto end = bytes.find('\0'); end != std::string::npos; end = bytes.find('\0', start)) {
        arguments.push_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    return arguments;
}
