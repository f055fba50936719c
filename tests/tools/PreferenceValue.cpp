// Reads or writes one value (a whole number or a text) of the
// application's "Preferences" block, in the store of the user that HOME and XDG_CONFIG_HOME name: the
// window tests set a preference before the application starts and read
// what it stored when it quit. A test tool, not installed.
//
//   PreferenceValue get NAME         prints the value; status 1 when absent
//   PreferenceValue set NAME VALUE   status 1 when it could not be written
//   PreferenceValue get-text NAME    prints a text value as UTF-8
//   PreferenceValue set-text NAME TEXT

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include "CQKPreferencesArch.h"
#include "IQKAppProperty.h"
#include "Utf16Text.h"

namespace {

constexpr int kUsage = 64;

int Get(std::wstring const& name)
{
    CQKPreferencesArch archive(CQKArch::smLoad);
    QKLong value = 0;
    if (!archive.OpenBlock(L"Preferences") || !archive.ReadValue(name, value))
        return 1;
    std::printf("%ld\n", static_cast<long>(value));
    return 0;
}

int GetText(std::wstring const& name)
{
    CQKPreferencesArch archive(CQKArch::smLoad);
    std::wstring value;
    if (!archive.OpenBlock(L"Preferences") || !archive.ReadValue(name, value))
        return 1;
    std::printf("%s\n", platform::text::WideToUtf8(value).c_str());
    return 0;
}

template <class Value>
int Set(std::wstring const& name, Value const& value)
{
    CQKPreferencesArch archive(CQKArch::smStore);
    if (!archive.OpenBlock(L"Preferences") || !archive.WriteValue(name, value))
        return 1;
    return archive.SavePreferences() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return kUsage;
    std::string_view const verb = argv[1];
    auto const name = platform::text::Utf8ToWide(argv[2]);
    if (!name)
        return kUsage;
    IQKAppProperty::AddPropertyType(aptApplication, L"Plenvaro ZENTRIX 5 Pro");
    int status = kUsage;
    if (verb == "get" && argc == 3) {
        status = Get(*name);
    } else if (verb == "get-text" && argc == 3) {
        status = GetText(*name);
    } else if (verb == "set-text" && argc == 4) {
        if (auto const text = platform::text::Utf8ToWide(argv[3]))
            status = Set(*name, *text);
    } else if (verb == "set" && argc == 4) {
        long value = 0;
        std::string_view const text = argv[3];
        auto const [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error == std::errc() && end == text.data() + text.size())
            status = Set(*name, static_cast<QKLong>(value));
    }
    IQKAppProperty::RemovePropertyType(aptApplication);
    return status;
}
