#pragma once
// Points HOME and the XDG config, state and data folders under one test folder, so
// preferences, autosave copies and listings never touch the real user's, and
// puts the variables back as they were when it goes.

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class RedirectedUserFolders {
public:
    explicit RedirectedUserFolders(std::filesystem::path const& root)
    {
        for (char const* name : {"HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME"}) {
            char const* previous = std::getenv(name);
            m_saved.emplace_back(name, previous ? std::optional<std::string>(previous) : std::nullopt);
        }
        setenv("HOME", (root / "home").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        setenv("XDG_STATE_HOME", (root / "state").c_str(), 1);
        setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
        std::filesystem::create_directories(root / "home");
    }
    ~RedirectedUserFolders()
    {
        for (auto const& [name, value] : m_saved) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }
    RedirectedUserFolders(RedirectedUserFolders const&) = delete;
    RedirectedUserFolders& operator=(RedirectedUserFolders const&) = delete;

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};
