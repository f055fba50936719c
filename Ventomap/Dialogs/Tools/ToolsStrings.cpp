#include "ToolsStrings.h"

#include "CKQNamedStrings.h"

namespace tools_strings {

// In the order of EToolsString.
constexpr std::array<SKQNamedString, static_cast<int>(EToolsString::Count)> kStrings = {{
    {"MKQ_TOOLS_HINT_OPEN_IN_PROJECT", L"Open your map as a Gantt chart in a project planner"},
    {"MKQ_TOOLS_HINT_AUTOPLACEMENT_MODE",
     L"Turn it on to allow application automatically reposition topics and keep map balanced"},
    {"MKQ_TOOLS_HINT_FREEPLACEMENT_MODE", L"Turn it on to freely reposition your topics wherever you want"},
    {"MKQ_TOOLBAR_HINT_ZOOM", L"Choose the zoom factor of your map"},
    {"MKQ_TOOLBAR_HINT_RELATIONSHIP", L"Connect two topics with a relationship"},
    {"MKQ_TOOLS_HINT_SPLINE", L"Select this tool for freehand drawing"},
    {"MKQ_TOOLS_HINT_LINE", L"Select this tool to draw lines on a map"},
    {"MKQ_TOOLS_HINT_RECT", L"Select this tool to draw rectangles on a map"},
    {"MKQ_TOOLS_HINT_ELLIPSE", L"Select this tool to draw ellipses on a map"},
    {"MKQ_TOOLBAR_HINT_FREEHAND", L"Draw the topic in the Freehand mode"},
    {"MKQ_TOOLS_HINT_INSERT_FLOATING", L"Insert floating topics at any place of a map"},
    {"MKQ_TOOLBAR_HINT_SELECT", L"Switch to the Select mode"},
    {"MKQ_TOOLBAR_HINT_SCROLL_HAND",
     L"Switch to the Scroll Hand mode that allows grab and move the page with the mouse"},
}};

CKQNamedStrings<kStrings.size()>& Texts()
{
    static CKQNamedStrings<kStrings.size()> texts(kStrings);
    return texts;
}

}  // namespace tools_strings

void RegisterToolsStrings(IQKStringManager& strings)
{
    tools_strings::Texts().Register(strings);
}

wchar_t const* ToolsString(EToolsString text)
{
    return tools_strings::Texts().Text(static_cast<std::size_t>(text));
}
