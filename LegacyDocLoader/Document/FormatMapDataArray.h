#pragma once
// A named list of format settings records, owned, with a current index.

#include <memory>
#include <vector>

#include "FormatMapData.h"

class FormatMapDataArray {
public:
    // A copy; one of the same name is replaced in place unless appending.
    void Add(FormatMapData const& data, bool append);
    FormatMapData* At(CString const& name) const;
    int GetIndex(CString const& name) const;
    CString GetName(int index) const;
    int GetCount() const { return static_cast<int>(m_items.size()); }
    void Remove(int index);
    // The next record's index, back to 0 after the last.
    int Next();
    int GetCurrent() const { return m_current; }

private:
    std::vector<std::unique_ptr<FormatMapData>> m_items;
    int m_current = 0;
};
