/*
 * Copies and compares character runs cell by cell, and picks the single attribute a mask asks for.
 */
#include "CHARACTER.h"

CHARACTER& CHARACTER::operator=(CHARACTER const& other)
{
    if (this == &other)
        return *this;
    end = other.end;
    font.Eq(&other.font);
    size.Eq(&other.size);
    style.Eq(&other.style);
    colour.Eq(&other.colour);
    return *this;
}

bool CHARACTER::operator==(CHARACTER const& other) const
{
    return end == other.end && font.GetData() == other.font.GetData() &&
           colour.GetData() == other.colour.GetData() && style.GetData() == other.style.GetData() &&
           size.GetData() == other.size.GetData();
}

int CHARACTER::GetMaskedData(std::uint32_t* mask) const
{
    struct Group {
        std::uint32_t bits;
        int value;
    };
    // Order decides: a mask with both size and colour bits yields the size.
    Group const groups[] = {
        {kEffectsMask, style.GetData()}, {kProtectedMask, style.GetData()}, {kSizeMask, size.GetData()},
        {kColourMask, colour.GetData()}, {kFaceMask, font.GetData()},
    };
    for (Group const& group : groups) {
        // One shared bit is enough, and the mask then receives the whole group: 0x1 comes back as
        // 0x3CF.
        if ((*mask & group.bits) != 0) {
            *mask = group.bits;
            return group.value;
        }
    }
    return 0;
}
