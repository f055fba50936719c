#pragma once
// The clipart browser's data: the collection shown (its place in the
// collection menu), the view (0 a collection, 1 the user's picture folder)
// and the picture of the first selected topic (-1 none).

#include "CQKDlgData.h"
#include "CQKValueStateT.h"

class CKQClipartViewDlgData : public CQKDlgData {
public:
    static constexpr QKLong kCurrentClipart = 0;
    static constexpr QKLong kViewMode = 1;
    static constexpr QKLong kCurrentSelection = 2;
    static constexpr int kCollectionView = 0;
    static constexpr int kFolderView = 1;

    CKQClipartViewDlgData() { m_CurrentSelection.Init(-1); }

    int GetCurrentClipart() const { return m_CurrentClipart; }
    int GetViewMode() const { return m_ViewMode; }
    int GetCurrentSelection() const { return m_CurrentSelection; }
    void SetCurrentClipart(int index, EValueState state) { m_CurrentClipart.Set(index, state); }
    void SetViewMode(int mode, EValueState state) { m_ViewMode.Set(mode, state); }
    void SetCurrentSelection(int id, EValueState state) { m_CurrentSelection.Set(id, state); }

    CQKValueStateT<int, kCurrentClipart> m_CurrentClipart;
    CQKValueStateT<int, kViewMode> m_ViewMode;
    CQKValueStateT<int, kCurrentSelection> m_CurrentSelection;
};
