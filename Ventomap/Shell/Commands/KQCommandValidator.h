#pragma once
// Whether a command of the table may run, from the facts gathered after
// the last change: the sheet rule first (a sheet on the main window
// leaves only the rows kept with it), then the row's own rule. Changes
// nothing; a pass over every row reads the facts only.

#include <string_view>
#include <vector>

#include "KQCommandFacts.h"

struct SKQCommandRoute;

bool IsKQCommandEnabled(int id, SKQCommandFacts const& facts);
bool IsKQRouteEnabled(SKQCommandRoute const& route, SKQCommandFacts const& facts);

// One pass over the table, in its order: 1 for each enabled row.
void ValidateKQCommands(SKQCommandFacts const& facts, std::vector<char>& enabled);

// Revert needs unsaved changes and a file of the document's own: an
// untitled document kept only as an autosave copy has the marker in its
// file name and no saved revision to go back to.
bool KQCanRevert(bool edited, std::wstring_view fileName);
