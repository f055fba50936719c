#pragma once
// While an import fills a fresh document nothing is recorded for undo, and
// afterwards the history is empty: the document's history starts after
// the read, as after opening a native file.

#include "CQKStateUndoManager.h"

class KQImportHistory {
public:
    explicit KQImportHistory(CQKStateUndoManager* undo) : m_undo(undo), m_recording(undo->IsEnabled())
    {
        if (m_recording)
            m_undo->Disable();
        m_undo->BeginGroup(nullptr);
    }
    ~KQImportHistory()
    {
        m_undo->EndGroup();
        if (m_recording)
            m_undo->Enable();
        m_undo->ClearAll();
    }
    KQImportHistory(KQImportHistory const&) = delete;
    KQImportHistory& operator=(KQImportHistory const&) = delete;

private:
    CQKStateUndoManager* m_undo;
    bool m_recording;
};
