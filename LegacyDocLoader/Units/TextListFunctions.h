#pragma once
// Indentation levels, dotted auto-numbers and the two old path styles.

#include "CArray.h"
#include "CString.h"

// The 1-based level of an indent, the steps of the levels opened so far
// kept in `steps`.
int GetLevelByIndents(CArray<int>& steps, int indent);
// From the numbered parts of two dotted numbers: b's count when a has as
// many or more, else a's count + 1.
int CompareAutoNumers(CString* a, CString* b);
// 2 with a backslash, else 1 with a colon, else 0.
int GetPathType(CString const& path);
// The text after the last colon (backslash), or the whole path.
CString CutMacPath(CString const& path);
CString CutPCPath(CString const& path);
