#include "KQPlainTextRTS.h"

#include "RtfReader.h"
#include "RtfWriter.h"

namespace {

// Wide strings hold UTF-16 units; an element beyond them (a whole code
// point) is split into its surrogate pair rather than cut.
std::u16string KQUnitsOfWide(std::wstring const& text)
{
    std::u16string units;
    units.reserve(text.size());
    for (wchar_t const ch : text) {
        auto const code = static_cast<std::uint32_t>(ch);
        if (code > 0xFFFF && code <= 0x10FFFF) {
            units.push_back(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(code & 0xFFFF));
        }
    }
    return units;
}

std::wstring KQWideOfUnits(std::u16string const& units)
{
    return std::wstring(units.begin(), units.end());
}

}  // namespace

std::wstring CKQPlainTextRTS::GetText(bool rtf)
{
    std::u16string const units = KQUnitsOfWide(m_sText);
    if (!rtf)
        return KQWideOfUnits(platform::rtf::RtfReader::PlainText(units));
    if (platform::rtf::RtfReader::IsRtf(units))
        return m_sText;
    return KQWideOfUnits(platform::rtf::RtfWriter::Write(platform::rtf::RtfReader::ReadRichText(units)));
}
