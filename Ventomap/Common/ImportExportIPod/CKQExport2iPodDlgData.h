#pragma once
// Dialog 22's data: which iPod outline to send (1 the topics, 0 the text
// notes) and the note's title, kept as its file name.

#include <string>

#include "CQKDlgData.h"

class CKQExport2iPodDlgData : public CQKDlgData {
public:
    static constexpr int kNotesOutline = 0;
    static constexpr int kTopicsOutline = 1;

    void SetFileName(std::wstring const& value, EValueState state) { m_FileName.Set(value, state); }

    int m_nOutlineForm = kTopicsOutline;
    CQKValueStateT<std::wstring, 0> m_FileName;
};
