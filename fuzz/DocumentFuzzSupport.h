#pragma once
// What the targets that read whole documents from files share: a private
// folder for the input and the saved copies, the input written there, and
// libFuzzer told that the features every document touches are common.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "FileSystemPath.h"

namespace fuzz {

// A private folder made once per run, its name starting with the prefix.
inline std::string const& WorkFolder(char const* prefix)
{
    static std::string const folder = [prefix] {
        std::string pattern = std::string("/tmp/") + prefix + "XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr)
            std::abort();
        return pattern;
    }();
    return folder;
}

inline std::wstring Wide(std::string const& path)
{
    return *platform::filesystem::FromFileSystem(path);
}

// The input's bytes as the file at the path.
inline void WriteInput(std::string const& path, std::uint8_t const* data, std::size_t size)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<char const*>(data), static_cast<std::streamsize>(size));
}

// Every input makes whole documents (kernels, a draw kernel, the default
// preset's styles), which touch some ten thousand features before the
// input's bytes count. libFuzzer's entropic schedule holds a feature rare
// until it has been seen 255 times and looks each feature an input touches
// up in that list, so the first few hundred inputs ran at one or two a
// second. At 16 the features every input touches leave the list after 16
// inputs. A threshold given on the command line comes later and wins.
inline void LowerFeatureThreshold(int* argc, char*** argv)
{
    static char threshold[] = "-entropic_feature_frequency_threshold=16";
    static std::vector<char*> arguments;
    arguments.assign(*argv, *argv + *argc);
    arguments.insert(arguments.begin() + (arguments.empty() ? 0 : 1), threshold);
    *argc = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    *argv = arguments.data();
}

}  // namespace fuzz
