#pragma once
// What a two-pass import needs of its schema beyond the tag table: which
// pass runs (the handlers read defaults in pass 0 and build topics in pass
// 1) and whether the document's root was the map element.

#include "CMM5TagTable.h"

class CMM5ImportSchema : public CMM5TagTable {
public:
    using CMM5TagTable::CMM5TagTable;

    virtual void SetPassCount(int pass) { m_pass = pass; }
    int GetPassCount() const { return m_pass; }
    bool IsMapRead() const { return m_mapRead; }

protected:
    void SetMapRead() { m_mapRead = true; }

private:
    int m_pass = 0;
    bool m_mapRead = false;
};
