#pragma once
// A text entry of the document information (type 0).

#include <string>

#include "CQKDocInfoCustomItem.h"

class CQKDocInfoStringItem : public CQKDocInfoCustomItem {
public:
    static constexpr QKLong kType = 0;

    void Serialize(CQKArch* archive) override;
    QKLong GetType() const override { return kType; }

    // A copy of the text; null clears it.
    void SetString(wchar_t const* text);
    wchar_t const* GetString() const { return m_text.c_str(); }
    void ClearString() { m_text.clear(); }

private:
    std::wstring m_text;
};
