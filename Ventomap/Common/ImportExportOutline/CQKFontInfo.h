#pragma once
// One font of an RTF font table: its family, character set, name and the
// alternative name of a "\*\fname" group. Two fonts are the same font when
// all four agree (a missing name equals only a missing name).

#include <optional>
#include <string>

class CQKFontInfo {
public:
    enum EQKFontFamily { eNil = 0, eRoman, eSwiss, eModern, eScript, eDecor, eTech, eBidi };

    CQKFontInfo() = default;
    CQKFontInfo(int family, unsigned char charset, std::optional<std::wstring> name,
                std::optional<std::wstring> nonTaggedName = std::nullopt)
        : m_family(family), m_charset(charset), m_name(std::move(name)), m_nonTaggedName(std::move(nonTaggedName))
    {
    }

    bool operator==(CQKFontInfo const&) const = default;

    // The RTF family control ("\fnil" to "\fbidi"); null for another value.
    static wchar_t const* GetFontFamilyTag(int family);
    wchar_t const* GetFontFamilyTag() const { return GetFontFamilyTag(m_family); }

    int m_family = eNil;
    // Without "\fcharset" an entry has character set 1.
    unsigned char m_charset = 1;
    std::optional<std::wstring> m_name;
    std::optional<std::wstring> m_nonTaggedName;
};
