/*
 * Registers elements by name and finds their items for the SAX layer and the archive. Lookups go
 * through FindItem, which remembers the last item found; methods that remove items must therefore
 * forget it, or it would dangle. Parents are resolved at registration, so a parent has to be added
 * before its children.
 */
#include "CMM5TagTable.h"

#include <cstring>

namespace {

bool IsStorableName(char const* name)
{
    // The length must stay below kMaxName, which leaves room for a terminator; null and longer
    // names are neither stored nor found.
    return name != nullptr && std::strlen(name) < CMM5TagTable::kMaxName;
}

}  // namespace

CMM5TagTable::CMM5TagTable(CMM5NewXmlArch* arch, CMMan5XmlSerializer* docManager)
    : CHashTable(kBucketCount), m_arch(arch), m_docManager(docManager)
{
}

CMM5TagTable::~CMM5TagTable() = default;

bool CMM5TagTable::AddItem(char const* name, char const* parent, std::unique_ptr<CMM5TagDelegateVoid> delegate,
                           CMM5NewParamCell const* cell)
{
    if (!IsStorableName(name))
        return false;
    // Registering a name again adds another permitted parent and nothing else: the first delegate
    // and default stay, and the new ones are discarded.
    if (CMM5TagItem* known = Find(name)) {
        known->AddParent(Find(parent));
        return true;
    }
    auto item = std::make_unique<CMM5TagItem>(name, std::move(delegate));
    if (cell != nullptr && cell->IsUsed())
        item->SetDefault(*cell);
    item->AddParent(Find(parent));
    // release() gives the item up to the base table.
    return CHashTable::AddItem(item.release());
}

bool CMM5TagTable::AddItem(char const* name, char const* parent, std::unique_ptr<CMM5TagDelegateVoid> delegate,
                           unsigned char flags, char const* text, std::initializer_list<char const*> attributes)
{
    CMM5NewParamCell const cell(flags, text, attributes);
    return AddItem(name, parent, std::move(delegate), &cell);
}

bool CMM5TagTable::AddItem(char const* name, char const* parent, std::unique_ptr<CMM5TagDelegateVoid> delegate,
                           unsigned char flags, char const* text, char const* const* attributes, std::size_t count)
{
    CMM5NewParamCell const cell(text, attributes, count, flags);
    return AddItem(name, parent, std::move(delegate), &cell);
}

CHashItem* CMM5TagTable::FindItem(char const* name)
{
    if (!IsStorableName(name))
        return nullptr;
    if (m_lastAccessed != nullptr && std::strcmp(m_lastAccessed->Name(), name) == 0)
        return m_lastAccessed;
    CHashItem* found = CHashTable::FindItem(name);
    // A miss keeps the remembered item, which is still valid.
    if (found != nullptr)
        m_lastAccessed = found;
    return found;
}

CMM5TagItem* CMM5TagTable::Find(char const* name)
{
    return dynamic_cast<CMM5TagItem*>(FindItem(name));
}

CMM5NewParamCell* CMM5TagTable::GetData(char const* name)
{
    CMM5TagItem const* item = Find(name);
    return item != nullptr ? item->GetData() : nullptr;
}

bool CMM5TagTable::DeleteItem(char const* name)
{
    // Forgotten before the deletion, since the deleted item may be the remembered one.
    m_lastAccessed = nullptr;
    return CHashTable::DeleteItem(name);
}

void CMM5TagTable::ResetHashTable()
{
    CHashTable::ResetHashTable();
    m_lastAccessed = nullptr;
}

void CMM5TagTable::ClearAll()
{
    CHashTable::ClearAll();
    m_lastAccessed = nullptr;
}
