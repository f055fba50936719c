/*
 * Maps a font family to its RTF control through a table indexed by the enum's values, so both must
 * keep the same order.
 */
#include "CQKFontInfo.h"

#include <array>

namespace {

constexpr std::array<wchar_t const*, 8> kFamilyTags = {L"\\fnil",    L"\\froman", L"\\fswiss", L"\\fmodern",
                                                       L"\\fscript", L"\\fdecor", L"\\ftech",  L"\\fbidi"};

}  // namespace

wchar_t const* CQKFontInfo::GetFontFamilyTag(int family)
{
    if (family < 0 || family >= static_cast<int>(kFamilyTags.size()))
        return nullptr;
    return kFamilyTags[static_cast<std::size_t>(family)];
}
