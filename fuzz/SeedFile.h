#pragma once
// A seed file of a target whose first byte selects what the rest is read
// as.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fuzz {

inline void WriteSeed(std::filesystem::path const& folder, std::string const& name, unsigned char selector,
                      std::vector<unsigned char> const& bytes)
{
    std::ofstream out(folder / name, std::ios::binary);
    out.put(static_cast<char>(selector));
    out.write(reinterpret_cast<char const*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace fuzz
