#pragma once
// The zones whose place on the page is owed after an undo, a redo or a
// cancelled transaction put their records back. A zone's place is not in
// its record (it follows from its owners' origins), so a step that moves a
// drawing keeps the drawing's record alone, not one of each zone below it;
// the records that went back name the zones to place again, and the first
// read of a place, or the draw manager's news of the switch, places them
// all in one walk from the top down.

#include <cstddef>

class CQKDActiveZone;

class CQKDPlaceRepair {
public:
    // Whether any zone of this thread waits for its place.
    static bool Waiting() { return t_waiting != 0; }
    // The zone's record went back: it and the zones below it are placed
    // again before the next place is read.
    static void Queue(CQKDActiveZone* zone);
    // The zone dies while it waits.
    static void Forget(CQKDActiveZone const* zone);
    // Places every waiting zone and the zones below it, each tree once, from
    // the top down.
    static void Run();

private:
    // Read on every place asked for: known to need no dynamic start.
    static constinit thread_local std::size_t t_waiting;
};
