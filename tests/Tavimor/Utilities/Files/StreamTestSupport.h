/*
 * Gives the stream tests a folder of their own on disk and plain byte vectors to compare. A test
 * makes a ScratchFolder, asks it for paths, and moves bytes through the read and write helpers;
 * the folder and its contents go when the object is destroyed.
 */
#pragma once
// Helpers shared by the stream tests: a private scratch folder and the raw
// bytes of files and memory files.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CQKMemoryFile.h"
#include "FileSystemPath.h"

using Bytes = std::vector<unsigned char>;

class ScratchFolder {
public:
    ScratchFolder()
    {
        std::string pattern = ::testing::TempDir() + "streams-XXXXXX";
        // mkdtemp overwrites the six X characters in place, so the pattern holds the real folder
        // name only after this call.
        if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "no scratch folder";
        m_path = pattern;
    }
    ~ScratchFolder()
    {
        // The overload taking an error code reports failure without throwing, which a destructor
        // must not do.
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    // A copy would remove the folder while the other object still uses it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::filesystem::path Path(const std::string& name) const { return m_path / name; }
    std::wstring WidePath(const std::string& name) const
    {
        return platform::filesystem::FromFileSystem(Path(name).string()).value_or(L"");
    }
    const std::filesystem::path& Root() const { return m_path; }

private:
    std::filesystem::path m_path;
};

inline Bytes ReadWholeFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteWholeFile(const std::filesystem::path& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline Bytes MemoryContents(CQKMemoryFile& file)
{
    const auto* data = static_cast<const unsigned char*>(file.GetBuffer());
    return Bytes(data, data + file.GetLength());
}
