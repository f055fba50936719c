// Reads the input as RTF, writes what it read and reads that again. Reading
// must never fail or overrun, and one pass through our writer must settle
// any text: the second reading equals the first and writes the same bytes.
// Each input byte is one character, as RTF is 7-bit text; characters beyond
// it arrive through "\uN" and "\'hh" like in real files.

#include "RtfReader.h"
#include "RtfWriter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

using platform::rtf::RtfReader;
using platform::rtf::RtfWriter;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::u16string rtf(data, data + size);
    const platform::text::AttributedText first = RtfReader::Read(rtf);
    const std::u16string written = RtfWriter::Write(first);
    const platform::text::AttributedText second = RtfReader::Read(written);
    if (!(second == first)) std::abort();
    if (RtfWriter::Write(second) != written) std::abort();
    return 0;
}
