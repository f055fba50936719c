#pragma once
// A reference to an object of class T in an object system keyed by
// TClassID; see CQKObjectPtr.

#include "CQKObjectPtr.h"
#include "CQKObjectT.h"

template <class T, class TClassID>
class CQKObjectPtrT : public CQKObjectPtr<TClassID> {
public:
    using Base = CQKObjectPtr<TClassID>;
    using typename Base::Object;

    CQKObjectPtrT() = default;
    // An empty reference for null.
    CQKObjectPtrT(T* object) : Base(ObjectPart(object), object ? object->GetID() : -1) {}

    // The bound object; null for an empty or not yet rebound reference.
    T* Get() const { return static_cast<T*>(this->GetObject()); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return !this->IsEmpty(); }

    // Binds objects of class T only.
    static SQKBindCheck<TClassID> const& BindCheck();

private:
    static Object* ObjectPart(T* object) { return object; }
    static bool CanBind(Object const* object);
};

// Out of the class, so not inline: a header that holds a reference to a
// class it only declares can name `extern template class CQKObjectPtrT<…>`
// and leave the type check to the one source that instantiates it where the
// class is complete.
template <class T, class TClassID>
bool CQKObjectPtrT<T, TClassID>::CanBind(Object const* object)
{
    return dynamic_cast<T const*>(object) != nullptr;
}

template <class T, class TClassID>
SQKBindCheck<TClassID> const& CQKObjectPtrT<T, TClassID>::BindCheck()
{
    static SQKBindCheck<TClassID> const check{&CanBind, &typeid(CQKObjectPtrT)};
    return check;
}
