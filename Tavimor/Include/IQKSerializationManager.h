#pragma once
// The holder of a native document's items, and the container that writes
// and reads them: a header (application file type, version, item count)
// followed by every item as its code and its own data, in ascending order
// of code. Reading accepts the items in any order.

#include <functional>
#include <map>
#include <set>

#include "QKTypes.h"

class CQKArch;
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
    // The first item added with this code, or null.
    IQKSerializationItem* GetItemByCode(QKLong code) const;

    virtual QKLong GetWriteVersion() const { return m_nWriteVersion; }
    virtual void SetWriteVersion(QKLong version) { m_nWriteVersion = version; }
    // The version found by the last read that came that far; -1 before.
    QKLong GetReadVersion() const { return m_nReadVersion; }

    virtual QKLong GetApplicationFileType() const { return m_nApplicationFileType; }
    virtual void SetApplicationFileType(QKLong type) { m_nApplicationFileType = type; }
    virtual void AddApplicationReadFileType(QKLong type) { m_readFileTypes.insert(type); }
    virtual bool IsSupportedReadFileType(QKLong type) const;

    // The items in ascending order of code (items of one code in the order
    // they were added).
    std::multimap<QKLong, IQKSerializationItem*> const& GetItems() const { return m_items; }

    // Writes the whole document when the archive stores, reads it otherwise;
    // 1 on success, 0 on failure. Every item gets BeforeSerialize first
    // (ascending codes) and, only after a pass that succeeded,
    // AfterSerialize (descending codes). A read fails on a file type not
    // accepted, a version above the write version (then *newerVersion = 1;
    // otherwise it is left as it was), an unknown or repeated item code,
    // a truncated header, an item that leaves the archive's error set and
    // any exception; a write fails when the archive reports an error or
    // cannot flush its stream. itemsRead runs once a read has read every
    // item, before any AfterSerialize: the archive's bytes may go then.
    int Serialize(CQKArch* archive, int* newerVersion, std::function<void()> const& itemsRead = {});

    // Reads the header alone, as Serialize does, leaving the archive at the
    // first item: for readers that want only the leading items. True with
    // the item count from the file (no items when it is 0 or below).
    bool ReadHeader(CQKArch* archive, int* newerVersion, QKLong& itemCount);

private:
    bool WriteDocument(CQKArch* archive) const;
    bool ReadDocument(CQKArch* archive, int* newerVersion);

    std::multimap<QKLong, IQKSerializationItem*> m_items;
    QKLong m_nReadVersion = -1;
    QKLong m_nWriteVersion = 0;
    QKLong m_nApplicationFileType = 0;
    std::set<QKLong> m_readFileTypes;
};
