#include "ApplicationStrings.h"

#include "IQKStringManager.h"

#include <array>

namespace {

struct StringEntry {
    const char* identifier;
    const wchar_t* english;
};

// In the order of EApplicationString.
constexpr std::array<StringEntry, static_cast<int>(EApplicationString::Count)> kStrings = {{
    {"IDS_DEFAULT_THEME_NAME", L"Default"},
}};

std::array<int, kStrings.size()>& Handles()
{
    static std::array<int, kStrings.size()> handles{};
    return handles;
}

}  // namespace

void RegisterApplicationStrings(IQKStringManager& strings)
{
    for (std::size_t i = 0; i < kStrings.size(); ++i)
        Handles()[i] = strings.RegisterString(kStrings[i].identifier, kStrings[i].english);
}

const wchar_t* ApplicationString(EApplicationString text)
{
    const auto index = static_cast<std::size_t>(text);
    const int handle = Handles()[index];
    const wchar_t* translated = handle != 0 ? IQKStringManager::GetInstance().GetString(handle) : nullptr;
    return translated != nullptr ? translated : kStrings[index].english;
}
