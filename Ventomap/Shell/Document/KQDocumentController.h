#pragma once
// The platform half of one map document as the window layer keeps it: the
// file's path, the unsaved-changes mark, and the document's snapshot undo
// manager. It tells its owner (the document window) when the mark or the
// path changes. No toolkit: the window listens through a callback.

#include <functional>
#include <string>

#include "IQKDocumentController.h"

class KQDocumentController : public IQKDocumentController {
public:
    using Changed = std::function<void()>;

    KQDocumentController() = default;

    void SetChanged(Changed changed) { m_changed = std::move(changed); }
    // Closing asks through this (the window's close with the save
    // question); false when there is none or the user kept the window.
    void SetCloseWithAsk(std::function<bool()> close) { m_close = std::move(close); }

    IQKDocument* GetDocument() override { return nullptr; }
    // Map documents undo by snapshots; the document owns it.
    IQKUndoManager* CreateUndoManager() override;
    bool CloseWithAsk() override { return m_close ? m_close() : false; }
    bool IsModified() const override { return m_modified; }
    void SetModified(bool modified) override;
    void SetPathFileName(wchar_t const* path) override;
    // Null for an untitled document.
    wchar_t const* GetPathFileName() const override { return m_path.empty() ? nullptr : m_path.c_str(); }

private:
    void Tell() const;

    Changed m_changed;
    std::function<bool()> m_close;
    std::wstring m_path;
    bool m_modified = false;
};
