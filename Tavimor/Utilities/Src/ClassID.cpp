/*
 * Finds class records by number or name, answers whether one class derives from another, and
 * stores a reference to a class in an archive as its name. Records enter a shared registry through
 * Register, and Load can only return a record found there by name.
 */
#include "ClassID.h"

#include <cstring>
#include <string>

#include "CQKArch.h"
#include "RegisteredClasses.h"

// Built on the first call, so records registered while other files initialise find it ready.
RegisteredClasses& ClassID::GetRegisteredClasses()
{
    static RegisteredClasses registry;
    return registry;
}

void ClassID::Register() const
{
    RegisteredClasses& registry = GetRegisteredClasses();
    // The name serves as key only when the number is 0; a record with neither is not registered.
    if (m_id != 0)
        registry.RegisterClass(m_id, this);
    else if (m_name != nullptr)
        registry.RegisterClass(m_name, this);
}

ClassID const* ClassID::FromIndex(QKULong id)
{
    return GetRegisteredClasses().GetClassID(id);
}

ClassID const* ClassID::FromName(char const* name)
{
    return GetRegisteredClasses().GetClassID(name);
}

static_assert(alignof(ClassID) > 1, "the memo keeps its answer in a record address's lowest bit");

bool ClassID::AskBases(ClassID const* record) const
{
    bool const derived = IsBase(record);
    // Address and answer share one word, so a reader can't pair one record with another's answer.
    // A derived hit on 0x1000 is stored as 0x1001.
    m_lastAsked.store(reinterpret_cast<std::uintptr_t>(record) | (derived ? kDerivedBit : 0), std::memory_order_relaxed);
    return derived;
}

// The bases' own memos are left alone: they serve their own classes' askers.
bool ClassID::IsBase(ClassID const* record) const
{
    for (ClassID const* base : GetBases())
        if (base == record || base->IsBase(record))
            return true;
    return false;
}

RTTIObject* ClassID::CreateObject(RTTIObject* parent) const
{
    return m_create == nullptr ? nullptr : m_create(parent);
}

void ClassID::Save(CQKArch& archive) const
{
    // A record without a name is written as length 0, which Load turns down.
    auto const length = static_cast<unsigned short>(m_name == nullptr ? 0 : std::strlen(m_name));
    archive << length;
    if (length != 0)
        archive.Write(m_name, length, IQKBaseFile::dtBytes);
}

ClassID const* ClassID::Load(CQKArch& archive)
{
    QKULong const position = archive.Tell();
    // Each failure goes back to the starting position before returning null.
    auto const restore = [&]() -> ClassID const* {
        archive.Seek(static_cast<QKLong>(position), IQKBaseFile::spBegin);
        return nullptr;
    };
    unsigned short length = 0;
    if (archive.Read(&length, sizeof length, IQKBaseFile::dt16Bit) != sizeof length)
        return restore();
    if (length == 0 || length > archive.GetReadableLength())
        return restore();
    std::string name(length, '\0');
    if (archive.Read(name.data(), length, IQKBaseFile::dtBytes) != length)
        return restore();
    ClassID const* const record = FromName(name.c_str());
    return record != nullptr ? record : restore();
}
