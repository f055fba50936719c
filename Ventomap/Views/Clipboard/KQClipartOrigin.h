#pragma once
// Clipart IDs number this process's pictures only: another run of the
// program, with other collections or another picture folder, means other
// pictures by the same numbers. The clipboard's change count after this
// process put a clipart item there says whether the item on it now is
// ours; any other one is pasted as the picture that travels with it.

#include <cstdint>

class KQClipartOrigin {
public:
    static void Copied(std::int64_t changeCount);
    static bool IsOurs(std::int64_t changeCount);
};
