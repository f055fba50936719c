#pragma once
// Per-user application properties: one property-list file per kind of
// store, presented as a registry-like tree of keys holding named integer,
// text, real and byte values. A store reads its file once, when created,
// keeps everything in memory and writes the whole file on SaveAppProperty
// and when it is destroyed. One store per kind for the whole process,
// handed out through GetAppProperty. Main thread only.

#include "QKTypes.h"
#include "safe_ptr.h"

#include <cstdint>
#include <string>
#include <vector>

enum EQKAppPropertyType : QKLong {
    aptApplication = 1,  // the application's own settings
};

// A key handle; 0 is no key.
using QKAppPropertyKey = std::intptr_t;

class IQKAppProperty
{
public:
    virtual ~IQKAppProperty() = default;

    virtual QKAppPropertyKey OpenRootKey() = 0;
    // The sub-key `name` of `key`, or 0.
    virtual QKAppPropertyKey OpenKey(QKAppPropertyKey key, const std::wstring& name) = 0;
    // The same, creating the sub-key when it is missing.
    virtual QKAppPropertyKey CreateKey(QKAppPropertyKey key, const std::wstring& name) = 0;
    virtual void CloseKey(QKAppPropertyKey key) = 0;

    virtual bool ReadValue(QKAppPropertyKey key, const std::wstring& name, QKLong& value) = 0;
    virtual bool ReadValue(QKAppPropertyKey key, const std::wstring& name, std::wstring& value) = 0;
    virtual bool ReadValue(QKAppPropertyKey key, const std::wstring& name, double& value) = 0;
    // The number of bytes copied; 0 when missing or when they do not fit.
    virtual QKULong ReadValue(QKAppPropertyKey key, const std::wstring& name, void* buffer, QKULong size) = 0;

    virtual void WriteValue(QKAppPropertyKey key, const std::wstring& name, QKLong value) = 0;
    virtual void WriteValue(QKAppPropertyKey key, const std::wstring& name, const std::wstring& value) = 0;
    virtual void WriteValue(QKAppPropertyKey key, const std::wstring& name, double value) = 0;
    virtual void WriteValue(QKAppPropertyKey key, const std::wstring& name, const void* bytes, QKULong size) = 0;

    // The names of the key's values (sub-keys not included), in file order.
    virtual bool ReadValues(QKAppPropertyKey key, std::vector<std::wstring>& names) = 0;
    virtual bool ReadSubKeys(QKAppPropertyKey key, std::vector<std::wstring>& names) = 0;
    // Walks the key's values in file order, one per call, so that a walk
    // over a key costs what its entries cost: the first value at or after
    // entry position `cursor` (0 starts the walk) gives its name and its
    // text (empty for a value that is not text), and `cursor` moves past
    // it. False, with nothing changed, when no value is left.
    virtual bool ReadNextValue(QKAppPropertyKey key, QKULong& cursor, std::wstring& name, std::wstring& text) = 0;
    // Removes the first entry of that name, whatever its type.
    virtual void DeleteValue(QKAppPropertyKey key, const std::wstring& name) = 0;
    // Writes the file; false when it could not be written.
    virtual bool SaveAppProperty() = 0;

    // The store of the kind, created (and read from its file) on first use.
    static safe_ptr<IQKAppProperty> GetAppProperty(EQKAppPropertyType kind);
    // Records (or replaces) the file name of the kind.
    static void AddPropertyType(EQKAppPropertyType kind, const std::wstring& name);
    // Forgets the kind; its store is saved and destroyed as soon as no
    // other reference remains.
    static void RemovePropertyType(EQKAppPropertyType kind);
};
