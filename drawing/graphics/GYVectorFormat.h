#pragma once
// A shape outline: a list of path commands whose points are given relative
// to a box, each with a constraint that says whether it scales with the
// box or keeps a fixed distance from one of its edges, so that rounded
// corners, notches and tabs keep their size while the shape stretches to
// fit a topic. Outlines are built in code and never stored; devices draw
// them with IGYGraphics::DrawVectorFormat.

#include <memory>
#include <vector>

#include "TQKPoint.h"
#include "TQKSize.h"

enum TVFCommandPointType : int {
    vfStartFigure = 0,
    vfEndOpenFigure = 1,
    vfEndClosedFigure = 2,
    vfMoveTo = 3,
    vfLineTo = 4,
    // The three entries of a cubic curve: the command is added as 5 and
    // occupies three consecutive entries.
    vfCurveControl1 = 5,
    vfCurveControl2 = 6,
    vfCurveEnd = 7,
    // An ellipse inside the box from the current point to the command's
    // point, its far corner.
    vfEllipse = 8,
};

// How a point (x, y) lands in a box at (X, Y) of size (W, H): proportional
// coordinates are fractions of the box, fixed ones distances from the left
// or top edge, or (usually negative) from the right or bottom edge.
enum TVFPointConstraints : int {
    vfProportional = 0,        // X + x W,  Y + y H
    vfFixedLeft = 1,           // X + x,    Y + y H
    vfFixedTop = 2,            // X + x W,  Y + y
    vfFixedRight = 3,          // X + W + x, Y + y H
    vfFixedBottom = 4,         // X + x W,  Y + H + y
    vfFixedLeftTop = 5,        // X + x,    Y + y
    vfFixedLeftBottom = 6,     // X + x,    Y + H + y
    vfFixedRightTop = 7,       // X + W + x, Y + y
    vfFixedRightBottom = 8,    // X + W + x, Y + H + y
    // Any other value places the point like vfProportional.
};

struct TVFCommandPoint {
    TQKPoint<double> point;
    TVFPointConstraints constraint = vfProportional;
    TVFCommandPointType type = vfStartFigure;
};

// Places count points in the box, in place, by their constraints.
void TranslateVFPoints(TQKPoint<double>* points, TVFPointConstraints const* constraints, int count,
                       TQKPoint<double> const& origin, TQKSize<double> const& size);

class GYVectorFormat {
public:
    GYVectorFormat() = default;
    GYVectorFormat(GYVectorFormat const&) = delete;
    GYVectorFormat& operator=(GYVectorFormat const&) = delete;
    ~GYVectorFormat() { ClearAll(); }

    void StartFigure();
    void FinishFigure(bool closed);
    // Types 3, 4 and 8 take one point, type 5 three (a curve); every other
    // type adds nothing and answers false, as do null arrays.
    bool AddCommand(TVFCommandPointType type, TQKPoint<double> const* points, TVFPointConstraints const* constraints);
    bool AddCommand_MoveTo(TQKPoint<double> point, TVFPointConstraints constraint);
    bool AddCommand_LineTo(TQKPoint<double> point, TVFPointConstraints constraint);
    // Empties the outline; the current index stays where it was.
    void ClearAll();

    // Points of the current command: -1 for an empty outline or an entry
    // that starts no command, 0 for figure starts and ends, 1 for a move,
    // line or ellipse, 3 for a curve.
    int GetCurrentCommandSize() const;
    // The current command; false when the index lies outside the entries,
    // on an entry that starts no command, or on a curve whose entries are
    // not 5, 6, 7 in order. points and constraints hold up to 3.
    bool GetCurrentCommand(TVFCommandPointType& type, TQKPoint<double>* points,
                           TVFPointConstraints* constraints) const;
    // To the next command (passing the rest of a curve); false at the end,
    // where the index equals the entry count.
    bool NextCommand();
    // Back to the previous entry of type 0 to 5 (ellipses are passed
    // over); false, index unchanged, when there is none.
    bool PrevCommand();

    int GetCurrentIndex() const { return m_current; }
    void SetCurrentIndex(int index) { m_current = index; }
    std::vector<std::unique_ptr<TVFCommandPoint>> const& Entries() const { return m_entries; }

private:
    void Append(TVFCommandPointType type, TQKPoint<double> const& point, TVFPointConstraints constraint);
    TVFCommandPoint const* EntryAt(int index) const;

    std::vector<std::unique_ptr<TVFCommandPoint>> m_entries;
    int m_current = 0;
};
