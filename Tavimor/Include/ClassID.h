#pragma once
// The framework's own run-time type records. Every run-time typed class owns
// one constant record, `class_<ClassName>`, that names the class and lists the
// records of its direct bases. Records are built at constant initialisation
// (no code runs before main) and entered into the process-wide registry only
// by an explicit call (`Register`, or RegisterFrameworkClassRecords() for the
// framework's own), so neither the linker nor static initialisation order can
// lose one.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

#include "QKTypes.h"

class CQKArch;
class RTTIObject;
class RegisteredClasses;

class ClassID {
public:
    // Builds a new object of the class for the given parent (may be null);
    // answers null when the class cannot be created.
    using CreateFunction = RTTIObject* (*)(RTTIObject* parent);

    // Enough for the widest class of the framework (three direct bases).
    static constexpr std::size_t kMaxBases = 4;

    template <class... Bases>
    constexpr ClassID(CreateFunction create, QKULong id, char const* name, Bases const&... bases)
        : m_create(create), m_id(id), m_name(name), m_bases{&bases...}, m_baseCount(sizeof...(Bases))
    {
        static_assert(sizeof...(Bases) <= kMaxBases, "raise ClassID::kMaxBases");
        static_assert((std::is_same_v<Bases, ClassID> && ...), "bases are ClassID records");
    }

    ClassID(ClassID const&) = delete;
    ClassID& operator=(ClassID const&) = delete;

    // The registry; created on first use, lives until process exit.
    static RegisteredClasses& GetRegisteredClasses();

    // Enters this record: under its numeric ID when that is not 0, else
    // under the hash of its name. A record already under the same key is
    // replaced. Registering the same record again changes nothing.
    void Register() const;

    // The record under a numeric ID, or null (also for 0).
    static ClassID const* FromIndex(QKULong id);
    // The record under the hash of a name, or null (also for null or "").
    static ClassID const* FromName(char const* name);

    // Rotate the 32-bit value left by 7 bits and add each character's code.
    static constexpr QKULong HashName(char const* name)
    {
        QKULong hash = 0;
        for (; name != nullptr && *name != '\0'; ++name)
            hash = ((hash << 7) | (hash >> 25)) + static_cast<unsigned char>(*name);
        return hash;
    }

    // True when `record` is this one or is reached through the bases,
    // depth first in base-list order; false for null.
    bool IsDerivedFrom(ClassID const* record) const
    {
        if (record == this)
            return true;
        if (record == nullptr)
            return false;
        std::uintptr_t const last = m_lastAsked.load(std::memory_order_relaxed);
        if ((last & ~kDerivedBit) == reinterpret_cast<std::uintptr_t>(record))
            return (last & kDerivedBit) != 0;
        return AskBases(record);
    }

    // Calls the create function; null without one. AfterCreate is the
    // caller's business (RTTIObject::CreateObject does it).
    RTTIObject* CreateObject(RTTIObject* parent) const;

    // On an archive: the name's byte length as an unsigned 16-bit value
    // (modulo 65536), then the bytes without terminator.
    void Save(CQKArch& archive) const;
    // Reads a name written by Save and answers its record. When the name is
    // not registered, or the bytes are not all there, the archive is put
    // back where it was and the answer is null.
    static ClassID const* Load(CQKArch& archive);

    CreateFunction GetCreateFunction() const { return m_create; }
    QKULong GetID() const { return m_id; }
    char const* GetName() const { return m_name; }
    std::span<ClassID const* const> GetBases() const { return {m_bases.data(), m_baseCount}; }

private:
    // Records are pointer-aligned, so the lowest bit of one's address is free.
    static constexpr std::uintptr_t kDerivedBit = 1;

    // Searches the bases and remembers the answer.
    bool AskBases(ClassID const* record) const;
    bool IsBase(ClassID const* record) const;

    CreateFunction m_create;
    QKULong m_id;
    char const* m_name;
    std::array<ClassID const*, kMaxBases> m_bases;
    std::size_t m_baseCount;
    // The last record asked about with its answer in kDerivedBit. A read or
    // a walk asks the same question of many objects of one class, and a
    // negative answer walks the whole base graph. Any thread may ask: the
    // answer depends on the constant records alone, so a relaxed word that
    // holds one whole question and answer is always a true one.
    mutable std::atomic<std::uintptr_t> m_lastAsked{0};
};

// Defining a record: QK_DEFINE_CLASS_RECORD(CFoo, CBase1, CBase2) defines the
// constant `class_CFoo` (no create function, ID 0) with the records
// `class_CBase1` and `class_CBase2` as its bases. The record still has to be
// registered (ClassID::Register) before it can be found by name.
#define QK_DEFINE_CLASS_RECORD(Class, ...) \
    QK_DEFINE_CLASS_RECORD_WITH_CREATE(Class, nullptr __VA_OPT__(, ) __VA_ARGS__)

// The same with a create function, e.g. &QKCreateObject<CFoo>.
#define QK_DEFINE_CLASS_RECORD_WITH_CREATE(Class, create, ...) \
    constinit ClassID const class_##Class{create, 0, #Class __VA_OPT__(, QK_RTTI_RECORDS(__VA_ARGS__))}

// Maps up to four class names to their records: (A, B) -> class_A, class_B.
#define QK_RTTI_RECORDS(...) QK_RTTI_CAT(QK_RTTI_RECORDS_, QK_RTTI_COUNT(__VA_ARGS__))(__VA_ARGS__)
#define QK_RTTI_COUNT(...) QK_RTTI_NTH(__VA_ARGS__ __VA_OPT__(, ) 4, 3, 2, 1, 0)
#define QK_RTTI_NTH(a1, a2, a3, a4, n, ...) n
#define QK_RTTI_CAT(a, b) QK_RTTI_CAT_(a, b)
#define QK_RTTI_CAT_(a, b) a##b
#define QK_RTTI_RECORDS_0()
#define QK_RTTI_RECORDS_1(a) class_##a
#define QK_RTTI_RECORDS_2(a, b) class_##a, class_##b
#define QK_RTTI_RECORDS_3(a, b, c) class_##a, class_##b, class_##c
#define QK_RTTI_RECORDS_4(a, b, c, d) class_##a, class_##b, class_##c, class_##d
