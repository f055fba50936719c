#pragma once
// Whether the palette's grid is loaded again when the window is filled:
// when the user just chose another set, on the first fill that finds the
// grid empty, or when the data's set differs from the one shown. A refresh
// with the same set only moves the selection.

class KQIconGridFill {
public:
    // Answers whether to rebuild, and remembers the set as shown.
    bool Fill(int set, bool gridHasItems);
    // The user picked a set in the pop-up.
    void UserChose(int set);
    int ShownSet() const { return m_shownSet; }

private:
    int m_shownSet = -1;
    bool m_bUserChanged = false;
};
