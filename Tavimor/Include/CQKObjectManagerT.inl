#pragma once
// Member definitions of CQKObjectManagerT (included by CQKObjectManagerT.h).

// --- Deferred fills of sorted containers ---------------------------------
//
// Rebinding changes the IDs that order a set or map. Instead of changing
// keys inside a sorted container, a set or map read during a load is staged
// in a vector whose elements are registered for rebinding, and filled from
// it once they are rebound; so the container stays sorted and unique even
// when a damaged stream makes two entries meet under one new ID.
template <class TClassID>
template <class Container, class Staged>
class CQKObjectManagerT<TClassID>::DeferredFillT : public CQKObjectManagerT<TClassID>::DeferredFill {
public:
    explicit DeferredFillT(Container& target) : m_target(target) {}

    Staged& GetStaged() { return m_staged; }

    void Apply() override
    {
        m_target.clear();
        for (auto& element : m_staged)
            m_target.insert(typename Container::value_type(element));
    }

private:
    Container& m_target;
    Staged m_staged;
};

// --- Lifetime ---------------------------------------------------------------

template <class TClassID>
CQKObjectManagerT<TClassID>::~CQKObjectManagerT()
{
    FreeDiscarded();
    // Erase each entry before deleting its object, so the object's own
    // destructor finds nothing to remove. The size is read again each time:
    // a destructor that creates an object must not be skipped.
    for (std::size_t id = 0; id < m_objects.size(); ++id) {
        Object* object = m_objects[id];
        if (object == nullptr)
            continue;
        m_objects[id] = nullptr;
        --m_objectCount;
        delete object;
    }
    if (m_context != nullptr && m_context->m_objectManager == this)
        m_context->m_objectManager = nullptr;
}

template <class TClassID>
void CQKObjectManagerT<TClassID>::SetContextT(Context* context)
{
    m_context = context;
    if (context != nullptr)
        context->m_objectManager = this;
}

// --- Registry ---------------------------------------------------------------

template <class TClassID>
void CQKObjectManagerT<TClassID>::AddObject(Object* object)
{
    if (object == nullptr)
        return;
    int id = object->m_id;
    bool const handedOut = id >= 0 && id < m_nextID;
    bool const taken = handedOut && static_cast<std::size_t>(id) < m_objects.size() && m_objects[id] != nullptr;
    if (!handedOut || taken) {
        id = TakeNextID();
        object->m_id = id;
    }
    // A read makes its objects at the next IDs, one after another: the slot
    // is appended then, without a general resize per object.
    if (static_cast<std::size_t>(id) == m_objects.size())
        m_objects.push_back(nullptr);
    else if (static_cast<std::size_t>(id) > m_objects.size())
        m_objects.resize(static_cast<std::size_t>(id) + 1, nullptr);
    m_objects[id] = object;
    ++m_objectCount;
}

template <class TClassID>
void CQKObjectManagerT<TClassID>::ReuseIDs(std::span<int const> ids)
{
    m_idsToReuse.assign(ids.begin(), ids.end());
    m_nextReusedID = 0;
}

template <class TClassID>
void CQKObjectManagerT<TClassID>::ClearReusedIDs()
{
    m_idsToReuse.clear();
    m_nextReusedID = 0;
}

template <class TClassID>
bool CQKObjectManagerT<TClassID>::IsFreeHandedOutID(int id) const
{
    if (id < 0 || id >= m_nextID)
        return false;
    return static_cast<std::size_t>(id) >= m_objects.size() || m_objects[static_cast<std::size_t>(id)] == nullptr;
}

template <class TClassID>
int CQKObjectManagerT<TClassID>::TakeIDOfNewObject()
{
    if (m_nextReusedID < m_idsToReuse.size() && !m_collecting && !m_loading) {
        int const id = m_idsToReuse[m_nextReusedID++];
        if (IsFreeHandedOutID(id))
            return id;
    }
    return TakeNextID();
}

template <class TClassID>
void CQKObjectManagerT<TClassID>::RemoveObject(Object* object)
{
    if (object == nullptr)
        return;
    int const id = object->m_id;
    if (id < 0 || static_cast<std::size_t>(id) >= m_objects.size() || m_objects[id] != object) {
        // A discarded object that something else deleted (the undo manager
        // deletes what a cancelled transaction created) is no longer ours.
        if (auto const found = m_discardedAt.find(object); found != m_discardedAt.end()) {
            m_discarded[found->second] = nullptr;
            m_discardedAt.erase(found);
        }
        return;
    }
    m_objects[id] = nullptr;
    --m_objectCount;
    if (!m_pendingAt.empty())
        NotePendingGone(id);
}

template <class TClassID>
typename CQKObjectManagerT<TClassID>::Object* CQKObjectManagerT<TClassID>::GetObjectByID(int id, bool translate) const
{
    if (translate)
        id = CorectConflictID(id);
    if (id < 0 || static_cast<std::size_t>(id) >= m_objects.size())
        return nullptr;
    return m_objects[id];
}

template <class TClassID>
int CQKObjectManagerT<TClassID>::CorectConflictID(int id) const
{
    if (m_idPairs.empty())
        return id;
    int const* const found = m_idPairs.Find(id);
    return found == nullptr ? id : *found;
}

template <class TClassID>
bool CQKObjectManagerT<TClassID>::IsMyObject(Object const* object) const
{
    return object != nullptr && GetObjectByID(object->GetID()) == object && object->GetObjectManager() == this;
}

template <class TClassID>
template <class Visit>
void CQKObjectManagerT<TClassID>::ForEachObject(Visit&& visit) const
{
    for (std::size_t id = 0; id < m_objects.size(); ++id) {
        if (m_objects[id] != nullptr)
            visit(m_objects[id]);
    }
}

// --- Classes and managers ---------------------------------------------------

template <class TClassID>
bool CQKObjectManagerT<TClassID>::ManagerPrecedes(ManagerEntry const& a, ManagerEntry const& b)
{
    // Class records are addresses: their order would follow the memory
    // layout, so those managers go in the order of their object IDs.
    if constexpr (std::is_pointer_v<TClassID>)
        return a.object->GetID() < b.object->GetID();
    else
        return a.classID < b.classID;
}

template <class TClassID>
template <class Hook>
void CQKObjectManagerT<TClassID>::ForEachManager(Hook&& hook)
{
    // By index: a hook may register another manager.
    for (std::size_t i = 0; i < m_managerOrder.size(); ++i)
        hook(*m_managerOrder[i].manager);
}

template <class TClassID>
bool CQKObjectManagerT<TClassID>::IsManagerObject(Object const* object) const
{
    return std::any_of(m_managerOrder.begin(), m_managerOrder.end(),
                       [object](ManagerEntry const& entry) { return entry.object == object; });
}

template <class TClassID>
bool CQKObjectManagerT<TClassID>::RegisterManagerT(TClassID classID, Factory factory)
{
    if (factory == nullptr || m_factories.count(classID) != 0 || m_managers.count(classID) != 0)
        return false;
    m_classFacts.Clear();
    m_factories.emplace(classID, factory);
    Object* object = CreateObjectByClassID(classID);
    auto* manager = dynamic_cast<Manager*>(object);
    if (manager == nullptr) {
        // A factory that does not build a manager: undo the registration.
        m_factories.erase(classID);
        m_classFacts.Clear();
        if (object != nullptr) {
            RemoveObject(object);
            delete object;
        }
        return false;
    }
    m_managers.emplace(classID, manager);
    ManagerEntry const entry{classID, manager, object};
    m_managerOrder.insert(std::upper_bound(m_managerOrder.begin(), m_managerOrder.end(), entry, ManagerPrecedes), entry);
    m_singletons.insert(classID);

    FactoryMap offered;
    manager->GetObjectCreatePtrList(offered);
    for (auto const& [offeredID, offeredFactory] : offered) {
        if (offeredFactory != nullptr)
            m_factories.emplace(offeredID, offeredFactory);
    }
    m_classFacts.Clear();
    manager->InitManager();
    return true;
}

// Kernel objects ask for their managers at nearly every step (a bracket of
// 16,000 topics asked over a million times): a manager once found stays the
// answer (the cache keeps it), so the slots answer before the tree is
// searched.
template <class TClassID>
typename CQKObjectManagerT<TClassID>::Manager* CQKObjectManagerT<TClassID>::GetManagerT(TClassID classID) const
{
    std::size_t const hash = m_managerSlots.Mix(static_cast<std::uint64_t>(std::hash<TClassID>{}(classID)));
    if (Manager* const* known = m_managerSlots.Find(classID, hash))
        return *known;
    Manager* const found = FindManagerT(classID);
    if (found != nullptr)
        m_managerSlots.Remember(classID, hash, found);
    return found;
}

template <class TClassID>
typename CQKObjectManagerT<TClassID>::Manager* CQKObjectManagerT<TClassID>::FindManagerT(TClassID classID) const
{
    auto const cached = m_managerCache.find(classID);
    if (cached != m_managerCache.end() && cached->second != nullptr)
        return cached->second;
    auto const registered = m_managers.find(classID);
    if (registered != m_managers.end()) {
        m_managerCache[classID] = registered->second;
        if (registered->second != nullptr)
            return registered->second;
    }
    for (ManagerEntry const& entry : m_managerOrder) {
        if (entry.object->IsKindOf(classID)) {
            m_managerCache[classID] = entry.manager;
            return entry.manager;
        }
    }
    return nullptr;
}

template <class TClassID>
typename CQKObjectManagerT<TClassID>::Object* CQKObjectManagerT<TClassID>::FindSingleton(TClassID classID)
{
    auto const known = m_singletonIDs.find(classID);
    if (known != m_singletonIDs.end()) {
        Object* object = GetObjectByID(known->second);
        if (object != nullptr && IsEq(object->GetClassID(), classID))
            return object;
        m_singletonIDs.erase(known);
    }
    for (Object* object : m_objects) {
        if (object != nullptr && IsEq(object->GetClassID(), classID)) {
            m_singletonIDs[classID] = object->GetID();
            return object;
        }
    }
    return nullptr;
}

template <class TClassID>
typename CQKObjectManagerT<TClassID>::ClassFacts CQKObjectManagerT<TClassID>::FactsOf(TClassID classID)
{
    std::size_t const hash = m_classFacts.Mix(static_cast<std::uint64_t>(std::hash<TClassID>{}(classID)));
    if (ClassFacts const* known = m_classFacts.Find(classID, hash))
        return *known;
    auto const factory = m_factories.find(classID);
    ClassFacts const facts{m_singletons.count(classID) != 0, factory == m_factories.end() ? nullptr : factory->second};
    m_classFacts.Remember(classID, hash, facts);
    return facts;
}

template <class TClassID>
typename CQKObjectManagerT<TClassID>::Object* CQKObjectManagerT<TClassID>::CreateObjectByClassID(TClassID classID)
{
    return CreateObjectOf(classID, FactsOf(classID));
}

template <class TClassID>
typename CQKObjectManagerT<TClassID>::Object* CQKObjectManagerT<TClassID>::CreateObjectOf(TClassID classID,
                                                                                        ClassFacts const& facts)
{
    if (facts.singleton) {
        if (Object* existing = FindSingleton(classID))
            return existing;
    }
    if (facts.factory == nullptr)
        return nullptr;
    Object* object = facts.factory(m_context);
    if (object != nullptr)
        object->Init();
    return object;
}

// --- Writing ----------------------------------------------------------------

template <class TClassID>
void CQKObjectManagerT<TClassID>::WriteRecords(CQKArch* archive, std::vector<Object*> const& objects)
{
    *archive << static_cast<QKLong>(objects.size());
    std::size_t written = 0;
    for (Object* object : objects) {
        WriteClassIDType(archive, object->GetClassID());
        object->DoSerialize(archive);
        if (++written % CQKArch::kRecordsPerPulse == 0)
            archive->GivePulse();
    }
}

template <class TClassID>
bool CQKObjectManagerT<TClassID>::Serialize(CQKArch* archive)
{
    if (archive->IsStoring()) {
        *archive << static_cast<QKLong>(m_writeVersion);
        std::vector<Object*> written;
        written.reserve(m_objectCount);
        ForEachObject([&written](Object* object) {
            if (object->IsCanSerialize())
                written.push_back(object);
        });
        WriteRecords(archive, written);
        return true;
    }

    // The read makes its objects in one burst; inside a document's load the
    // document's reservation already covers them.
    std::optional<QKULong> const remaining = archive->GetRemainingLength();
    std::size_t const readBytes = remaining ? static_cast<std::size_t>(*remaining) : 0;
    platform::memory::HeapReservation const heap(readBytes * kHeapPerReadByte, readBytes * kResidentHeapPerReadByte);
    if (!StartRead(archive, false))
        return false;
    try {
        ReadRecords(archive, nullptr);
        if (m_readFailed)
            return AbandonRead(archive, m_lastError);
        TakeStreamIDs();
        ReanimateObjectPtrs(false);
        EndReading(archive);
    } catch (...) {
        if (m_loading)
            AbandonRead(archive, EQKObjectReadError::Aborted);
        throw;
    }
    return true;
}

template <class TClassID>
void CQKObjectManagerT<TClassID>::AfterSerialize(CQKArch* archive)
{
    if (!archive->IsStoring())
        m_idPairs.clear();
}

template <class TClassID>
void CQKObjectManagerT<TClassID>::Copy(CQKArch* archive, std::vector<int> ids)
{
    *archive << static_cast<QKLong>(m_writeVersion);
    CQKPreCopyObjectList<TClassID> list(&ids, this);
    ForEachManager([&list](Manager& manager) { manager.PreCopy(list); });
    std::vector<Object*> written;
    written.reserve(ids.size());
    for (int const id : ids) {
        Object* object = GetObjectByID(id, true);
        if (object != nullptr && object->IsCanSerialize())
            written.push_back(object);
    }
    WriteRecords(archive, written);
}

// --- Reading ----------------------------------------------------------------

template <class TClassID>
bool CQKObjectManagerT<TClassID>::Paste(CQKArch* archive, std::map<int, int> parameters, QKPastedIDs& pairs)
{
    pairs.clear();
    if (!StartRead(archive, true))
        return false;
    try {
        std::vector<int> newIDs;
        ReadRecords(archive, &newIDs);
        if (m_readFailed)
            return AbandonRead(archive, m_lastError);
        ReanimateObjectPtrs(true);
        pairs = QKPastedIDs(m_idPairs.TakeSorted());
        m_idPairs.clear();
        ForEachManager([&newIDs, &parameters](Manager& manager) { manager.AfterPaste(newIDs, parameters); });
        EndReading(archive);
    } catch (...) {
        pairs.clear();
        if (m_loading)
            AbandonRead(archive, EQKObjectReadError::Aborted);
        throw;
    }
    return true;
}

template <class TClassID>
bool CQKObjectManagerT<TClassID>::StartRead(CQKArch* archive, bool pasting)
{
    if (m_loading) {
        // Reads must not nest; refuse the inner one and leave the outer alone.
        m_lastError = EQKObjectReadError::NestedRead;
        archive->SetError(EQKArchError::InvalidValue);
        return false;
    }
    m_lastError = EQKObjectReadError::None;
    m_readFailed = false;
    if (!IsBracketOpen())
        FreeDiscarded();
    m_pasting = pasting;
    BeginReading(archive);
    return true;
}

template <class TClassID>
void CQKObjectManagerT<TClassID>::BeginReading(CQKArch* /*archive*/)
{
    if (m_context != nullptr) {
        if (m_pasting)
            m_context->BeginUpdate();
        else
            m_context->BeginStoreRead();
    }
    m_loading = true;
    ForEachManager([](Manager& manager) { manager.BeforeLoading(); });
    for (RebindEntry const& entry : m_referencesToRebind)
        entry.reference->m_pendingRebind = false;
    m_referencesToRebind.clear();
    m_deferredFills.clear();
    m_idPairs.clear();
    m_collecting = true;
    m_firstReadID = m_nextID;
    m_singletonsRead.clear();
    m_pendingStreamIDs.clear();
    m_pendingAt.clear();
    m_placedEarly.clear();
    m_readAtOwnID.clear();
    m_keptBelowFirstRead.clear();
    m_readCount = 0;
}

template <class TClassID>
void CQKObjectManagerT<TClassID>::ReadRecords(CQKArch* archive, std::vector<int>* newIDs)
{
    // Short reads of values are not reported by the streams, so the header
    // and every record head are checked against the bytes that remain.
    if (archive->GetReadableLength() < 2 * sizeof(QKLong)) {
        FailRead(archive, EQKObjectReadError::Truncated);
        return;
    }
    QKLong version = -1;
    QKLong count = 0;
    *archive >> version >> count;
    m_readVersion = version;
    if (count > 0 && !CheckReadCount(archive, count, kMinRecordBytes))
        return;
    m_readCount = count;
    // The count was checked against the bytes left, so room for it is
    // bounded by the input.
    if (newIDs != nullptr && count > 0)
        newIDs->reserve(static_cast<std::size_t>(count));
    if (count > 0) {
        m_idPairs.reserve(m_idPairs.size() + static_cast<std::size_t>(count));
        // Records hold a few references each, and each takes at least
        // kReferenceBytes of the stream: room for them up front spares the
        // list its regrowth on large reads, and stays bounded by the input.
        std::size_t const references = std::min<std::size_t>(
            static_cast<std::size_t>(count) * kReferencesPerRecord, archive->GetReadableLength() / kReferenceBytes);
        m_referencesToRebind.reserve(m_referencesToRebind.size() + references);
        // Each record makes an object at the next ID: the registry grows
        // once, and by at least as much as it would (small pastes into a
        // large system must not copy it each time).
        std::size_t const registry = m_objects.size() + static_cast<std::size_t>(count);
        if (registry > m_objects.capacity())
            m_objects.reserve(std::max(registry, 2 * m_objects.capacity()));
        if (m_keepStreamIDs && !m_pasting)
            m_placedEarly.reserve(static_cast<std::size_t>(count));
    }
    for (; count > 0 && !m_readFailed; --count) {
        if (archive->GetReadableLength() < kMinRecordBytes) {
            FailRead(archive, EQKObjectReadError::Truncated);
            return;
        }
        TClassID classID{};
        if (!ReadClassIDType(archive, classID)) {
            FailRead(archive, ArchiveFailed(archive) ? EQKObjectReadError::Truncated : EQKObjectReadError::UnknownClass);
            return;
        }
        if (m_decoder != nullptr)
            classID = m_decoder->DecodeClassID(classID, m_readVersion);
        ClassFacts const facts = FactsOf(classID);
        Object* object = CreateObjectOf(classID, facts);
        if (object == nullptr) {
            FailRead(archive, EQKObjectReadError::UnknownClass);
            return;
        }
        // The stream ID follows the class type: both checks below look at it
        // before the object's own read takes it (a paste keeps no stream ID).
        int const streamID = m_pasting ? -1 : static_cast<int>(archive->PeekLong());
        if (!CheckRecordIsNew(archive, facts.singleton, object, streamID))
            return;
        NoteStreamID(object, facts.singleton, streamID);
        object->DoSerialize(archive);
        if (ArchiveFailed(archive)) {
            FailRead(archive, EQKObjectReadError::Truncated);
            return;
        }
        if (newIDs != nullptr)
            newIDs->push_back(object->GetID());
        if (count % CQKArch::kRecordsPerPulse == 0)
            archive->GivePulse();
    }
}

template <class TClassID>
bool CQKObjectManagerT<TClassID>::CheckRecordIsNew(CQKArch* archive, bool singleton, Object* object, int streamID)
{
    // Only a singleton (or an object that was there before) can be met
    // twice; reading it again would clear containers whose references the
    // first read registered for rebinding.
    if (singleton || object->GetID() < m_firstReadID) {
        int const id = static_cast<int>(object->GetID());
        if (std::find(m_singletonsRead.begin(), m_singletonsRead.end(), id) != m_singletonsRead.end()) {
            FailRead(archive, EQKObjectReadError::RepeatedRecord);
            return false;
        }
        m_singletonsRead.push_back(id);
    }
    // The stream ID follows the class type; in a document two objects must
    // not share it. A copy may list an object twice, and its paste makes two.
    if (m_pasting)
        return true;
    if (m_idPairs.Contains(streamID) || IsReadAtOwnID(streamID)) {
        FailRead(archive, EQKObjectReadError::RepeatedRecord);
        return false;
    }
    return true;
}

template <class TClassID>
void CQKObjectManagerT<TClassID>::NoteStreamID(Object* object, bool pinned, int streamID)
{
    if (!m_keepStreamIDs || m_pasting || object->m_id < m_firstReadID)
        return;
    int const made = static_cast<int>(object->m_id);
    if (streamID == made || (!pinned && PlaceAtStreamID(object, made, streamID)))
        return;
    PendingAt(made) = static_cast<int>(m_pendingStreamIDs.size());
    m_pendingStreamIDs.push_back({object, made, streamID, made, pinned, false});
}

template <class TClassID>
int& CQKObjectManagerT<TClassID>::PendingAt(int slot)
{
    // A waiting object moves on to the slot of each object made after it
    // that takes its place, one record after another: the list grows by a
    // half at a time rather than by one slot per record. A slot past its
    // end and one holding -1 say the same.
    std::size_t const at = static_cast<std::size_t>(slot - m_firstReadID);
    if (at >= m_pendingAt.size())
        m_pendingAt.resize(std::max(at + 1, m_pendingAt.size() + m_pendingAt.size() / 2 + 64), -1);
    return m_pendingAt[at];
}

template <class TClassID>
bool CQKObjectManagerT<TClassID>::PlaceAtStreamID(Object* object, int made, int streamID)
{
    // An ID this read handed out before the object was made can be held at
    // the end only by an object made in this read: by none, when the slot
    // is empty now (its object went, or took its own stream ID), and by no
    // other, when an object still waiting for its stream ID holds it (the
    // end takes every such object out first). The end's rules give the
    // object this ID then, whatever the rest of the stream holds.
    if (streamID < m_firstReadID || streamID >= made)
        return false;
    Object* const holder = m_objects[streamID];
    if (holder != nullptr) {
        std::size_t const at = static_cast<std::size_t>(streamID - m_firstReadID);
        int const waiting = at < m_pendingAt.size() ? m_pendingAt[at] : -1;
        // A singleton is found again by its ID while the read runs.
        if (waiting < 0 || m_pendingStreamIDs[waiting].pinned || m_pendingStreamIDs[waiting].object != holder)
            return false;
        // The waiting object waits on in the slot this one was made in, an
        // ID the end's rules never give it either.
        m_pendingAt[at] = -1;
        PendingAt(made) = waiting;
        PendingStreamID& moved = m_pendingStreamIDs[waiting];
        moved.slot = made;
        holder->m_id = made;
        m_idPairs.Replace(moved.streamID, made);
    }
    m_objects[made] = holder;
    object->m_id = streamID;
    m_objects[streamID] = object;
    m_placedEarly.emplace_back(streamID, made);
    return true;
}

template <class TClassID>
void CQKObjectManagerT<TClassID>::NoteReadAtOwnID(int id)
{
    // Grown by a half at a time: the IDs read at their own mostly ascend
    // one record after another. A bit past the end reads as false too.
    if (static_cast<std::size_t>(id) >= m_readAtOwnID.size())
        m_readAtOwnID.resize(std::max({static_cast<std::size_t>(id) + 1, m_objects.size(),
                                       m_readAtOwnID.size() + m_readAtOwnID.size() / 2}),
                             false);
    m_readAtOwnID[static_cast<std::size_t>(id)] = true;
}

template <class TClassID>
bool CQKObjectManagerT<TClassID>::IsReadAtOwnID(int id) const
{
    return id >= 0 && static_cast<std::size_t>(id) < m_readAtOwnID.size() && m_readAtOwnID[static_cast<std::size_t>(id)];
}

template <class TClassID>
void CQKObjectManagerT<TClassID>::NotePendingGone(int slot)
{
    if (slot < m_firstReadID)
        return;
    std::size_t const at = static_cast<std::size_t>(slot - m_firstReadID);
    if (at >= m_pendingAt.size() || m_pendingAt[at] < 0)
        return;
    m_pendingStreamIDs[m_pendingAt[at]].gone = true;
    m_pendingAt[at] = -1;
}

template <class TClassID>
void CQKObjectManagerT<TClassID>::PutBackWhereMade()
{
    // A failed read discards its objects newest first, by the IDs they were
    // made with.
    std::vector<std::pair<Object*, int>> back;
    for (auto const& [streamID, made] : m_placedEarly) {
        if (Object* object = m_objects[streamID]) {
            m_objects[streamID] = nullptr;
            back.emplace_back(object, made);
        }
    }
    for (PendingStreamID const& pending : m_pendingStreamIDs) {
        if (pending.gone || pending.slot == pending.made)
            continue;
        m_objects[pending.slot] = nullptr;
        back.emplace_back(pending.object, pending.made);
    }
    for (auto const& [object, made] : back) {
        object->m_id = made;
        m_objects[made] = object;
    }
}

template <class TClassID>
void CQKObjectManagerT<TClassID>::PlaceObject(Object* object, int id)
{
    if (static_cast<std::size_t>(id) >= m_objects.size())
        m_objects.resize(static_cast<std::size_t>(id) + 1, nullptr);
    object->m_id = id;
    m_objects[id] = object;
    m_nextID = std::max(m_nextID, id + 1);
}

template <class TClassID>
void CQKObjectManagerT<TClassID>::MoveObject(Object* object, int id)
{
    m_objects[object->m_id] = nullptr;
    PlaceObject(object, id);
}

template <class TClassID>
void CQKObjectManagerT<TClassID>::TakeStreamIDs()
{
    // Runs before the references are rebound: until then they hold stream
    // IDs, which the pairs translate, so objects may still change their IDs.
    // An object placed at its stream ID while read and destroyed again
    // leaves the pair it would have had, to the ID it was made with.
    for (auto const& [streamID, made] : m_placedEarly)
        if (m_objects[streamID] == nullptr)
            m_idPairs.Add(streamID, made);
    std::vector<std::pair<int, int>>().swap(m_placedEarly);
    std::vector<bool>().swap(m_readAtOwnID);
    std::vector<int>().swap(m_pendingAt);
    // The objects still waiting, but for those the read itself destroyed
    // again, go by the rules below; the others are where the rules put them.
    std::vector<std::pair<Object*, int>> wanted;
    std::vector<int> made;
    wanted.reserve(m_pendingStreamIDs.size());
    made.reserve(m_pendingStreamIDs.size());
    for (PendingStreamID const& pending : m_pendingStreamIDs) {
        if (pending.gone)
            continue;
        wanted.emplace_back(pending.object, pending.streamID);
        made.push_back(pending.made);
    }
    std::vector<PendingStreamID>().swap(m_pendingStreamIDs);
    if (wanted.empty())
        return;
    // The registry grows at most by a few slots per record of the stream.
    QKLong const bound = static_cast<QKLong>(m_nextID) + 8 * std::max<QKLong>(m_readCount, 0) + 4096;
    // Out of their slots first, so that objects of the stream may trade places.
    int highest = m_nextID - 1;
    for (auto const& [object, streamID] : wanted) {
        m_objects[object->m_id] = nullptr;
        if (streamID >= 0 && streamID < bound)
            highest = std::max(highest, streamID);
    }
    m_nextID = highest + 1;
    std::vector<std::pair<Object*, int>> renumbered;  // with the ID each was made with
    for (std::size_t n = 0; n < wanted.size(); ++n) {
        auto const [object, streamID] = wanted[n];
        Object* holder = streamID >= 0 && streamID < bound && static_cast<std::size_t>(streamID) < m_objects.size()
                             ? m_objects[streamID]
                             : nullptr;
        // An object that was here before the load and is not written any
        // more (the load replaced it) makes room; any other keeps its ID.
        bool const free = streamID >= 0 && streamID < bound &&
                          (holder == nullptr || (streamID < m_firstReadID && !IsManagerObject(holder) &&
                                                 !holder->IsCanSerialize()));
        if (!free) {
            renumbered.emplace_back(object, made[n]);
            continue;
        }
        if (holder != nullptr)
            MoveObject(holder, TakeNextID());
        PlaceObject(object, streamID);
        if (streamID < m_firstReadID)
            m_keptBelowFirstRead.push_back(object);
    }
    // The others go back where they were made, unless an object of the
    // stream took that place.
    for (auto const& [object, id] : renumbered)
        PlaceObject(object, m_objects[id] == nullptr ? id : TakeNextID());
    // The pairs follow the objects.
    for (auto const& [object, streamID] : wanted)
        m_idPairs.Replace(streamID, static_cast<int>(object->m_id));
}

template <class TClassID>
void CQKObjectManagerT<TClassID>::EndReading(CQKArch* /*archive*/)
{
    ForEachManager([](Manager& manager) { manager.AfterLoading(); });
    m_loading = false;
    if (m_context != nullptr) {
        if (m_pasting)
            m_context->EndUpdate();
        else
            m_context->EndStoreRead();
    }
}

template <class TClassID>
void CQKObjectManagerT<TClassID>::FailRead(CQKArch* archive, EQKObjectReadError error)
{
    if (!m_readFailed || m_lastError == EQKObjectReadError::None)
        m_lastError = error;
    if (m_loading)
        m_readFailed = true;
    if (!archive->HasError()) {
        switch (error) {
        case EQKObjectReadError::UnknownClass: archive->SetError(EQKArchError::UnknownClass); break;
        case EQKObjectReadError::CountExceedsData: archive->SetError(EQKArchError::CountTooLarge); break;
        default: archive->SetError(EQKArchError::InvalidValue); break;
        }
    }
}

template <class TClassID>
bool CQKObjectManagerT<TClassID>::AbandonRead(CQKArch* archive, EQKObjectReadError error)
{
    FailRead(archive, error);
    // The references registered so far point into objects that are about to
    // go, or hold IDs of a stream that will not be rebound: empty them first.
    m_collecting = false;
    for (RebindEntry const& entry : m_referencesToRebind) {
        entry.reference->m_pendingRebind = false;
        entry.reference->Reset();
    }
    m_referencesToRebind.clear();
    m_deferredFills.clear();
    m_idPairs.clear();
    m_singletonsRead.clear();
    PutBackWhereMade();
    m_pendingStreamIDs.clear();
    m_pendingAt.clear();
    m_placedEarly.clear();
    m_readAtOwnID.clear();
    DiscardObjectsFrom(m_firstReadID);
    // Objects of the stream that took IDs below the first new one.
    for (Object* object : m_keptBelowFirstRead) {
        int const id = static_cast<int>(object->m_id);
        if (id < 0 || static_cast<std::size_t>(id) >= m_objects.size() || m_objects[id] != object)
            continue;
        m_objects[id] = nullptr;
        --m_objectCount;
        m_discardedAt.emplace(object, m_discarded.size());
        m_discarded.push_back(object);
    }
    m_keptBelowFirstRead.clear();
    m_loading = false;
    m_readFailed = false;
    if (m_context != nullptr) {
        if (m_pasting)
            m_context->CancelUpdate();
        else
            m_context->CancelStoreRead();
    }
    if (!IsBracketOpen())
        FreeDiscarded();
    return false;
}

template <class TClassID>
void CQKObjectManagerT<TClassID>::DiscardObjectsFrom(int firstID)
{
    // Newest first, so an object goes before those it was built before.
    for (std::size_t id = m_objects.size(); id > static_cast<std::size_t>(std::max(firstID, 0)); --id) {
        Object* object = m_objects[id - 1];
        if (object == nullptr || IsManagerObject(object))
            continue;
        m_objects[id - 1] = nullptr;
        --m_objectCount;
        m_discardedAt.emplace(object, m_discarded.size());
        m_discarded.push_back(object);
    }
}

template <class TClassID>
void CQKObjectManagerT<TClassID>::FreeDiscarded()
{
    // In the order discarded, newest first; one that an earlier one's
    // destructor deleted has left the list by then (RemoveObject).
    for (std::size_t n = 0; n < m_discarded.size(); ++n) {
        Object* object = m_discarded[n];
        if (object == nullptr)
            continue;
        m_discarded[n] = nullptr;
        m_discardedAt.erase(object);
        delete object;
    }
    m_discarded.clear();
}

template <class TClassID>
bool CQKObjectManagerT<TClassID>::CheckReadCount(CQKArch* archive, QKLong count, QKULong minItemBytes)
{
    if (count <= 0 || archive->CheckCountBeforeRead(static_cast<QKULong>(count), minItemBytes))
        return true;
    FailRead(archive, EQKObjectReadError::CountExceedsData);
    return false;
}

template <class TClassID>
bool CQKObjectManagerT<TClassID>::ArchiveFailed(CQKArch* archive)
{
    return archive->HasError();
}

template <class TClassID>
void CQKObjectManagerT<TClassID>::AddPairOfID(int oldID, int newID)
{
    if (!m_collecting)
        return;
    // A load that keeps stream IDs reads most objects at them: those need no
    // translation, only to be known as read. The first pair still wins.
    if (m_keepStreamIDs && !m_pasting && oldID >= 0) {
        if (oldID == newID && !m_idPairs.Contains(oldID)) {
            NoteReadAtOwnID(oldID);
            return;
        }
        if (IsReadAtOwnID(oldID))
            return;
    }
    m_idPairs.Add(oldID, newID);
}

template <class TClassID>
void CQKObjectManagerT<TClassID>::AddObjectPtr(ObjectPtr& reference, BindCheck const& check)
{
    if (!m_collecting || reference.m_pendingRebind)
        return;
    reference.m_pendingRebind = true;
    m_referencesToRebind.push_back({&reference, &check});
}

template <class TClassID>
typename CQKObjectManagerT<TClassID>::Object* CQKObjectManagerT<TClassID>::RebindTarget(ObjectPtr const& reference,
                                                                                      bool strict) const
{
    QKLong const id = reference.m_id;
    if (id == -1)
        return nullptr;
    // One search answers both whether the stream held the ID and what it
    // became.
    int const* const found = m_idPairs.empty() ? nullptr : m_idPairs.Find(static_cast<int>(id));
    if (strict && found == nullptr)
        return nullptr;
    return GetObjectByID(found != nullptr ? *found : static_cast<int>(id));
}

template <class TClassID>
void CQKObjectManagerT<TClassID>::ReanimateObjectPtrs(bool strict)
{
    m_collecting = false;
    // No pair is added from here on: each reference's search is then one
    // in a sorted array.
    m_idPairs.Sort();
    // Whether a reference may hold an object depends on their classes
    // alone (CanBind), so it is asked once per pair of classes.
    TQKClassMemo<2> bindable;
    // Each rebinding is independent of the others, so the order of this
    // walk (registration order) does not matter. The references lie in
    // the objects that hold them, their targets anywhere in the registry:
    // on a large read nearly every step waited on memory twice. So the
    // walk fetches the reference kRebindAhead steps on and looks up (and
    // fetches) the target of the one half as far on, while it binds.
    constexpr std::size_t kAhead = kRebindAhead / 2;
    std::array<Object*, kAhead> targets{};
    std::size_t const count = m_referencesToRebind.size();
    auto const lookAhead = [&](std::size_t n) {
        Object* const target = RebindTarget(*m_referencesToRebind[n].reference, strict);
        if (target != nullptr)
            __builtin_prefetch(target);
        targets[n % kAhead] = target;
    };
    for (std::size_t n = 0; n < std::min(count, kAhead); ++n)
        lookAhead(n);
    for (std::size_t n = 0; n < count; ++n) {
        if (n + kRebindAhead < count)
            __builtin_prefetch(m_referencesToRebind[n + kRebindAhead].reference);
        Object* const object = targets[n % kAhead];
        if (n + kAhead < count)
            lookAhead(n + kAhead);
        ObjectPtr* const reference = m_referencesToRebind[n].reference;
        BindCheck const& check = *m_referencesToRebind[n].check;
        reference->m_pendingRebind = false;
        reference->m_object = nullptr;
        reference->m_id = -1;
        if (object != nullptr &&
            bindable.Answer(typename TQKClassMemo<2>::Key{{check.kind, &typeid(*object)}},
                            [&] { return check.canBind(object); })) {
            reference->m_object = object;
            // The registry's ID, read beside the object's class the check
            // above already brought in (the virtual GetID only returns it).
            reference->m_id = object->m_id;
        }
    }
    // A load's list holds a few entries per record read (about 16 MB for a
    // page of 10,000 topics): kept, its room would stay with the document
    // for good, through the rest of the load and the peak it reaches.
    std::vector<RebindEntry>().swap(m_referencesToRebind);
    for (auto& fill : m_deferredFills)
        fill->Apply();
    m_deferredFills.clear();
}

// --- References on archives -------------------------------------------------

template <class TClassID>
QKLong CQKObjectManagerT<TClassID>::WritableID(ObjectPtr const& reference) const
{
    Object* object = reference.m_object;
    if (object == nullptr || GetObjectByID(reference.m_id) != object)
        return -1;
    // An object that is not written (a logically deleted one) is no target
    // either: its ID would name whichever object gets it in the reading
    // system. Managers keep their IDs in every instance of a system, so a
    // reference to one stays even when the manager writes no record.
    if (!object->IsCanSerialize() && !IsManagerObject(object))
        return -1;
    return reference.m_id;
}

template <class TClassID>
void CQKObjectManagerT<TClassID>::SetUnbound(ObjectPtr& reference, QKLong id)
{
    reference.m_object = nullptr;
    reference.m_id = id;
}

template <class TClassID>
void CQKObjectManagerT<TClassID>::ReadUnbound(CQKArch* archive, ObjectPtr& reference)
{
    QKLong id = -1;
    *archive >> id;
    SetUnbound(reference, id);
}

template <class TClassID>
void CQKObjectManagerT<TClassID>::_WriteObjectPtr(CQKArch* archive, ObjectPtr const& reference) const
{
    *archive << WritableID(reference);
}


template <class TClassID>
template <class Container>
void CQKObjectManagerT<TClassID>::_WriteObjVectorT(CQKArch* archive, Container const& references) const
{
    *archive << static_cast<QKLong>(references.size());
    for (auto const& reference : references)
        _WriteObjectPtr(archive, reference);
}

template <class TClassID>
template <class Ref, class Alloc>
bool CQKObjectManagerT<TClassID>::_ReadObjVectorT(CQKArch* archive, std::vector<Ref, Alloc>& references, bool skip)
{
    QKLong count = 0;
    *archive >> count;
    references.clear();
    if (!CheckReadCount(archive, count, kReferenceBytes))
        return false;
    references.reserve(static_cast<std::size_t>(std::max<QKLong>(count, 0)));
    for (; count > 0; --count) {
        Ref reference;
        _ReadObjectPtr(archive, reference, false);
        references.push_back(reference);
    }
    if (!skip) {
        for (Ref& reference : references)
            AddObjectPtr(reference);
    }
    return true;
}

template <class TClassID>
template <class Ref>
bool CQKObjectManagerT<TClassID>::_ReadObjVectorT(CQKArch* archive, CQKSharedVector<Ref>& references, bool skip)
{
    std::vector<Ref> read;
    bool const ok = _ReadObjVectorT(archive, read, true);
    references.clear();
    for (Ref const& reference : read)
        references.push_back(reference);
    if (ok && !skip) {
        for (std::size_t n = 0; n < references.size(); ++n)
            AddObjectPtr(references[n]);
    }
    return ok;
}

template <class TClassID>
template <class Staged>
void CQKObjectManagerT<TClassID>::RegisterStaged(Staged& staged)
{
    for (auto& element : staged) {
        if constexpr (requires { element.first; }) {
            AddObjectPtr(element.first);
            AddObjectPtr(element.second);
        } else {
            AddObjectPtr(element);
        }
    }
}

template <class TClassID>
template <class Ref, class Compare, class Alloc>
bool CQKObjectManagerT<TClassID>::_ReadObjSetT(CQKArch* archive, std::set<Ref, Compare, Alloc>& references)
{
    using Set = std::set<Ref, Compare, Alloc>;
    QKLong count = 0;
    *archive >> count;
    references.clear();
    if (!CheckReadCount(archive, count, kReferenceBytes))
        return false;
    auto fill = std::make_unique<DeferredFillT<Set, std::vector<Ref>>>(references);
    std::vector<Ref>& staged = fill->GetStaged();
    staged.reserve(static_cast<std::size_t>(std::max<QKLong>(count, 0)));
    for (; count > 0; --count) {
        Ref reference;
        _ReadObjectPtr(archive, reference, false);
        staged.push_back(reference);
    }
    if (!m_collecting) {
        // Nothing will be rebound: the set takes the stream's IDs now.
        fill->Apply();
        return true;
    }
    RegisterStaged(staged);
    m_deferredFills.push_back(std::move(fill));
    return true;
}

template <class TClassID>
template <class Map>
void CQKObjectManagerT<TClassID>::_WriteObjObjMapT(CQKArch* archive, Map const& map) const
{
    *archive << static_cast<QKLong>(map.size());
    for (auto const& [key, value] : map) {
        _WriteObjectPtr(archive, key);
        _WriteObjectPtr(archive, value);
    }
}

template <class TClassID>
template <class Map>
bool CQKObjectManagerT<TClassID>::_ReadObjObjMapT(CQKArch* archive, Map& map)
{
    using Key = typename Map::key_type;
    using Value = typename Map::mapped_type;
    using Staged = std::vector<std::pair<Key, Value>>;
    QKLong count = 0;
    *archive >> count;
    map.clear();
    if (!CheckReadCount(archive, count, 2 * kReferenceBytes))
        return false;
    auto fill = std::make_unique<DeferredFillT<Map, Staged>>(map);
    Staged& staged = fill->GetStaged();
    staged.reserve(static_cast<std::size_t>(std::max<QKLong>(count, 0)));
    for (; count > 0; --count) {
        std::pair<Key, Value> entry;
        _ReadObjectPtr(archive, entry.first, false);
        _ReadObjectPtr(archive, entry.second, false);
        staged.push_back(entry);
    }
    if (!m_collecting) {
        fill->Apply();
        return true;
    }
    RegisterStaged(staged);
    m_deferredFills.push_back(std::move(fill));
    return true;
}

template <class TClassID>
template <class Map>
void CQKObjectManagerT<TClassID>::_WriteTypeObjMapT(CQKArch* archive, Map const& map) const
{
    *archive << static_cast<QKLong>(map.size());
    for (auto const& [key, value] : map) {
        *archive << static_cast<QKLong>(key);
        _WriteObjectPtr(archive, value);
    }
}

template <class TClassID>
template <class Map>
bool CQKObjectManagerT<TClassID>::_ReadTypeObjMapT(CQKArch* archive, Map& map)
{
    using Key = typename Map::key_type;
    using Value = typename Map::mapped_type;
    QKLong count = 0;
    *archive >> count;
    map.clear();
    if (!CheckReadCount(archive, count, kReferenceBytes + 4))
        return false;
    for (; count > 0; --count) {
        QKLong key = 0;
        *archive >> key;
        Value value;
        _ReadObjectPtr(archive, value, false);
        map.emplace(static_cast<Key>(key), value);
    }
    // The keys do not change on rebinding, so the values are rebound in place.
    for (auto& entry : map)
        AddObjectPtr(entry.second);
    return true;
}
