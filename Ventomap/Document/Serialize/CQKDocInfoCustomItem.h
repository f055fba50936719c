#pragma once
// An entry of the document information: a name and a value of the kind
// GetType tells (0 text, 1 picture). In the file the list writes the type;
// the entry writes its name and then its value.

#include <string>

#include "QKTypes.h"

class CQKArch;

class CQKDocInfoCustomItem {
public:
    CQKDocInfoCustomItem() = default;
    CQKDocInfoCustomItem(CQKDocInfoCustomItem const&) = delete;
    CQKDocInfoCustomItem& operator=(CQKDocInfoCustomItem const&) = delete;
    virtual ~CQKDocInfoCustomItem() = default;

    // Writes or reads the name; entries add their value. A read that fails
    // leaves the archive's error set.
    virtual void Serialize(CQKArch* archive);
    virtual QKLong GetType() const = 0;

    // A copy of the name; null clears it.
    void SetName(wchar_t const* name);
    wchar_t const* GetName() const { return m_name.c_str(); }

protected:
    // A text as the archive writes it: its byte count (two bytes a UTF-16
    // unit), then the units. Reading refuses an odd count and a count
    // beyond the bytes left, setting the archive's error; the text ends at
    // its first zero unit, as a terminated string does.
    static void WriteText(CQKArch* archive, std::wstring const& text);
    static bool ReadText(CQKArch* archive, std::wstring& text);

private:
    std::wstring m_name;
};
