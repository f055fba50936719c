#pragma once
// The holder of a native document's items and of the version it writes.
// This is the part the framework's items rely on; the document model builds
// the reading and writing of the whole document on it.

#include <map>

#include "QKTypes.h"

class IQKSerializationItem;

class IQKSerializationManager {
public:
    IQKSerializationManager() = default;
    IQKSerializationManager(IQKSerializationManager const&) = delete;
    IQKSerializationManager& operator=(IQKSerializationManager const&) = delete;
    // Items still held are released (their back pointer cleared), not deleted.
    virtual ~IQKSerializationManager();

    // Holds the item (not owned) and sets its back pointer; an item held by
    // another manager moves here. False for null.
    virtual bool AddItem(IQKSerializationItem* item);
    virtual bool RemoveItem(IQKSerializationItem* item);

    virtual QKLong GetWriteVersion() const { return m_nWriteVersion; }
    virtual void SetWriteVersion(QKLong version) { m_nWriteVersion = version; }

    // The items in ascending order of code (items of one code in the order
    // they were added).
    std::multimap<QKLong, IQKSerializationItem*> const& GetItems() const { return m_items; }

private:
    std::multimap<QKLong, IQKSerializationItem*> m_items;
    QKLong m_nWriteVersion = 0;
};
