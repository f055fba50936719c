#pragma once
// The class IDs of the mind-map kernel: topics, appearances, relations,
// attached objects and their managers. The numbers are stored in documents.

#include "vj_ClassID.h"

namespace KQClassID {
inline constexpr vj_ClassID Branch = static_cast<vj_ClassID>(0x2001);
inline constexpr vj_ClassID BranchPos = static_cast<vj_ClassID>(0x2002);
inline constexpr vj_ClassID BranchManager = static_cast<vj_ClassID>(0x2003);
inline constexpr vj_ClassID Relation = static_cast<vj_ClassID>(0x2004);
inline constexpr vj_ClassID RelationPos = static_cast<vj_ClassID>(0x2005);
inline constexpr vj_ClassID RelationManager = static_cast<vj_ClassID>(0x2006);
inline constexpr vj_ClassID AttachedObject = static_cast<vj_ClassID>(0x2007);
inline constexpr vj_ClassID AttachedObjectPos = static_cast<vj_ClassID>(0x2008);
inline constexpr vj_ClassID AttachedObjectManager = static_cast<vj_ClassID>(0x2009);
inline constexpr vj_ClassID EventManager = static_cast<vj_ClassID>(0x200a);
}  // namespace KQClassID
