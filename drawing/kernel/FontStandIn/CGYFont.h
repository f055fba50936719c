#pragma once
// A font as plain values (face, size, style flags), for builds in which the
// graphics library's text layer is not present yet. It has the constructor
// the styles call and nothing that lays out or draws text; the real font
// replaces it as soon as drawing/graphics provides one.

#include <string>

class CGYFont {
public:
    CGYFont() = default;
    CGYFont(wchar_t const* name, double size, int flags, int /*unused*/)
        : m_name(name != nullptr ? name : L""), m_size(size), m_flags(flags)
    {
    }

    std::wstring const& GetName() const { return m_name; }
    double GetSize() const { return m_size; }
    int GetStyle() const { return m_flags; }

private:
    std::wstring m_name;
    double m_size = 0.0;
    int m_flags = 0;
};
