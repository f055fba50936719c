#pragma once
// The undo record of a grid view: the header manager's record and the
// view's settings that are undone and saved with it.

#include "CQKGridControlHeaderManagerProp.h"

class CQKGridControlCustomProp
    : public CQKStateUndoObjectDataT<CQKGridControlCustomProp, CQKGridControlHeaderManagerProp> {
public:
    static constexpr double kDefaultRowHeight = 20.0;

    bool m_bDrawLineH = true;
    bool m_bDrawLineV = true;
    bool m_bResizeFromHeaders = false;
    bool m_bOption4 = false;
    bool m_bRowsResizable = false;
    bool m_bHighlightFocusRow = false;
    bool m_bHighlightFocusColumn = false;
    double m_dDefRowHeight = kDefaultRowHeight;
    QKLong m_nOption9 = 0;
    QKLong m_nFocusColumn = -1;  // a column index; -1 lets the focus go to any column

    auto Fields() const
    {
        return std::tie(owner, columns, showHeader, reservedHeight, fixedRows, fixedColumns, m_bDrawLineH, m_bDrawLineV,
                        m_bResizeFromHeaders, m_bOption4, m_bRowsResizable, m_bHighlightFocusRow,
                        m_bHighlightFocusColumn, m_dDefRowHeight, m_nOption9, m_nFocusColumn);
    }
};
