// The records of the picture and guide paints, each after its paint record.

#include "ArchiveValues.h"
#include "CArch.h"
#include "CBmp.h"
#include "CGuides.h"
#include "CMetaFile.h"
#include "COlePaint.h"
#include "LegacyFormatError.h"
#include "RecordReading.h"

namespace {

// uint32 n and n bytes into the handle; more than the bytes left fails
// the open rather than reading the next record from inside the data.
void ReadSizedBlock(CArch& archive, CQKHandle& handle)
{
    std::uint32_t size = 0;
    archive >> size;
    legacy_record::CheckComplete(archive, "picture size");
    if (size == 0)
        return;
    if (static_cast<std::uint64_t>(archive.GetLength() - archive.Tell()) < size)
        throw LegacyFormatError("picture data past the end of the data");
    void* data = handle.Allocate(size);
    if (data == nullptr)
        throw LegacyFormatError("no memory for picture data");
    legacy_record::ReadBytes(archive, data, size);
}

}  // namespace

void CBmp::Serialize(CArch* archive, int version)
{
    CPaint::Serialize(archive, version);
    if (version > 10) {
        ReadHandle(*archive, m_hBitmap);
    } else {
        CString dropped;
        *archive >> dropped;
    }
    *archive >> m_Size.cx >> m_Size.cy;
    legacy_record::CheckComplete(*archive, "bitmap record");
}

void CGuides::Serialize(CArch* archive, int version)
{
    CPaint::Serialize(archive, version);
    std::int32_t horizontal = 0;
    *archive >> horizontal;
    m_bHorizontal = horizontal != 0;
    legacy_record::CheckComplete(*archive, "guide record");
}

void COlePaint::Serialize(CArch* archive, int version)
{
    CPaint::Serialize(archive, version);
    ReadSizedBlock(*archive, m_hData);
}

void CMetaFile::Serialize(CArch* archive, int version)
{
    CPaint::Serialize(archive, version);
    legacy_record::ReadBytes(*archive, m_header, sizeof m_header);
    ReadSizedBlock(*archive, m_hData);
}
