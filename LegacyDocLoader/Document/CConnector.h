#pragma once
// A connector: a shape with a behaviour and, in older versions, its end
// points and glue kinds after the shape record. A routed connector (a
// behaviour of 1) runs at right angles; its three control dots sit on the
// middles of the three segments before its last, and up to three of its
// middle segments keep a position the user chose (one decimal digit each).

#include <cstdint>
#include <memory>
#include <vector>

#include "CDRect.h"
#include "CShape.h"
#include "tagPOINTSET.h"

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

    // Where the text sits: on the middle of a routed path's non-degenerate
    // segments, else the centre.
    CDPoint GetConnectorCenterPointL() const;

    // The orthogonal router: candidate points and lines, and the route
    // found from m_ptBegin to m_ptEnd around two rectangles.
    void ClearPoints();
    void AddFEPoints(int beginDirection, int endDirection);
    tagPOINTSET* AddPoint(CDPoint const& point);
    int PrepareTwoPoint();
    void SortLines();
    void MakeCrossPoint(tagLINE const& horizontal, tagLINE const& vertical);
    void MakeCrossPoints();
    // Cuts the part of a line a rectangle covers: -1 untouched, 0 cut
    // short, 1 split with the far part in rest.
    static int MakeCrossedHorz(tagLINE& line, CDRect const& rect, tagLINE& rest);
    static int MakeCrossedVert(tagLINE& line, CDRect const& rect, tagLINE& rest);
    // The side of rect nearest to point: 0 top, 1 left, 2 bottom, 3
    // right, -1 none nearer than the centre.
    static int GetDirRect(CDRect const& rect, CDPoint const& point);
    // Whether a straight run from a to b may be used.
    bool CheckWay(CDPoint const& a, CDPoint const& b, bool vertical, CDRect const* r1, CDRect const* r2) const;
    void ProcessPoint(tagPOINTSET* point, CDRect const* r1, CDRect const* r2);
    void ProcessLevelPoints(int level, CDRect const* r1, CDRect const* r2);
    void ProcessPoints(CDRect const* r1, CDRect const* r2);
    void BuildWay();

    std::vector<std::unique_ptr<tagPOINTSET>> m_PointSets;
    std::vector<tagPOINTSET*> m_Way;
    std::vector<tagLINE> m_HorzLines;
    std::vector<tagLINE> m_VertLines;
    CDPoint m_ptBegin;
    CDPoint m_ptEnd;

    std::uint8_t m_behaviour = 0;
    std::int32_t m_savedPositions[3] = {};
    CDPoint m_savedPoints[3];

private:
    static constexpr int kRoutedDots = 3;
    static constexpr int kRoutedSegments = 5;
    void MakeRoutedDots();
    int m_contSeg = 0;
};
