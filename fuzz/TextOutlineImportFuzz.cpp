// A text outline read into a map kernel: the first byte chooses indented
// (even) or numbered (odd), the rest is the file. The decoded text holds
// no half of a surrogate pair and no line holds a line end; the import
// makes at least one page, keeps the map's promises, and what it made
// saves and loads again.

#include "MapKernelFuzzSupport.h"

#include "CKQOutlineImport.h"
#include "CKQTextOutlineReader.h"
#include "KQTextOutlineDecoder.h"

namespace {

bool PairsWhole(std::wstring const& text)
{
    for (std::size_t n = 0; n < text.size(); ++n) {
        auto const unit = static_cast<std::uint32_t>(text[n]);
        if (unit >= 0xDC00 && unit <= 0xDFFF)
            return false;
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (n + 1 >= text.size() || text[n + 1] < 0xDC00 || text[n + 1] > 0xDFFF)
                return false;
            ++n;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    if (size == 0)
        return 0;
    std::string_view const bytes(reinterpret_cast<char const*>(data + 1), size - 1);
    std::wstring const text = KQTextOutlineDecoder::Decode(bytes);
    FUZZ_CHECK(PairsWhole(text));
    std::vector<std::wstring> lines = KQTextOutlineDecoder::Lines(text);
    for (std::wstring const& line : lines)
        FUZZ_CHECK(line.find_first_of(L"\r\n") == std::wstring::npos);

    fuzz::MapKernel kernel;
    CKQTextOutlineReader reader(std::move(lines), data[0] & 1);
    std::vector<IKJProject*> pages;
    kernel.Edit([&] { pages = CKQOutlineImport(kernel.Raw()).Import(reader); });
    FUZZ_CHECK(!pages.empty());
    fuzz::CheckMapKernel(kernel);
    fuzz::MapKernel again;
    FUZZ_CHECK(again.Load(kernel.Save()));
    return 0;
}
