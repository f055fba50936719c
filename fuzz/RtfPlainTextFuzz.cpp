// RTF read for its plain characters (pasted or stored rich text). What it
// reads, written as RTF, must read back to the same characters, line ends
// aside (the writer puts every line end as "\par").

#include "FuzzCheck.h"

#include "RtfPlainText.h"

#include <string>

using platform::text::RtfPlainText;

namespace {

// CR LF, CR and the paragraph separator as LF.
std::u16string WithLineFeeds(std::u16string const& text)
{
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t const c = text[i];
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            continue;
        out += c == u'\r' || c == u'\u2029' ? u'\n' : c;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    // Half the inputs as bytes (RTF is 7-bit text), half as UTF-16 units.
    std::u16string rtf;
    if (size > 0 && (data[0] & 1) != 0) {
        for (std::size_t i = 1; i + 1 < size; i += 2)
            rtf += static_cast<char16_t>(data[i] | data[i + 1] << 8);
    } else {
        for (std::size_t i = 1; i < size; ++i)
            rtf += static_cast<char16_t>(data[i]);
    }
    std::u16string const plain = RtfPlainText::Read(rtf);
    std::u16string const written = RtfPlainText::Write(plain);
    FUZZ_CHECK(RtfPlainText::LooksLikeRtf(written));
    FUZZ_CHECK(RtfPlainText::Read(written) == WithLineFeeds(plain));
    return 0;
}
