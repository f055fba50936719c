/*
 * Builds a fixed set of documents, each paired with a file name. Basic supplies the common part,
 * and the functions for single versions extend it with objects that the writer lays out
 * differently from version to version. Small helpers make one kind of object each. The result is
 * plain data: which of its fields reach the bytes is decided in WriteDocument by the version.
 */
#include "GoldenDocuments.h"

namespace legacy_writer {

namespace {

Object Group(std::int32_t id, std::vector<Object> children)
{
    Object group(1);
    group.paint.id = id;
    group.children = std::move(children);
    return group;
}

// Serves class codes 3, 6 and 7, which all carry data bytes. Up to version 10 class 3 is written
// with a fixed file name instead of them.
Object Picture(std::int32_t classCode, std::int32_t id)
{
    Object picture(classCode);
    picture.paint.id = id;
    picture.data = {1, 2, 3, 4, 5, 6};
    return picture;
}

Object Guide(std::int32_t id, bool horizontal)
{
    Object guide(4);
    guide.paint.id = id;
    guide.horizontal = horizontal ? 2 : 0;
    return guide;
}

Object Connector(std::int32_t id, bool oneDimensional)
{
    Object connector = Shape(id, "Link");
    // Class 5 is written as a shape with further fields after it, so a finished shape only needs
    // its code changed.
    connector.classCode = 5;
    // Replaces the rectangle from Shape by one of height 0, which runs to x = 100 and back along a
    // single line.
    connector.sections = {Rectangle(100, 0)};
    // Above version 18 the paint writes ends and glue only when it is not two-dimensional. Up to
    // 18 the ends follow the shape whatever this flag says.
    connector.paint.twoDimensional = !oneDimensional;
    connector.paint.ends[2].value = 100.0;
    connector.paint.glue[0] = 1;
    // The three positions are written only if this is not 0 and the version is above 26.
    connector.behaviour = 1;
    connector.positions[0] = 2;
    return connector;
}

// Every object class, an arc of each kind and the rows of a paint.
Object RichShape(std::int32_t id)
{
    Object shape = Shape(id, "Hello world");
    shape.paint.connectDots = 2;
    shape.paint.controlDots = 1;
    shape.paint.variables = 1;
    shape.paint.actions = 1;
    shape.paint.type = 1;
    shape.paint.note = "Note<XJTASKINFODATA>1,0,1,40123.9999,40124.5,8,50,Team A</XJTASKINFODATA>";
    shape.paint.link = Hyperlink(4, 2, "http://example.com/", 1);
    Section arcs;
    // Only the kind changes here: ControlCells gives a class 2 segment two further cells for kind
    // 2 and four for kind 3.
    Segment circular = LineTo(50, 50);
    circular.kind = 2;
    Segment elliptical = LineTo(0, 0);
    elliptical.kind = 3;
    // Bit 0 of 0x4B is set, so WriteCell appends the formula. Without that bit the text would be
    // dropped silently.
    elliptical.cells[2].flags = 0x4B;
    elliptical.cells[2].formula = "Width*0.5";
    arcs.segments = {StartAt(0, 0), circular, elliptical};
    Section spline;
    Segment splineStart = LineTo(10, 10);
    splineStart.kind = 5;
    // For classes 5 and 4 the class alone sets the number of further cells: two for the start,
    // four for the segment after it.
    splineStart.classCode = 5;
    Segment splineSegment = LineTo(20, 0);
    splineSegment.kind = 4;
    splineSegment.classCode = 4;
    spline.segments = {StartAt(0, 0), splineStart, splineSegment};
    shape.sections.push_back(arcs);
    shape.sections.push_back(spline);
    // Each end counts from the start of the text: the first run covers "Hello", and the last run
    // and the paragraph end at 11, the length of the whole text.
    shape.text.runs = {Run(5, 1, 2, 1, 12), Run(11, 0)};
    shape.text.paragraphs = {Paragraph{11, 2}};
    return shape;
}

Document Basic(std::int32_t version)
{
    Document document;
    document.version = version;
    document.packedSettings = -1021.00125;
    document.packedInt = -3.0;
    // Up to version 16 the keys are not written and only the order of the fonts remains. With keys
    // 0 and 1 in this order both layouts name the same font.
    document.fonts = {Font(0, "Geneva"), Font(1, "Times")};
    document.pages.front().counter = 4;
    document.pages.front().root = Group(0, {Shape(1, "One"), Shape(2, "Two")});
    return document;
}

Document Version10()
{
    Document document = Basic(10);
    Object bitmap(3);
    bitmap.paint.id = 3;
    document.pages.front().root.children.push_back(Group(5, {Shape(6, "Inner"), bitmap}));
    document.pages.front().root.children.push_back(Guide(7, true));
    return document;
}

Document Version18()
{
    Document document = Basic(18);
    document.pages.front().root.children.push_back(Connector(3, true));
    document.fonts.push_back(Font(2, "Helvetica", 1));
    return document;
}

Document Version29()
{
    Document document = Basic(29);
    // The keys leave gaps on purpose of the runs below: 5 and 9 are in this table, 7 is not.
    document.fonts = {Font(5, "Courier"), Font(9, "Palatino")};
    Object shape = Shape(3, "Fonts");
    shape.text.runs = {Run(2, 5), Run(3, 9), Run(5, 7)};
    document.pages.front().root.children.push_back(shape);
    return document;
}

Document Version37()
{
    Document document = Basic(37);
    document.fonts = {Font(3, "Geneva"), Font(4, "Monaco")};
    Page background;
    background.name = "Background Page";
    background.counter = 2;
    background.root = Group(0, {Shape(1, "Back")});
    Page second;
    second.name = "Second";
    second.counter = 9;
    second.root = Group(0, {Group(1, {RichShape(2), Connector(3, true), Picture(3, 4), Picture(6, 5), Picture(7, 6)}),
                             Guide(7, false), Shape(8, "Last")});
    Page third;
    third.name = "Third";
    third.root = Group(0, {Shape(5, "Five"), Shape(7, "Seven")});
    third.root.children[0].paint.link = Hyperlink(1, 1, "file.txt", -1);
    third.root.children[1].paint.link = Hyperlink(1, 1, "other.txt", -1);
    // Replaces the page that Basic filled. Ids are unique within a page only: 1 occurs on the
    // first and the second, 7 on the second and the third.
    document.pages = {background, second, third};
    MindChunk mind;
    mind.settings[7] = 7;
    mind.settings[69] = 3;
    // Two chunks hold arbitrary bytes, the others a mind chunk and a link chunk. The entries with
    // id -1 and -666 are written as bare numbers, while 5 brings a flag and a text and 7 just a
    // flag of 0.
    document.chunks = {
        Chunk(0x54535251, {9, 8, 7}),
        Chunk(0x444E494D, WriteMindChunk(mind)),
        Chunk(0x4859504C, WriteLinkChunk({LinkEntry(-1), LinkEntry(5, 1, "Second text"), LinkEntry(-1),
                                          LinkEntry(7, 0), LinkEntry(-666)})),
        Chunk(0x50524E54, {1, 2, 3, 4}),
    };
    return document;
}

Document Template30()
{
    Document document = Basic(30);
    document.templateHeader = true;
    // With 0 the palette is written as whole words instead of three components per colour.
    document.componentColours = 0;
    MindChunk mind;
    // At version 3 the chunk ends after the info flag; the ordering map and all later fields are
    // left out.
    mind.version = 3;
    document.chunks = {Chunk(0x444E494D, WriteMindChunk(mind))};
    return document;
}

}  // namespace

std::vector<GoldenDocument> GoldenDocuments()
{
    return {
        {"version-02.wqd", Basic(2)},     {"version-10.wqd", Version10()}, {"version-18.wqd", Version18()},
        {"version-29.wqd", Version29()},  {"version-37.wqd", Version37()}, {"template-30.wqt", Template30()},
    };
}

}  // namespace legacy_writer
