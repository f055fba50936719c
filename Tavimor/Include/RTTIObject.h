#pragma once
// The root of the framework's run-time type system. Every run-time typed
// class answers which record it is (GetClassID), whether it is of a class or
// derived from it (IsKindOf), and where inside it the part that belongs to a
// class lies (AddressOf), which a language cast cannot do from a record.

#include "ClassID.h"
#include "FrameworkClassRecords.h"

class CQKArch;
class IQKBaseFileStream;

class RTTIObject {
public:
    RTTIObject() = default;
    RTTIObject(RTTIObject const&) = default;
    RTTIObject& operator=(RTTIObject const&) = default;
    virtual ~RTTIObject();

    virtual ClassID const* GetClassID() const;
    virtual bool IsKindOf(ClassID const* record) const;
    // The part of this object that belongs to `record`'s class, or null.
    virtual void* AddressOf(ClassID const* record) const;
    // Writes or reads the object's fields, as the archive's store mode says.
    virtual void Serialize(CQKArch& archive);
    // Called once after the registry created the object.
    virtual void AfterCreate();
    // Called once before DestroyObject deletes the object.
    virtual void BeforeDestroy();

    static ClassID const* GetTypeID();

    // Creates through the record's create function and calls AfterCreate;
    // null for a null record, no create function or a null result.
    static RTTIObject* CreateObject(ClassID const* record, RTTIObject* parent = nullptr);
    // BeforeDestroy, delete, and the pointer becomes null; null is left alone.
    static void DestroyObject(RTTIObject*& object);
};

// A polymorphic object on an archive: its class name (ClassID::Save), then
// its own Serialize. A null object writes nothing.
CQKArch& operator<<(CQKArch& archive, RTTIObject const* object);
// Reads a class name, creates the object through the registry and lets it
// read itself. The result is null, with nothing more read, when the name is
// not registered (the archive is then back at the name) or the class cannot
// be created (the archive's error is then set).
CQKArch& operator>>(CQKArch& archive, RTTIObject*& object);
// A chain such as `archive << 1 << object` reaches a plain stream, where the
// pointer would quietly become a bool: split the chain instead.
IQKBaseFileStream& operator<<(IQKBaseFileStream& stream, RTTIObject const* object) = delete;

// The `T` part of an object through the run-time records (null when the
// object is null or not a T).
template <class T>
T* QKRttiCast(RTTIObject const* object)
{
    return object == nullptr ? nullptr : static_cast<T*>(object->AddressOf(T::GetTypeID()));
}

// A create function for records of classes that the registry may create.
template <class T>
RTTIObject* QKCreateObject(RTTIObject* /*parent*/)
{
    return new T();
}

namespace QKRtti {

inline bool IsKindOf(ClassID const* own, ClassID const* record)
{
    return own == record || (own != nullptr && own->IsDerivedFrom(record));
}

// Asks each direct base, in order, on its own part of `self`.
template <class Self, class... Bases>
void* AddressOfBases(Self const* self, ClassID const* record)
{
    void* found = nullptr;
    static_cast<void>((((found = static_cast<Bases const*>(self)->Bases::AddressOf(record)) != nullptr) || ...));
    return found;
}

} // namespace QKRtti

// In the class body: declares the three type operations and GetTypeID.
// Leaves the access at public.
#define QK_DECLARE_RTTI(Class) \
public: \
    static ClassID const* GetTypeID(); \
    ClassID const* GetClassID() const override; \
    bool IsKindOf(ClassID const* record) const override; \
    void* AddressOf(ClassID const* record) const override

// In the source: implements them against `class_<Class>`; the bases are the
// class's direct run-time typed bases in the order of its record.
#define QK_IMPLEMENT_RTTI(Class, ...) \
    ClassID const* Class::GetTypeID() { return &class_##Class; } \
    ClassID const* Class::GetClassID() const { return &class_##Class; } \
    bool Class::IsKindOf(ClassID const* record) const { return QKRtti::IsKindOf(GetClassID(), record); } \
    void* Class::AddressOf(ClassID const* record) const \
    { \
        if (record == &class_##Class) \
            return const_cast<Class*>(this); \
        return QKRtti::AddressOfBases<Class __VA_OPT__(, ) __VA_ARGS__>(this, record); \
    }

// Both at once, inline in the class body (class templates, header-only
// classes). Leaves the access at public.
#define QK_RTTI_INLINE(Class, ...) \
public: \
    static ClassID const* GetTypeID() { return &class_##Class; } \
    ClassID const* GetClassID() const override { return &class_##Class; } \
    bool IsKindOf(ClassID const* record) const override { return QKRtti::IsKindOf(GetClassID(), record); } \
    void* AddressOf(ClassID const* record) const override \
    { \
        if (record == &class_##Class) \
            return const_cast<Class*>(this); \
        return QKRtti::AddressOfBases<Class __VA_OPT__(, ) __VA_ARGS__>(this, record); \
    }
