#pragma once
// Dialog 33: sorts the sub-topics of a page's central topic when the sheet
// answers OK, and lays the page out again, as one undo step. One per
// document window; the page controller whose Sort Topics command ran the
// sheet is the target.

#include "CQKDialogController.h"
#include "CQKValueStateListener.h"

class CKQSortDlgData;
class CKQVozuDevViewController;

class CKQSortDlgController : public CQKDialogController, public CQKValueStateListener {
public:
    static constexpr int kDialogID = 33;

    CQKDlgData* MakeDlgData() const override;
    CKQSortDlgData* GetSortData() const;

    void SetTarget(CKQVozuDevViewController* page) { m_pTarget = page; }
    CKQVozuDevViewController* GetTarget() const { return m_pTarget; }

    // The Sort Topics command: the sheet opens (the answer 4 while it
    // runs) and sorts when it closes with OK.
    int RunSheet(CKQVozuDevViewController* page);

    // The sheet's answer 0 sorts.
    void OnChangeValueState(CQKBaseValueState* state, QKLong fieldID) override;

    // The branch manager's sort of a choice: 6 alphanumeric, 7 alphabetic,
    // 8 completion, 9 priority.
    static int SortType(int sortBy);
    // The depth the branch manager takes: one level, every level (-1), or
    // the chosen number of levels, at least one (0 would mean every level).
    static int SortDepth(int depth, int level);

private:
    void Sort();

    CKQVozuDevViewController* m_pTarget = nullptr;
};
