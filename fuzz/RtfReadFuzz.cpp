// Reads the input as RTF, writes what it read and reads that again. Reading
// must never fail or overrun, and one pass through our writer must settle
// any text: the second reading equals the first and writes the same bytes.
// The plain characters of a rich text (names and notes are compared by
// them) are the characters of that reading.
//
// Each input byte is one character, as RTF is 7-bit text; characters beyond
// it arrive through "\uN" and "\'hh" like in real files. An input that
// begins with the UTF-16 byte-order mark FF FE is read as UTF-16LE units
// instead, as pasted text reaches the reader, so that surrogates and
// characters of every plane meet the reader and writer directly.

#include "FuzzCheck.h"

#include "RtfReader.h"
#include "RtfWriter.h"

#include <cstddef>
#include <cstdint>
#include <string>

using platform::rtf::RtfReader;
using platform::rtf::RtfWriter;

namespace {

std::u16string Characters(const std::uint8_t* data, std::size_t size)
{
    if (size < 2 || data[0] != 0xFF || data[1] != 0xFE) return std::u16string(data, data + size);
    std::u16string units;
    units.reserve((size - 2) / 2);
    for (std::size_t i = 2; i + 1 < size; i += 2) units += static_cast<char16_t>(data[i] | data[i + 1] << 8);
    return units;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::u16string rtf = Characters(data, size);
    const platform::text::AttributedText first = RtfReader::Read(rtf);
    const std::u16string written = RtfWriter::Write(first);
    FUZZ_CHECK(RtfReader::IsRtf(written));
    const platform::text::AttributedText second = RtfReader::Read(written);
    FUZZ_CHECK(second == first);
    FUZZ_CHECK(RtfWriter::Write(second) == written);
    FUZZ_CHECK(RtfReader::PlainText(rtf) == (RtfReader::IsRtf(rtf) ? first.String().Units() : rtf));
    return 0;
}
