#pragma once
// A reference from one object of an object system to another: the object
// and its ID. In an archive a reference is only the ID; when the object
// manager reads an object stream, the references read are rebound to the
// objects created for those IDs once the whole stream has been read.
//
// A reference owns nothing and is not told when its object is destroyed:
// the owner empties it first. IDs are never handed out twice, so a stale
// reference can never meet another object under its ID.
//
// Records hold references by the hundred thousand in a big map, and every
// version of a record its own copies: a reference is the object and its ID
// in 16 bytes, with no table of virtual functions. Which objects it may be
// bound to is told by its type when it is registered for rebinding (see
// SQKBindCheck).

#include <typeinfo>

#include "QKTypes.h"

template <class TClassID>
class CQKObjectT;
template <class TClassID>
class CQKObjectManagerT;

// Whether an object found for a reference's ID may be bound to it, for
// one type of reference, and that type: the typed references accept only
// objects of their own kind, so a damaged stream cannot bind a reference to
// an object of another class. The answer depends on the two classes alone:
// the object manager asks once per pair of classes in a read.
template <class TClassID>
struct SQKBindCheck {
    bool (*canBind)(CQKObjectT<TClassID> const* object);
    std::type_info const* kind;
};

template <class TClassID>
class CQKObjectPtr {
public:
    using Object = CQKObjectT<TClassID>;

    CQKObjectPtr() = default;
    CQKObjectPtr(CQKObjectPtr const& other) : m_object(other.m_object), m_id(other.m_id) {}
    CQKObjectPtr& operator=(CQKObjectPtr const& other)
    {
        m_object = other.m_object;
        m_id = other.m_id;
        return *this;
    }
    ~CQKObjectPtr() = default;

    Object* GetObject() const { return m_object; }
    // The object's ID; between reading and rebinding the stream's ID; -1 when empty.
    QKLong GetID() const { return m_id; }
    bool IsEmpty() const { return m_object == nullptr; }
    void Reset()
    {
        m_object = nullptr;
        m_id = -1;
    }

    // An untyped reference takes any object.
    static SQKBindCheck<TClassID> const& BindCheck()
    {
        static SQKBindCheck<TClassID> const check{[](Object const* object) { return object != nullptr; },
                                                  &typeid(CQKObjectPtr)};
        return check;
    }

    // References are ordered, looked up and compared by ID only.
    friend bool operator<(CQKObjectPtr const& a, CQKObjectPtr const& b) { return a.m_id < b.m_id; }
    friend bool operator==(CQKObjectPtr const& a, CQKObjectPtr const& b) { return a.m_id == b.m_id; }

protected:
    CQKObjectPtr(Object* object, QKLong id) : m_object(object), m_id(id) {}

private:
    friend class CQKObjectManagerT<TClassID>;

    Object* m_object = nullptr;
    QKLong m_id = -1;
    // Registered with the object manager for rebinding (so it is rebound once).
    bool m_pendingRebind = false;
};
