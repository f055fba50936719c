#pragma once
// The tool tip of a zone, held in the zone's undo record. Nearly every zone
// has none, and a read of a big map makes a record for each of its hundred
// thousand zones, so an empty text is one null pointer rather than a
// string's 32 bytes. Empty and absent are equal.
//
// A text is never changed in place (Set puts a new one), so copies share it
// with a count: every step that moves a topic drawing copies its record, and
// a copied text was 145 bytes of each such copy. The pointer stays one word
// (a shared pointer would add a word to every zone record of the page).

#include <atomic>
#include <string>
#include <utility>

class CQKDToolTipText {
public:
    CQKDToolTipText() = default;
    CQKDToolTipText(CQKDToolTipText const& other) : m_text(Share(other.m_text)) {}
    CQKDToolTipText(CQKDToolTipText&& other) noexcept : m_text(std::exchange(other.m_text, nullptr)) {}
    CQKDToolTipText& operator=(CQKDToolTipText const& other)
    {
        if (m_text != other.m_text) {
            LetGo(m_text);
            m_text = Share(other.m_text);
        }
        return *this;
    }
    CQKDToolTipText& operator=(CQKDToolTipText&& other) noexcept
    {
        if (this != &other) {
            LetGo(m_text);
            m_text = std::exchange(other.m_text, nullptr);
        }
        return *this;
    }
    ~CQKDToolTipText() { LetGo(m_text); }

    void Set(std::wstring const& text)
    {
        LetGo(m_text);
        m_text = text.empty() ? nullptr : new Text{1, text};
    }
    std::wstring Get() const { return m_text != nullptr ? m_text->text : std::wstring(); }

    bool operator==(CQKDToolTipText const& other) const
    {
        if (m_text == other.m_text)
            return true;
        if (m_text == nullptr || other.m_text == nullptr)
            return false;
        return m_text->text == other.m_text->text;
    }

private:
    struct Text {
        // Atomic, so sharing stays sound whichever thread copies a record.
        std::atomic<long> uses;
        std::wstring text;
    };

    static Text* Share(Text* text)
    {
        if (text != nullptr)
            text->uses.fetch_add(1, std::memory_order_relaxed);
        return text;
    }
    static void LetGo(Text* text)
    {
        if (text != nullptr && text->uses.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete text;
    }

    // Never an empty string: Set keeps empty as null.
    Text* m_text = nullptr;
};
