#include "CClassicLocale.h"

#include <locale.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Made once and kept for the process: a locale object is cheap and the
// threads that format may run until exit.
locale_t ClassicLocale()
{
    static locale_t const classic = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return classic;
}

// Switches the calling thread to the "C" locale for its lifetime.
class ThreadLocaleScope {
public:
    ThreadLocaleScope() : m_previous(uselocale(ClassicLocale())) {}
    ~ThreadLocaleScope() { uselocale(m_previous); }
    ThreadLocaleScope(ThreadLocaleScope const&) = delete;
    ThreadLocaleScope& operator=(ThreadLocaleScope const&) = delete;

private:
    locale_t m_previous;
};

}  // namespace

double CClassicLocale::StrToD(char const* text, char** end)
{
    return strtod_l(text, end, ClassicLocale());
}

long CClassicLocale::StrToL(char const* text, char** end, int base)
{
    return strtol_l(text, end, base, ClassicLocale());
}

std::string CClassicLocale::VFormat(char const* format, va_list arguments)
{
    ThreadLocaleScope classic;
    va_list measure;
    va_copy(measure, arguments);
    int const length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length <= 0)
        return {};
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, arguments);
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

std::string CClassicLocale::Format(char const* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::string text = VFormat(format, arguments);
    va_end(arguments);
    return text;
}
