#pragma once
// Copies, for the tests, of the small RTF readers the outline export runs
// over every topic text: its font- and colour-table readers, its cut of a
// text into pieces at "}" and its renumbering of a control. They are as
// naive as the export's own, which is the point: our writer's output must
// pass through them intact.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace outline_copy {

struct FontInfo {
    int family = 0;  // 0 nil, 1 roman, 2 swiss, 3 modern, 4 script, 5 decor, 6 tech, 7 bidi
    int charset = 1;
    std::u16string name;
    std::u16string nonTaggedName;
};

// 1 when the table was read to its closing brace; entries read are appended.
int FillFontTable(std::u16string_view rtf, std::vector<FontInfo>& fonts);
// 1 or 0; colours 0x00BBGGRR after the automatic one.
int FillColorTable(std::u16string_view rtf, std::vector<std::uint32_t>& colors);
// Every "}" ends a piece (dropped with it); the text after the last is lost.
std::vector<std::u16string> CutAtClosingBraces(std::u16string_view rtf);
// The pieces the export writes: those without braces.
std::vector<std::u16string> WrittenPieces(std::u16string_view rtf);
// Renumbers every tag directly followed by a digit through the map.
void ChangeTagNumber(std::u16string& piece, std::u16string_view tag, const std::vector<int>& map);

}  // namespace outline_copy
