#include "CQKObjectManager_RTTIObject.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "ClassID.h"

bool CQKObjectManager_RTTIObject::IsEq(ClassID const* a, ClassID const* b) const
{
    if (a == b)
        return true;
    if (a == nullptr || b == nullptr || a->GetName() == nullptr || b->GetName() == nullptr)
        return false;
    return std::strcmp(a->GetName(), b->GetName()) == 0;
}

void CQKObjectManager_RTTIObject::WriteClassIDType(CQKArch* archive, ClassID const* classID)
{
    char const* name = classID != nullptr && classID->GetName() != nullptr ? classID->GetName() : "";
    QKULong const length = static_cast<QKULong>(std::strlen(name));
    *archive << length;
    archive->Write(name, length, IQKBaseFile::dtBytes);
}

bool CQKObjectManager_RTTIObject::ReadClassIDType(CQKArch* archive, ClassID const*& classID)
{
    classID = nullptr;
    QKULong length = 0;
    *archive >> length;
    if (ArchiveFailed(archive) || length == 0)
        return false;
    if (!CheckReadCount(archive, static_cast<QKLong>(std::min<QKULong>(length, 0x7FFFFFFF)), 1))
        return false;
    // Class names are short: they are read in place, in the archive's
    // memory or else a scratch area, without a string of their own per
    // record.
    constexpr QKULong kShortName = 128;
    char shortName[kShortName];
    std::string longName;
    char const* bytes = reinterpret_cast<char const*>(archive->TakeHeldBytes(length));
    if (bytes == nullptr) {
        char* copy = shortName;
        if (length > kShortName) {
            longName.assign(length, '\0');
            copy = longName.data();
        }
        if (archive->Read(copy, length, IQKBaseFile::dtBytes) != length)
            return false;
        bytes = copy;
    }
    // The slots are keyed by names without a NUL: bytes equal to one of
    // them are that whole name, so the search for a NUL waits for a miss.
    std::string_view const read(bytes, length);
    std::size_t const readHash = HashName(read);
    if (ClassID const* const* recent = FindRecentClass(read, readHash)) {
        classID = *recent;
        return true;
    }
    // The name ends at its first NUL, if any.
    auto const* const end = static_cast<char const*>(std::memchr(bytes, '\0', length));
    std::string_view name = read;
    std::size_t hash = readHash;
    if (end != nullptr) {
        name = read.substr(0, static_cast<std::size_t>(end - bytes));
        hash = HashName(name);
        if (ClassID const* const* recent = FindRecentClass(name, hash)) {
            classID = *recent;
            return true;
        }
    }
    classID = FindReadClass(name);
    if (classID == nullptr)
        return false;
    // Keyed by the record's own name: the bytes read are gone with this call.
    std::string_view const own(classID->GetName());
    m_recentClasses.Remember(own, hash, classID);
    m_otherRecentClasses.Remember(own, OtherSlotHash(hash), classID);
    return true;
}

// Two names of a page that share a slot would take turns in it, each
// pushing the other out for the next record (a paste of drawings found a
// fifth of its records' classes in the map): the second set of slots,
// chosen by other bits of the hash, holds them apart.
ClassID const* const* CQKObjectManager_RTTIObject::FindRecentClass(std::string_view name, std::size_t hash) const
{
    if (ClassID const* const* recent = m_recentClasses.Find(name, hash))
        return recent;
    return m_otherRecentClasses.Find(name, OtherSlotHash(hash));
}

std::size_t CQKObjectManager_RTTIObject::OtherSlotHash(std::size_t hash)
{
    return hash >> 8;
}

// The length and the first, middle and last eight bytes: names of one page
// differ there (CQKDLBActiveZone, CQKDRBActiveZone, ...).
std::size_t CQKObjectManager_RTTIObject::HashName(std::string_view name)
{
    std::uint64_t hash = name.size();
    auto const add = [&hash](std::uint64_t bits) { hash = RecentClasses::Mix(hash ^ bits); };
    if (name.size() < sizeof(std::uint64_t)) {
        for (char const c : name)
            add(static_cast<unsigned char>(c));
        return hash;
    }
    for (std::size_t const at : {std::size_t{0}, (name.size() - 8) / 2, name.size() - 8}) {
        std::uint64_t word = 0;
        std::memcpy(&word, name.data() + at, sizeof word);
        add(word);
    }
    return hash;
}

ClassID const* CQKObjectManager_RTTIObject::FindReadClass(std::string_view name)
{
    if (auto const known = m_readClasses.find(name); known != m_readClasses.end())
        return known->second;
    std::string const text(name);
    ClassID const* found = ClassID::FromName(text.c_str());
    // A different name with a colliding hash names no class of this stream.
    if (found == nullptr || found->GetName() == nullptr || text != found->GetName())
        return nullptr;
    m_readClasses.emplace(std::string_view(found->GetName()), found);
    return found;
}
