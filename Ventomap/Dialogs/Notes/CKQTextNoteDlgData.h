#pragma once
// The data of the text-note palette (dialog 16): the note of the selected
// topics as stored (RTF of our codec, or plain characters), whether any
// topic is selected, and whether the selected topics' notes differ. While
// they differ the palette shows the first topic's note and edits none:
// writing it would overwrite every other note with the first.

#include <string>

#include "CQKDlgData.h"

class CKQTextNoteDlgData : public CQKDlgData {
public:
    enum EField { kTextNote = 0 };

    void SetTextNote(std::wstring const& note, EValueState state) { m_TextNote.Set(note, state); }

    bool HasTopics() const { return m_bTopics; }
    void SetHasTopics(bool topics) { m_bTopics = topics; }
    bool NotesDiffer() const { return m_bDiffer; }
    void SetNotesDiffer(bool differ) { m_bDiffer = differ; }
    // The note can be typed into: topics selected whose notes agree.
    bool IsEditable() const { return m_bTopics && !m_bDiffer && HasTarget(); }

    CQKValueStateT<std::wstring, kTextNote> m_TextNote;

private:
    bool m_bTopics = false;
    bool m_bDiffer = false;
};
