#pragma once
// The project kernel's event classes as a table: one row per class with its
// code, its name, the code of the class it derives from (0 for a group) and
// a way to make one. Listeners, tests and tools read the catalogue instead
// of repeating the codes.

#include "CQKKernelEventBase.h"
#include "QKTypes.h"

#include <span>

struct SKJEventCatalogueEntry {
    QKLong m_nCode;
    char const* m_szClassName;
    QKLong m_nParentCode;
    CQKKernelEventBase* (*m_pfnCreate)();
};

std::span<SKJEventCatalogueEntry const> KJEventCatalogue();
// The row of a code, or null.
SKJEventCatalogueEntry const* KJFindEventCatalogueEntry(QKLong nCode);
