#pragma once
// The picture data of embedded and vector pictures: uint32 n and n bytes.

#include "CArch.h"
#include "CQKHandle.h"

namespace legacy_record {

// n bytes into the handle; more than the bytes left fails the open
// (LegacyFormatError) rather than reading the next record from inside
// the data.
void ReadSizedBlock(CArch& archive, CQKHandle& handle);

}  // namespace legacy_record
