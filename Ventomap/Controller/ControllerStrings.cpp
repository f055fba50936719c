#include "ControllerStrings.h"

#include "CKQNamedStrings.h"

namespace controller_strings {

// In the order of EControllerString.
constexpr std::array<SKQNamedString, static_cast<int>(EControllerString::Count)> kStrings = {{
    {"KQ_TOPICS", L"Topics"},
    {"KQ_SYMBOLS", L"Symbols"},
    {"KQ_PROCESSING_APPLY_THEME", L"Applying Theme..."},
}};

CKQNamedStrings<kStrings.size()>& Texts()
{
    static CKQNamedStrings<kStrings.size()> texts(kStrings);
    return texts;
}

}  // namespace controller_strings

void RegisterControllerStrings(IQKStringManager& strings)
{
    controller_strings::Texts().Register(strings);
}

const wchar_t* ControllerString(EControllerString text)
{
    return controller_strings::Texts().Text(static_cast<std::size_t>(text));
}
