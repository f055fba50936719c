/*
 * Works out outline levels from indents, compares the depth of dotted numbers and cuts file names
 * out of old paths. Only the level function keeps anything between calls, in the caller's array of
 * steps.
 */
#include "TextListFunctions.h"

#include <algorithm>

namespace {

int NumberedParts(CString const& text)
{
    int parts = 0;
    bool digit = false;
    // Runs one past the end so that the last part is counted too; "1..2" has two parts.
    for (int at = 0; at <= text.GetLength(); ++at) {
        char const c = text.GetAt(at);
        if (at == text.GetLength() || c == '.') {
            parts += digit ? 1 : 0;
            digit = false;
        } else if (c >= '0' && c <= '9') {
            digit = true;
        }
    }
    return parts;
}

CString AfterLast(CString const& path, char separator)
{
    return path.Mid(path.ReverseFind(separator) + 1);
}

}  // namespace

// The steps add up to the latest indent. Indents 0, 10, 25 leave 0, 10, 15 and give levels 1, 2,
// 3; a following 10 cuts back to 0, 10 and level 2.
int GetLevelByIndents(CArray<int>& steps, int indent)
{
    int sum = 0;
    for (int at = 0; at < steps.GetSize(); ++at) {
        if (indent <= sum + steps[at]) {
            steps.RemoveAt(at, steps.GetSize() - at);
            break;
        }
        sum += steps[at];
    }
    steps.Add(indent - sum);
    return steps.GetSize();
}

int CompareAutoNumers(CString* a, CString* b)
{
    int const ca = NumberedParts(*a);
    int const cb = NumberedParts(*b);
    return ca >= cb ? cb : ca + 1;
}

int GetPathType(CString const& path)
{
    // Tested first, because a path with a drive letter also has a colon.
    if (path.Find('\\') >= 0)
        return 2;
    return path.Find(':') >= 0 ? 1 : 0;
}

CString CutMacPath(CString const& path)
{
    return AfterLast(path, ':');
}

CString CutPCPath(CString const& path)
{
    return AfterLast(path, '\\');
}
