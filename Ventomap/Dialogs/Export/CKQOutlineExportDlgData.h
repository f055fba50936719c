#pragma once
// The text and RTF outline options. Every field carries field ID 0: the
// controllers do not tell edits apart, they read the values when writing.

#include <string>

#include "CQKDlgData.h"

class CKQOutlineExportDlgData : public CQKDlgData {
public:
    void SetUseIndents(int value) { m_UseIndents = value; }
    void SetIndentStyle(int value) { m_IndentStyle = value; }
    void SetIncHyperLinks(int value) { m_IncHyperLinks = value; }
    void SetIncTextNotes(int value) { m_IncTextNotes = value; }
    void SetUseNumeration(int value) { m_UseNumeration = value; }
    void SetUseFormatting(int value) { m_UseFormatting = value; }
    void SetRTFPresence(int value) { m_RTFPresence = value; }

    // The unit a sub-topic is indented by: a tab, one blank for any other
    // indent style, nothing when indenting is off.
    std::wstring GetIndentText() const;

    CQKValueStateT<int, 0> m_UseIndents;
    // 0 a tab, any other value one blank.
    CQKValueStateT<int, 0> m_IndentStyle;
    CQKValueStateT<int, 0> m_IncHyperLinks;
    CQKValueStateT<int, 0> m_IncTextNotes;
    CQKValueStateT<int, 0> m_UseNumeration;
    // Keep the text formatting (the RTF outline).
    CQKValueStateT<int, 0> m_UseFormatting;
    // The RTF outline is being written.
    CQKValueStateT<int, 0> m_RTFPresence;

    CKQOutlineExportDlgData();
};
