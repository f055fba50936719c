#pragma once
// Entry names between the program's wide characters and the bytes stored
// in an archive. New archives store UTF-8 with the language-encoding flag
// (general purpose bit 11), which every current reader honours. Older
// archives marked a name their one-byte encoding could not hold as
// "!" + UTF-8 base + "!" + UTF-8 extension; such names still restore.

#include <cstdint>
#include <string>
#include <string_view>

namespace zip_entry_name {

// General purpose flag bit 11: the name (and comment) are UTF-8.
constexpr std::uint16_t kUtf8Flag = 0x0800;

std::string Stored(std::wstring_view name);
std::wstring Restored(std::string_view stored, bool utf8Flag);

}  // namespace zip_entry_name
