#pragma once
// The HTML options kept between exports. Two controllers hold one each: the
// outline export reads the outline record of the first, the image-map
// export the map record of the second. No field reports its changes.

#include <string>

#include "CQKDlgData.h"
#include "CVJExportHtmlMapData.h"
#include "CVJExportHtmlOutlineData.h"

class CKQHtmlExportDlgData : public CQKDlgData {
public:
    CVJExportHtmlOutlineData m_OutlineData;
    CVJExportHtmlMapData m_MapData;
    // Kept for the layout of the options; nothing reads it.
    std::wstring m_sText;
};
