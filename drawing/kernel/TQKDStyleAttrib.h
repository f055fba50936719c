#pragma once
// A style attribute holding a value of type T. Setting a value equal to the
// one held (of the same kind, for variants) changes nothing and tells
// nobody; any other value is stored inside an update of the drawing
// context and reported to the owning style.

#include <tuple>
#include <utility>

#include "CQKArch.h"
#include "QKDStyleAttrib.h"

template <class T>
class TQKDStyleAttribProp : public TQKDPropT<TQKDStyleAttribProp<T>, CQKDStyleAttribProp> {
public:
    T m_value{};

    auto Own() const { return std::tie(m_value); }
};

template <class T>
class TQKDStyleAttrib : public CQKDStyleAttrib {
public:
    using Prop = TQKDStyleAttribProp<T>;

    explicit TQKDStyleAttrib(Context* context) : CQKDStyleAttrib(context) {}

    CQKStateUndoObjectData* CreateDataPrototype() const override { return new Prop; }

    T const& Value() const { return Read<Prop>().m_value; }

    // Stores `value` unless `isEqual(current)` holds; `store(record value)`
    // writes it.
    template <class IsEqual, class Store>
    void ChangeValue(IsEqual&& isEqual, Store&& store)
    {
        if (IsDelete() || isEqual(Value()))
            return;
        CQKDUpdateScope const update(this);
        if (auto* data = Write<Prop>())
            store(data->m_value);
        NotifyChange();
    }

    void SetValueT(T const& value)
    {
        ChangeValue([&value](T const& current) { return current == value; },
                    [&value](T& stored) { stored = value; });
    }

protected:
    void SerializeValue(CQKArch* archive) override
    {
        if (archive->IsStoring()) {
            T value = Value();
            value.Serialize(*archive);
        } else if (auto* data = Write<Prop>()) {
            data->m_value.Serialize(*archive);
        }
    }
};

// The attributes whose interface is one setter and one getter of T.
template <class T, class Interface, ClassID const* Record>
class TQKDPlainStyleAttrib : public TQKDStyleAttrib<T>, public Interface {
public:
    using Context = CQKDObject::Context;

    explicit TQKDPlainStyleAttrib(Context* context) : TQKDStyleAttrib<T>(context) {}
    static CQKObjectT<ClassID const*>* Create(Context* context) { return new TQKDPlainStyleAttrib(context); }

    static ClassID const* GetTypeID() { return Record; }
    ClassID const* GetClassID() const override { return Record; }
    bool IsKindOf(ClassID const* record) const override { return QKRtti::IsKindOf(Record, record); }
    void* AddressOf(ClassID const* record) const override
    {
        if (record == Record)
            return const_cast<TQKDPlainStyleAttrib*>(this);
        return CQKDStyleAttrib::AddressOf(record);
    }

    EQKDStyleAttribID GetAttribID() const override { return CQKDStyleAttrib::GetAttribID(); }
    void SetValue(T value) override { this->SetValueT(value); }
    T GetValue() const override { return this->Value(); }
};
