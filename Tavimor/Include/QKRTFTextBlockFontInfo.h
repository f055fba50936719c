#pragma once
// One run of uniformly formatted rich text, as the rich-text service
// describes it.

#include <string>

#include "GY_COLOR.h"
#include "QKTypes.h"

struct QKRTFTextBlockFontInfo {
    std::wstring m_FontName;
    QKLong m_PointSize = 0;  // filled by the service
    QKULong m_Style = 0;     // font traits, filled by the service
    GY_COLOR m_TextColor;
    GY_COLOR m_BackColor;
    QKLong m_Length = 0;
};
