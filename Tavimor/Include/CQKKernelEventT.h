#pragma once
// The shapes every kernel's events take. A kernel's events form families,
// one per kind of object; a family's group class holds the object the
// event is about, and every event of the family derives from it or from
// another event of it, answering IsKindOf for its own code and for the
// codes of the classes it derives from. An event may carry a payload (the
// values a listener cannot read from the object any more), whose Fields()
// ties them in the order the event's factory takes them.

#include "CQKKernelEventBase.h"
#include "QKTypes.h"

#include <type_traits>

// The object field of a kernel whose events name it m_pObject.
template <class TObject>
struct CQKEventObject {
    TObject* m_pObject = nullptr;
};

// A family's group class: THolder declares the object field, Field names it.
template <QKLong Code, class THolder, auto Field = &THolder::m_pObject>
class CQKKernelEventGroupT : public CQKKernelEventBase, public THolder {
public:
    static constexpr CQKEventEnum kCode = static_cast<CQKEventEnum>(Code);
    using Object = std::remove_pointer_t<std::remove_reference_t<decltype(std::declval<THolder&>().*Field)>>;

    CQKEventEnum GetClassID() const override { return kCode; }
    bool IsKindOf(CQKEventEnum code) const override { return code == kCode; }
    CQKKernelEventBase* Duplicate() const override { return new CQKKernelEventGroupT(*this); }

    void SetObject(Object* pObject) { this->*Field = pObject; }
};

// The payload of one code: a base of its own, so that events deriving from
// one another never share an empty one.
template <QKLong Code, class TPayload>
struct CQKKernelEventPayload : TPayload {};
template <QKLong Code>
struct CQKKernelEventPayload<Code, void> {};

// An event class of one code, derived from the class of its family.
template <QKLong Code, class Base, class TPayload = void>
class CQKKernelEventT : public Base, public CQKKernelEventPayload<Code, TPayload> {
public:
    static constexpr CQKEventEnum kCode = static_cast<CQKEventEnum>(Code);

    CQKEventEnum GetClassID() const override { return kCode; }
    bool IsKindOf(CQKEventEnum code) const override { return code == kCode || Base::IsKindOf(code); }
    CQKKernelEventBase* Duplicate() const override { return new CQKKernelEventT(*this); }
};
