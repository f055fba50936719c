/*
 * Reads and writes named settings in the application's property store through a stack of open
 * blocks. The root block sits at the bottom, OpenBlock and CloseBlock move down and up, and values
 * go to or come from the innermost block. The mode given at construction picks the direction of
 * UpdateValue, so one routine can both save and load. Writes change the store in memory;
 * SavePreferences puts them on disk.
 */
#include "CQKPreferencesArch.h"

CQKPreferencesArch::CQKPreferencesArch(EQKStoreMode mode)
    : CQKArch(static_cast<IQKBaseFileStream*>(nullptr), mode), m_store(IQKAppProperty::GetAppProperty(aptApplication))
{
    if (const QKAppPropertyKey root = m_store->OpenRootKey(); root != 0)
        m_blocks.push_back({root, 0, 0});
}

CQKPreferencesArch::~CQKPreferencesArch()
{
    CloseToRoot();
}

// The root is closed in the store but stays on the stack, so the archive can still be used after
// SavePreferences.
void CQKPreferencesArch::CloseToRoot()
{
    if (!HasBlock())
        return;
    while (CloseBlock()) {
    }
    m_store->CloseKey(Current());
}

bool CQKPreferencesArch::OpenBlock(const std::wstring& name)
{
    if (!HasBlock())
        return false;
    // Storing creates a missing block, while loading fails on one and leaves the current block in
    // place.
    const QKAppPropertyKey key = IsStoring() ? m_store->CreateKey(Current(), name) : m_store->OpenKey(Current(), name);
    if (key == 0)
        return false;
    m_blocks.push_back({key, 0, 0});
    return true;
}

bool CQKPreferencesArch::CloseBlock()
{
    // The root is never popped, and this false is what ends the loop in CloseToRoot.
    if (m_blocks.size() < 2)
        return false;
    m_store->CloseKey(Current());
    m_blocks.pop_back();
    return true;
}

// True means the write was allowed and handed on; the store's own call reports nothing back.
bool CQKPreferencesArch::WriteValue(const std::wstring& name, const std::wstring& value)
{
    if (!CanWrite())
        return false;
    m_store->WriteValue(Current(), name, value);
    return true;
}

bool CQKPreferencesArch::WriteValue(const std::wstring& name, QKLong value)
{
    if (!CanWrite())
        return false;
    m_store->WriteValue(Current(), name, value);
    return true;
}

bool CQKPreferencesArch::WriteValue(const std::wstring& name, double value)
{
    if (!CanWrite())
        return false;
    m_store->WriteValue(Current(), name, value);
    return true;
}

bool CQKPreferencesArch::WriteValue(const std::wstring& name, const void* bytes, QKULong size)
{
    if (!CanWrite())
        return false;
    m_store->WriteValue(Current(), name, bytes, size);
    return true;
}

bool CQKPreferencesArch::ReadValue(const std::wstring& name, std::wstring& value)
{
    return HasBlock() && m_store->ReadValue(Current(), name, value);
}

bool CQKPreferencesArch::ReadValue(const std::wstring& name, QKLong& value)
{
    return HasBlock() && m_store->ReadValue(Current(), name, value);
}

bool CQKPreferencesArch::ReadValue(const std::wstring& name, double& value)
{
    return HasBlock() && m_store->ReadValue(Current(), name, value);
}

QKULong CQKPreferencesArch::ReadValue(const std::wstring& name, void* buffer, QKULong size)
{
    return HasBlock() ? m_store->ReadValue(Current(), name, buffer, size) : 0;
}

bool CQKPreferencesArch::UpdateValue(const std::wstring& name, std::wstring& value)
{
    return IsStoring() ? WriteValue(name, value) : ReadValue(name, value);
}

bool CQKPreferencesArch::UpdateValue(const std::wstring& name, QKLong& value)
{
    return IsStoring() ? WriteValue(name, value) : ReadValue(name, value);
}

bool CQKPreferencesArch::UpdateValue(const std::wstring& name, double& value)
{
    return IsStoring() ? WriteValue(name, value) : ReadValue(name, value);
}

bool CQKPreferencesArch::UpdateValue(const std::wstring& name, void* buffer, QKULong size)
{
    if (IsStoring())
        return WriteValue(name, buffer, size);
    // Only an exact size counts as success. With 12 stored bytes and a size of 16 this returns
    // false, though the first 12 bytes of the buffer have already been overwritten.
    return ReadValue(name, buffer, size) == size;
}

bool CQKPreferencesArch::DeleteValue(const std::wstring& name)
{
    if (!CanWrite())
        return false;
    m_store->DeleteValue(Current(), name);
    return true;
}

bool CQKPreferencesArch::SavePreferences()
{
    // Blocks still open are closed here, so names used after a save refer to the root.
    CloseToRoot();
    return m_store->SaveAppProperty();
}

bool CQKPreferencesArch::ReadValues(std::vector<std::wstring>& names)
{
    return HasBlock() && m_store->ReadValues(Current(), names);
}

CQKPreferencesArch& CQKPreferencesArch::operator<<(const CQKXMLTag& tag)
{
    WriteValue(tag.GetName(), tag.GetText());
    return *this;
}

// Each block has its own cursor, so reading resumes where it stopped once a nested block is
// closed. At the end of the values the tag is left unchanged.
CQKPreferencesArch& CQKPreferencesArch::operator>>(CQKXMLTag& tag)
{
    if (!HasBlock())
        return *this;
    CQKPreferencesArchOpenBlock& block = m_blocks.back();
    std::wstring name;
    std::wstring text;
    if (!m_store->ReadNextValue(block.key, block.readCursor, name, text))
        return *this;
    ++block.readIndex;
    tag.SetName(name);
    tag.SetText(text);
    return *this;
}
