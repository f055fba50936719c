/*
 * Translates class IDs from older documents into current ones by using the old number as an index
 * into a table. A row's position is therefore its meaning: rows may not be removed or reordered,
 * and a retired number keeps its place.
 */
#include "KJKernelClassIDDecoder.h"

#include "KJClassID.h"

#include <iterator>

namespace {

// Old class number (the index) to class ID; vj_NoClass for retired numbers.
constexpr vj_ClassID kOldClassIDs[] = {
    static_cast<vj_ClassID>(0),     // 0
    vj_NoClass,                     // 1
    KJClassID::Resource,            // 2
    vj_NoClass,                     // 3
    KJClassID::Assignment,          // 4
    KJClassID::ResAssignObject,     // 5
    KJClassID::Task,                // 6
    KJClassID::TaskManager,         // 7
    KJClassID::Link,                // 8
    KJClassID::AssignmentManager,   // 9
    KJClassID::ResourceManager,     // 10
    KJClassID::LinkManager,         // 11
    KJClassID::Project,             // 12
    KJClassID::ProjectManager,      // 13
    KJClassID::DependencyManager,   // 14
    KJClassID::CalendarManagerMS,   // 15
    vj_NoClass,                     // 16
    KJClassID::TreeItem,            // 17
    KJClassID::TreeItemObject,      // 18
    KJClassID::TreeItemManager,     // 19
    KJClassID::CalendarMS,          // 20
    KJClassID::WPCalendarMS,        // 21
    KJClassID::OldKernelProp,       // 22
    KJClassID::LinkCycleCheckerEx,  // 23
};

}  // namespace

// IDs from kKJFirstCurrentClassIDVersion onwards pass unchanged. In older versions 6 gives Task,
// the retired 16 gives vj_NoClass, and so does 24, one past the last row.
vj_ClassID CKJKernelClassIDDecoder::DecodeClassID(vj_ClassID nClassID, int nVersion)
{
    if (nVersion >= kKJFirstCurrentClassIDVersion)
        return nClassID;
    auto const nOld = static_cast<long>(nClassID);
    // Both bounds are tested on a signed value, so a negative ID cannot index the table.
    if (nOld < 0 || nOld >= static_cast<long>(std::size(kOldClassIDs)))
        return vj_NoClass;
    return kOldClassIDs[nOld];
}
