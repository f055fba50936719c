#pragma once
// The tools palette's tool tips, registered by name at start-up.

#include <cstddef>

class IQKStringManager;

enum class EToolsString {
    OpenInProject,
    AutoPlacement,
    FreePlacement,
    Zoom,
    Relationship,
    Spline,
    Line,
    Rect,
    Ellipse,
    Freehand,
    InsertFloating,
    Select,
    ScrollHand,
    Count,
};

void RegisterToolsStrings(IQKStringManager& strings);

// The text in the interface language; the English default before
// registration.
wchar_t const* ToolsString(EToolsString text);
