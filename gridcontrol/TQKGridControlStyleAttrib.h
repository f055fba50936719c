#pragma once
// A style attribute holding one value of type T, seen through the drawing
// library's attribute interface I. Setting a value that compares equal
// changes nothing and tells nobody.

#include "CQKArch.h"
#include "CQKGridControlStyleAttrib.h"
#include "TQKGridControlStyleAttribProp.h"

template <class T, class I>
class TQKGridControlStyleAttrib : public CQKGridControlStyleAttrib, public I {
public:
    using Prop = TQKGridControlStyleAttribProp<T>;

    explicit TQKGridControlStyleAttrib(CQKContextT<ClassID const*>* context) : CQKGridControlStyleAttrib(context) {}

    CQKStateUndoObjectData* CreateDataPrototype() const override { return new Prop; }

    void Serialize(CQKArch* archive) override
    {
        CQKGridControlStyleAttrib::Serialize(archive);
        if (archive->IsStoring()) {
            T value = GetValueRef();
            value.Serialize(*archive);
        } else {
            T value{};
            value.Serialize(*archive);
            if (auto* record = Write<Prop>())
                record->value = std::move(value);
        }
    }

    T const& GetValueRef() const { return Read<Prop>().value; }

protected:
    // Stores the value unless `same`; inside a grid update, then announced.
    void Store(T const& value, bool same)
    {
        if (same)
            return;
        QKGridUpdate update(this);
        if (auto* record = Write<Prop>())
            record->value = value;
        NotifyChange();
    }
    void Store(T const& value) { Store(value, GetValueRef() == value); }
};
