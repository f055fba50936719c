#pragma once
// Font renumberings: pairs of an old and a new font number, kept in
// ascending order of the old number with each old number once.

#include <cstdint>

#include "CArray.h"

struct ChangingPair {
    std::int32_t oldNumber = 0;
    std::int32_t newNumber = 0;
};

class CChangesList : public CArray<ChangingPair> {
public:
    // Whether old is listed; *index gets its position or where it would go.
    bool Find(int old, int* index) const;
    bool NeedChange(int old, int* out) const;
    void AddChangingPair(int old, int renumbered);
};
