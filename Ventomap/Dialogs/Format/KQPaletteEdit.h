#pragma once
// One change that a format palette makes on a page, however many setters
// it sets off: one undo group, and every topic whose own attributes were
// marked re-mastered once at the end, in one kernel update. Re-mastering
// keeps what a topic owns, so marking first and re-mastering last gives
// what re-mastering after each mark gave, at a fraction of the work.
//
// Changes nest: the setters a change calls open inner changes, and only
// the outermost one closes the group and re-masters.

#include <vector>

#include "QKDStyleAttribID.h"

class CKQVozuDevViewController;
class IKQBranchPos;

class KQPaletteEdit {
public:
    // Opens the undo group on the page's document at the outermost level;
    // a null page opens nothing.
    void Begin(CKQVozuDevViewController* page);
    // Re-masters what was marked and closes the group at the outermost level.
    void End();
    bool IsOpen() const { return m_nDepth > 0; }

    // The attribute becomes the topic's own, and the topic is re-mastered
    // when the change ends.
    void MarkOwn(IKQBranchPos* position, EQKDStyleAttribID id);
    // Only the mark: the topic is not re-mastered for it.
    void MapOwn(IKQBranchPos* position, EQKDStyleAttribID id);
    void Remaster(IKQBranchPos* position);

private:
    void RemasterMarked();

    CKQVozuDevViewController* m_pPage = nullptr;
    int m_nDepth = 0;
    bool m_bGroupOpen = false;
    std::vector<IKQBranchPos*> m_vRemaster;
};
