#pragma once
// The tool tip of a zone, held in the zone's undo record. Nearly every zone
// has none, and a read of a big map makes a record for each of its hundred
// thousand zones, so an empty text is one null pointer rather than a
// string's 32 bytes. Copies copy the text; empty and absent are equal.

#include <memory>
#include <string>

class CQKDToolTipText {
public:
    CQKDToolTipText() = default;
    CQKDToolTipText(CQKDToolTipText const& other) : m_text(CopyOf(other.m_text)) {}
    CQKDToolTipText(CQKDToolTipText&& other) noexcept = default;
    CQKDToolTipText& operator=(CQKDToolTipText const& other)
    {
        if (this != &other)
            m_text = CopyOf(other.m_text);
        return *this;
    }
    CQKDToolTipText& operator=(CQKDToolTipText&& other) noexcept = default;
    ~CQKDToolTipText() = default;

    void Set(std::wstring const& text) { m_text = text.empty() ? nullptr : std::make_unique<std::wstring>(text); }
    std::wstring Get() const { return m_text != nullptr ? *m_text : std::wstring(); }

    bool operator==(CQKDToolTipText const& other) const
    {
        if (m_text == nullptr || other.m_text == nullptr)
            return m_text == other.m_text;
        return *m_text == *other.m_text;
    }

private:
    static std::unique_ptr<std::wstring> CopyOf(std::unique_ptr<std::wstring> const& text)
    {
        return text != nullptr ? std::make_unique<std::wstring>(*text) : nullptr;
    }

    // Never an empty string: Set keeps empty as null.
    std::unique_ptr<std::wstring> m_text;
};
