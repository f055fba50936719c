#pragma once
// The listeners a zone was saved with, kept from the read until the read
// is restored (and from a save, as written). Nearly every zone of a page
// was saved with one listener, its owner: a list that names the owner
// alone is kept as that fact, so that a read takes for the hundred
// thousand zones of a page no block of references, no rebinding and no
// visit to either when the read is restored. The owner such a list names
// is the owner as read; the zone keeps the reference in full before its
// owner changes (KeepReadOwner). An empty reference stands for a listener
// that was no kernel object.

#include <cstddef>
#include <vector>

#include "CQKListener.h"
#include "QKDObject.h"
#include "QKSmallBlockPool.h"

class CQKArch;

class CQKDStoredListeners {
public:
    // Whether the list names the owner as read, and nothing else.
    bool IsReadOwnerAlone() const { return m_readOwnerAlone; }
    // The references of the list, the owner as read aside.
    template <class Visit>
    void ForEachReference(Visit&& visit) const
    {
        for (CQKDObjectRef const& reference : m_references)
            visit(reference);
    }
    // Before the owner as read is replaced: the list names it by reference.
    void KeepReadOwner(CQKDObjectRef const& owner)
    {
        if (!m_readOwnerAlone)
            return;
        m_readOwnerAlone = false;
        m_references.push_back(owner);
    }

    // The listeners as they are now; deleted ones drop out. `known` is an
    // object the list usually holds (a zone's owner): it is recognised by
    // its address, without the cast across the listener's virtual base that
    // every other listener takes.
    template <class Listeners>
    void Assign(Listeners const& listeners, CQKDObject* known = nullptr)
    {
        m_readOwnerAlone = false;
        m_references.clear();
        CQKListener const* const knownListener = known;
        for (CQKListener* listener : listeners) {
            auto* object = known != nullptr && listener == knownListener ? known : dynamic_cast<CQKDObject*>(listener);
            if (object == nullptr || !object->IsDelete())
                m_references.emplace_back(object);
        }
    }
    // In the archive form of a reference list: the count, then each one
    // (as Assign left it).
    void Write(CQKArch* archive, CQKObjectManagerT<ClassID const*> const* objects) const;
    // Reads a list the way the object manager reads one, its references
    // bound with the others at the end of the read; `readOwner` is the
    // owner reference just read, not bound yet. A list of the one stream ID
    // of the owner would be bound to the same object (the references are
    // of one class), so it is kept as IsReadOwnerAlone.
    void Read(CQKArch* archive, CQKObjectManagerT<ClassID const*>* objects, CQKDObjectRef const& readOwner);

private:
    std::vector<CQKDObjectRef, TQKSmallBlockAllocator<CQKDObjectRef>> m_references;
    bool m_readOwnerAlone = false;
};
