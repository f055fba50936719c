#pragma once
// Edits of a grid kernel's store bytes for the tests of damaged and older
// stores.

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "GridStoreBytes.h"

// Replaces the first occurrence of a byte run; false when there is none.
inline bool Patch(std::vector<unsigned char>& bytes, std::vector<unsigned char> const& from,
                  std::vector<unsigned char> const& to)
{
    auto found = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
    if (found == bytes.end())
        return false;
    auto const at = found - bytes.begin();
    bytes.erase(bytes.begin() + at, bytes.begin() + at + static_cast<std::ptrdiff_t>(from.size()));
    bytes.insert(bytes.begin() + at, to.begin(), to.end());
    return true;
}

inline std::vector<unsigned char> Words(std::initializer_list<std::int32_t> words)
{
    GridStoreBytes bytes;
    for (std::int32_t word : words)
        bytes.I32(word);
    return bytes.Get();
}

// A version-2 store as version 1 wrote it: the version word, and each cell
// with one more object ID after its text size.
inline std::vector<unsigned char> AsVersionOne(std::vector<unsigned char> bytes)
{
    auto word = [&bytes](std::size_t at) {
        return static_cast<std::size_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24);
    };
    GridStoreBytes head;
    head.Record("CQKGridControlCell", 0);
    std::vector<unsigned char> const name(head.Get().begin(), head.Get().end() - 4);
    auto const extra = Words({-1});
    for (auto at = std::search(bytes.begin(), bytes.end(), name.begin(), name.end()); at != bytes.end();
         at = std::search(at + 1, bytes.end(), name.begin(), name.end())) {
        // Name, ID, owner, parameters, text, then the text's width and height.
        std::size_t const text = static_cast<std::size_t>(at - bytes.begin()) + name.size() + 12;
        std::size_t const after = text + 4 + word(text) + 16;
        bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(after), extra.begin(), extra.end());
        at = bytes.begin() + static_cast<std::ptrdiff_t>(after);
    }
    bytes[0] = 1;
    return bytes;
}

