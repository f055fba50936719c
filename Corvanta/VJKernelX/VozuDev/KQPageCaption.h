#pragma once
// How a map's page is named wherever it is shown or written (the page bar,
// window titles, exports, topic paths): by its own name once the user gave
// it one, else by its place, "Page-1" for the first. A page counts as named
// when its name differs from the name the kernel gives new pages (property
// NewProjectName), so the rule needs no flag of its own: it survives saving
// and reopening, and an undone rename shows the place again.

#include <string>

class IKJProject;

// Whether the page carries a name of the user's (neither empty nor the
// kernel's name for new pages).
bool KQIsPageRenamed(IKJProject* page);
// The page's own name when renamed, else "Page-" and index + 1. A null
// page is named by its place.
std::wstring KQPageCaption(IKJProject* page, int index);
// The caption by place alone.
std::wstring KQDefaultPageCaption(int index);
