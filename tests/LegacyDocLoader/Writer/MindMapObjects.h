#pragma once
// Pieces of mind-map pages as our writer writes them: shapes pinned at
// their top-left corner (local and parent coordinates differ only by the
// origin), connection and control dots, and formulas naming other objects.

#include <string>
#include <utility>

#include "LegacyDocWriter.h"

namespace mind_map_page {

using legacy_writer::Cell;
using legacy_writer::Object;

// A formula cell as a file carries it.
inline Cell Formula(std::string const& text, std::uint8_t flags = 0x01)
{
    return Cell(0.0, flags, text);
}

// A glue reference to object id's connection dot 1: flags 0x20 and 0x01.
inline std::pair<Cell, Cell> GluedTo(int id)
{
    std::string const object = "ObjID" + std::to_string(id);
    return {Formula(object + ".Connect.X1", 0x21), Formula(object + ".Connect.Y1", 0x21)};
}

inline Object Pinned(Object object, double x = 0.0, double y = 0.0)
{
    object.paint.pinX = Cell(0.0);
    object.paint.pinY = Cell(0.0);
    object.paint.originX = Cell(x);
    object.paint.originY = Cell(y);
    return object;
}

// A shape of the given type with one connection dot at (dx, dy).
inline Object DotShape(int id, std::uint16_t type, double x = 0.0, double y = 0.0, double dx = 10.0, double dy = 5.0)
{
    Object shape = Pinned(legacy_writer::Shape(id, "topic"), x, y);
    shape.paint.type = type;
    shape.paint.dots = {{Cell(dx), Cell(dy)}};
    return shape;
}

// A branch group whose control dot 0 is glued to owner (0 for none) and
// whose dot 1 lies at (tipX, 0); a text shape inside.
inline Object Branch(int id, int owner, std::uint16_t type = 3, double tipX = 50.0)
{
    Object group(1);
    group = Pinned(group);
    group.paint.id = id;
    group.paint.type = type;
    group.paint.dots = {{Cell(10.0), Cell(5.0)}};
    auto first = owner != 0 ? GluedTo(owner) : std::pair<Cell, Cell>{Cell(0.0), Cell(0.0)};
    group.paint.controls = {first, {Cell(tipX), Cell(0.0)}};
    group.children = {Pinned(legacy_writer::Shape(id * 100, "branch"))};
    return group;
}

// A one-dimensional shape from (bx, by) to (ex, ey).
inline Object Line(int id, double bx, double by, double ex, double ey, std::uint16_t type = 21)
{
    Object line = Pinned(legacy_writer::Shape(id));
    line.paint.type = type;
    line.paint.twoDimensional = false;
    line.paint.ends[0] = Cell(bx);
    line.paint.ends[1] = Cell(by);
    line.paint.ends[2] = Cell(ex);
    line.paint.ends[3] = Cell(ey);
    return line;
}

}  // namespace mind_map_page
