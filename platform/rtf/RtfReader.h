#pragma once
// Reads RTF from every writer rich text meets (the older Mac writer, word
// processors, our own writer) into attributed text. The text is outside
// data: reading never fails, never recurses on it and never reads past it;
// what it cannot understand it drops.

#include "AttributedText.h"

#include <string>
#include <string_view>

namespace platform::rtf {

class RtfReader {
public:
    // Text is taken as RTF when it is longer than the five characters "{\rtf"
    // and begins with them.
    static bool IsRtf(std::u16string_view text);

    // Characters come out one line feed per paragraph mark ("\par", a
    // backslash before a line break, "\sect", "\page", "\row"; a trailing
    // one too), "\line" as U+2028, "\tab" and "\cell" as tabs. Tables,
    // document information, pictures, field instructions and "\*"
    // destinations are skipped; field results are kept.
    static text::AttributedText Read(std::u16string_view rtf);

    // A rich text as the model holds it: RTF is read, any other text is its
    // own characters in the default attributes.
    static text::AttributedText ReadRichText(std::u16string_view text);
    // The characters of a rich text, non-ASCII ones included.
    static std::u16string PlainText(std::u16string_view text);
};

}  // namespace platform::rtf
