#pragma once
// The one list of clipboard formats: each format gets a small number, in
// the order of registration from 1, and maps to the type names other
// programs see (MIME types). The three built-in formats carry text (UTF-8),
// pictures (PNG) and rich text (RTF by our codec); every other format is
// our own and travels as "application/x-ventomap-" plus its name in lower
// case. Users take a number from its cbdf_id_ global, never a literal.

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

inline constexpr wchar_t kQKUnicodeStringFormat[] = L"QK_UNICODE_STRING";
inline constexpr wchar_t kQKImageFormat[] = L"QK_IMAGE";
inline constexpr wchar_t kQKRtfTextFormat[] = L"QK_RTF_TEXT";

class CQKClpBrdFormatManager {
public:
    // The process-wide registry, made on first use.
    static CQKClpBrdFormatManager& GetInstance();

    // The next number; a name registered twice gets two numbers.
    unsigned RegisterFormat(wchar_t const* name);
    // The first number registered under the name; 0 when none.
    unsigned FindFormat(std::wstring_view name) const;
    // The registered name, empty for an unknown number.
    std::wstring GetName(unsigned format) const;
    // The type names in order of preference (the first is the one
    // written); none for a number that is not registered.
    std::vector<std::string> GetFormatName(unsigned format) const;
    // The format of a type name: a built-in format's list first, then the
    // first own format of that name; 0 when none.
    unsigned ConvertSysFmt2Our(std::string_view type) const;
    void ConvertSysFmts2Our(std::vector<std::string> const& types, std::set<unsigned>& formats) const;

    bool IsUnicodeString(unsigned format) const { return IsNamed(format, kQKUnicodeStringFormat); }
    bool IsImage(unsigned format) const { return IsNamed(format, kQKImageFormat); }
    bool IsRtfText(unsigned format) const { return IsNamed(format, kQKRtfTextFormat); }
    bool IsBuiltIn(unsigned format) const { return IsUnicodeString(format) || IsImage(format) || IsRtfText(format); }

private:
    bool IsNamed(unsigned format, std::wstring_view name) const;

    unsigned m_next = 1;
    std::map<unsigned, std::wstring> m_registry;
};
