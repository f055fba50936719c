/*
 * Serialises a Document into the bytes of the old format as a chosen version lays them out.
 * WriteDocument writes the header, then the pages, each a tree of objects, then settings,
 * properties, the optional template part and the chunks. Objects are built from paints, shapes and
 * texts, and these from cells. The format has no field names, so order and width carry the
 * meaning, and each version check must match what a reader of that version expects. Optional
 * counts replace the real ones, so that tests can write counts that do not fit the data.
 */
#include "LegacyDocWriter.h"

namespace legacy_writer {

namespace {

// Both words are written only from version 30 on; older headers do not contain them.
constexpr std::int32_t kMagicFirst = 0x4e454c50;
constexpr std::int32_t kMagicSecond = 0x00524156;

enum class Kind { Double, Int, Byte };

// A cell is its value in the given width, a flag byte and, if bit 0 of the flags is set, the
// formula text. The integer kinds cut off the fraction, so 2.9 is stored as 2.
void WriteCell(ByteWriter& out, Cell const& cell, Kind kind)
{
    switch (kind) {
    case Kind::Double: out.Double(cell.value); break;
    case Kind::Int: out.Int(static_cast<std::int32_t>(cell.value)); break;
    case Kind::Byte: out.Byte(static_cast<std::uint8_t>(cell.value)); break;
    }
    out.Byte(cell.flags);
    if ((cell.flags & 0x01) != 0)
        out.Text(cell.formula);
}

void D(ByteWriter& out, Cell const& cell) { WriteCell(out, cell, Kind::Double); }
void I(ByteWriter& out, Cell const& cell) { WriteCell(out, cell, Kind::Int); }
void B(ByteWriter& out, Cell const& cell) { WriteCell(out, cell, Kind::Byte); }
// The overloads for plain numbers still write a full cell, with the default flags of Cell after
// the value.
void D(ByteWriter& out, double value) { D(out, Cell{value}); }
void I(ByteWriter& out, double value) { I(out, Cell{value}); }
void B(ByteWriter& out, double value) { B(out, Cell{value}); }
void StrCell(ByteWriter& out, std::string const& text)
{
    // The flag byte follows the text; as bit 0 of 0x04 is clear, no formula comes after it.
    out.Text(text).Byte(0x04);
}

// The size comes first, then that many bytes counting up from 0 and starting over after 255. Size
// 0 leaves just the number.
void Block(ByteWriter& out, std::int32_t size)
{
    out.Int(size);
    for (std::int32_t i = 0; i < size; ++i)
        out.Byte(static_cast<std::uint8_t>(i));
}

void WriteHyperlink(ByteWriter& out, std::optional<Hyperlink> const& link, int v)
{
    // A missing link is a single 0 in the place of the first word, with nothing after it.
    if (!link) {
        out.Int(0);
        return;
    }
    out.Int(link->word).Int(link->type).Text(link->texts[0]).Text(link->texts[1]).Text(link->texts[2]);
    if (v >= 25)
        out.Int(link->page);
    // The comma keeps both blocks under the one condition; as two statements the second would be
    // written for every version.
    if (v >= 16)
        Block(out, link->blockSizes[0]), Block(out, link->blockSizes[1]);
}

void WritePaint(ByteWriter& out, Paint const& p, int v)
{
    D(out, p.width), D(out, p.height), D(out, p.originX), D(out, p.originY), D(out, p.angle);
    B(out, p.flipX), B(out, p.flipY), D(out, p.pinX), D(out, p.pinY);
    // A further integer cell that versions from 32 on no longer have.
    if (v <= 31)
        I(out, 0.0);
    out.Int(p.id).Double(p.clip[0]).Double(p.clip[1]).Double(p.clip[2]).Double(p.clip[3]).Int(p.layer);
    // Explicit dots win over the mere count. With a count of 2 the dots become (0, 0) and (10, 5).
    if (!p.dots.empty()) {
        out.Int(static_cast<std::int32_t>(p.dots.size()));
        for (auto const& dot : p.dots)
            D(out, dot.first), D(out, dot.second);
    } else {
        out.Int(p.connectDots);
        for (int i = 0; i < p.connectDots; ++i)
            D(out, 10.0 * i), D(out, 5.0 * i);
    }
    // Here too given controls win over the number; without them each row gets the position (1, 2).
    int const controls = p.controls.empty() ? p.controlDots : static_cast<int>(p.controls.size());
    out.Int(controls);
    for (int i = 0; i < controls; ++i) {
        if (p.controls.empty())
            D(out, 1.0), D(out, 2.0);
        else
            D(out, p.controls[static_cast<std::size_t>(i)].first), D(out, p.controls[static_cast<std::size_t>(i)].second);
        D(out, 3.0), D(out, 4.0);
        // Above version 19 the two values are cells with a flag byte each, before that bare bytes,
        // so a row grows by two bytes.
        if (v > 19)
            B(out, 1.0), B(out, 2.0);
        else
            out.Byte(1).Byte(2);
        out.Byte(1).Text(p.controlName);
    }
    if (v > 1) {
        out.Int(p.variables);
        for (int i = 0; i < p.variables; ++i)
            D(out, 7.0), D(out, 8.0);
    }
    // Two fields share one integer: the type in the upper 16 bits, the draw flags in the lower.
    // Type 1 with flags 3 gives 0x00010003. The type is widened first so that the shift happens in
    // 32 unsigned bits.
    out.Int(p.protection).Int(static_cast<std::int32_t>(std::uint32_t{p.type} << 16 | p.drawFlags)).Int(p.furtherKind);
    out.Byte(p.fillBackground);
    if (v > 19)
        B(out, p.fillForeground);
    else
        out.Byte(static_cast<std::uint8_t>(p.fillForeground.value));
    out.Int(p.fillPattern).Byte(p.colour2).Byte(p.colour1).Int(p.shadowPattern);
    out.Int(p.line[0]).Int(p.line[1]).Byte(static_cast<std::uint8_t>(p.line[2])).Int(p.line[3]).Int(p.line[4]).Int(
        p.line[5]);
    out.Int(p.dblClick[0]).Int(p.dblClick[1]);
    if (v > 6)
        out.Text(p.eventText).Text(p.note);
    // The link exists from version 8 on; its own layout changes again at 16 and 25.
    if (v > 7)
        WriteHyperlink(out, p.link, v);
    if (v > 17) {
        out.Int(p.actions);
        for (int i = 0; i < p.actions; ++i) {
            D(out, Cell{1.0, 0x04});
            StrCell(out, "Menu");
            StrCell(out, "Prompt");
            B(out, 1.0), B(out, 0.0);
        }
    }
    if (v > 18) {
        out.Byte(p.twoDimensional ? 1 : 0);
        // A two-dimensional paint ends this part with the byte 1; otherwise the end cells and both
        // glue values must follow.
        if (!p.twoDimensional) {
            for (Cell const& end : p.ends)
                D(out, end);
            out.Int(p.glue[0]).Int(p.glue[1]);
        }
    }
    if (v > 35)
        out.UInt(p.storedWords[0]).UInt(p.storedWords[1]);
}

// Number of cells that follow x and y of a segment. For class 2 the kind decides: 2 has two, 3 has
// four, any other none. WriteShape writes exactly this many, so a wrong number would shift
// everything after the segment.
int ControlCells(Segment const& s)
{
    switch (s.classCode) {
    case 5: return 2;
    case 4: return 4;
    case 2: return s.kind == 2 ? 2 : s.kind == 3 ? 4 : 0;
    default: return 0;
    }
}

void WriteText(ByteWriter& out, Text const& t, int v)
{
    D(out, 100.0), D(out, 50.0), D(out, 50.0), D(out, 25.0), D(out, 0.0), D(out, 50.0), D(out, 25.0);
    B(out, t.verticalAlign);
    D(out, 1.0), D(out, 2.0), D(out, 3.0), D(out, 4.0);
    B(out, 0.0);
    out.Double(0.0).Double(0.0).Double(0.0);
    // From version 24 on the text is a cell and has a flag byte behind it.
    if (v > 23)
        StrCell(out, t.text);
    else
        out.Text(t.text);
    // A given count is written as it is, while the loop still writes the real runs, so the two can
    // be made to disagree.
    out.Int(t.runCount.value_or(static_cast<std::int32_t>(t.runs.size())));
    for (Run const& run : t.runs) {
        out.Int(run.end);
        // Above version 28 these values are cells. The size after them is a cell in each version.
        if (v > 28)
            I(out, run.font), B(out, run.colour), B(out, run.style), B(out, 0.0), B(out, 0.0);
        else
            out.Int(run.font).Byte(run.colour).Byte(run.style).Byte(0).Byte(0);
        I(out, run.size);
    }
    out.Int(t.paragraphCount.value_or(static_cast<std::int32_t>(t.paragraphs.size())));
    for (Paragraph const& paragraph : t.paragraphs) {
        out.Int(paragraph.end);
        D(out, 0.0), D(out, 0.0), D(out, 0.0), B(out, paragraph.alignment), D(out, 0.0), D(out, 0.0), I(out, 0.0);
    }
    if (v > 32)
        out.Double(0.0).Double(0.0).Double(0.0).Double(0.0);
}

void WriteObject(ByteWriter& out, Object const& o, int v);

void WriteShape(ByteWriter& out, Object const& o, int v)
{
    WritePaint(out, o.paint, v);
    out.Int(o.sectionCount.value_or(static_cast<std::int32_t>(o.sections.size())));
    // Numbers the sections for the versions that store it with each segment.
    int g = 0;
    for (Section const& section : o.sections) {
        if (v > 13)
            B(out, section.visible), B(out, section.filled);
        else
            out.Byte(section.filled);
        out.Int(section.segmentCount.value_or(static_cast<std::int32_t>(section.segments.size())));
        int index = 0;
        for (Segment const& s : section.segments) {
            out.Int(s.kind).Int(s.classCode);
            D(out, s.x), D(out, s.y);
            // Up to version 34 a segment names its section and its place within it, both counted
            // from 0: the second segment of the first section gets 0 and 1.
            if (v <= 34)
                out.Int(g).Int(index);
            for (int c = 0; c < ControlCells(s); ++c)
                D(out, s.cells[c]);
            ++index;
        }
        ++g;
    }
    if (v > 22)
        B(out, 1.0);
    // The text always closes a shape, even when it is empty.
    WriteText(out, o.text, v);
}

// Writes the body of an object without its class code. A group writes the code before each child,
// but for a page's root nobody does, so its class cannot be told from the bytes.
void WriteObject(ByteWriter& out, Object const& o, int v)
{
    switch (o.classCode) {
    case 1:
        out.Int(o.childCount.value_or(static_cast<std::int32_t>(o.children.size())));
        // The children come before the group's own paint, so a reader knows the group's placement
        // only after all of them.
        for (Object const& child : o.children) {
            out.Int(child.classCode);
            WriteObject(out, child, v);
        }
        WritePaint(out, o.paint, v);
        return;
    case 2: WriteShape(out, o, v); return;
    case 3:
        WritePaint(out, o.paint, v);
        // Up to version 10 the picture is a file name; later the size and the bytes are stored in
        // the document.
        if (v > 10)
            out.Int(static_cast<std::int32_t>(o.data.size())).Raw(o.data);
        else
            out.Text("picture.bmp");
        out.Int(o.size[0]).Int(o.size[1]);
        return;
    case 4:
        WritePaint(out, o.paint, v);
        out.Int(o.horizontal);
        return;
    case 5:
        WriteShape(out, o, v);
        // Up to version 18 the ends stand here, for two-dimensional connectors too. Later versions
        // have them inside the paint, so they are never written twice.
        if (v <= 18)
            D(out, o.paint.ends[0]), D(out, o.paint.ends[1]), D(out, o.paint.ends[2]), D(out, o.paint.ends[3]);
        out.Byte(o.behaviour);
        // Without a behaviour there are no positions, whatever the version.
        if (v > 26 && o.behaviour != 0)
            out.Byte(o.positions[0]).Byte(o.positions[1]).Byte(o.positions[2]);
        // Versions 6 to 18 keep the glue here, after the behaviour; before 6 it is not stored, and
        // after 18 it belongs to the paint.
        if (v >= 6 && v <= 18)
            out.Int(o.paint.glue[0]).Int(o.paint.glue[1]);
        return;
    case 6:
        WritePaint(out, o.paint, v);
        out.UInt(static_cast<std::uint32_t>(o.data.size())).Raw(o.data);
        return;
    case 7:
        WritePaint(out, o.paint, v);
        // Filler of 24 bytes, 0xA0 to 0xB7, between paint and data; distinct values make a shifted
        // read visible.
        for (int i = 0; i < 24; ++i)
            out.Byte(static_cast<std::uint8_t>(0xA0 + i));
        out.UInt(static_cast<std::uint32_t>(o.data.size())).Raw(o.data);
        return;
    default:
        // A code no reader knows, for the tests of its refusal.
        return;
    }
}

void WriteFontName(ByteWriter& out, Font const& font)
{
    out.Text(font.name).Byte(font.charset);
}

void WriteProperties(ByteWriter& out, Document const& d)
{
    int const v = d.version;
    if (v <= 16) {
        out.Int(d.fontCount.value_or(static_cast<std::int32_t>(d.fonts.size())));
        for (Font const& font : d.fonts)
            WriteFontName(out, font);
    } else {
        out.Int(d.fontCount.value_or(static_cast<std::int32_t>(d.fonts.size())));
        for (Font const& font : d.fonts) {
            // The key is stored low byte first, so 0x0102 becomes 02 01. Up to version 16 fonts
            // have no key at all.
            out.Byte(static_cast<std::uint8_t>(font.key & 0xFF)).Byte(static_cast<std::uint8_t>(font.key >> 8));
            WriteFontName(out, font);
        }
    }
    out.Int(2).Double(20.0).Double(20.0).Text("1").Text("100").Double(1.0).Double(0.5).Text(d.author);
    out.Int(3).Int(3).Text("Company").Text("Comments").Text("Subject").Text("Fourth");
    out.Int(4).Int(1).Double(2100.0).Double(2970.0).Int(0);
    // Of the nine layers, 3 alone has its first byte cleared and 4 alone its second byte set, so
    // that mixing up the two would show.
    for (int layer = 0; layer < 9; ++layer)
        out.Byte(layer != 3 ? 1 : 0).Byte(layer == 4 ? 1 : 0).Text("Layer " + std::to_string(layer)).Byte(0).UInt(0);
    for (std::uint32_t i = 0; i < 256; ++i) {
        // Entry i is i times the step, cut to 24 bits. With a step of 0x010203 entry 2 is
        // 0x020406, written whole or as the components 0x06, 0x04, 0x02.
        std::uint32_t const colour = (i * d.paletteStep) & 0xFFFFFF;
        if (v <= 2 || d.componentColours == 0)
            out.UInt(colour);
        else
            out.Colour(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    }
    // The properties end here up to version 8 and a few fields later in version 9, but
    // WriteDocument goes on with the template part and the chunks.
    if (v <= 8)
        return;
    out.Byte(0);
    if (v > 19)
        B(out, 15.0);
    else
        out.Byte(15);
    out.Int(1).Byte(15).Byte(0).Int(0).Int(1).Int(1).Byte(0).Int(0).Int(0).Int(2);
    if (v == 9)
        return;
    // The cell layout also brings a last cell, 12, that the older layout does not have.
    if (v > 28)
        I(out, 0.0), B(out, 0.0), B(out, 0.0), B(out, 0.0), B(out, 0.0), I(out, 12.0);
    else
        out.Int(0).Byte(0).Byte(0).Byte(0).Byte(0);
    if (v > 12)
        out.Byte(1).Byte(1);
    if (v > 33)
        out.Int(0);
    // The same seven cells, in the same order, as a paragraph in WriteText.
    D(out, 0.0), D(out, 0.0), D(out, 0.0), B(out, 2.0), D(out, 0.0), D(out, 0.0), I(out, 0.0);
    B(out, 4.0), D(out, 0.0), D(out, 0.0), D(out, 0.0), D(out, 0.0), B(out, 0.0);
}

}  // namespace

Segment StartAt(double x, double y)
{
    Segment s;
    s.kind = 0;
    s.classCode = 1;
    s.x.value = x;
    s.y.value = y;
    return s;
}

// Sets the target point only; kind and class keep the defaults of Segment, and callers change them
// for arcs and splines.
Segment LineTo(double x, double y)
{
    Segment s;
    s.x.value = x;
    s.y.value = y;
    return s;
}

Section Rectangle(double w, double h)
{
    Section section;
    // Five segments: the start, three corners and a last line back to the start, which closes the
    // outline.
    section.segments = {StartAt(0, 0), LineTo(w, 0), LineTo(w, h), LineTo(0, h), LineTo(0, 0)};
    return section;
}

Object Shape(std::int32_t id, std::string const& text)
{
    Object shape;
    shape.paint.id = id;
    shape.sections = {Rectangle(100, 50)};
    shape.text.text = text;
    return shape;
}

Bytes WriteDocument(Document const& d)
{
    ByteWriter out;
    int const v = d.version;
    out.Int(v);
    // Three headers exist: up to version 2 the version stands alone, from 3 on the colour setting
    // follows it, and from 30 on a zero and the two magic words as well.
    if (v >= 30)
        out.Int(d.componentColours).Int(0).Int(kMagicFirst).Int(kMagicSecond);
    else if (v >= 3)
        out.Int(d.componentColours);
    // A set page count is written instead of the real one; the pages themselves are all written.
    out.Int(d.pageCount.value_or(static_cast<std::int32_t>(d.pages.size())));
    for (Page const& page : d.pages) {
        out.Int(page.firstValue).Text(page.name).Int(page.counter);
        WriteObject(out, page.root, v);
    }
    out.Int(0);
    out.Double(d.packedSettings).Double(d.packedInt).Double(1.0).Double(2.0).Double(3.0).Double(4.0);
    out.Int(5).Int(6);
    if (v > 20)
        out.Int(7).Int(8);
    if (v > 14)
        for (int i = 0; i < 14; ++i)
            out.Byte(static_cast<std::uint8_t>(i & 1));
    if (v > 11)
        out.Byte(0).Byte(1);
    WriteProperties(out, d);
    if (d.templateHeader) {
        out.Int(1).Byte(2).Text("Template");
        out.Int(static_cast<std::int32_t>(d.templateTexts.size()));
        for (std::string const& text : d.templateTexts)
            out.Text(text);
    }
    // A chunk is its size, its tag and its body. The size covers the body only: three bytes give
    // 3. The chunks run to the end of the data without a count or an end mark.
    for (Chunk const& chunk : d.chunks)
        out.UInt(chunk.size.value_or(static_cast<std::uint32_t>(chunk.body.size()))).Int(chunk.tag).Raw(chunk.body);
    return out.Get();
}

Bytes WriteMindChunk(MindChunk const& c)
{
    ByteWriter out;
    int const v = c.version;
    // Writes the settings from first to last, both included.
    auto ints = [&](int first, int last) {
        for (int n = first; n <= last; ++n)
            out.Int(c.settings[n]);
    };
    out.Int(v).Int(c.arrangeMap);
    // The settings do not follow their numbers: 15 precedes 14, 19 and 35 come after 43, and 44 to
    // 46 come after 69. 21, 37 and 64 are bytes of 0 or 1. Sorting the calls would break the
    // format.
    ints(1, 13), ints(15, 15), ints(14, 14), ints(16, 18);
    out.Byte(c.settings[21] != 0 ? 1 : 0);
    ints(22, 25);
    out.Text(c.fonts[1]).Text(c.fonts[0]);
    ints(26, 34);
    out.Byte(c.settings[37] != 0 ? 1 : 0);
    ints(38, 43), ints(19, 19), ints(35, 35);
    if (v > 0)
        out.Text(c.name);
    if (v > 4) {
        ints(47, 62);
        out.Text("Geneva").Byte(c.settings[64] != 0 ? 1 : 0);
        ints(65, 69);
    }
    if (v > 5)
        ints(44, 46);
    // Only version 1 has the two digits; earlier and later ones do not.
    if (v == 1)
        out.Byte(c.digits[0]).Byte(c.digits[1]);
    if (v > 2)
        out.Byte(c.infoFlag);
    if (v > 3) {
        out.Int(c.orderingMap).Byte(c.defaultColour);
        // The colour itself is written only when the default colour is not in use.
        if (c.defaultColour == 0)
            out.Colour(c.colour[0], c.colour[1], c.colour[2]);
    }
    if (v > 4)
        out.Double(1.5).Double(2.5).Text("Trailer").UInt(1).UInt(2).UInt(3).Int(4).Int(5);
    if (v > 6)
        out.UInt(6).UInt(7);
    if (v > 7)
        out.Byte(0).Double(750.0);
    return out.Get();
}

Bytes WriteLinkChunk(std::vector<LinkEntry> const& entries)
{
    ByteWriter out;
    for (LinkEntry const& entry : entries) {
        out.Int(entry.id);
        // These two ids stand alone; a flag after them would be read as part of the next entry.
        if (entry.id == -1 || entry.id == -666)
            continue;
        out.Byte(entry.flag);
        if (entry.flag != 0)
            out.Text(entry.text);
    }
    return out.Get();
}

}  // namespace legacy_writer
