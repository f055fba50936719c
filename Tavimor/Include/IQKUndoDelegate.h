#pragma once
// Wraps every undo and redo of an undo manager (the document is one).

class IQKUndoDelegate {
public:
    virtual ~IQKUndoDelegate() = default;
    virtual bool OnUndo() = 0;
    virtual bool OnRedo() = 0;
};
