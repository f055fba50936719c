#pragma once
// One client's spelling check: what it walks, where the walk stands, and
// which text of which task is being read.

#include "CQKObjectManager_RTTITyped.h"
#include "PlatformString.h"
#include "QKTypes.h"

#include <cstddef>
#include <string>
#include <vector>

// What a check walks: the tree items below a root (the only kind searched)
// or a list of tasks (kept, not searched).
enum EVJCheckedObjects : int {
    eVJCheckTaskArray = 0,
    eVJCheckTreeItems = 1,
};

// The task checking mode the search acts on; other modes are kept only.
inline constexpr int kVJSearchedTaskMode = 2;

// Where the walk stands between searches. No pointer is kept: the item is
// found again by its ID at every search, and when it left the walk
// (deleted, or moved from under the root) the walk goes on with the item
// that stands at its place, the index-th of the walk.
struct SVJWalkPlace {
    QKLong itemID = -1;  // -1: the walk's first item
    std::size_t index = 0;
    bool atEnd = false;
};

struct SVJSpellCheckingObject {
    int objectType = eVJCheckTreeItems;
    int taskCheckingMode = kVJSearchedTaskMode;
    // The root by ID, found through the kernel's objects at every search.
    QKLong rootID = -1;
    CQKObjectManager_RTTITyped* objects = nullptr;
    SVJWalkPlace current;
    // The tasks of an array check, by ID.
    std::vector<QKLong> taskIDs;
    // The misspelling shown last, in UTF-16 units of `text`.
    platform::text::TextRange range;
    bool finishedTask = false;
    bool checkingName = false;
    bool checkingNote = false;
    bool nameShown = false;
    bool noteShown = false;
    bool active = false;
    // The plain characters of the text being read.
    std::wstring text;
};
