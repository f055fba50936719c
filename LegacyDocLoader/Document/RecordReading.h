#pragma once
// Small readers shared by the records of the older document: counts checked
// against the bytes left, raw bytes, and the bare values that older
// versions store in place of a cell record.

#include <cstdint>
#include <initializer_list>

#include "CArch.h"
#include "CSheetItem_Bt.h"

namespace legacy_record {

// The smallest file forms of the cell kinds: value bytes and the flags byte.
inline constexpr int kDoubleCell = 9;
inline constexpr int kIntCell = 5;
inline constexpr int kByteCell = 2;
inline constexpr int kTextCell = 5;

// An int32 count of entries of at least `entryBytes` bytes each. A negative
// count reads no entries (0); a count whose entries cannot fit in the
// bytes left throws LegacyFormatError, so nothing is allocated for it.
int ReadCount(CArch& archive, int entryBytes, char const* what);
// Throws LegacyFormatError when a value read so far ran past the end of
// the data or a length did not fit (the archive's error).
void CheckComplete(CArch& archive, char const* what);
// n raw bytes; fewer than n left throws LegacyFormatError.
void ReadBytes(CArch& archive, void* buffer, std::uint32_t n);
// A bare value: stored in the cell unless its value belongs to a formula.
void SetUnlessDriven(CSheetItem& cell, double value);
// Cell records into the cells, in order.
void ReadCells(CArch& archive, std::initializer_list<CSheetItem*> cells);
// Alignments of documents before version 22 counted differently: 2 is 1,
// 4 is 2, 1 is 0.
void RenumberAlignment(CSheetItem_Bt& cell);

}  // namespace legacy_record
