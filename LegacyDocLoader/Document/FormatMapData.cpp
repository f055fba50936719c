/*
 * Holds a numbered set of format settings, fills it from built-in profiles and reads it from an
 * archive. Each setting number belongs to one of three kinds, and KindOf decides which of the
 * parallel int, bool and text arrays holds it, so the methods dispatch through it. A profile is
 * loaded as the common block with its few differences laid on top. Flags beside each value record
 * whether it is set and whether it was modified.
 */
#include "FormatMapData.h"

#include "CArch.h"

namespace {

// One difference from the common block: the number of an int setting and the value that replaces
// the common one.
struct ProfileAssignment {
    int setting;
    std::int32_t value;
};

// The common block, S1 to S69; texts and booleans are given apart.
std::int32_t const kCommonInts[FormatMapData::kSettings + 1] = {
    0,
    123, 4, 1, 123, 4, 1, 124, 15, 1,     // S1-S9
    0, 0, 0, 0, 0, 0, 0, 0, 1, 0,         // S10-S19
    0, 0, 14, 0, 15, 1,                   // S20-S25
    0, 0, 0, 0, 0, 0, 0, 0, 1, 0,         // S26-S35
    0, 0, 12, 0, 15, 1, 1, 3,             // S36-S43
    124, 15, 1, 123, 4, 1, 124, 15, 1,    // S44-S52
    0, 0, 0, 0, 0, 0, 0, 0, 1, 0,         // S53-S62
    0, 0, 14, 0, 15, 1, 4,                // S63-S69
};

// A profile lists only what differs. A null font leaves the common font in setting 20 or 36, and
// an empty list leaves all ints as they are in the common block.
struct FormatProfile {
    std::initializer_list<ProfileAssignment> ints;
    char const* font20;
    char const* font36;
};

// Profiles 1 to 7 as the old editor defined them; of 8 to 22 only their
// fonts are known, their other values lie with the mind-map editor.
FormatProfile const kFormatProfiles[23] = {
    {{}, nullptr, nullptr},
    {{{42, 1}, {43, 3}}, nullptr, nullptr},
    {{{7, 7}, {9, 52}, {42, 3}, {43, 6}, {44, 7}, {46, 52}, {50, 7}, {52, 52}}, nullptr, nullptr},
    {{{7, 5}, {9, 52}, {43, 7}, {44, 5}, {46, 52}, {50, 5}, {52, 52}, {69, 5}}, nullptr, nullptr},
    {{{7, 1}, {8, 2}, {9, 52}, {42, 2}, {43, 8}, {44, 1}, {45, 2}, {46, 52}, {50, 1}, {51, 2}, {52, 52}, {69, 2}},
     nullptr, nullptr},
    {{{7, 5}, {8, 4}, {9, 52}, {43, 9}, {44, 5}, {45, 4}, {46, 52}, {50, 5}, {51, 4}, {52, 52}, {69, 3}},
     nullptr, nullptr},
    {{{7, 2}, {8, 1}, {9, 52}, {42, 1}, {43, 10}, {44, 2}, {45, 1}, {46, 52}, {50, 2}, {51, 1}, {52, 52}},
     nullptr, nullptr},
    {{{1, 0},  {2, 8},  {3, 5},  {4, 0},  {5, 8},  {6, 8},  {7, 3},  {8, 11}, {9, 50},  {10, 0}, {11, 1},
      {12, 0}, {13, 0}, {19, 0}, {22, 12}, {23, 0}, {24, 15}, {25, 1}, {26, 0}, {27, 1}, {28, 0}, {29, 0},
      {35, 0}, {38, 10}, {39, 0}, {40, 15}, {41, 1}, {42, 0}, {43, 5}, {44, 3}, {45, 11}, {46, 50}, {47, 0},
      {50, 3}, {51, 11}, {52, 50}, {66, 0}, {67, 15}, {68, 1}},
     "Times New Roman", "Times New Roman"},
    {{}, "Times New Roman", "Times New Roman"},
    {{}, "Tahoma", "Tahoma"},
    {{}, "Impact", "Impact"},
    {{}, "Arial Black", nullptr},
    {{}, "Tahoma", "Verdana"},
    {{}, "Times New Roman", nullptr},
    {{}, "Courier New", "Courier New"},
    {{}, nullptr, nullptr},
    {{}, nullptr, nullptr},
    {{}, "Impact", "Impact"},
    {{}, "Times New Roman", "Times New Roman"},
    {{}, "Times New Roman", "Times New Roman"},
    {{}, nullptr, nullptr},
    {{}, "Tahoma", nullptr},
    {{}, "Microsoft Sans Serif", "Microsoft Sans Serif"},
};

}  // namespace

FormatMapData::Kind FormatMapData::KindOf(int setting)
{
    // Numbering starts at 1, and any number not listed here counts as an int. A new text or bool
    // setting has to be added here and given its common value in LoadProfile.
    switch (setting) {
    case 20:
    case 36:
    case 63: return Kind::Text;
    case 21:
    case 37:
    case 64: return Kind::Bool;
    default: return Kind::Int;
    }
}

FormatMapData::FormatMapData()
{
    LoadProfile(0);
    // The default object starts with no setting marked as modified; the constructor that takes a
    // profile doesn't clear the marks.
    ClearModified();
}

FormatMapData::FormatMapData(int profile)
{
    // 23 is let through, but LoadProfile has no differences for it, so it gives the same common
    // block as 0.
    LoadProfile(profile >= 0 && profile <= 23 ? profile : 0);
}

FormatMapData::FormatMapData(FormatMapData const& other)
{
    *this = other;
}

FormatMapData& FormatMapData::operator=(FormatMapData const& other)
{
    if (this == &other)
        return *this;
    m_name = other.m_name;
    for (int n = 1; n <= kSettings; ++n) {
        switch (KindOf(n)) {
        case Kind::Int: m_ints[n].Assign(other.m_ints[n].value); break;
        case Kind::Bool: m_bools[n].Assign(other.m_bools[n].value); break;
        case Kind::Text: m_texts[n].Assign(other.m_texts[n].value); break;
        }
        // Flags are carried over only from modified settings, which become both set and modified
        // in the copy. For the others the flags stay as Assign leaves them.
        if (other.IsModified(n))
            SetFlags(n, true, true);
    }
    m_head = other.m_head;
    return *this;
}

bool FormatMapData::operator==(FormatMapData const& other) const
{
    // Equality covers the values alone: the name, m_head and the set and modified flags play no
    // part.
    for (int n = 1; n <= kSettings; ++n) {
        bool const same = KindOf(n) == Kind::Int    ? m_ints[n].value == other.m_ints[n].value
                          : KindOf(n) == Kind::Bool ? m_bools[n].value == other.m_bools[n].value
                                                    : m_texts[n].value == other.m_texts[n].value;
        if (!same)
            return false;
    }
    return true;
}

void FormatMapData::LoadProfile(int profile)
{
    // The table also has entries at the text and bool numbers; the kind test skips them, and the
    // loops below give those settings their values.
    for (int n = 1; n <= kSettings; ++n)
        if (KindOf(n) == Kind::Int)
            m_ints[n].Assign(kCommonInts[n]);
    for (int n : {20, 36, 63})
        AssignText(n, "Geneva");
    for (int n : {21, 37, 64})
        AssignBool(n, false);
    m_head = 0;
    // The table's last index is 22, so this test also guards the lookup below. Any other number
    // ends with the plain common block.
    if (profile < 1 || profile > 22)
        return;
    FormatProfile const& values = kFormatProfiles[profile];
    // Differences go on after the common values, which they overwrite. Profile 2, for instance,
    // turns setting 7 from 124 into 7 and setting 43 from 3 into 6.
    for (ProfileAssignment const& assignment : values.ints)
        AssignInt(assignment.setting, assignment.value);
    if (values.font20 != nullptr)
        AssignText(20, values.font20);
    if (values.font36 != nullptr)
        AssignText(36, values.font36);
}

void FormatMapData::ReadInts(CArch& archive, int first, int last)
{
    for (int n = first; n <= last; ++n) {
        // The variable starts from the current value, so a read that stores nothing would leave
        // the setting as it was.
        std::int32_t value = m_ints[n].value;
        archive >> value;
        m_ints[n].Assign(value);
    }
}

void FormatMapData::Serialize(CArch& archive, int version)
{
    auto readText = [&](int n) {
        CString value = m_texts[n].value;
        archive >> value;
        m_texts[n].Assign(value);
    };
    auto readBool = [&](int n) {
        std::uint8_t value = m_bools[n].value ? 1 : 0;
        archive >> value;
        m_bools[n].Assign(value != 0);
    };
    // The sequence is the file's layout and not numeric: 15 comes before 14, text 36 before text
    // 20, and 19 and 35 only after 43. Together these reads cover settings 1 to 43 once each.
    ReadInts(archive, 1, 13);
    ReadInts(archive, 15, 15);
    ReadInts(archive, 14, 14);
    ReadInts(archive, 16, 18);
    readBool(21);
    ReadInts(archive, 22, 25);
    readText(36);
    readText(20);
    ReadInts(archive, 26, 34);
    readBool(37);
    ReadInts(archive, 38, 43);
    ReadInts(archive, 19, 19);
    ReadInts(archive, 35, 35);
    if (version > 0)
        archive >> m_name;
    // Settings an older file doesn't contain keep the values they had before the call, so what was
    // loaded earlier shows through. A version 5 file supplies 47 to 69 but leaves 44 to 46 alone.
    if (version > 4) {
        ReadInts(archive, 47, 62);
        readText(63);
        readBool(64);
        ReadInts(archive, 65, 69);
    }
    // Although lower in number, 44 to 46 stand at the end of the record, because their version
    // condition is the latest one.
    if (version > 5)
        ReadInts(archive, 44, 46);
    // Values that come from a file don't count as modifications, so this has to follow the last
    // read.
    ClearModified();
}

void FormatMapData::SetFlags(int n, bool set, bool modified)
{
    // Only the array that holds this setting's kind is touched; the comma joins both assignments
    // into one statement per case.
    switch (KindOf(n)) {
    case Kind::Int: m_ints[n].set = set, m_ints[n].modified = modified; break;
    case Kind::Bool: m_bools[n].set = set, m_bools[n].modified = modified; break;
    case Kind::Text: m_texts[n].set = set, m_texts[n].modified = modified; break;
    }
}

bool FormatMapData::IsModified(int n) const
{
    switch (KindOf(n)) {
    case Kind::Int: return m_ints[n].modified;
    case Kind::Bool: return m_bools[n].modified;
    default: return m_texts[n].modified;
    }
}

void FormatMapData::SetModified()
{
    // SetFlags writes both flags at once, so the current `set` flag is looked up and passed back
    // in to keep it unchanged.
    for (int n = 1; n <= kSettings; ++n)
        SetFlags(n, KindOf(n) == Kind::Int ? m_ints[n].set : KindOf(n) == Kind::Bool ? m_bools[n].set : m_texts[n].set,
                 true);
}

void FormatMapData::ClearModified()
{
    // The `set` flags and the values stay as they are.
    for (int n = 1; n <= kSettings; ++n) {
        switch (KindOf(n)) {
        case Kind::Int: m_ints[n].modified = false; break;
        case Kind::Bool: m_bools[n].modified = false; break;
        case Kind::Text: m_texts[n].modified = false; break;
        }
    }
}
