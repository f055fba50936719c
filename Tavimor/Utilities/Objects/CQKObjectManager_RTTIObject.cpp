#include "CQKObjectManager_RTTIObject.h"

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
    std::string name(length, '\0');
    if (archive->Read(name.data(), length, IQKBaseFile::dtBytes) != length)
        return false;
    name.resize(std::strlen(name.c_str()));
    ClassID const* found = ClassID::FromName(name.c_str());
    // A different name with a colliding hash names no class of this stream.
    if (found == nullptr || found->GetName() == nullptr || name != found->GetName())
        return false;
    classID = found;
    return true;
}
