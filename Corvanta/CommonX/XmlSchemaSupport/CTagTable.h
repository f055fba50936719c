#pragma once
// A schema of XML elements: every element name registered once, with the
// elements under which it may stand and the delegate that handles it.
// A concrete schema registers its elements in Initialize. A lookup keeps
// the item it found, so the reader's repeated lookups of one name (at its
// start, its end and from the handlers between) cost one comparison.

#include "CHashTable.h"
#include "CTagItem.h"

#include <string>

class CNewParamCell;
class CTagDelegateVoid;

class CTagTable : public CHashTable {
public:
    static constexpr unsigned short kBucketCount = 512;
    // The parent name of a root element: never registered.
    static constexpr char const* kNoParent = "NULL";

    CTagTable();
    ~CTagTable() override;

    virtual bool Initialize() = 0;

    // Registers the name under the parent. A name registered already only
    // gains the parent (its first delegate stays; the delegate given is
    // then destroyed). A parent that is not registered makes a root.
    // Takes the delegate; copies the cell as default when it is used.
    bool AddItem(char const* name, char const* parent, CTagDelegateVoid* delegate, CNewParamCell const* cell = nullptr);

    CTagItem* FindItem(char const* name) override;
    CTagItem* Find(char const* name) { return FindItem(name); }
    CTagItem* Find(wchar_t const* name);
    CTagItem* GetLastAccessed() const { return m_lastAccessed; }

    CNewParamCell* GetData(char const* name);
    CNewParamCell* GetData(wchar_t const* name);

    void ResetHashTable() override;
    void ClearAll() override;

private:
    CTagItem* m_lastAccessed = nullptr;
};
