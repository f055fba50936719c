#pragma once
// The process-wide registry of class records: one ordered map from a 32-bit
// key to a record. A key is either a record's numeric ID or the hash of its
// name; both share the map and nothing tells them apart, so a later record
// under an equal key (same ID, same name or a colliding hash) replaces the
// earlier one. Records are never removed.

#include <cstddef>
#include <map>

#include "QKTypes.h"

class ClassID;

class RegisteredClasses {
public:
    // Enters the record under the ID; 0 is never entered.
    void RegisterClass(QKULong id, ClassID const* record);
    // Enters the record under the hash of the name; null or "" is never entered.
    void RegisterClass(char const* name, ClassID const* record);

    ClassID const* GetClassID(QKULong id) const;
    ClassID const* GetClassID(char const* name) const;

    // Number of keys, and a walk over them in key order (the system itself
    // never enumerates; diagnostics and tests do).
    std::size_t GetCount() const { return m_records.size(); }
    template <class Visit>
    void ForEach(Visit&& visit) const
    {
        for (auto const& [key, record] : m_records)
            visit(key, record);
    }

private:
    std::map<QKULong, ClassID const*> m_records;
};
