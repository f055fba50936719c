/*
 * Saves and loads a document as a header followed by items, each written as its code and then its
 * own data. Serialize runs the items' hooks around WriteDocument or ReadDocument, and loading
 * finds the item for each code among those added to the manager. Manager and items point at each
 * other without ownership, so whichever is destroyed first clears the link on the other side.
 */
#include "IQKSerializationManager.h"

#include <algorithm>
#include <vector>

#include "CQKArch.h"
#include "IQKSerializationItem.h"

namespace {

// A header field or an item code: four bytes that must be there, since a
// value cut short would read as 0 and be taken for data.
bool ReadField(CQKArch* archive, QKLong& value)
{
    if (!archive->CheckCountBeforeRead(1, sizeof(QKLong)))
        return false;
    *archive >> value;
    return !archive->HasError();
}

} // namespace

IQKSerializationItem::~IQKSerializationItem()
{
    if (m_pManager != nullptr)
        m_pManager->RemoveItem(this);
}

IQKSerializationManager::~IQKSerializationManager()
{
    // Without this, an item that outlives the manager would call RemoveItem on a destroyed object.
    for (auto const& [code, item] : m_items)
        item->m_pManager = nullptr;
}

bool IQKSerializationManager::AddItem(IQKSerializationItem* item)
{
    if (item == nullptr)
        return false;
    if (item->m_pManager == this)
        return true;
    // An item belongs to one manager at a time, so it leaves the old one first.
    if (item->m_pManager != nullptr)
        item->m_pManager->RemoveItem(item);
    m_items.emplace(item->GetCode(), item);
    item->m_pManager = this;
    return true;
}

bool IQKSerializationManager::RemoveItem(IQKSerializationItem* item)
{
    // Searches by address, so only this very item is removed, and the item need not be asked for
    // its code when the call comes from its destructor.
    auto found = std::find_if(m_items.begin(), m_items.end(), [item](auto const& entry) { return entry.second == item; });
    if (found == m_items.end())
        return false;
    m_items.erase(found);
    item->m_pManager = nullptr;
    return true;
}

IQKSerializationItem* IQKSerializationManager::GetItemByCode(QKLong code) const
{
    auto found = m_items.find(code);
    return found == m_items.end() ? nullptr : found->second;
}

bool IQKSerializationManager::IsSupportedReadFileType(QKLong type) const
{
    return type == GetApplicationFileType() || m_readFileTypes.count(type) != 0;
}

int IQKSerializationManager::Serialize(CQKArch* archive, int* newerVersion, std::function<void()> const& itemsRead)
{
    // newerVersion is only ever set to 1 here, never cleared, so the caller has to initialise it.
    if (archive == nullptr)
        return 0;
    // A copy: an item's hooks may add or remove items of the manager.
    std::vector<IQKSerializationItem*> items;
    for (auto const& [code, item] : m_items)
        items.push_back(item);

    for (IQKSerializationItem* item : items)
        item->BeforeSerialize(archive);
    bool done = false;
    try {
        done = archive->IsStoring() ? WriteDocument(archive) : ReadDocument(archive, newerVersion);
    } catch (...) {
        // An exception from an item counts as a failed save or load and goes no further.
        done = false;
    }
    // After a failure neither itemsRead nor the AfterSerialize hooks run, though every
    // BeforeSerialize has.
    if (!done)
        return 0;
    if (!archive->IsStoring() && itemsRead)
        itemsRead();
    // The hooks unwind in reverse: items a, b, c are prepared in that order and finished as c, b,
    // a.
    std::for_each(items.rbegin(), items.rend(), [archive](IQKSerializationItem* item) { item->AfterSerialize(archive); });
    return 1;
}

bool IQKSerializationManager::WriteDocument(CQKArch* archive) const
{
    *archive << GetApplicationFileType() << GetWriteVersion() << static_cast<QKLong>(m_items.size());
    for (auto const& [code, item] : m_items) {
        *archive << code;
        item->Serialize(archive);
    }
    // A full disk shows at the latest when the buffered rest goes out.
    return archive->Flush() && !archive->HasError();
}

bool IQKSerializationManager::ReadHeader(CQKArch* archive, int* newerVersion, QKLong& itemCount)
{
    // The fields come in the order WriteDocument puts them out: file type, version, item count.
    QKLong type = 0;
    if (!ReadField(archive, type) || !IsSupportedReadFileType(type))
        return false;
    QKLong version = 0;
    if (!ReadField(archive, version))
        return false;
    m_nReadVersion = version;
    // With a write version of 5, a file of version 5 is read, while one of version 6 sets
    // newerVersion and is refused. The read version is kept in both cases.
    if (version > GetWriteVersion()) {
        if (newerVersion != nullptr)
            *newerVersion = 1;
        return false;
    }
    return ReadField(archive, itemCount);
}

bool IQKSerializationManager::ReadDocument(CQKArch* archive, int* newerVersion)
{
    QKLong count = 0;
    if (!ReadHeader(archive, newerVersion, count))
        return false;
    // Every item brings at least its code.
    if (count > 0 && !archive->CheckCountBeforeRead(static_cast<QKULong>(count), sizeof(QKLong)))
        return false;
    std::set<QKLong> read;
    for (; count > 0; --count) {
        QKLong code = 0;
        if (!ReadField(archive, code))
            return false;
        IQKSerializationItem* item = GetItemByCode(code);
        // No length is stored with an item, so the data of an unknown one cannot be skipped.
        if (item == nullptr) {
            archive->SetError(EQKArchError::UnknownClass);
            return false;
        }
        // A second read of one item would pile its objects on the first.
        if (!read.insert(code).second) {
            archive->SetError(EQKArchError::InvalidValue);
            return false;
        }
        // Items are looked up by code, so their order in the file need not match the manager's.
        item->Serialize(archive);
        // After a failed item the position in the archive is unreliable, and the next code would
        // be read from the wrong place.
        if (archive->HasError())
            return false;
    }
    return true;
}
