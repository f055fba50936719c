#pragma once
// A vector picture kept as raw bytes with its 24-byte header.

#include <cstdint>

#include "CPaint.h"
#include "CQKHandle.h"

class CMetaFile : public CPaint {
public:
    CMetaFile() { m_protection = 0x3010; }

    void Serialize(CArch* archive, int version) override;
    int GetIDClass() const override { return kMetaFile; }

    CQKHandle m_hData;
    std::uint8_t m_header[24] = {};
};
