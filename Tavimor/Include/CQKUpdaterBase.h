#pragma once
// Nested begin/end calls made into one transaction: the first BeginUpdate
// opens it, the matching last EndUpdate closes it, and a CancelUpdate at any
// level turns that close into a cancellation. Calls made while the closing
// hook runs are ignored, so the hook cannot reopen what is closing.

#include "QKTypes.h"

class CQKUpdaterBase {
public:
    CQKUpdaterBase() = default;
    CQKUpdaterBase(CQKUpdaterBase const&) = delete;
    CQKUpdaterBase& operator=(CQKUpdaterBase const&) = delete;
    virtual ~CQKUpdaterBase() = default;

    void BeginUpdate();
    void EndUpdate();
    void CancelUpdate();

    QKLong GetUpdateDepth() const { return m_nDepth; }
    bool IsUpdateClosing() const { return m_bBusy != 0; }
    bool IsUpdateCancelled() const { return m_bCancelled != 0; }

protected:
    virtual void OnBeginUpdate() = 0;
    virtual void OnEndUpdate() = 0;
    virtual void OnCancelUpdate() = 0;

private:
    QKLong m_nDepth = 0;
    QKULong m_bBusy = 0;
    QKULong m_bCancelled = 0;
};
