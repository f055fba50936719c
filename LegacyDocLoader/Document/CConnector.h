#pragma once
// A connector: a shape with a behaviour and, in older versions, its end
// points and glue kinds after the shape record. A routed connector (a
// behaviour of 1) runs at right angles; its three control dots sit on the
// middles of the three segments before its last, and up to three of its
// middle segments keep a position the user chose (one decimal digit each).

#include <cstdint>

#include "CShape.h"

class CConnector : public CShape {
public:
    void Serialize(CArch* archive, int version) override;
    int GetIDClass() const override { return kConnector; }
    int GetBehavior() const override { return m_behaviour; }

    // The shape's preparation; a routed connector then makes sure of its
    // three control dots and puts them on its path.
    void PrepareAll(CTool* tool) override;
    // Puts the three control dots on the middles of the segments before
    // the last. A path of fewer than five segments has no such segments:
    // its dots stay as read.
    void PrepareAllControlDots();
    // The segments of section 0 that end elsewhere than the one before.
    int CalcContSeg() const;
    int GetContSeg() const { return m_contSeg; }
    // The three digits of v: v / 100, (v / 10) mod 10, v mod 10; and back.
    void SetConnSavePos(int v);
    int GetConnSavePos() const;

    std::uint8_t m_behaviour = 0;
    std::int32_t m_savedPositions[3] = {};
    CDPoint m_savedPoints[3];

private:
    static constexpr int kRoutedDots = 3;
    static constexpr int kRoutedSegments = 5;
    void MakeRoutedDots();
    int m_contSeg = 0;
};
