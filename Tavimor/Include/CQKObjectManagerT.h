#pragma once
// The object manager of one object system: it owns every object under an
// integer ID, creates objects through factories registered per class, keeps
// one manager per manager class, and writes and reads the whole system as
// an object stream:
//
//   version  int32   the writer's write version
//   count    int32   number of records
//   records  count × (class type, object ID int32, the object's Serialize)
//
// The class type is written by the concrete object manager (an int32 class
// ID, or a class record's name as uint32 length + bytes). Records carry no
// length, so a record whose class cannot be created cannot be passed over:
// the read fails there, the objects it created are discarded, and the
// context's update bracket is cancelled instead of closed. A failed read
// runs no after-loading hook: the cancel puts the managers' records back.
// Discarded objects leave the registry at once but are freed only once no
// bracket is open, because a cancel inside an outer bracket puts records
// back only when the outer bracket closes, and until then the managers'
// lists may still name them.
//
// A stream names each object once: a second record of a singleton class
// (which would read into the object already read) fails the read, and so
// does a repeated stream ID in a document (a copy may list an object twice,
// and its paste makes two objects).
//
// Reading renumbers: each object read gets the next ID of this manager, in
// the order of the stream's IDs; references read meanwhile are rebound at
// the end (leniently after a load, strictly after a paste). The old-to-new
// pairs stay until AfterSerialize so that IDs stored beside the stream can
// be translated with GetObjectByID(id, true).
//
// A system that keeps stream IDs (SetKeepStreamIDs) gives each object a
// load made the ID it had in the stream, before the references are rebound,
// wherever that ID is free or held only by an object of its own that the
// load left unwritten (which moves to a new ID); so a system read into a
// freshly initialised one and written again gives the stream back. Only
// IDs within a bound of the stream's size are kept: a damaged stream
// cannot make the registry grow past its bytes. An ID kept may be one an
// object the load destroyed had, so only systems whose references to their
// own objects the load replaces (a system initialised to be read) keep them.
// An object whose stream ID this read handed out before making it, and
// which no object the load keeps holds, takes that ID as it is read (the
// rules above could give it no other), so it is neither moved nor paired
// at the end; only the others wait for the end, and if the read fails all
// go back to the IDs they were made with before they are discarded.
//
// Registry and pairs are held for linear work on large systems: the
// registry is a vector indexed by ID (IDs come from one growing counter),
// the pairs a hash map. Walks over the objects and over the managers go in
// ascending ID order (managers over integer class IDs in class-ID order),
// never in address order.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "CQKArch.h"
#include "CQKClassIDDecoderT.h"
#include "CQKContextT.h"
#include "CQKManagerT.h"
#include "CQKObjectPtr.h"
#include "CQKPreCopyObjectList.h"
#include "CQKSharedVector.h"
#include "HeapReservation.h"
#include "QKClassMemo.h"
#include "QKIDPairs.h"
#include "QKPastedIDs.h"
#include "QKSlotMemo.h"
#include "QKTypes.h"

template <class TClassID>
class CQKObjectT;

// Why the last read of an object stream failed.
enum class EQKObjectReadError {
    None,
    UnknownClass,      // a class type that names no class this system can create
    CountExceedsData,  // a count larger than the bytes that remain could hold
    Truncated,         // the stream ended (or failed) inside a record
    NestedRead,        // a read started while another was running
    RepeatedRecord,    // a second record of a singleton, or a stream ID used twice
    Aborted,           // an exception left the read; it was rethrown
};

template <class TClassID>
class CQKObjectManagerT {
public:
    using Object = CQKObjectT<TClassID>;
    using Context = CQKContextT<TClassID>;
    using Manager = CQKManagerT<TClassID>;
    using Factory = typename Manager::Factory;
    using FactoryMap = typename Manager::FactoryMap;
    using ObjectPtr = CQKObjectPtr<TClassID>;
    using BindCheck = SQKBindCheck<TClassID>;
    using Decoder = CQKClassIDDecoderT<TClassID>;

    // A record is at least its class type and its object ID.
    static constexpr QKULong kMinRecordBytes = 8;
    static constexpr QKULong kReferenceBytes = 4;
    // References a record holds on average, a guess for reserving room: a
    // big map's records hold 2.3 to 3.8, and room reserved beyond them is
    // made resident with the rest of a load's heap.
    static constexpr std::size_t kReferencesPerRecord = 4;
    // Heap a read takes per byte of archive beyond the pooled objects
    // (their arrays, texts and tables), reserved before a big read, and
    // the part of it made resident beside the read.
    static constexpr std::size_t kHeapPerReadByte = 4;
    static constexpr std::size_t kResidentHeapPerReadByte = 2;

    CQKObjectManagerT() = default;
    CQKObjectManagerT(CQKObjectManagerT const&) = delete;
    CQKObjectManagerT& operator=(CQKObjectManagerT const&) = delete;
    // Deletes every object, managers included, in ascending ID order.
    virtual ~CQKObjectManagerT();

    // Links the context to this object manager (the context stays the caller's).
    virtual void SetContextT(Context* context);
    // Null removes the decoder; the object manager never deletes it.
    virtual void SetClassIDDecoder(Decoder* decoder) { m_decoder = decoder; }
    virtual bool IsEq(TClassID a, TClassID b) const = 0;
    virtual void WriteClassIDType(CQKArch* archive, TClassID classID) = 0;
    // False when the class type could not be read or names no class.
    virtual bool ReadClassIDType(CQKArch* archive, TClassID& classID) = 0;

    // --- Registry -------------------------------------------------------

    // Enters the object under its ID (or the next ID, when its own is -1,
    // taken, or was never handed out here). Null is ignored.
    void AddObject(Object* object);
    // Erases the entry of exactly this object (or forgets it among the
    // objects a failed read discarded); does not delete it.
    void RemoveObject(Object* object);
    // The object under the ID, or null; `translate` first passes the ID
    // through the pairs of the read in progress (or of the last read).
    Object* GetObjectByID(int id, bool translate = false) const;
    int CorectConflictID(int id) const;
    // IDs that the objects made from now on take back, one each in this
    // order: an object made again after its earlier self was freed (an
    // outline row that an undo took away and the redo brings back) gets the
    // ID its earlier self had, so a store written after the redo names it
    // as the one written before the undo did. An ID in use or never handed
    // out here is passed over for a fresh one, and a read in progress takes
    // none. Replaces what an earlier list left; Clear drops the rest.
    void ReuseIDs(std::span<int const> ids);
    void ClearReusedIDs();
    bool IsMyObject(Object const* object) const;
    std::size_t GetObjectCount() const { return m_objectCount; }
    // Visits every registered object in ascending ID order.
    template <class Visit>
    void ForEachObject(Visit&& visit) const;

    // --- Classes and managers -------------------------------------------

    bool AddSingeltonClassID(TClassID classID)
    {
        m_classFacts.Clear();
        return m_singletons.insert(classID).second;
    }
    // Creates the manager of a class through its factory and registers it
    // (and the factories it offers); false when the class already has a
    // factory or a manager, or the factory did not build a manager.
    bool RegisterManagerT(TClassID classID, Factory factory);
    Manager* GetManagerT(TClassID classID) const;
    // A new object of the class (the existing one for a singleton class), or null.
    Object* CreateObjectByClassID(TClassID classID);

    // --- Object streams -------------------------------------------------

    // Writes or reads the whole system, as the archive's mode says. A load
    // answers false when it failed (see GetLastReadError); nothing it read
    // stays behind, except data it read into existing singletons.
    bool Serialize(CQKArch* archive);
    // After a load, clears the old-to-new pairs.
    void AfterSerialize(CQKArch* archive);
    // Writes the listed objects, and what the managers add, as an object stream.
    void Copy(CQKArch* archive, std::vector<int> ids);
    // Reads a stream written by Copy as new objects; `pairs` receives the
    // old-to-new IDs, by ascending old ID. References to objects outside the
    // pasted set become empty. False (with `pairs` empty) when the read failed.
    bool Paste(CQKArch* archive, std::map<int, int> parameters, QKPastedIDs& pairs);

    void BeginReading(CQKArch* archive);
    void EndReading(CQKArch* archive);
    // Only while collecting; the first pair for an old ID wins.
    void AddPairOfID(int oldID, int newID);
    // Only while collecting; the reference must stay where it is until the
    // rebinding, which binds it to objects its type accepts.
    template <class Ref>
    void AddObjectPtr(Ref& reference)
    {
        AddObjectPtr(reference, Ref::BindCheck());
    }
    void AddObjectPtr(ObjectPtr& reference, BindCheck const& check);
    // Rebinds every registered reference; strict: only to objects of the stream.
    void ReanimateObjectPtrs(bool strict);

    // For readers of counts: true when `count` items of at least
    // `minItemBytes` each can still come from the archive; otherwise fails
    // the read (CountExceedsData) and answers false.
    bool CheckReadCount(CQKArch* archive, QKLong count, QKULong minItemBytes);

    // --- References on archives ----------------------------------------

    // The reference's ID when this registry holds exactly its object, else -1.
    void _WriteObjectPtr(CQKArch* archive, ObjectPtr const& reference) const;
    template <class Ref>
    void _ReadObjectPtr(CQKArch* archive, Ref& reference, bool registerIt)
    {
        ReadUnbound(archive, reference);
        if (registerIt)
            AddObjectPtr(reference);
    }
    // A vector or set of references: count, then each in container order.
    template <class Container>
    void _WriteObjVectorT(CQKArch* archive, Container const& references) const;
    // `skip`: the vector is read only to be dropped, so its elements are not
    // registered for rebinding.
    template <class Ref, class Alloc>
    bool _ReadObjVectorT(CQKArch* archive, std::vector<Ref, Alloc>& references, bool skip);
    // The same for the shared vectors of undo records; the references are
    // rebound in place, so the vector must not be changed before the rebinding.
    template <class Ref>
    bool _ReadObjVectorT(CQKArch* archive, CQKSharedVector<Ref>& references, bool skip);
    template <class Ref, class Compare, class Alloc>
    bool _ReadObjSetT(CQKArch* archive, std::set<Ref, Compare, Alloc>& references);
    // A map or multimap from references to references: count, then key and
    // value of each entry in key order.
    template <class Map>
    void _WriteObjObjMapT(CQKArch* archive, Map const& map) const;
    template <class Map>
    bool _ReadObjObjMapT(CQKArch* archive, Map& map);
    // A map from an integer or enumeration key to references.
    template <class Map>
    void _WriteTypeObjMapT(CQKArch* archive, Map const& map) const;
    template <class Map>
    bool _ReadTypeObjMapT(CQKArch* archive, Map& map);

    // --- State ------------------------------------------------------------

    Context* GetContext() const { return m_context; }
    Decoder* GetClassIDDecoder() const { return m_decoder; }
    int GetNextID() const { return m_nextID; }
    bool IsCollecting() const { return m_collecting; }
    bool IsLoading() const { return m_loading; }
    bool IsDeregisterOnDestruction() const { return m_deregisterOnDestruction; }
    int GetReadVersion() const { return m_readVersion; }
    int GetWriteVersion() const { return m_writeVersion; }
    void SetWriteVersion(int version) { m_writeVersion = version; }
    EQKObjectReadError GetLastReadError() const { return m_lastError; }
    void SetKeepStreamIDs(bool keep) { m_keepStreamIDs = keep; }
    bool IsKeepStreamIDs() const { return m_keepStreamIDs; }

protected:
    // Marks the read in progress (or the archive) as failed; the stream
    // loop stops at the next record boundary.
    void FailRead(CQKArch* archive, EQKObjectReadError error);
    static bool ArchiveFailed(CQKArch* archive);

private:
    friend class CQKObjectT<TClassID>;

    // What making an object of a class needs to know, looked up once per
    // class and remembered: a read makes hundreds of thousands of objects
    // of a few dozen classes.
    struct ClassFacts {
        bool singleton = false;
        Factory factory = nullptr;
    };

    // An object of a load that keeps stream IDs and could not be placed at
    // its stream ID while the load ran; it waits in `slot` (its own or one
    // it was moved to) for the rules of the end of the read.
    struct PendingStreamID {
        Object* object;
        int made;
        int streamID;
        int slot;
        bool pinned;  // a singleton: found again by ID during the read, so never moved before its end
        bool gone;    // destroyed during the read
    };

    struct ManagerEntry {
        TClassID classID;
        Manager* manager;
        Object* object;
    };

    // Fills a sorted container once the references staged for it are rebound.
    class DeferredFill {
    public:
        virtual ~DeferredFill() = default;
        virtual void Apply() = 0;
    };
    template <class Container, class Staged>
    class DeferredFillT;

    int TakeNextID() { return m_nextID++; }
    // The ID a new object registers under: the next of the IDs to reuse
    // while it is free, else the next fresh one.
    int TakeIDOfNewObject();
    bool IsFreeHandedOutID(int id) const;
    static bool ManagerPrecedes(ManagerEntry const& a, ManagerEntry const& b);
    template <class Hook>
    void ForEachManager(Hook&& hook);
    Object* FindSingleton(TClassID classID);
    ClassFacts FactsOf(TClassID classID);
    // The manager of the class without the slots: the cache, the registry,
    // then the first manager whose object is of the class.
    Manager* FindManagerT(TClassID classID) const;
    // CreateObjectByClassID with the class's facts at hand: a read asks
    // them once per record.
    Object* CreateObjectOf(TClassID classID, ClassFacts const& facts);
    void WriteRecords(CQKArch* archive, std::vector<Object*> const& objects);
    bool StartRead(CQKArch* archive, bool pasting);
    void ReadRecords(CQKArch* archive, std::vector<int>* newIDs);
    void NoteStreamID(Object* object, bool pinned, int streamID);
    bool PlaceAtStreamID(Object* object, int made, int streamID);
    // The entry of m_pendingAt for a slot at or above m_firstReadID, made room for.
    int& PendingAt(int slot);
    void NoteReadAtOwnID(int id);
    bool IsReadAtOwnID(int id) const;
    void NotePendingGone(int slot);
    void PutBackWhereMade();
    void TakeStreamIDs();
    void PlaceObject(Object* object, int id);
    void MoveObject(Object* object, int id);
    bool AbandonRead(CQKArch* archive, EQKObjectReadError error);
    void DiscardObjectsFrom(int firstID);
    void FreeDiscarded();
    bool IsBracketOpen() const { return m_context != nullptr && m_context->IsUpdating(); }
    // False (the read failed) when the record names an object twice.
    bool CheckRecordIsNew(CQKArch* archive, bool singleton, Object* object, int streamID);
    bool IsManagerObject(Object const* object) const;
    QKLong WritableID(ObjectPtr const& reference) const;
    static void SetUnbound(ObjectPtr& reference, QKLong id);
    static void ReadUnbound(CQKArch* archive, ObjectPtr& reference);
    template <class Staged>
    void RegisterStaged(Staged& staged);
    // The object a registered reference is to be rebound to (before the
    // check of its class), or null.
    Object* RebindTarget(ObjectPtr const& reference, bool strict) const;

    // How many references ahead of the one being rebound the walk fetches.
    static constexpr std::size_t kRebindAhead = 32;

    std::vector<Object*> m_objects;  // indexed by ID; owns; null where none
    std::size_t m_objectCount = 0;
    // A reference registered for rebinding, and the objects it may take.
    struct RebindEntry {
        ObjectPtr* reference;
        BindCheck const* check;
    };
    std::vector<RebindEntry> m_referencesToRebind;
    std::vector<Object*> m_discarded;    // owned; out of the registry, freed later; null once gone
    std::unordered_map<Object const*, std::size_t> m_discardedAt;
    std::vector<int> m_singletonsRead;   // singletons the read in progress filled
    std::vector<std::unique_ptr<DeferredFill>> m_deferredFills;
    FactoryMap m_factories;
    std::set<TClassID> m_singletons;
    TQKSlotMemo<TClassID, ClassFacts, 64> m_classFacts;  // cleared whenever the two above change
    std::map<TClassID, int> m_singletonIDs;  // found singletons, checked before use
    QKIDPairs m_idPairs;
    std::map<TClassID, Manager*> m_managers;
    std::vector<ManagerEntry> m_managerOrder;
    mutable std::map<TClassID, Manager*> m_managerCache;
    // The managers found, in front of the cache, whose entries never change
    // once they name a manager.
    mutable TQKSlotMemo<TClassID, Manager*, 32> m_managerSlots;
    Context* m_context = nullptr;
    int m_nextID = 0;
    std::vector<int> m_idsToReuse;  // see ReuseIDs; taken from the front
    std::size_t m_nextReusedID = 0;
    bool m_collecting = false;
    bool m_loading = false;
    bool m_deregisterOnDestruction = true;
    bool m_readFailed = false;
    bool m_pasting = false;  // the read in progress is a paste
    int m_firstReadID = 0;
    bool m_keepStreamIDs = false;
    QKLong m_readCount = 0;                          // records the read in progress announced
    std::vector<PendingStreamID> m_pendingStreamIDs;  // in record order
    std::vector<int> m_pendingAt;                    // by slot - m_firstReadID: index in the list above, or -1
    std::vector<std::pair<int, int>> m_placedEarly;  // stream (= new) and made IDs of objects placed while read
    std::vector<bool> m_readAtOwnID;                 // by ID: a stream ID read whose object holds it
    std::vector<Object*> m_keptBelowFirstRead;       // objects the load placed below its first new ID
    int m_readVersion = -1;
    int m_writeVersion = 1;
    Decoder* m_decoder = nullptr;
    EQKObjectReadError m_lastError = EQKObjectReadError::None;
};

#include "CQKObjectT.h"
#include "CQKObjectManagerT.inl"
