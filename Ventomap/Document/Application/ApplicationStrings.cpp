/*
 * Registers the application's named texts and looks them up by enum value, which is also the table
 * index, through one shared object made on first use.
 */
#include "ApplicationStrings.h"

#include "CKQNamedStrings.h"

namespace {

// In the order of EApplicationString.
constexpr std::array<SKQNamedString, static_cast<int>(EApplicationString::Count)> kStrings = {{
    {"IDS_DEFAULT_THEME_NAME", L"Default"},
}};

CKQNamedStrings<kStrings.size()>& Texts()
{
    static CKQNamedStrings<kStrings.size()> texts(kStrings);
    return texts;
}

}  // namespace

void RegisterApplicationStrings(IQKStringManager& strings)
{
    Texts().Register(strings);
}

const wchar_t* ApplicationString(EApplicationString text)
{
    return Texts().Text(static_cast<std::size_t>(text));
}
