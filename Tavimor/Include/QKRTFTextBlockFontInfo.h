#pragma once
// One run of uniformly formatted rich text, as the rich-text service
// describes it to exports and palettes. It lives only as long as the
// caller's list (IQKRichTextService::KillFontAndColorInfo frees it) and is
// never stored, so its layout is ours.

#include <cstdint>
#include <string>

#include "GY_COLOR.h"
#include "QKTypes.h"

struct QKRTFTextBlockFontInfo {
    std::wstring m_FontName;
    // Whole points, truncated.
    QKLong m_PointSize = 0;
    // 1 when italic.
    std::uint8_t m_Italic = 0;
    // Non-zero (2) when bold.
    std::uint8_t m_Bold = 0;
    std::uint8_t m_Underline = 0;
    std::uint8_t m_StrikeOut = 0;
    // 0xFF000000 | blue << 16 | green << 8 | red: black when the run has
    // no colour of its own, the background white.
    GY_COLOR m_TextColor;
    GY_COLOR m_BackColor;
    // Set to 1 and 0 by the fill that reads every attribute of a run, left
    // 0 by the fills of one attribute.
    std::uint8_t m_FullInfo = 0;
    std::uint8_t m_Reserved = 0;
    // UTF-16 units, as the service counts characters.
    QKLong m_Length = 0;
};
