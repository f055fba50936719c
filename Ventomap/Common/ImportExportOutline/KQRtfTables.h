#pragma once
// The font and colour tables of an RTF text, read to merge the tables of
// every title and note into the one table pair of an RTF outline. Only
// what those tables need is read; a table that does not end as it should
// reads as failed, and its entries up to there are kept.

#include <string_view>
#include <vector>

#include "CQKFontInfo.h"

class KQRtfTables {
public:
    // One entry ("{\f0\fswiss\fcharset77 Helvetica;}", braces optional):
    // the position after it, or npos when it is no font entry.
    static std::size_t ParseFontInfo(CQKFontInfo& info, std::wstring_view text);
    // Appends the entries of the text's "\fonttbl"; true when the table was
    // read to its closing brace.
    static bool FillFontTable(std::wstring_view rtf, std::vector<CQKFontInfo>& fonts);
    // The colours of the text's "\colortbl" after the automatic colour, as
    // 0x00BBGGRR; true when the table read whole.
    static bool FillColorTable(std::wstring_view rtf, std::vector<unsigned long>& colours);
};
