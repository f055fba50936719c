#pragma once
// The mind-map format settings of an older document: a head flag, a
// profile name and 69 settings S1 to S69, each a dumbvalue (texts S20,
// S36 and S63, booleans S21, S37 and S64, the rest int32). Built-in
// profiles assign their values over a common block.

#include <cstdint>

#include "CString.h"
#include "dumbvalue.h"

class CArch;

class FormatMapData {
public:
    static constexpr int kSettings = 69;
    enum class Kind { Int, Bool, Text };

    // Every setting set, not modified, to the common block's value.
    FormatMapData();
    // Every flag cleared, then the profile (0 for a number outside 0-23).
    explicit FormatMapData(int profile);
    FormatMapData(FormatMapData const& other);
    FormatMapData& operator=(FormatMapData const& other);
    // The 69 values; flags, name and head are not compared.
    bool operator==(FormatMapData const& other) const;
    bool operator!=(FormatMapData const& other) const { return !(*this == other); }

    static Kind KindOf(int setting);

    void LoadProfile(int profile);
    // Reads the profile record of a mind-map chunk of version `version`.
    void Serialize(CArch& archive, int version);
    void SetModified();
    void ClearModified();

    // Setting n (1 to 69) of its kind.
    dumbvalue<std::int32_t> const& Int(int n) const { return m_ints[n]; }
    dumbvalue<bool> const& Bool(int n) const { return m_bools[n]; }
    dumbvalue<CString> const& Text(int n) const { return m_texts[n]; }
    void AssignInt(int n, std::int32_t value) { m_ints[n].Assign(value); }
    void AssignBool(int n, bool value) { m_bools[n].Assign(value); }
    void AssignText(int n, char const* value) { m_texts[n].Assign(CString(value)); }

    std::uint8_t m_head = 0;
    CString m_name;

private:
    void SetFlags(int n, bool set, bool modified);
    bool IsModified(int n) const;
    void ReadInts(CArch& archive, int first, int last);

    // Indexed by setting number; only the slots of each kind are used.
    dumbvalue<std::int32_t> m_ints[kSettings + 1];
    dumbvalue<bool> m_bools[kSettings + 1];
    dumbvalue<CString> m_texts[kSettings + 1];
};
