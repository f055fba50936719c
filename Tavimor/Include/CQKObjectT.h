#pragma once
// The base of every object of an object system. An object registers itself
// with the system's object manager when it is built (taking the next ID)
// and removes itself when it is destroyed; the object manager owns it.
//
// An object's ID is its key in the registry and does not change while it is
// registered. Copying an object would make a second object claim the same
// ID, so objects are not copy-constructible, and assignment copies neither
// the context nor the ID (derived classes assign their own data).

#include "CQKArch.h"
#include "CQKContextT.h"
#include "QKTypes.h"

template <class TClassID>
class CQKObjectT {
public:
    using ClassIDType = TClassID;
    using Context = CQKContextT<TClassID>;
    using ObjectManager = CQKObjectManagerT<TClassID>;

    CQKObjectT(CQKObjectT const&) = delete;
    virtual ~CQKObjectT();

    // Whether the object manager writes the object when it saves or copies.
    // Kernel objects answer false once they are (logically) deleted.
    virtual bool IsCanSerialize() { return true; }
    // Writes or reads the object's own data, as the archive's mode says.
    virtual void Serialize(CQKArch* archive) = 0;
    // Called once, right after a factory of the object manager built the object.
    virtual void Init() {}
    virtual QKLong GetID() const { return m_id; }
    // Whether the object is of the class or derives from it.
    virtual bool IsKindOf(TClassID classID) const = 0;
    virtual TClassID GetClassID() const = 0;

    // Registration: stores the context and takes the next ID of its object
    // manager. The context must be linked to its object manager.
    void SetContext(Context* context);

    // The object's record in an object stream: its ID (when reading, the
    // stream's ID is paired with the object's own, which stays), then Serialize.
    void DoSerialize(CQKArch* archive);

    Context* GetContext() const { return m_context; }
    ObjectManager* GetObjectManager() const { return m_context ? m_context->GetObjectManager() : nullptr; }

protected:
    CQKObjectT() = default;
    CQKObjectT& operator=(CQKObjectT const&) { return *this; }

    // Four bytes of a derived class's own, in the room the ID leaves in its
    // word: a page holds over a hundred thousand zones and outline cells,
    // and one field of theirs here rather than beside their bases makes
    // each 16 bytes smaller (a smaller size class of the pool). Assignment
    // leaves it alone, as it leaves the ID.
    QKLong GetSpareWord() const { return m_spare; }
    void SetSpareWord(QKLong value) { m_spare = value; }

private:
    friend class CQKObjectManagerT<TClassID>;

    Context* m_context = nullptr;
    QKLong m_id = -1;
    QKLong m_spare = 0;
};

// The member definitions reach the object manager, which needs this class.
#include "CQKObjectManagerT.h"

template <class TClassID>
CQKObjectT<TClassID>::~CQKObjectT()
{
    ObjectManager* manager = GetObjectManager();
    if (manager != nullptr && manager->IsDeregisterOnDestruction())
        manager->RemoveObject(this);
}

template <class TClassID>
void CQKObjectT<TClassID>::SetContext(Context* context)
{
    m_context = context;
    ObjectManager* manager = GetObjectManager();
    if (manager == nullptr)
        return;
    m_id = manager->TakeIDOfNewObject();
    manager->AddObject(this);
}

template <class TClassID>
void CQKObjectT<TClassID>::DoSerialize(CQKArch* archive)
{
    if (archive->IsStoring()) {
        *archive << static_cast<QKLong>(GetID());
    } else {
        QKLong streamID = -1;
        *archive >> streamID;
        if (ObjectManager* manager = GetObjectManager())
            manager->AddPairOfID(streamID, GetID());
    }
    Serialize(archive);
}
