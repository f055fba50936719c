/*
 * Maps cursor identifiers to shapes by a search through a constant table. Several shapes have both
 * a small number and a four-letter code, each with its own row. Names point to string literals, so
 * a returned shape stays valid for the whole run.
 */
#include "CursorTable.h"

#include <array>

namespace platform::gtk {

namespace cursor_table {

struct SEntry {
    std::uint32_t id;
    SCursorShape shape;
};

using EKind = SCursorShape::EKind;

// x and y are the hot spot, in pixels of the drawn picture.
constexpr SCursorShape Drawn(std::string_view name, int x, int y)
{
    return {EKind::Drawn, name, x, y};
}

// The size must match the rows: with fewer rows, the rest would be filled with identifier 0 and a
// system arrow, and 0 would no longer be unknown. CursorCode("rhor") is 0x72686F72 and gives the
// same shape as 2.
constexpr std::array<SEntry, 29> kCursors = {{
    {1, {EKind::SystemArrow, {}, 0, 0}},
    {CursorCode("main"), {EKind::SystemArrow, {}, 0, 0}},
    {6, {EKind::SystemText, {}, 0, 0}},
    {2, Drawn("CUR_RESIZE_HORIZ", 8, 8)},
    {CursorCode("rhor"), Drawn("CUR_RESIZE_HORIZ", 8, 8)},
    {3, Drawn("CUR_RESIZE_VERTICAL", 8, 8)},
    {CursorCode("rver"), Drawn("CUR_RESIZE_VERTICAL", 8, 8)},
    {5, Drawn("CUR_SCROLL_HAND", 0, 0)},
    {CursorCode("scrl"), Drawn("CUR_SCROLL_HAND", 0, 0)},
    {CursorCode("dgrg"), Drawn("CUR_RESIZE_DIAGONAL_RIGHT", 8, 8)},
    {CursorCode("dglf"), Drawn("CUR_RESIZE_DIAGONAL_LEFT", 8, 8)},
    {CursorCode("copy"), Drawn("CUR_COPY", 0, 0)},
    {CursorCode("flat"), Drawn("CUR_FLOATING", 0, 4)},
    {CursorCode("free"), Drawn("CUR_FREEHAND_MODE", 0, 0)},
    {CursorCode("line"), Drawn("CUR_LINE", 5, 5)},
    {CursorCode("link"), Drawn("CUR_LINK", 5, 0)},
    {CursorCode("elip"), Drawn("CUR_ELIPSE", 4, 4)},
    {CursorCode("rect"), Drawn("CUR_RECTANGLE", 4, 4)},
    {CursorCode("spln"), Drawn("CUR_SPLINE", 4, 4)},
    {CursorCode("colp"), Drawn("CUR_COLLAPSE", 0, 0)},
    {CursorCode("xpnd"), Drawn("CUR_EXPAND", 0, 0)},
    {CursorCode("stop"), Drawn("CUR_STOP", 0, 0)},
    {CursorCode("updn"), Drawn("CUR_MOVE_UP_DOWN", 0, 0)},
    {CursorCode("rglf"), Drawn("CUR_MOVE_RIGHT_LEFT", 0, 0)},
    {CursorCode("move"), Drawn("CUR_MOVE", 0, 0)},
    {CursorCode("reln"), Drawn("CUR_RELATIONSHIP", 0, 0)},
    {CursorCode("zoom"), Drawn("CUR_ZOOM_BOX", 0, 0)},
    {CursorCode("zpls"), Drawn("CUR_ZOOM_IN", 0, 0)},
    {CursorCode("zmns"), Drawn("CUR_ZOOM_OUT", 0, 0)},
}};

}  // namespace cursor_table

// The first matching row wins, so a second row for the same identifier would have no effect.
std::optional<SCursorShape> CursorShapeOf(std::uint32_t id)
{
    for (auto const& entry : cursor_table::kCursors)
        if (entry.id == id)
            return entry.shape;
    return std::nullopt;
}

}  // namespace platform::gtk
