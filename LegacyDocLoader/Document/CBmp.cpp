/*
 * Reads a bitmap paint in file order: the base paint record, the picture, then its size.
 */
#include "CBmp.h"

#include "ArchiveValues.h"
#include "CArch.h"
#include "RecordReading.h"

void CBmp::Serialize(CArch* archive, int version)
{
    CPaint::Serialize(archive, version);
    if (version > 10) {
        ReadHandle(*archive, m_hBitmap);
    } else {
        // Up to version 10 a string stands here; it must be consumed for the size to be read from
        // its right place.
        CString dropped;
        *archive >> dropped;
    }
    *archive >> m_Size.cx >> m_Size.cy;
    legacy_record::CheckComplete(*archive, "bitmap record");
}
