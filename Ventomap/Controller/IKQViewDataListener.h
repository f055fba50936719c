#pragma once
// Hears a page's view triple whose existence undo or redo changed.

#include "QKStateUndoTypes.h"

class CKQViewData;

class IKQViewDataListener {
public:
    virtual ~IKQViewDataListener() = default;
    virtual void OnAddDelViewData(CKQViewData* data, EQKUndoObjectEventType type) = 0;
    // The triple is being destroyed (the undo history let it go).
    virtual void OnViewDataGone(CKQViewData* data) = 0;
};
