#pragma once
// The document-data record of an older document, kept as read.

#include <cstdint>

struct tagDocumentData {
    double values[6] = {};
    std::int32_t words[4] = {0, 0, 1, 0};
    std::uint8_t flags[14] = {1, 0, 1, 0, 1, 0, 0, 1, 1, 0, 1, 0, 0, 1};
};
