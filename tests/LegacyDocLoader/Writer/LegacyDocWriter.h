#pragma once
// Our writer of the older document format. No old document comes from
// elsewhere: the tests, the golden files and the fuzz seeds are written by
// it, every record with the version gates its reader has, from a plain
// description whose defaults are those of a new object.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "OldFormatBytes.h"

namespace legacy_writer {

using old_format::Bytes;
using old_format::ByteWriter;

// One cell record: its value (of the cell's kind), formula flags and, with
// flag 0x01, the formula text.
struct Cell {
    Cell() = default;
    Cell(double cellValue, std::uint8_t cellFlags = 0x04, std::string cellFormula = {})
        : value(cellValue), flags(cellFlags), formula(std::move(cellFormula))
    {
    }

    double value = 0.0;
    std::uint8_t flags = 0x04;
    std::string formula;
};

struct Hyperlink {
    Hyperlink(std::int32_t linkWord, std::int32_t linkType, std::string const& address, std::int32_t linkPage)
        : word(linkWord), type(linkType), page(linkPage)
    {
        if (linkType >= 1 && linkType <= 3)
            texts[linkType - 1] = address;
    }

    std::int32_t word = 1;
    std::int32_t type = 1;
    std::string texts[3];
    std::int32_t page = -1;
    std::int32_t blockSizes[2] = {0, 3};  // the two dropped memory blocks
};

struct Paint {
    Cell width{100.0};
    Cell height{50.0};
    Cell originX;
    Cell originY;
    Cell angle;
    Cell flipX;
    Cell flipY;
    Cell pinX{50.0};
    Cell pinY{25.0};
    std::int32_t id = 1;
    double clip[4] = {0.0, 0.0, 100.0, 50.0};
    std::int32_t layer = -1;
    int connectDots = 0;
    int controlDots = 0;
    // Connection and control dots with cells of their own (X, Y); when
    // given they replace the counts above.
    std::vector<std::pair<Cell, Cell>> dots;
    std::vector<std::pair<Cell, Cell>> controls;
    std::string controlName = "Position Settings";
    int variables = 0;
    std::int32_t protection = 0;
    std::uint16_t drawFlags = 7;
    std::uint16_t type = 0;
    std::int32_t furtherKind = 2;
    std::uint8_t fillBackground = 0;
    Cell fillForeground{15.0};
    std::int32_t fillPattern = 1;
    std::uint8_t colour2 = 15;
    std::uint8_t colour1 = 0;
    std::int32_t shadowPattern = 0;
    std::int32_t line[6] = {1, 1, 0, 0, 0, 2};  // pattern, width, colour, arrows, size
    std::int32_t dblClick[2] = {1, -1};
    std::string eventText;
    std::string note;
    std::optional<Hyperlink> link;
    int actions = 0;
    bool twoDimensional = true;
    Cell ends[4];
    std::int32_t glue[2] = {0, 0};
    std::uint32_t storedWords[2] = {0xFFFFFFFFu, 0};
};

struct Segment {
    std::int32_t kind = 1;
    std::int32_t classCode = 2;
    Cell x;
    Cell y;
    Cell cells[4];  // as many as the class and kind store
};

struct Section {
    std::uint8_t visible = 1;
    std::uint8_t filled = 1;
    std::vector<Segment> segments;
    std::optional<std::int32_t> segmentCount;  // a count of its own
};

struct Run {
    Run() = default;
    Run(std::int32_t runEnd, std::int32_t runFont, std::uint8_t runColour = 0, std::uint8_t runStyle = 0,
        std::int32_t runSize = 10)
        : end(runEnd), font(runFont), colour(runColour), style(runStyle), size(runSize)
    {
    }

    std::int32_t end = 0;
    std::int32_t font = 0;
    std::uint8_t colour = 0;
    std::uint8_t style = 0;
    std::int32_t size = 10;
};

struct Paragraph {
    std::int32_t end = 0;
    std::uint8_t alignment = 1;
};

struct Text {
    std::string text;
    std::uint8_t verticalAlign = 1;
    std::vector<Run> runs{Run{}};
    std::vector<Paragraph> paragraphs{Paragraph{}};
    std::optional<std::int32_t> runCount;        // counts of their own
    std::optional<std::int32_t> paragraphCount;
};

// A drawing object by its class code (1 group, 2 shape, 3 bitmap, 4 guide,
// 5 connector, 6 embedded picture, 7 vector picture).
struct Object {
    Object() = default;
    explicit Object(std::int32_t code) : classCode(code) {}

    std::int32_t classCode = 2;
    Paint paint;
    std::vector<Object> children;    // groups
    std::vector<Section> sections;   // shapes and connectors
    Text text;                       // shapes and connectors
    std::uint8_t behaviour = 0;      // connectors
    std::uint8_t positions[3] = {};  // connectors with a behaviour
    Bytes data;                      // pictures
    std::int32_t size[2] = {16, 8};  // bitmaps
    std::int32_t horizontal = 0;     // guides
    std::optional<std::int32_t> childCount;    // counts of their own
    std::optional<std::int32_t> sectionCount;
};

// A page's root: a group of ID 0.
inline Object Root()
{
    Object root(1);
    root.paint.id = 0;
    return root;
}

struct Page {
    std::int32_t firstValue = 0;
    std::string name = "Page";
    std::int32_t counter = 0;
    Object root = Root();
};

struct Font {
    Font(std::uint16_t fontKey, std::string fontName, std::uint8_t fontCharset = 0)
        : key(fontKey), name(std::move(fontName)), charset(fontCharset)
    {
    }

    std::uint16_t key = 0;
    std::string name = "Geneva";
    std::uint8_t charset = 0;
};

struct Chunk {
    Chunk(std::int32_t chunkTag, Bytes chunkBody, std::optional<std::uint32_t> chunkSize = std::nullopt)
        : tag(chunkTag), body(std::move(chunkBody)), size(chunkSize)
    {
    }

    std::int32_t tag = 0;
    Bytes body;
    std::optional<std::uint32_t> size;  // a size of its own; the body's by default
};

struct Document {
    std::int32_t version = 37;
    std::int32_t componentColours = 1;
    std::vector<Page> pages{Page{}};
    double packedSettings = 0.0;
    double packedInt = 0.0;
    std::vector<Font> fonts;  // the table (up to 16) or the font map
    std::string author = "Ventomap";
    std::uint32_t paletteStep = 0x010101;
    bool templateHeader = false;
    std::vector<std::string> templateTexts{"one", "two"};
    std::vector<Chunk> chunks;
    std::optional<std::int32_t> pageCount;  // counts of their own
    std::optional<std::int32_t> fontCount;
};

struct MindChunk {
    std::int32_t version = 8;
    std::int32_t arrangeMap = 2;
    std::int32_t settings[70] = {};  // S1-S69 by number, ints only
    std::string fonts[2] = {"Geneva", "Geneva"};  // S20, S36
    std::string name = "Profile";
    std::uint8_t digits[2] = {3, 4};
    std::uint8_t infoFlag = 1;
    std::int32_t orderingMap = 5;
    std::uint8_t defaultColour = 0;
    std::uint32_t colour[3] = {0x10, 0x20, 0x30};
};

struct LinkEntry {
    LinkEntry(std::int32_t entryId, std::uint8_t entryFlag = 0, std::string entryText = {})
        : id(entryId), flag(entryFlag), text(std::move(entryText))
    {
    }

    std::int32_t id;          // -1 the next page, -666 the end
    std::uint8_t flag = 0;
    std::string text;
};

// Setter helpers.
Segment LineTo(double x, double y);
Segment StartAt(double x, double y);
// A closed rectangle section of four lines from a start point.
Section Rectangle(double w, double h);
// A shape with one rectangle section and a text.
Object Shape(std::int32_t id, std::string const& text = "");

Bytes WriteDocument(Document const& document);
Bytes WriteMindChunk(MindChunk const& chunk);
Bytes WriteLinkChunk(std::vector<LinkEntry> const& entries);

}  // namespace legacy_writer
