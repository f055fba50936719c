#pragma once
// The mind-map kernel's event classes as a table, in the project kernel's
// catalogue form: code, class name, the code of the class it derives from
// (0 for a group) and a way to make one (null for the groups, which hold
// only the object and are never posted).

#include "KJEventCatalogue.h"

#include <span>

std::span<SKJEventCatalogueEntry const> KQEventCatalogue();
// The row of a code, or null.
SKJEventCatalogueEntry const* KQFindEventCatalogueEntry(QKLong nCode);
