#pragma once
// A connector: a shape with a behaviour and, in older versions, its end
// points and glue kinds after the shape record.

#include <cstdint>

#include "CShape.h"

class CConnector : public CShape {
public:
    void Serialize(CArch* archive, int version) override;
    int GetIDClass() const override { return kConnector; }

    std::uint8_t m_behaviour = 0;
    std::int32_t m_savedPositions[3] = {};
};
