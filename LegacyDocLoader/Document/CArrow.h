#pragma once
// The arrow heads an open path carries at its ends: their lengths in
// drawing units by type (0 to 60) and size (0 to 4), and whether a type is
// drawn filled (a filled head cuts the path, an open one does not).

class CArrow {
public:
    static constexpr int kTypeCount = 61;

    // The size's factor times the type's length; 0 for a type outside the
    // table. A size outside 0 to 4 counts as the usual size 2.
    static double GetLen(int type, int size);
    static bool IsFilled(int type);
};
