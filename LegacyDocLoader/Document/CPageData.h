#pragma once
// One page of an older document: its root group (owned), name, object-ID
// counter and free IDs, and an index answering lookups by object ID as the
// depth-first walk of the page does (the first of duplicates), built when
// first asked.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "CGroup.h"
#include "CString.h"

class CPageData {
public:
    CPageData() : m_root(std::make_unique<CGroup>()) {}

    CGroup* GetRoot() const { return m_root.get(); }
    // A free ID above the base, else the counter's next; -1 when the
    // counter is at its end.
    int GetNewID();
    void RemoveAtID(int id);
    // Gives a deleted paint's ID back: appended, so it is the next one
    // GetNewID hands out while above the base; its index in the list.
    int AddDelID(int id);
    // The free IDs: the gaps among the IDs present, so a counter from the
    // file costs nothing; the base ID becomes the counter.
    void SetArrayDelID();
    // The paint with this object ID, as GetPaintByID of the root answers.
    CPaint* FindPaint(int id);
    // Free IDs in list order, expanded (for tests; few by design): the
    // gaps ascending, then the IDs given back.
    std::vector<int> GetFreeIDs() const;
    int GetFreeIDCount() const;

    std::int32_t m_firstValue = 0;
    CString m_name;
    std::int32_t m_objectCounter = 0;
    std::int32_t m_baseID = 0;
    bool m_prepared = false;
    std::int32_t m_pageNumber = -1;
    // The deepest level shown; negative shows every level.
    std::int32_t m_maxVisibleLevel = -1;

private:
    // A run of free IDs, first to last inclusive.
    struct FreeRange {
        std::int32_t first;
        std::int32_t last;
    };

    std::unique_ptr<CGroup> m_root;
    std::vector<FreeRange> m_free;
    std::unordered_map<std::int32_t, CPaint*> m_index;
    bool m_indexed = false;
};
