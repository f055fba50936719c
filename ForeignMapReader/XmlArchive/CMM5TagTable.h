#pragma once
// The element registry of the foreign-map reader: a hash table of tag
// items keyed by element name, through which the SAX layer finds each
// element's permitted parents, handlers and data. A schema derives from it
// and registers its elements in Initialize; a parent must be registered
// before the children that name it.
//
// Names are UTF-8; a name of kMaxName bytes or more is never registered
// and never found, so a long name cannot be cut into a registered one.

#include "CHashTable.h"
#include "CMM5NewParamCell.h"
#include "CMM5TagDelegateVoid.h"
#include "CMM5TagItem.h"

#include <cstddef>
#include <initializer_list>
#include <memory>

class CMM5NewXmlArch;
class CMMan5XmlSerializer;

class CMM5TagTable : public CHashTable {
public:
    static constexpr unsigned short kBucketCount = 512;
    static constexpr std::size_t kMaxName = 64;

    explicit CMM5TagTable(CMM5NewXmlArch* arch = nullptr, CMMan5XmlSerializer* docManager = nullptr);
    ~CMM5TagTable() override;

    // Registers the schema's elements; false when one was refused.
    virtual bool Initialize() { return true; }
    // The schema's identity; 0 for none.
    virtual int GetSchema() const { return 0; }

    void SetArch(CMM5NewXmlArch* arch) { m_arch = arch; }
    CMM5NewXmlArch* GetArch() const { return m_arch; }
    void SetDocManager(CMMan5XmlSerializer* docManager) { m_docManager = docManager; }
    CMMan5XmlSerializer* GetDocManager() const { return m_docManager; }

    // Registers the element under one permitted parent, taking the
    // delegate. A name registered already only gains the parent (the
    // delegate and cell of this call are dropped). An unregistered parent
    // (such as "NULL") adds none, so the element may stand only at the top.
    // A used cell becomes the element's default data.
    bool AddItem(char const* name, char const* parent, std::unique_ptr<CMM5TagDelegateVoid> delegate,
                 CMM5NewParamCell const* cell = nullptr);
    bool AddItem(char const* name, char const* parent, std::unique_ptr<CMM5TagDelegateVoid> delegate,
                 unsigned char flags, char const* text, std::initializer_list<char const*> attributes);
    bool AddItem(char const* name, char const* parent, std::unique_ptr<CMM5TagDelegateVoid> delegate,
                 unsigned char flags, char const* text, char const* const* attributes, std::size_t count);

    // The remembered item answers a repeated name without hashing.
    CHashItem* FindItem(char const* name) override;
    CHashItem* GetLastAccessed() const { return m_lastAccessed; }
    // Through the virtual FindItem, so a schema's own lookup rule applies.
    CMM5TagItem* Find(char const* name);
    CMM5TagItem* operator[](char const* name) { return Find(name); }
    CMM5NewParamCell* GetData(char const* name);

    // Forgets the remembered item before the table destroys one.
    bool DeleteItem(char const* name);
    void ResetHashTable() override;
    void ClearAll() override;

private:
    CHashItem* m_lastAccessed = nullptr;
    CMM5NewXmlArch* m_arch;
    CMMan5XmlSerializer* m_docManager;
};
