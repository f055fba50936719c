#pragma once
// Chooses, for each autosaved document found at launch, whether to keep,
// delete or restore it (the restore dialog, or an automatic answer).

#include <vector>

#include "CQKDocRestoreInfo.h"

class IQKRestoreDelegate {
public:
    // May change each record's action; true to carry the actions out.
    virtual bool WaitForUserReaction(std::vector<CQKDocRestoreInfo>& records) = 0;

protected:
    ~IQKRestoreDelegate() = default;
};
