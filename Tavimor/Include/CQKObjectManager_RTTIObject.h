#pragma once
// The object manager of the drawing and grid kernels: classes are class
// records, written by name (uint32 byte count, then the bytes without
// terminator) and found again by name when read.

#include <string_view>
#include <unordered_map>

#include "CQKObjectManagerT.h"
#include "QKSlotMemo.h"

class ClassID;

class CQKObjectManager_RTTIObject : public CQKObjectManagerT<ClassID const*> {
public:
    // Two records denote the same class when their names are equal.
    bool IsEq(ClassID const* a, ClassID const* b) const override;
    void WriteClassIDType(CQKArch* archive, ClassID const* classID) override;
    // False when the name is not that of a registered record (a record
    // found only through a colliding hash does not count).
    bool ReadClassIDType(CQKArch* archive, ClassID const*& classID) override;

private:
    using RecentClasses = TQKSlotMemo<std::string_view, ClassID const*, 64>;

    static std::size_t HashName(std::string_view name);
    static std::size_t OtherSlotHash(std::size_t hash);
    ClassID const* const* FindRecentClass(std::string_view name, std::size_t hash) const;
    ClassID const* FindReadClass(std::string_view name);

    // The records already found by name, keyed by their own (static) names:
    // a page names a few dozen classes hundreds of thousands of times. The
    // slots answer most records before the map has hashed the whole name.
    std::unordered_map<std::string_view, ClassID const*> m_readClasses;
    RecentClasses m_recentClasses;
    RecentClasses m_otherRecentClasses;
};
