#pragma once
// The menu commands that act on the page a window shows: for each command
// ID of the command table, what it does on the page's controller, whether
// it is enabled and, for a choice among several, whether it is checked.
// The window asks these when a menu opens and on idle.

#include <span>

class CKQVozuDevViewController;

struct SKQPageCommand {
    int id;
    void (*run)(CKQVozuDevViewController& page);
    bool (*enabled)(CKQVozuDevViewController const& page);
    // Null for a command that is no choice.
    bool (*checked)(CKQVozuDevViewController const& page);
};

std::span<SKQPageCommand const> KQPageCommands();
// The row of the command ID, or null.
SKQPageCommand const* FindKQPageCommand(int id);

// --- Copy, Cut and Paste of the map ------------------------------------------------------
// The Edit menu's Cut, Copy and Paste act on the map's drawings only when
// no text has the focus (a text takes them itself): the window asks these
// rows then, apart from the table above.
std::span<SKQPageCommand const> KQPageClipboardCommands();
SKQPageCommand const* FindKQPageClipboardCommand(int id);
