#pragma once
// What the window that shows a document hears from it: which page to show
// (and with which views), and which pages undo or redo brought back or
// removed, so that the page bar follows.

#include "QKStateUndoTypes.h"

class CQKView;

class IKQDocumentListener {
public:
    virtual ~IKQDocumentListener() = default;
    virtual int OnPageUndoRedo(int page, EQKUndoObjectEventType type) = 0;
    virtual int ShowPage(int page, CQKView*& map, CQKView*& grid, bool select) = 0;
};
