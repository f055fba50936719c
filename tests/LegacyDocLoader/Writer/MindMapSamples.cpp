/*
 * Builds Document descriptions in memory; turning them into bytes is left to WriteDocument. Small
 * helpers take objects by value, change them and hand them back, and MakePage moves the finished
 * list under a page's root. ImportSample uses them for fixed content, ShapesDocument for counts
 * given by the caller. Branches and the callout name other objects by id in their formula text, so
 * renumbering an object means changing those references too.
 */
#include "MindMapSamples.h"

#include <string>

#include "MindMapObjects.h"

namespace legacy_writer {

namespace {

using mind_map_page::Branch;
using mind_map_page::DotShape;
using mind_map_page::Formula;
using mind_map_page::Line;
using mind_map_page::Pinned;

Object Titled(Object branch, std::string const& text)
{
    // Needs at least one child; the last one must be the text shape, which Branch puts there.
    branch.children.back().text.text = text;
    return branch;
}

Object SymbolGroup(int id, std::initializer_list<std::uint16_t> types)
{
    Object group = Pinned(Object(1));
    group.paint.id = id;
    // Ids run on from the group's: group 20 with two types holds symbols 21 and 22.
    for (std::uint16_t type : types) {
        Object symbol = Shape(++id);
        symbol.paint.type = type;
        group.children.push_back(symbol);
    }
    return group;
}

Object FreeBitmap(int id, double x, double y)
{
    Object bitmap = Pinned(Object(3), x, y);
    bitmap.paint.id = id;
    bitmap.paint.width = Cell(30.0);
    bitmap.paint.height = Cell(20.0);
    bitmap.data = SmallDib();
    bitmap.size[0] = 3;
    bitmap.size[1] = 2;
    return bitmap;
}

Object FreeCurve(int id, double x, double y)
{
    Object curve = Pinned(Shape(id, "Curve"), x, y);
    Segment start = LineTo(0, 0);
    start.kind = 5;
    start.classCode = 5;
    start.cells[0] = Cell(10);
    Segment piece = LineTo(100, 0);
    piece.kind = 4;
    piece.classCode = 4;
    piece.cells[0] = Cell(80);
    piece.cells[1] = Cell(20);
    piece.cells[2] = Cell(120);
    piece.cells[3] = Cell(-20);
    Section section;
    section.segments = {StartAt(0, 0), start, piece};
    curve.sections.push_back(section);
    return curve;
}

Page MakePage(std::string const& name, std::vector<Object> objects)
{
    Page page;
    page.name = name;
    page.root.children = std::move(objects);
    // Page and root coordinates are the same.
    page.root.paint.pinX = Cell(0.0);
    // Paint starts with its pin at (50, 25), so both pin cells need the reset; the origin is
    // already 0.
    page.root.paint.pinY = Cell(0.0);
    return page;
}

}  // namespace

Bytes SmallDib()
{
    Bytes bytes(40, 0);
    bytes[0] = 40;
    bytes[4] = 3;
    bytes[8] = 2;
    bytes[12] = 1;
    bytes[14] = 24;
    // Each row is 9 colour bytes and 3 of padding, so header and rows come to 40 + 2 * 12 = 64
    // bytes.
    for (int row = 0; row < 2; ++row) {
        for (int byte = 0; byte < 9; ++byte)
            bytes.push_back(static_cast<unsigned char>(0x40 * row + byte));
        bytes.insert(bytes.end(), 3, 0);
    }
    return bytes;
}

Document ImportSample()
{
    Object main = DotShape(1, 1);
    main.text.text = "Harvest";
    Object orchard = Titled(Branch(2, 1), "Orchard");
    orchard.paint.note = "Apples first<XJTASKINFODATA>1,1,0,39448,39452,0,50,Ann</XJTASKINFODATA>";
    orchard.paint.link = Hyperlink(1, 3, "http://example.org/Orchard", -1);
    orchard.children.insert(orchard.children.begin(), SymbolGroup(20, {41, 153}));
    Object vineyard = Titled(Pinned(Branch(3, 1), 400.0, 0.0), "Vineyard");
    Object rows = Titled(Branch(4, 3), "Rows");
    Object callout = DotShape(6, 1078, 300.0, 300.0);
    callout.text.text = "Ask Ann";
    // Replaces the 300 given above: the cell's value is now 0 and the place stands only in the
    // formula.
    callout.paint.originX = Formula("ObjID2.Width");
    callout.paint.originY = Formula("ObjID2.Height");
    // Runs from the main idea's dot at (10, 5) to Vineyard's, 400 + 10 = 410 across.
    Object relation = Line(8, 10.0, 5.0, 410.0, 5.0);
    relation.paint.line[4] = 24;
    Object second = DotShape(1, 1);
    second.text.text = "Second idea";
    Document document;
    document.author = "Ann";
    document.pages = {
        MakePage("Plan", {main, orchard, vineyard, rows, callout, relation, FreeCurve(9, 600.0, 600.0),
                          FreeBitmap(10, 800.0, 600.0)}),
        MakePage("Second", {second, Titled(Branch(2, 1), "Next")}),
        MakePage("Third", {Pinned(Shape(1, "Loose"), 50.0, 50.0)}),
    };
    return document;
}

Document ShapesDocument(int shapes, int pages, int bitmaps, int relations)
{
    // Page p's share of a total: the remainder goes to the first pages.
    auto const share = [pages](int total, int p) { return total / pages + (p < total % pages ? 1 : 0); };
    Document document;
    document.pages.clear();
    for (int p = 0; p < pages; ++p) {
        std::vector<Object> objects{DotShape(1, 1)};
        // The main idea counts as one shape. A share of 0 gives -1, so no branch is made but the
        // main idea stays.
        int const branches = share(shapes, p) - 1;
        int id = 2;
        for (int n = 0; n < branches; ++n, ++id) {
            double const x = 150.0 * (n % 40);
            double const y = 80.0 * (n / 40 + 1);
            // Forty branches a row: n = 41 lands at (150, 160). Branch numbers its text shape id *
            // 100, so branch 2's would clash with branch 200.
            Object branch = Pinned(Branch(id, 1), x, y);
            // Apart from every other object's.
            branch.children.back().paint.id = 100000 + id;
            objects.push_back(branch);
        }
        for (int n = 0; n < share(bitmaps, p); ++n, ++id)
            objects.push_back(FreeBitmap(id, 40.0 * (n % 50), -100.0 - 40.0 * (n / 50)));
        // Line n ends on branch n's dot, so its grid must match the branches' above, and a page
        // gets no more lines than branches.
        for (int n = 0; n < share(relations, p) && n < branches; ++n, ++id) {
            double const x = 150.0 * (n % 40) + 10.0;
            double const y = 80.0 * (n / 40 + 1) + 5.0;
            objects.push_back(Line(id, 10.0, 5.0, x, y));
        }
        document.pages.push_back(MakePage("Page " + std::to_string(p + 1), std::move(objects)));
    }
    return document;
}

}  // namespace legacy_writer
