#pragma once
// A wide text that its copies share with a count. A text is never changed
// in place (assigning puts another one), so every holder sees what it was
// given. A page holds some texts more than once: a topic's note tip lies
// in its note button on the map and in its note cell in the outline, and
// each took a block of its own for the same few words. One word; an empty
// text takes no block, and empty and absent are equal.

#include <string>
#include <utility>

#include "TQKSharedValue.h"

class CQKSharedText {
public:
    CQKSharedText() = default;
    explicit CQKSharedText(std::wstring text)
    {
        if (!text.empty())
            m_text.Change() = std::move(text);
    }

    std::wstring const& Get() const { return m_text.Get(); }
    bool IsEmpty() const { return !m_text.HoldsBlock(); }
    // Whether both hold the same block (both empty counts too).
    bool SharesWith(CQKSharedText const& other) const { return m_text.SharesWith(other.m_text); }

    bool operator==(CQKSharedText const& other) const { return SharesWith(other) || Get() == other.Get(); }
    bool operator!=(CQKSharedText const& other) const { return !(*this == other); }

private:
    // Never a block of an empty text, nor one changed once given.
    TQKSharedValue<std::wstring> m_text;
};
