#pragma once
// Memory blocks and colours of the older format.

#include <cstdint>

#include "CArch.h"
#include "CQKHandle.h"

// int32 n; 0 or -1: nothing follows and the handle stays as it was;
// otherwise n bytes into the handle. A negative n below -1, or one beyond
// the bytes left, sets the archive's error and reads nothing.
void ReadHandle(CArch& archive, CQKHandle& handle);
// Three uint32 red, green, blue, of which the low bytes make 0x00BBGGRR.
void SerializeColorRef(CArch& archive, std::uint32_t& colour);
