#pragma once
// The outlines of the topic shapes that every document makes when it is
// initialised, by the outline IDs the topic drawings look up: an outline is
// drawn fitted into a topic's box, so points are fractions of the box
// unless their constraint keeps them a fixed distance from an edge. The
// outlines are never saved; each document makes them again.

class GYVectorFormatManager;

enum EKQShapeOutline : int {
    kKQOutlineEmpty = 0,
    kKQOutlineLine = 1,
    kKQOutlineRectangle = 2,
    kKQOutlineRoundedRectangle = 3,
    kKQOutlineHexagon = 4,
    kKQOutlineOctagon = 5,
    kKQOutlineCircle = 6,
    kKQOutlineOval = 7,
    kKQOutlinePicture = 8,
    kKQOutlineCount = 9,
};

// Makes outlines 0 to 8 in the manager, replacing what those IDs held;
// outlines 0 and 8 are made empty (a topic of those shapes draws its
// frame and picture otherwise). Other IDs are left alone.
void CreateDefaultShapes(GYVectorFormatManager& outlines);
