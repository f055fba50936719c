#pragma once
// The Sort Topics sheet's choices, kept for the document window's life so
// that the sheet opens with the last ones. Every field reports ID 0.

#include "CQKDlgData.h"

class CKQSortDlgData : public CQKDlgData {
public:
    // Sort keys, depths, orders and the sheet's answers.
    enum ESortBy : int { kAlphanumeric = 0, kAlphabetic = 1, kCompletion = 2, kPriority = 3 };
    enum EDepth : int { kOneLevel = 0, kAllLevels = 1, kLevels = 2 };
    enum EOrder : int { kAscending = 0, kDescending = 1 };
    enum EResult : int { kOK = 0, kCancel = 1, kOpen = 4 };

    CKQSortDlgData() { m_DialogResult.Init(kOpen); }

    int GetSortBy() const { return m_SortBy; }
    int GetDepth() const { return m_Depth; }
    int GetLevel() const { return m_Level; }
    int GetOrder() const { return m_Order; }
    int GetDialogResult() const { return m_DialogResult; }
    void SetSortBy(int value) { m_SortBy = value; }
    void SetDepth(int value) { m_Depth = value; }
    void SetLevel(int value) { m_Level = value; }
    void SetOrder(int value) { m_Order = value; }
    void SetDialogResult(int value, EValueState state) { m_DialogResult.Set(value, state); }

    CQKValueStateT<int, 0> m_SortBy;
    CQKValueStateT<int, 0> m_Depth;
    CQKValueStateT<int, 0> m_Level;
    CQKValueStateT<int, 0> m_Order;
    CQKValueStateT<int, 0> m_DialogResult;
};
