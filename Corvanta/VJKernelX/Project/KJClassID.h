#pragma once
// The class IDs of the project kernel: objects are created, written and
// looked up as managers under them. The numbers are stored in documents.

#include "vj_ClassID.h"

namespace KJClassID {
inline constexpr vj_ClassID KernelProperty = static_cast<vj_ClassID>(2);
inline constexpr vj_ClassID Project = static_cast<vj_ClassID>(0x1001);
inline constexpr vj_ClassID ProjectManager = static_cast<vj_ClassID>(0x1002);
inline constexpr vj_ClassID Link = static_cast<vj_ClassID>(0x1003);
inline constexpr vj_ClassID LinkManager = static_cast<vj_ClassID>(0x1004);
inline constexpr vj_ClassID Task = static_cast<vj_ClassID>(0x1005);
inline constexpr vj_ClassID TaskManager = static_cast<vj_ClassID>(0x1006);
inline constexpr vj_ClassID TreeItem = static_cast<vj_ClassID>(0x1007);
inline constexpr vj_ClassID TreeItemObject = static_cast<vj_ClassID>(0x1008);
inline constexpr vj_ClassID TreeItemManager = static_cast<vj_ClassID>(0x1009);
inline constexpr vj_ClassID Resource = static_cast<vj_ClassID>(0x1010);
inline constexpr vj_ClassID ResourceManager = static_cast<vj_ClassID>(0x1011);
inline constexpr vj_ClassID Assignment = static_cast<vj_ClassID>(0x1012);
inline constexpr vj_ClassID ResAssignObject = static_cast<vj_ClassID>(0x1013);
inline constexpr vj_ClassID AssignmentManager = static_cast<vj_ClassID>(0x1014);
inline constexpr vj_ClassID DependencyManager = static_cast<vj_ClassID>(0x1015);
inline constexpr vj_ClassID CalendarMS = static_cast<vj_ClassID>(0x1016);
inline constexpr vj_ClassID WPCalendarMS = static_cast<vj_ClassID>(0x1017);
inline constexpr vj_ClassID CalendarManagerMS = static_cast<vj_ClassID>(0x1018);
inline constexpr vj_ClassID EventManager = static_cast<vj_ClassID>(0x1019);
inline constexpr vj_ClassID LinkCycleCheckerEx = static_cast<vj_ClassID>(0x1021);
inline constexpr vj_ClassID OldKernelProp = static_cast<vj_ClassID>(0x1025);
}  // namespace KJClassID

// The kernel data version from which the current class IDs are stored;
// older data is decoded by CKJKernelClassIDDecoder.
inline constexpr int kKJFirstCurrentClassIDVersion = 10;
// The version the project kernel writes.
inline constexpr int kKJKernelWriteVersion = 11;
// Kernel data of version 9 or lower has no critical-path results; version
// 10 or lower has no hyperlink.
inline constexpr int kKJLastVersionWithoutCriticalPath = 9;
inline constexpr int kKJLastVersionWithoutHyperlink = 10;
