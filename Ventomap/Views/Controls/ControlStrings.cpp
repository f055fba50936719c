/*
 * Binds the table of names and English texts to one shared object that both registration and
 * lookup go through. The enum value is the index, so table and enum must keep the same order.
 */
#include "ControlStrings.h"

#include "CKQNamedStrings.h"

namespace control_strings {

// In the order of EControlString.
constexpr std::array<SKQNamedString, static_cast<int>(EControlString::Count)> kStrings = {{
    {"MKQ_CLIPART_IMAGES", L"Clipart Images"},
}};

CKQNamedStrings<kStrings.size()>& Texts()
{
    static CKQNamedStrings<kStrings.size()> texts(kStrings);
    return texts;
}

}  // namespace control_strings

void RegisterControlStrings(IQKStringManager& strings)
{
    control_strings::Texts().Register(strings);
}

const wchar_t* ControlString(EControlString text)
{
    return control_strings::Texts().Text(static_cast<std::size_t>(text));
}
