#include "RtfCodePages.h"

#include <algorithm>
#include <iterator>

namespace platform::rtf {
namespace {

using text::EncodingNumber;
using text::TextEncoding;

struct CharacterSet {
    std::int32_t number;
    std::uint32_t codePage;
};

// The Mac sets (77 to 81) are read with the Windows code page of the same
// script: the Mac double-byte sets share their byte layout. Set 0 is the
// Western set whatever the document's code page: writers name it for Latin
// fonts in documents of other scripts.
constexpr CharacterSet kCharacterSets[] = {
    {0, 1252},   {77, 10000}, {78, 932},   {79, 949},   {80, 936},   {81, 950},   {128, 932},  {129, 949},
    {134, 936},  {136, 950},  {161, 1253}, {162, 1254}, {163, 1258}, {177, 1255}, {178, 1256},
    {186, 1257}, {204, 1251}, {222, 874},  {238, 1250}, {254, 437},  {255, 437},
};

// The double-byte code pages and where their lead bytes lie.
struct LeadBytes {
    std::uint32_t codePage;
    std::uint8_t first, last, secondFirst, secondLast;
};
constexpr LeadBytes kLeadBytes[] = {
    {932, 0x81, 0x9F, 0xE0, 0xFC},
    {936, 0x81, 0xFE, 0x81, 0xFE},
    {949, 0x81, 0xFE, 0x81, 0xFE},
    {950, 0x81, 0xFE, 0x81, 0xFE},
};

}  // namespace

EncodingNumber RtfCodePages::OfCharacterSet(std::int32_t characterSet)
{
    const auto* found = std::find_if(std::begin(kCharacterSets), std::end(kCharacterSets),
                                     [&](const CharacterSet& set) { return set.number == characterSet; });
    return found == std::end(kCharacterSets) ? TextEncoding::kInvalid : OfCodePage(found->codePage);
}

EncodingNumber RtfCodePages::OfCodePage(std::int32_t codePage)
{
    // Every text of ours names the first, most others the second.
    if (codePage == 10000) return TextEncoding::kMacRoman;
    if (codePage == 1252) return TextEncoding::kWindowsLatin1;
    if (codePage <= 0) return TextEncoding::kInvalid;
    return TextEncoding::FromWindowsCodePage(static_cast<std::uint32_t>(codePage));
}

bool RtfCodePages::IsLeadByte(EncodingNumber encoding, std::uint8_t byte)
{
    for (const LeadBytes& lead : kLeadBytes) {
        if (TextEncoding::FromWindowsCodePage(lead.codePage) != encoding) continue;
        return (byte >= lead.first && byte <= lead.last) || (byte >= lead.secondFirst && byte <= lead.secondLast);
    }
    return false;
}

}  // namespace platform::rtf
