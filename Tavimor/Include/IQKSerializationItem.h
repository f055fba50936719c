#pragma once
// An item of the native document: a block of the file under a numeric code.
// The serialisation manager that holds it writes and reads its items in
// ascending order of code.

#include "QKTypes.h"

class CQKArch;
class IQKSerializationManager;

class IQKSerializationItem {
public:
    IQKSerializationItem() = default;
    IQKSerializationItem(IQKSerializationItem const&) = delete;
    IQKSerializationItem& operator=(IQKSerializationItem const&) = delete;
    // Leaves the manager that holds the item.
    virtual ~IQKSerializationItem();

    virtual void Serialize(CQKArch* archive) = 0;
    virtual void BeforeSerialize(CQKArch* /*archive*/) {}
    virtual void AfterSerialize(CQKArch* /*archive*/) {}
    virtual QKLong GetCode() const = 0;

    // Null until the manager's AddItem sets it.
    IQKSerializationManager* GetSerializationManager() const { return m_pManager; }

private:
    friend class IQKSerializationManager;
    IQKSerializationManager* m_pManager = nullptr;
};
