/*
 * Pairs each interface text's name with its English default in one table and hands that table to a
 * single shared object. Registration has to run first; a later lookup turns an enum value into the
 * handle that registration kept. Table rows and enumerators must therefore stay in step.
 */
#include "FormatManagerStrings.h"

#include "CKQNamedStrings.h"

#include <array>

namespace {

// In registration order, which is the order of EFormatManagerString.
constexpr std::array<SKQNamedString, static_cast<int>(EFormatManagerString::Count)> kStrings = {{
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

CKQNamedStrings<kStrings.size()>& Texts()
{
    // Built on the first call, so a caller running during static initialisation still finds it
    // constructed.
    static CKQNamedStrings<kStrings.size()> texts(kStrings);
    return texts;
}

}  // namespace

void RegisterFormatManagerStrings(IQKStringManager& strings)
{
    Texts().Register(strings);
}

int FormatManagerStringHandle(EFormatManagerString text)
{
    // The enumerator is the row index: DefaultCurrencySymbol is 0, LinkTypeFinishToFinish 16.
    // Count is one past the last row.
    return Texts().Handle(static_cast<std::size_t>(text));
}
