#pragma once
// When the menus are validated again: after a change of the document, the
// page shown, the selection, an editor opening or closing, or the active
// window, once on idle however many changes came before it. Typing into
// an open editor changes none of these, so keys run no pass; a command
// checks its own rule again when it fires.

enum class EKQCommandChange {
    Document,
    Page,
    Selection,
    Editor,
    Window,
    // Text typed into an open editor: no change the menus follow.
    Typing,
};

class KQCommandUpdates {
public:
    // True when an idle pass must be asked for now (none is pending).
    bool Changed(EKQCommandChange change)
    {
        if (change == EKQCommandChange::Typing || m_pending)
            return false;
        m_pending = true;
        return true;
    }
    // The idle pass runs: true when one was pending.
    bool RunPass()
    {
        if (!m_pending)
            return false;
        m_pending = false;
        ++m_passes;
        return true;
    }
    bool Pending() const { return m_pending; }
    long Passes() const { return m_passes; }

private:
    bool m_pending = false;
    long m_passes = 0;
};
