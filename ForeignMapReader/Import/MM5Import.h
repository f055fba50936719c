#pragma once
// One foreign-map import: the document's XML taken from its zip container
// into memory and read in two passes with the schema into the caller's
// root record. 1 when both passes ended without an error and the root
// element was the map element; else 0. Nothing throws out of it, and
// nothing is written to the disk. The exported entry runs it with the
// reader's schema; tests run it with schemas of their own.

#include <cstdint>

#include "MM5DocumentEntry.h"

class CMM5ImportSchema;
struct VORE_CENTRAL_TOPIC;

int ImportMindManagerDocument(char const* path, VORE_CENTRAL_TOPIC* root, CMM5ImportSchema& schema,
                              std::uint64_t limit = kMM5DocumentLimit) noexcept;
