#include "ZipEntryName.h"

#include "Utf16Text.h"

namespace {

// A byte string that is no UTF-8 is read a byte to a character, so every
// name restores to something.
std::wstring Decoded(std::string_view bytes)
{
    if (std::optional<std::wstring> wide = platform::text::Utf8ToWide(bytes))
        return *std::move(wide);
    std::wstring latin;
    for (char const c : bytes)
        latin += static_cast<wchar_t>(static_cast<unsigned char>(c));
    return latin;
}

}  // namespace

namespace zip_entry_name {

std::string Stored(std::wstring_view name)
{
    return platform::text::WideToUtf8(name);
}

std::wstring Restored(std::string_view stored, bool utf8Flag)
{
    if (!utf8Flag && stored.size() >= 2 && stored.front() == '!') {
        std::size_t const dot = stored.rfind('.');
        std::size_t const mark = dot == std::string_view::npos ? stored.size() - 1 : dot - 1;
        if (dot != 0 && mark > 0 && stored[mark] == '!')
            return Decoded(stored.substr(1, mark - 1)) + Decoded(stored.substr(mark + 1));
    }
    return Decoded(stored);
}

}  // namespace zip_entry_name
