#pragma once
// The archive through which the application reads and writes its settings:
// its blocks are keys and its values the named entries of the application's
// own property store (kind 1). It opens on the store's root key; a settings
// routine written once with UpdateValue serves for loading and storing.
// Only SavePreferences writes the file; destroying an archive never does.
//
// The archive has no stream: the byte-stream operators of the base are
// hidden by the tag operators here and are not used on it.

#include "CQKArch.h"
#include "CQKXMLTag.h"
#include "IQKAppProperty.h"

#include <string>
#include <vector>

class CQKPreferencesArch : public CQKArch
{
public:
    struct CQKPreferencesArchOpenBlock {
        QKAppPropertyKey key = 0;
        QKULong readIndex = 0;  // values already returned by operator>>
        QKULong readCursor = 0;  // the store's entry position after the last of them
    };

    explicit CQKPreferencesArch(EQKStoreMode mode);
    ~CQKPreferencesArch() override;

    // Storing creates a missing block; loading fails on one.
    virtual bool OpenBlock(const std::wstring& name);
    // False when only the root block is open.
    virtual bool CloseBlock();

    // Store mode only.
    virtual bool WriteValue(const std::wstring& name, const std::wstring& value);
    virtual bool WriteValue(const std::wstring& name, QKLong value);
    virtual bool WriteValue(const std::wstring& name, double value);
    virtual bool WriteValue(const std::wstring& name, const void* bytes, QKULong size);

    // Either mode. The byte form answers the number of bytes copied.
    virtual bool ReadValue(const std::wstring& name, std::wstring& value);
    virtual bool ReadValue(const std::wstring& name, QKLong& value);
    virtual bool ReadValue(const std::wstring& name, double& value);
    virtual QKULong ReadValue(const std::wstring& name, void* buffer, QKULong size);

    // Writes when storing, reads when loading. Loading bytes succeeds only
    // when exactly `size` bytes were read.
    virtual bool UpdateValue(const std::wstring& name, std::wstring& value);
    virtual bool UpdateValue(const std::wstring& name, QKLong& value);
    virtual bool UpdateValue(const std::wstring& name, double& value);
    virtual bool UpdateValue(const std::wstring& name, void* buffer, QKULong size);

    // Store mode only.
    virtual bool DeleteValue(const std::wstring& name);
    // Closes the blocks down to the root, then writes the store's file.
    virtual bool SavePreferences();
    // The names of the current block's values (sub-keys not included).
    virtual bool ReadValues(std::vector<std::wstring>& names);

    // A text value named like the tag.
    virtual CQKPreferencesArch& operator<<(const CQKXMLTag& tag);
    // The current block's next value, as text (empty for a value of another
    // type); the tag is left as it is after the last one. Each value is
    // reached from where the previous one was, so reading a block through
    // costs what the block costs, however many values it holds.
    virtual CQKPreferencesArch& operator>>(CQKXMLTag& tag);

    QKLong GetOpenBlockCount() const { return static_cast<QKLong>(m_blocks.size()); }

private:
    bool HasBlock() const { return !m_blocks.empty(); }
    QKAppPropertyKey Current() const { return m_blocks.back().key; }
    bool CanWrite() const { return HasBlock() && IsStoring(); }
    void CloseToRoot();

    safe_ptr<IQKAppProperty> m_store;
    std::vector<CQKPreferencesArchOpenBlock> m_blocks;
};
