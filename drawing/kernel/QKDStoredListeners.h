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
#include <cstdint>
#include <vector>

#include "CQKListener.h"
#include "QKDObject.h"
#include "QKSmallBlockPool.h"

class CQKArch;

class CQKDStoredListeners {
public:
    CQKDStoredListeners() = default;
    CQKDStoredListeners(CQKDStoredListeners const& other)
    {
        CopyFrom(other.References(), other.Count());
        SetReadOwnerAlone(other.IsReadOwnerAlone());
    }
    CQKDStoredListeners& operator=(CQKDStoredListeners const& other)
    {
        if (this != &other) {
            Clear();
            CopyFrom(other.References(), other.Count());
            SetReadOwnerAlone(other.IsReadOwnerAlone());
        }
        return *this;
    }
    ~CQKDStoredListeners() { Clear(); }

    // Whether the list names the owner as read, and nothing else.
    bool IsReadOwnerAlone() const { return (m_word & kReadOwnerAlone) != 0; }
    // The references of the list, the owner as read aside.
    template <class Visit>
    void ForEachReference(Visit&& visit) const
    {
        CQKDObjectRef* const references = References();
        for (std::uint32_t n = 0, count = Count(); n < count; ++n)
            visit(references[n]);
    }
    // Before the owner as read is replaced: the list names it by reference.
    void KeepReadOwner(CQKDObjectRef const& owner)
    {
        if (!IsReadOwnerAlone())
            return;
        SetReadOwnerAlone(false);
        Append(&owner, 1);
    }

    // The listeners as they are now; deleted ones drop out. `known` is an
    // object the list usually holds (a zone's owner): it is recognised by
    // its address, without the cast across the listener's virtual base that
    // every other listener takes.
    template <class Listeners>
    void Assign(Listeners const& listeners, CQKDObject* known = nullptr)
    {
        SetReadOwnerAlone(false);
        CQKListener const* const knownListener = known;
        // The object a listener is kept as; false for one left out.
        auto const keep = [known, knownListener](CQKListener* listener, CQKDObject*& object) {
            object = known != nullptr && listener == knownListener ? known : dynamic_cast<CQKDObject*>(listener);
            return object == nullptr || !object->IsDelete();
        };
        std::size_t count = 0;
        CQKDObject* object = nullptr;
        for (CQKListener* listener : listeners)
            count += keep(listener, object) ? 1 : 0;
        // A save after a save finds the block of the count it needs.
        if (count != Count())
            Make(count);
        CQKDObjectRef* const references = References();
        std::size_t n = 0;
        for (CQKListener* listener : listeners)
            if (n < count && keep(listener, object))
                references[n++] = CQKDObjectRef(object);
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
    // A block is its count, in the room of one reference, then the
    // references.
    struct Header {
        std::uint32_t nCount;
    };
    static_assert(sizeof(Header) <= sizeof(CQKDObjectRef));
    static constexpr std::size_t kHeaderBytes = sizeof(CQKDObjectRef);
    static constexpr std::uintptr_t kReadOwnerAlone = 1;

    static std::size_t BlockBytes(std::size_t count) { return kHeaderBytes + count * sizeof(CQKDObjectRef); }
    char* Block() const { return reinterpret_cast<char*>(m_word & ~kReadOwnerAlone); }
    void SetBlock(char* block) { m_word = reinterpret_cast<std::uintptr_t>(block) | (m_word & kReadOwnerAlone); }
    void SetReadOwnerAlone(bool on) { m_word = (m_word & ~kReadOwnerAlone) | (on ? kReadOwnerAlone : 0); }
    std::uint32_t Count() const
    {
        char* const block = Block();
        return block != nullptr ? reinterpret_cast<Header const*>(block)->nCount : 0;
    }
    // Null when the list holds none.
    CQKDObjectRef* References() const
    {
        char* const block = Block();
        return block != nullptr ? reinterpret_cast<CQKDObjectRef*>(block + kHeaderBytes) : nullptr;
    }
    // The references go into a new block of exactly their number (a
    // pool block), after those held already; the old block is let go.
    void Append(CQKDObjectRef const* references, std::size_t count);
    void CopyFrom(CQKDObjectRef const* references, std::uint32_t count) { Append(references, count); }
    // A block of `count` empty references in place of the one held.
    void Make(std::size_t count);
    // A block of room for `count` references, its count set.
    static char* NewBlock(std::size_t count);
    void Clear();

    // Every zone of a page has a list, nearly all of them none but the
    // owner as read: the list is one word, the address of a block of
    // exactly its count (null for none), whose lowest bit, clear in a
    // block's address, is the flag of the owner as read alone.
    std::uintptr_t m_word = 0;
};
