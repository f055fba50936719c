#include "CQKObjectManager_RTTIObject.h"

#include <algorithm>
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
    // Class names are short: they are read in place, without a string of
    // their own per record.
    constexpr QKULong kShortName = 128;
    char shortName[kShortName];
    std::string longName;
    char* bytes = shortName;
    if (length > kShortName) {
        longName.assign(length, '\0');
        bytes = longName.data();
    }
    if (archive->Read(bytes, length, IQKBaseFile::dtBytes) != length)
        return false;
    // The name ends at its first NUL, if any.
    std::string_view const name(bytes, static_cast<std::size_t>(std::find(bytes, bytes + length, '\0') - bytes));
    if (auto const known = m_readClasses.find(name); known != m_readClasses.end()) {
        classID = known->second;
        return true;
    }
    std::string const text(name);
    ClassID const* found = ClassID::FromName(text.c_str());
    // A different name with a colliding hash names no class of this stream.
    if (found == nullptr || found->GetName() == nullptr || text != found->GetName())
        return false;
    m_readClasses.emplace(std::string_view(found->GetName()), found);
    classID = found;
    return true;
}
