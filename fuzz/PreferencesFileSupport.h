#pragma once
// The application's preferences store kept in a folder of its own, so that
// a target or a seed writer reads and writes it as the program does (by
// its file) without touching the user's.

#include "IQKAppProperty.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fuzz {

class PreferencesFile {
public:
    PreferencesFile()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "ventomap-prefs-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr)
            m_folder = pattern;
        setenv("XDG_CONFIG_HOME", m_folder.c_str(), 1);
        // An empty store saved once shows where its file lies.
        Open();
        IQKAppProperty::GetAppProperty(aptApplication)->SaveAppProperty();
        Close();
        for (auto const& entry : std::filesystem::recursive_directory_iterator(m_folder))
            if (entry.is_regular_file())
                m_file = entry.path();
    }
    ~PreferencesFile()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    PreferencesFile(PreferencesFile const&) = delete;
    PreferencesFile& operator=(PreferencesFile const&) = delete;

    std::filesystem::path const& File() const { return m_file; }
    // The store is read from its file on its first use after this.
    static void Open() { IQKAppProperty::AddPropertyType(aptApplication, L"Preferences"); }
    // Saves the store to its file and drops it.
    static void Close() { IQKAppProperty::RemovePropertyType(aptApplication); }
    void Write(void const* bytes, std::size_t size) const
    {
        std::ofstream(m_file, std::ios::binary | std::ios::trunc)
            .write(static_cast<char const*>(bytes), static_cast<std::streamsize>(size));
    }

private:
    std::filesystem::path m_folder;
    std::filesystem::path m_file;
};

}  // namespace fuzz
