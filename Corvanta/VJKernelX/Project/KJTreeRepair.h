#pragma once
// Puts page trees read from outside bytes (a document, a paste) back into a
// shape every walk and edit can rely on: child and slave lists hold only
// items that name their holder, parents and masters form no cycle and name
// items that exist, a slave's master is a master, every item reachable from
// a page's root names that page's manager, and a task shown by a master
// item names that item. What it changed is written as a line of the report.

#include "KJObjectMarks.h"

#include <cstdint>
#include <string>
#include <vector>

class CKJTreeItem;
class CKJTreeItemManager;

class CKJTreeRepair {
public:
    // The items to check (all of one kernel after loading, the pasted ones
    // after pasting) and the page trees whose roots are walked.
    CKJTreeRepair(std::vector<CKJTreeItem*> aItems, std::vector<CKJTreeItemManager*> aTrees);

    void Run();
    std::vector<std::string> const& GetReport() const { return m_aReport; }

private:
    void RepairLists(CKJTreeItem* pItem);
    void RepairParents();
    void RepairMasters();
    void AssignManagers();
    void OwnTasks();
    void Note(std::string const& sWhat, CKJTreeItem* pItem);
    // Whether the item is met for the first time in the list being pruned.
    bool FirstInList(CKJTreeItem* pItem);

    std::vector<CKJTreeItem*> m_aItems;
    std::vector<CKJTreeItemManager*> m_aTrees;
    // Each pruned list marks its items with a stamp of its own, so one
    // array serves every list.
    CKJObjectMarks m_listMarks;
    std::uint32_t m_nListStamp = 0;
    // The items a checked list of children kept (they name that holder).
    CKJObjectMarks m_listedByParent;
    std::vector<std::string> m_aReport;
};
