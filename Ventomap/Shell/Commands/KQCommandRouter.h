#pragma once
// Runs a command of the table: checks its rule again on the facts of the
// moment (a disabled command does nothing) and hands it to its road's
// receiver with the route's argument. Nothing is queued or remembered
// between commands.

class IKQCommandReceivers;

// True when the command was enabled and handed on.
bool FireKQCommand(IKQCommandReceivers& receivers, int id);
// A Map Theme item: its tag (45000 plus the theme's index) goes to the
// main window unchanged. The tags share their range with other commands'
// IDs, so theme items have their own entry.
bool FireKQThemeItem(IKQCommandReceivers& receivers, int tag);
