#include "FormatManagerStrings.h"

#include "IQKStringManager.h"

#include <array>

namespace {

struct StringEntry {
    const char* identifier;
    const wchar_t* english;
};

// In registration order, which is the order of EFormatManagerString.
constexpr std::array<StringEntry, static_cast<int>(EFormatManagerString::Count)> kStrings = {{
    {"FormatManagerDefaultCurrencySymbol", L"$"},
    {"FormatManagerLMinSymbol", L"m"},
    {"FormatManagerLHourSymbol", L"h"},
    {"FormatManagerLDaySymbol", L"d"},
    {"FormatManagerLWeekSymbol", L"w"},
    {"FormatManagerLMonthSymbol", L"mo"},
    {"FormatManagerMinSymbol", L"m"},
    {"FormatManagerHourSymbol", L"h"},
    {"FormatManagerDaySymbol", L"d"},
    {"FormatManagerWeekSymbol", L"w"},
    {"FormatManagerMonthSymbol", L"mo"},
    {"FormatManagerResourceTypeMaterial", L"Material"},
    {"FormatManagerResourceTypeWorker", L"Worker"},
    {"FormatManagerLinkTypeStartToStart", L"Start to Start"},
    {"FormatManagerLinkTypeStartToFinish", L"Start to Finish"},
    {"FormatManagerLinkTypeFinishToStart", L"Finish to Start"},
    {"FormatManagerLinkTypeFinishToFinish", L"Finish to Finish"},
}};

std::array<int, kStrings.size()>& Handles()
{
    static std::array<int, kStrings.size()> handles{};
    return handles;
}

}  // namespace

void RegisterFormatManagerStrings(IQKStringManager& strings)
{
    for (std::size_t i = 0; i < kStrings.size(); ++i)
        Handles()[i] = strings.RegisterString(kStrings[i].identifier, kStrings[i].english);
}

int FormatManagerStringHandle(EFormatManagerString text)
{
    const auto index = static_cast<std::size_t>(text);
    return index < kStrings.size() ? Handles()[index] : 0;
}
