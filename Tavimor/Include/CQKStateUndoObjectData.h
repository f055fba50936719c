#pragma once
// A data record of an undoable object: the object's persistent fields, kept
// apart from the object so that the undo manager can hold numbered copies.
// Every undoable class has its own record class (named after the class with
// "Prop" added) whose equal compares and assign copies all of its fields.

#include "QKSmallBlockPool.h"
#include "QKTypes.h"

#include <typeinfo>

class IQKStateUndoObjectData {
public:
    virtual ~IQKStateUndoObjectData() = default;
};

class CQKStateUndoObjectData : public virtual IQKStateUndoObjectData {
public:
    virtual bool equal(CQKStateUndoObjectData const* other) const = 0;
    // Copies every field from a record of the same class.
    virtual void assign(CQKStateUndoObjectData const* other) = 0;

    QKLong GetVersion() const { return m_nVersion; }
    void SetVersion(QKLong version) { m_nVersion = version; }
    // The commands of the undo history that name this record, counted by
    // its object's record array (CQKStateUndoRecords). The count fills the
    // word the version leaves, so an array entry is the record's pointer
    // alone: a moved topic's objects hold seven to nine records each.
    QKULong GetUses() const { return m_uses.count; }
    void SetUses(QKULong uses) { m_uses.count = uses; }

    // A layout gives thousands of objects a record each, and frees them in bursts.
    QK_SMALL_BLOCK_POOLED

private:
    // A record made or written as a copy of another is named by no command
    // yet: copies take no count, and a copy written over one keeps its own.
    struct UseCount {
        UseCount() = default;
        UseCount(UseCount const& /*other*/) {}
        UseCount& operator=(UseCount const& /*other*/) { return *this; }
        QKULong count = 0;
    };

    QKLong m_nVersion = -1;
    UseCount m_uses;
};

// The usual record: fields compared through Fields() and copied whole.
//   struct CFooProp : CQKStateUndoObjectDataT<CFooProp> {
//       int a = 0; std::wstring b;
//       auto Fields() const { return std::tie(a, b); } };
// A record that extends another names it as Base; its Fields() then lists
// the base's fields too.
template <class Derived, class Base = CQKStateUndoObjectData>
class CQKStateUndoObjectDataT : public Base {
public:
    bool equal(CQKStateUndoObjectData const* other) const override
    {
        auto const* same = Same(other);
        return same != nullptr && static_cast<Derived const&>(*this).Fields() == same->Fields();
    }

    void assign(CQKStateUndoObjectData const* other) override
    {
        if (auto const* same = Same(other)) {
            QKLong const version = this->GetVersion();
            static_cast<Derived&>(*this) = *same;
            this->SetVersion(version);
        }
    }

private:
    // Records are nearly always compared and copied with records of their
    // own class: the exact type answers before the general cast, which a
    // commit of thousands of objects would pay three times per object.
    static Derived const* Same(CQKStateUndoObjectData const* other)
    {
        if (other != nullptr && typeid(*other) == typeid(Derived))
            return static_cast<Derived const*>(other);
        return dynamic_cast<Derived const*>(other);
    }
};
