#pragma once
// The RTF control words the reader acts on, looked up by name. Every other
// word is Unknown and changes nothing (or, after "\*", skips its group).

#include <cstdint>
#include <string_view>

namespace platform::rtf {

enum class RtfWord : std::uint8_t {
    Unknown,
    // destinations
    FontTable, ColorTable, SkippedDestination, UnicodePair, UnicodeVersion,
    // document
    Ansi, Mac, Pc, Pca, AnsiCodePage, DefaultFont, UnicodeSkip, Unicode, Binary,
    // font table
    FontCharacterSet, FontCodePage,
    // colour table
    Red, Green, Blue,
    // character formatting
    Plain, Font, FontSize, Bold, Italic, Underline, UnderlineNone, Strike, DoubleStrike,
    Foreground, Background, Hidden, Up, Down, SpacingTwips, SpacingQuarters, Kerning, Ligatures,
    // paragraph formatting
    ParagraphDefault, AlignLeft, AlignRight, AlignCenter, AlignJustified,
    // characters
    ParagraphEnd, Character,
};

struct RtfWordEntry {
    RtfWord word = RtfWord::Unknown;
    char16_t character = 0;  // the character a Character word stands for
};

class RtfControlWords {
public:
    static RtfWordEntry Find(std::u16string_view name);
};

}  // namespace platform::rtf
