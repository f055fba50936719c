#pragma once
// Attributed text as the rich-text service will hand it around: for now its
// plain characters and, when it was made from RTF, that RTF as it came, so
// that formatting survives a trip through code that only reads the text.

#include "PlatformString.h"

#include <optional>

namespace platform::text {

class AttributedText {
public:
    AttributedText() = default;
    explicit AttributedText(PlatformString plain) : m_string(std::move(plain)) {}

    // Reads the plain characters of the RTF and keeps the RTF itself.
    static AttributedText FromRtf(PlatformString rtf);

    const PlatformString& String() const { return m_string; }
    std::size_t Length() const { return m_string.Length(); }
    bool HasRtfSource() const { return m_rtf.has_value(); }

    // The RTF it was made from, or minimal RTF of its characters.
    PlatformString ToRtf() const;

private:
    PlatformString m_string;
    std::optional<PlatformString> m_rtf;
};

}  // namespace platform::text
