#pragma once
// How a link constrains its successor, and the answers given when a link is
// created or changed. Both values are stored in documents.

#include "QKTypes.h"

// The bound a link puts on its successor. A value outside 0 to 3 is kept and
// saved but constrains nothing.
enum EVJLinkType : QKLong {
    eVJLinkStartToStart = 0,
    eVJLinkStartToFinish = 1,
    eVJLinkFinishToStart = 2,
    eVJLinkFinishToFinish = 3,
};

namespace KJLinkResult {
inline constexpr int Accepted = 0;
// Same task, one task contains the other, or the link would close a cycle.
inline constexpr int Cycle = 1;
// The two tasks are shown on no common page.
inline constexpr int NoCommonProject = 2;
// A link from the first task to the second already exists (of any type).
inline constexpr int AlreadyExists = 3;
// The kernel has no dependency graph to check the link against.
inline constexpr int NotCheckable = 5;
}  // namespace KJLinkResult
