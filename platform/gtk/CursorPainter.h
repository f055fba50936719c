#pragma once
// The toolkit cursors of the cursor table: the system's arrow and text
// cursors by their CSS names, every other one a picture we draw (black
// strokes on a white halo, 24 x 24), made once per identifier for the run.

#include <gdkmm/cursor.h>

#include <cstdint>

#include "CursorCache.h"

namespace platform::gtk {

Glib::RefPtr<Gdk::Cursor> MakeCursor(SCursorShape const& shape);

// The process's cursors (main thread only).
CursorCache<Glib::RefPtr<Gdk::Cursor>>& SharedCursors();

}  // namespace platform::gtk
