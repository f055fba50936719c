#pragma once
// One style preset (a theme): a style per kind of map object and a name.
// The styles belong to the document draw kernel's style manager; the
// record only names them. A preset's picture comes only from stored
// documents; it never changes once read, so copies of the record share it.

#include "EKQPresetItem.h"

#include <map>
#include <memory>
#include <string>

class CQKDStyle;
class GYBMContext;

struct SKQStylePreset {
    std::map<EKQPresetItem, CQKDStyle*> m_styles;
    std::wstring m_strName;
    // Kept, copied and stored; nothing else reads it.
    int m_nSubCount = 0;
    bool m_bHasPicture = false;
    std::shared_ptr<const GYBMContext> m_pPicture;
    int m_nReserved = -1;

    // Styles, name, sub count and picture flag.
    bool operator==(const SKQStylePreset& other) const
    {
        return m_styles == other.m_styles && m_strName == other.m_strName && m_nSubCount == other.m_nSubCount &&
               m_bHasPicture == other.m_bHasPicture;
    }
};
