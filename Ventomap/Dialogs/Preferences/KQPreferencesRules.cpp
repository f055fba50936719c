/*
 * Turns the text typed for the autosave interval into minutes, or into what should happen to the
 * field, and decides whether the template choice lets the window close. The interval functions all
 * rest on one strict number reader, so the field's reaction and the applied minutes cannot
 * disagree.
 */
#include "KQPreferencesRules.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <system_error>

#include "FileSystemPath.h"
#include "Utf16Text.h"

namespace kq_preferences {

namespace {

// The whole text as an integer; none when anything else is in it.
std::optional<long long> WholeNumber(const std::wstring& text)
{
    const std::string bytes = platform::text::WideToUtf8(text);
    const auto first = bytes.find_first_not_of(' ');
    // Blanks around the number are dropped: " 15 " reads as 15, while "15 min" stops at the inner
    // blank and gives none.
    if (first == std::string::npos) return std::nullopt;
    const auto last = bytes.find_last_not_of(' ');
    long long value = 0;
    const char* begin = bytes.data() + first;
    const char* end = bytes.data() + last + 1;
    const auto [stop, error] = std::from_chars(begin, end, value);
    // On overflow from_chars leaves value at 0, so the sign decides: a huge negative becomes -1,
    // which the minimum rejects, and a huge positive becomes 120.
    if (error == std::errc::result_out_of_range) return *begin == '-' ? -1 : static_cast<long long>(kMaxInterval);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

}  // namespace

std::optional<int> IntervalMinutes(const std::wstring& text)
{
    const std::optional<long long> value = WholeNumber(text);
    if (!value || *value < kMinInterval) return std::nullopt;
    return static_cast<int>(std::min<long long>(*value, kMaxInterval));
}

EIntervalEdit IntervalEdit(const std::wstring& text)
{
    // Blank text is caught first, since IntervalMinutes gives none for it as well and the field
    // would be cleared.
    if (text.find_first_not_of(L' ') == std::wstring::npos) return EIntervalEdit::Nothing;
    return IntervalMinutes(text) ? EIntervalEdit::Take : EIntervalEdit::Clear;
}

bool IsTemplateFile(const std::wstring& path)
{
    // A path that cannot be converted counts as no file, and the error_code form keeps a failed
    // lookup from throwing.
    const std::optional<std::string> bytes = platform::filesystem::ToFileSystem(path);
    std::error_code error;
    return bytes && std::filesystem::is_regular_file(*bytes, error);
}

ECloseRefusal CloseRefusal(const SKQPreferencesControls& controls)
{
    constexpr int kFromTemplate = 1;
    if (controls.newDocAction != kFromTemplate) return ECloseRefusal::None;
    if (controls.templatePath.empty()) return ECloseRefusal::NoTemplate;
    return IsTemplateFile(controls.templatePath) ? ECloseRefusal::None : ECloseRefusal::MissingTemplate;
}

}  // namespace kq_preferences
