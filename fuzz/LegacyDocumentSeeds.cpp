// Writes the seeds of the older-document target with our writer: the
// golden documents and a few more chunks and gates, each behind the byte
// that names it a template (1) or a document (0).
// Usage: LegacyDocumentSeeds FOLDER

#include <filesystem>

#include "GoldenDocuments.h"
#include "MindMapSamples.h"
#include "SeedFile.h"

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    std::filesystem::path const folder(argv[1]);
    std::filesystem::create_directories(folder);
    using namespace legacy_writer;
    for (GoldenDocument const& golden : GoldenDocuments()) {
        bool const isTemplate = golden.document.templateHeader;
        fuzz::WriteSeed(folder, golden.name, isTemplate ? 1 : 0, WriteDocument(golden.document));
    }
    for (int version : {1, 4, 5, 6, 7}) {
        MindChunk mind;
        mind.version = version;
        Document document;
        document.version = 24;
        document.pages.front().root.children = {Shape(1, "Mind"), Shape(2, "Map")};
        document.pages.front().root.children[0].paint.link = Hyperlink(1, 1, "a", -1);
        document.chunks = {Chunk(0x444E494D, WriteMindChunk(mind)),
                           Chunk(0x4859504C, WriteLinkChunk({LinkEntry(1, 1, "b"), LinkEntry(2, 0), LinkEntry(-666)}))};
        fuzz::WriteSeed(folder, "mind-" + std::to_string(version), 0, WriteDocument(document));
    }
    // Turned and mirrored shapes with every kind of segment and arrows at
    // both ends, for the preparation and the drawn points.
    Section curves;
    curves.filled = 0;
    Segment arc = LineTo(30, 5);
    arc.kind = 2;
    arc.cells[0] = Cell(20);
    arc.cells[1] = Cell(15);
    Segment ellipse = LineTo(50, 5);
    ellipse.kind = 3;
    ellipse.cells[0] = Cell(40);
    ellipse.cells[1] = Cell(15);
    ellipse.cells[2] = Cell(2);
    ellipse.cells[3] = Cell(0.3);
    Segment splineStart = LineTo(0, 0);
    splineStart.kind = 5;
    splineStart.classCode = 5;
    splineStart.cells[0] = Cell(55);
    splineStart.cells[1] = Cell(20);
    Segment piece = LineTo(70, 5);
    piece.kind = 4;
    piece.classCode = 4;
    piece.cells[0] = Cell(65);
    piece.cells[1] = Cell(-10);
    piece.cells[2] = Cell(75);
    piece.cells[3] = Cell(20);
    Segment back = LineTo(0, 0);
    back.x = Cell(0, 0x01, "Geometry1.X1");
    back.y = Cell(0, 0x01, "Geometry1.Y1");
    curves.segments = {StartAt(0, 0), LineTo(10, 5), arc, ellipse, splineStart, piece, back};
    Document shapes;
    for (int i = 0; i < 3; ++i) {
        Object shape = Shape(i + 1, "Curves");
        shape.sections = {curves};
        shape.paint.angle = Cell(0.7 * i);
        shape.paint.flipX = Cell(i % 2);
        shape.paint.line[3] = 2 + i;
        shape.paint.line[4] = 5 + i;
        shapes.pages.front().root.children.push_back(shape);
    }
    shapes.pages.front().counter = 4;
    fuzz::WriteSeed(folder, "curves", 0, WriteDocument(shapes));

    // A mind map: a main idea, branches glued to it and to each other (two
    // of them owning each other), a callout on a branch with a branch glued
    // to the callout, and a relation line and a routed connector glued to
    // the dots.
    auto glued = [](int owner) {
        std::string const name = "ObjID" + std::to_string(owner);
        return std::pair<Cell, Cell>{Cell(0, 0x21, name + ".Connect.X1"), Cell(0, 0x21, name + ".Connect.Y1")};
    };
    auto branch = [&glued](int id, int owner) {
        Object group(1);
        group.paint.id = id;
        group.paint.type = 3;
        group.paint.dots = {{Cell(10), Cell(5)}};
        group.paint.controls = {glued(owner), {Cell(60), Cell(0)}};
        group.children = {Shape(id + 100, "branch")};
        return group;
    };
    Document map;
    Object main = Shape(1, "main");
    main.paint.type = 1;
    main.paint.dots = {{Cell(10), Cell(5)}, {Cell(90), Cell(5)}};
    Object callout = Shape(6, "callout");
    callout.paint.type = 1075;
    callout.paint.dots = {{Cell(0), Cell(25)}};
    callout.paint.originX = Cell(0, 0x01, "ObjID2.Width");
    callout.paint.originY = Cell(0, 0x01, "ObjID2.Height");
    Object relation = Shape(8);
    relation.paint.type = 21;
    relation.paint.twoDimensional = false;
    relation.paint.ends[0] = Cell(-40);
    relation.paint.ends[1] = Cell(-20);
    relation.paint.ends[2] = Cell(40);
    relation.paint.ends[3] = Cell(-20);
    Object connector = relation;
    connector.paint.id = 9;
    connector.paint.type = 0;
    connector.classCode = 5;
    connector.behaviour = 1;
    Section route;
    route.filled = 0;
    route.segments = {StartAt(0, 0), LineTo(0, 10), LineTo(40, 10), LineTo(40, 20), LineTo(80, 20), LineTo(80, 0)};
    connector.sections = {route};
    map.pages.front().root.children = {main,      branch(2, 1), branch(3, 4), branch(4, 3), callout,
                                       branch(7, 6), relation,   connector};
    map.pages.front().counter = 200;
    fuzz::WriteSeed(folder, "mind-map", 0, WriteDocument(map));
    // The import's sample: symbols, a task, a link, curves and bitmaps.
    fuzz::WriteSeed(folder, "import-sample", 0, WriteDocument(ImportSample()));
    return 0;
}
