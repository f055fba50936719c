#pragma once
// The least of RTF, for code that sits below the RTF codec (platform/rtf,
// through which rich text goes): the plain characters of an RTF document,
// and a stable minimal RTF for plain characters. Formatting is neither read
// nor written.

#include <string_view>
#include <string>

namespace platform::text {

class RtfPlainText {
public:
    // Text is taken as RTF when it is longer than the five characters "{\rtf"
    // and begins with them.
    static bool LooksLikeRtf(std::u16string_view text);

    // Skips the tables and other destinations (font, colour and style tables,
    // document information, pictures, field instructions, "\*" groups) and
    // keeps the characters: "\par" is a line feed, "\line" U+2028, "\tab" a
    // tab; "\'hh" bytes are read in the document's "\ansicpg" code page
    // (Windows-1252 when it names none), "\uN" units skip the "\ucN"
    // characters that follow them. Never fails: what it cannot read it drops.
    static std::u16string Read(std::u16string_view rtf);

    // "{\rtf1\ansi\ansicpg1252\uc1 " + the escaped characters + "}", every
    // character outside printable ASCII as "\uN?".
    static std::u16string Write(std::u16string_view plain);
};

}  // namespace platform::text
