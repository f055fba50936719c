/*
 * Reads counts, raw bytes and cells for the record readers, throwing LegacyFormatError where a
 * size exceeds the bytes left. ReadCells does no check itself, so its caller runs CheckComplete
 * afterwards.
 */
#include "RecordReading.h"

#include <string>

#include "LegacyFormatError.h"

namespace legacy_record {

int ReadCount(CArch& archive, int entryBytes, char const* what)
{
    std::int32_t count = 0;
    archive >> count;
    CheckComplete(archive, what);
    if (count <= 0)
        return 0;
    // Multiplied in 64 bits so the product cannot wrap: 500,000,000 entries of 9 bytes need
    // 4,500,000,000, more than 32 bits hold.
    QKULong const left = archive.GetLength() - archive.Tell();
    if (static_cast<std::uint64_t>(count) * static_cast<std::uint64_t>(entryBytes) > left)
        throw LegacyFormatError(std::string("count beyond the bytes left: ") + what);
    return count;
}

void CheckComplete(CArch& archive, char const* what)
{
    if (archive.HasShortRead() || archive.HasError())
        throw LegacyFormatError(std::string("record past the end of the data: ") + what);
}

void ReadBytes(CArch& archive, void* buffer, std::uint32_t n)
{
    if (n == 0)
        return;
    if (static_cast<std::uint64_t>(archive.GetLength() - archive.Tell()) < n)
        throw LegacyFormatError("raw bytes past the end of the data");
    archive.Read(buffer, n, IQKBaseFile::dtBytes);
}

void SetUnlessDriven(CSheetItem& cell, double value)
{
    if (!cell.IsFormulaDriven())
        cell.SetDataDouble(value);
}

void ReadCells(CArch& archive, std::initializer_list<CSheetItem*> cells)
{
    for (CSheetItem* cell : cells)
        cell->Serialize(&archive);
}

void RenumberAlignment(CSheetItem_Bt& cell)
{
    // Run this once per cell: 4 becomes 2, and a second pass would turn that into 1. Values not
    // listed stay as they are.
    switch (cell.GetData()) {
    case 2: cell.SetData(1); break;
    case 4: cell.SetData(2); break;
    case 1: cell.SetData(0); break;
    default: break;
    }
}

}  // namespace legacy_record
