/*
 * Turns the names a formula may contain into table positions or entries: cell names, section
 * names, cells inside a section, functions and unit suffixes. Every table except the units stores
 * a hash beside each name, and one shared backward search serves those tables. The position found
 * is itself the result for sections, section cells and functions, so the order of those rows is
 * part of the contract with callers. ContextOf then takes a function's position and tells which
 * context its call needs.
 */
#include "FormulaTables.h"

#include <array>
#include <iterator>

#include "MetricUnits.h"

namespace formula {
namespace {

using P = tagCellHandle::PaintField;
using T = tagCellHandle::TextField;

// The meaning of field depends on the binding: a PaintField for kPaintCell, a TextField for
// kTextCell and kTheText, and the value itself for kNumber, so "true" carries 1 and "false"
// carries 0. Bindings without a field leave it 0.
constexpr CellName Cell(std::string_view name, CellName::Binding binding, std::uint8_t field = 0)
{
    return {name, binding, field, NameHash(name)};
}

// Spellings are lower case and compared exactly, so "Width" finds nothing unless the caller lowers
// it first.
constexpr std::array<CellName, 34> kNames = {
    Cell("height", CellName::kPaintCell, P::kHeight),
    Cell("width", CellName::kPaintCell, P::kWidth),
    Cell("beginx", CellName::kPaintCell, P::kBeginX),
    Cell("beginy", CellName::kPaintCell, P::kBeginY),
    Cell("endx", CellName::kPaintCell, P::kEndX),
    Cell("endy", CellName::kPaintCell, P::kEndY),
    Cell("angle", CellName::kPaintCell, P::kAngle),
    Cell("locpinx", CellName::kPaintCell, P::kLocPinX),
    Cell("locpiny", CellName::kPaintCell, P::kLocPinY),
    Cell("originx", CellName::kPaintCell, P::kOriginX),
    Cell("originy", CellName::kPaintCell, P::kOriginY),
    Cell("textwidth", CellName::kTextCell, T::kTextWidth),
    Cell("textheight", CellName::kTextCell, T::kTextHeight),
    Cell("thetext", CellName::kTheText, T::kTheText),
    Cell("flipx", CellName::kPaintCell, P::kFlipX),
    Cell("flipy", CellName::kPaintCell, P::kFlipY),
    Cell("textoriginx", CellName::kTextCell, T::kTextOriginX),
    Cell("textoriginy", CellName::kTextCell, T::kTextOriginY),
    Cell("true", CellName::kNumber, 1),
    Cell("false", CellName::kNumber, 0),
    Cell("fillforegnd", CellName::kPaintCell, P::kFillForeground),
    Cell("textangle", CellName::kTextCell, T::kTextAngle),
    Cell("textpinx", CellName::kTextCell, T::kTextPinX),
    Cell("textpiny", CellName::kTextCell, T::kTextPinY),
    Cell("verticalalign", CellName::kTextCell, T::kVerticalAlign),
    Cell("topmargin", CellName::kTextCell, T::kTopMargin),
    Cell("bottommargin", CellName::kTextCell, T::kBottomMargin),
    Cell("leftmargin", CellName::kTextCell, T::kLeftMargin),
    Cell("rightmargin", CellName::kTextCell, T::kRightMargin),
    Cell("textbkgnd", CellName::kTextCell, T::kBackground),
    Cell("showtext", CellName::kPaintCell, P::kShowText),
    Cell("scale", CellName::kScale),
    Cell("textoutlinewidth", CellName::kAlwaysFails),
    Cell("textoutlineheight", CellName::kAlwaysFails),
};

struct Named {
    std::string_view name;
    std::uint32_t hash;
};

constexpr Named Name(std::string_view name)
{
    return {name, NameHash(name)};
}

// FindSection returns the position here, "geometry" being 0 and "actions" 7, so reordering changes
// what callers receive.
constexpr std::array<Named, 8> kSections = {Name("geometry"), Name("variables"), Name("controls"), Name("item"),
                                            Name("connect"),  Name("char"),      Name("para"),     Name("actions")};

// The two spellings of a behaviour cell have separate positions: "xbehavior" gives 11 and
// "xbehaviour" 26, "ybehavior" 12 and "ybehaviour" 27. Code that uses the result has to accept
// both.
constexpr std::array<Named, 28> kSectionCells = {
    Name("x"),         Name("y"),        Name("a"),        Name("b"),         Name("c"),      Name("d"),
    Name("id"),        Name("visible"),  Name("filled"),   Name("xdyn"),      Name("ydyn"),   Name("xbehavior"),
    Name("ybehavior"), Name("font"),     Name("size"),     Name("color"),     Name("style"),  Name("firstind"),
    Name("leftind"),   Name("rightind"), Name("halign"),   Name("action"),    Name("menu"),   Name("prompt"),
    Name("checked"),   Name("disabled"), Name("xbehaviour"), Name("ybehaviour"),
};

constexpr FunctionEntry Fn(std::string_view name, std::int32_t arguments)
{
    return {name, arguments, NameHash(name)};
}

// A lookup compares the hash first, then the characters, from the last
// entry to the first.
template <class Table>
int FindFromLast(Table const& table, std::string_view name)
{
    std::uint32_t const hash = NameHash(name);
    // The index is signed so that the loop can end below 0. Running backwards means that of two
    // equal names the later row would win.
    for (int i = static_cast<int>(std::size(table)) - 1; i >= 0; --i) {
        auto const& entry = table[static_cast<std::size_t>(i)];
        // Different names can share a hash, so the characters decide; the hash only spares most
        // string comparisons.
        if (entry.hash == hash && entry.name == name)
            return i;
    }
    return -1;
}

}  // namespace

// A row's position is the function's number, and ContextOf's case constants rely on it: "abs" is 0
// and "worldx" is 27. Inserting a row in the middle shifts all later numbers.
FunctionEntry const _Functions[kFunctionCount] = {
    Fn("abs", 1), Fn("acos", 1), Fn("and", 2), Fn("ang360", 1), Fn("asin", 1), Fn("atan", 1), Fn("atan2", 2),
    Fn("if", 3), Fn("not", 1), Fn("or", 2), Fn("cos", 1), Fn("cosh", 1), Fn("deg", 1), Fn("ln", 1),
    Fn("lg10", 1), Fn("max", 2), Fn("min", 2), Fn("pi", 0), Fn("pow", 2), Fn("rad", 1), Fn("rand", 0),
    Fn("sign", 1), Fn("sin", 1), Fn("sinh", 1), Fn("sqrt", 1), Fn("tan", 1), Fn("tanh", 1), Fn("worldx", 2),
    Fn("worldy", 2), Fn("localx", 2), Fn("localy", 2), Fn("hip", 2), Fn("fabs", 1), Fn("ellipse_aspect", 4),
    Fn("ellipse_angle", 4), Fn("textwidth", 1), Fn("textheight", 2), Fn("setf", 2), Fn("centerx", 0),
    Fn("centery", 0), Fn("mod", 2), Fn("floor", 1), Fn("evaltext", 1), Fn("valtotext", 1),
    Fn("valtotextmes", 1), Fn("time", 0), Fn("date", 0), Fn("textleft", 2), Fn("textright", 2),
    Fn("textlength", 1), Fn("xor", 2), Fn("gravity", 3), Fn("autorname", 0), Fn("companyname", 0),
    Fn("title", 0), Fn("filename", 0), Fn("pagename", 0), Fn("circle_centerx", 6), Fn("circle_centery", 6),
    Fn("hyp", 2), Fn("pagenumber", 0), Fn("pagescount", 0), Fn("fullfilename", 0), Fn("scale", 0),
    Fn("circles3rd_x", 5), Fn("circles3rd_y", 5), Fn("pagewidth", 0), Fn("pageheight", 0), Fn("measure", 0),
    Fn("cut", 2), Fn("round", 2), Fn("authorname", 0),
};

// Pins the hash at compile time. Both values match doubling the running value and xoring in the
// next character: for "pi", 0x70 doubled is 0xE0, and xor 0x69 gives 0x89.
static_assert(NameHash("abs") == 0x133 && NameHash("pi") == 0x89);

// The pointer refers to a table with static lifetime, so callers neither free it nor copy the
// entry; null means the name is unknown.
CellName const* FindCellName(std::string_view name)
{
    int const at = FindFromLast(kNames, name);
    return at < 0 ? nullptr : &kNames[static_cast<std::size_t>(at)];
}

int FindSection(std::string_view name)
{
    return FindFromLast(kSections, name);
}

int FindSectionCell(std::string_view name)
{
    return FindFromLast(kSectionCells, name);
}

int FindFunction(std::string_view name)
{
    return FindFromLast(_Functions, name);
}

// Expects a position from FindFunction. A failed lookup, -1, also lands in the default and looks
// like a function without context, so test for it beforehand.
CallContext ContextOf(int function)
{
    switch (function) {
    case kWorldX: case kWorldY: case kLocalX: case kLocalY: case kTextWidth: case kTextHeight: case kCenterX:
    case kCenterY: case kAutorName: case kCompanyName: case kTitle: case kFileName: case kPageName:
    case kPageNumber: case kPagesCount: case kFullFileName: case kScale: case kPageWidth: case kPageHeight:
    case kMeasure: case kAuthorName:
        return CallContext::kPaint;
    case kEllipseAspect: case kEllipseAngle: return CallContext::kPaintThenCell;
    case kSetf: return CallContext::kCellThenPaint;
    default: return CallContext::kNone;
    }
}

int FindUnit(std::string_view suffix)
{
    // These three spellings are aliases for positions 2, 3 and 5 of the metrics table, and they
    // are tested before the table's own abbreviations.
    if (suffix == "f_i")
        return 2;
    if (suffix == "f_if")
        return 3;
    if (suffix == "in_f")
        return 5;
    // Unlike the name lookups this runs forwards, so the first matching abbreviation wins. The
    // bound is fixed, so _MetricsArray must keep at least 14 entries, and a unit added after them
    // is not found until it is raised.
    for (int i = 0; i < 14; ++i)
        if (suffix == _MetricsArray[i].abbreviation)
            return i;
    return -1;
}

}  // namespace formula
