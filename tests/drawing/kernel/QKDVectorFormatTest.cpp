/*
 * Checks the vector picture format in four uses: recording drawing calls into typed records,
 * saving and loading those records as bytes, walking them object by object, and copying or scaling
 * them. A picture is a flat record list in which SBEGIN and SEND bracket an object, and GBEGIN and
 * GEND bracket a geometry inside it. The recorder tests issue drawing calls between StartRecording
 * and EndRecording, while the other tests mostly build their lists directly with AddRecord. One
 * builder supplies a picture of three objects, geometry, then text, then raster, and the tests
 * that walk it depend on that order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "VectorTestSupport.h"

namespace {

using vectortest::Bytes;
using vectortest::LoadPicture;
using vectortest::RecordAt;
using vectortest::SavePicture;
using vectortest::TypesOf;

// Setters and expectations share this one value, so a colour check compares the stored record with
// exactly what was set.
GY_COLOR VectorRed()
{
    GY_COLOR red;
    red = 0xFF0000FFu;
    return red;
}

// A picture that holds every record type with fields away from their
// defaults, added record by record.
std::unique_ptr<CQKDVectorFormat> EveryRecordPicture()
{
    // AddRecord writes no brackets of its own, so each SBEGIN, GBEGIN, GEND and SEND is spelled
    // out here. Tests reach the text object with one getNextShape and the raster with two, so an
    // object inserted between them would break those tests.
    auto picture = std::make_unique<CQKDVectorFormat>(1.0, true);
    picture->setZero({1.5, 2.5});
    picture->setSize(300, 200);
    picture->setBounds(TQKRect<double>(1, 2, 3, 4));
    picture->AddRecord(std::make_unique<VF_SBEGIN>());
    auto pen = std::make_unique<VF_PEN>();
    pen->m_color = VectorRed();
    pen->m_width = 2.5;
    pen->m_pattern = 3;
    picture->AddRecord(std::move(pen));
    auto brush = std::make_unique<VF_BRUSH>();
    brush->m_pattern = 50;
    brush->m_foreground = 0xFF00FF00u;
    picture->AddRecord(std::move(brush));
    auto shadow = std::make_unique<VF_SHADOW>();
    shadow->m_brush.m_pattern = 4;
    shadow->m_angle = 0.5;
    shadow->m_distance = 7;
    picture->AddRecord(std::move(shadow));
    auto font = std::make_unique<VF_FONT>();
    font->m_style = 3;
    // The two bytes get different values so the round trip can tell them apart: m_savedByte comes
    // back as 8, while m_unsavedByte comes back as 0 instead of 9.
    font->m_unsavedByte = 9;
    font->m_savedByte = 8;
    font->m_size = 14;
    font->m_faceName = L"DejaVu Sans";
    font->m_secondSize = 1.25;
    font->m_textFlags = 0x10000;
    picture->AddRecord(std::move(font));
    auto colours = std::make_unique<VF_TEXTCOLORS>();
    colours->m_text = 0xFFFF0000u;
    picture->AddRecord(std::move(colours));
    picture->AddRecord(std::make_unique<VF_GBEGIN>());
    picture->AddRecord(std::make_unique<VF_GSTART>(TQKPoint<double>(1, 2)));
    picture->AddRecord(std::make_unique<VF_LINE>(TQKPoint<double>(3, 4)));
    auto arc = std::make_unique<VF_ARC>();
    arc->m_p1 = TQKPoint<double>(1, 1);
    arc->m_p2 = TQKPoint<double>(5, 9);
    arc->m_startAngle = 0.25;
    arc->m_secondAngle = 0.5;
    arc->m_sweepAngle = 1.5;
    picture->AddRecord(std::move(arc));
    auto spline = std::make_unique<VF_SPLINE>();
    spline->m_points[3] = TQKPoint<double>(8, 9);
    picture->AddRecord(std::move(spline));
    auto ellipse = std::make_unique<VF_ELLIPSE>();
    ellipse->m_rightBottom = TQKPoint<double>(4, 6);
    picture->AddRecord(std::move(ellipse));
    auto rect = std::make_unique<VF_RECT>();
    rect->m_leftTop = TQKPoint<double>(-1, -2);
    picture->AddRecord(std::move(rect));
    auto polyline = std::make_unique<VF_POLYLINE>();
    polyline->m_points = {{0, 0}, {1, 2}, {3, 4}};
    picture->AddRecord(std::move(polyline));
    picture->AddRecord(std::make_unique<VF_GEND>());
    picture->AddRecord(std::make_unique<VF_PATH_BEGIN>());
    picture->AddRecord(std::make_unique<VF_PATH_END>());
    auto clip = std::make_unique<VF_CLIP>();
    clip->m_mode = 7;
    clip->m_points = {{1, 1}, {2, 3}};
    picture->AddRecord(std::move(clip));
    // The marker text lives only in memory: after a save and load the record is still there, but
    // its text is empty.
    picture->AddRecord(std::make_unique<VF_ASSERT>("marker"));
    picture->AddRecord(std::make_unique<VF_SEND>());
    picture->AddRecord(std::make_unique<VF_SBEGIN>());
    auto text = std::make_unique<VF_TEXT>();
    text->m_leftTop = TQKPoint<double>(10, 20);
    text->m_rightBottom = TQKPoint<double>(110, 40);
    // The last two units are a UTF-16 surrogate pair, so the round trip covers a character outside
    // the basic plane as well as the two non-ASCII letters.
    text->m_text = L"Gr\u00fc\u00dfe \xD83D\xDE00";
    text->m_heightLimited = false;
    picture->AddRecord(std::move(text));
    picture->AddRecord(std::make_unique<VF_SEND>());
    picture->AddRecord(std::make_unique<VF_SBEGIN>());
    auto raster = std::make_unique<VF_RASTER>();
    raster->m_target = TQKRect<double>(0, 0, 8, 4);
    raster->m_clip = TQKRect<double>(1, 1, 6, 3);
    // Width and height match the 8 by 4 bitmap set below. No image ID is assigned, so the pixels
    // themselves have to travel through the archive.
    raster->m_width = 8;
    raster->m_height = 4;
    raster->m_clipped = true;
    raster->m_stretched = true;
    raster->SetBMContext(vectortest::SolidBitmap(8, 4, bitmap_test::kRed));
    picture->AddRecord(std::move(raster));
    picture->AddRecord(std::make_unique<VF_SEND>());
    return picture;
}

// ------------------------------------------------------------------ recorder

TEST(VectorFormatRecorder, LineAloneMakesOneObjectFromTheCurrentPoint)
{
    CQKDVectorFormat picture(1.0, true);
    picture.StartRecording();
    // No StartObject or MoveTo comes first, so LineTo itself has to open the object and the
    // geometry and supply a GSTART at the origin.
    picture.LineTo(10, 0);
    picture.EndRecording();
    EXPECT_EQ(TypesOf(picture), (std::vector<VF_TYPE>{VF_TYPE::SBegin, VF_TYPE::GBegin, VF_TYPE::GStart,
                                                       VF_TYPE::Line, VF_TYPE::GEnd, VF_TYPE::SEnd}));
    // EndRecording closes the geometry here, and that implied close strokes without filling. A
    // fill has to be asked for through EndGeometry.
    EXPECT_FALSE(RecordAt<VF_GBEGIN>(picture, 1).m_fill);
    EXPECT_TRUE(RecordAt<VF_GBEGIN>(picture, 1).m_stroke);
    EXPECT_EQ(RecordAt<VF_GSTART>(picture, 2).m_point, TQKPoint<double>(0, 0));
    EXPECT_EQ(RecordAt<VF_LINE>(picture, 3).m_point, TQKPoint<double>(10, 0));
    EXPECT_FALSE(picture.IsRecording());
}

TEST(VectorFormatRecorder, EmptyGeometriesAndObjectsLeaveNoTrace)
{
    CQKDVectorFormat moveOnly(1.0, true);
    moveOnly.StartRecording();
    // A MoveTo starts a geometry but draws nothing, so the brackets opened for it must be gone
    // again when the recording ends.
    moveOnly.MoveTo(5, 5);
    moveOnly.EndRecording();
    EXPECT_EQ(moveOnly.GetRecordCount(), 0u);

    // Attributes alone make no object either.
    CQKDVectorFormat attributesOnly(1.0, true);
    attributesOnly.StartRecording();
    attributesOnly.StartObject();
    attributesOnly.SetPenColor(VectorRed());
    attributesOnly.EndObject();
    attributesOnly.EndRecording();
    EXPECT_EQ(attributesOnly.GetRecordCount(), 0u);
}

TEST(VectorFormatRecorder, ANewObjectStartsFromTheLastPen)
{
    CQKDVectorFormat picture(1.0, true);
    picture.StartRecording();
    picture.StartObject();
    picture.SetPenColor(VectorRed());
    picture.MoveTo(0, 0);
    picture.LineTo(5, 0);
    picture.EndObject();
    picture.StartObject();
    // Only the width is set in the second object. Its pen must still be red, so changing one field
    // starts from the previous object's pen and not from a default one.
    picture.SetPenWidth(3.0);
    picture.MoveTo(0, 5);
    picture.LineTo(5, 5);
    picture.EndObject();
    picture.EndRecording();

    CQKDVectorFormat::ShapeRange shape;
    ASSERT_TRUE(picture.getFirstShape(shape));
    // The second object is the one under test, so the walk steps past the first, whose pen was set
    // explicitly.
    ASSERT_TRUE(picture.getNextShape(shape));
    VF_PEN const* pen = picture.FindInShape<VF_PEN>(shape);
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(pen->m_color, VectorRed());
    EXPECT_EQ(pen->m_width, 3.0);
    EXPECT_EQ(picture.getGeometryPenWidth(shape), 3.0);
}

// The recorder keeps its current attributes as values: an object thrown
// away as empty takes nothing the next object relies on with it.
TEST(VectorFormatRecorder, AttributesOfADiscardedObjectStayUsable)
{
    CQKDVectorFormat picture(1.0, true);
    picture.StartRecording();
    picture.StartObject();
    picture.SetPenColor(VectorRed());
    picture.SetBrushPattern(7);
    picture.SetTextFgndColor(VectorRed());
    picture.EndObject();
    // The object held only attributes, so closing it drops its pen, brush and text colour records
    // from the list. The setters below must then work from values that do not live in those
    // dropped records.
    EXPECT_EQ(picture.GetRecordCount(), 0u);
    picture.StartObject();
    picture.SetPenWidth(2.0);
    picture.SetBrushFgndColor(VectorRed());
    picture.LineTo(4, 4);
    // The second object is still open at this point, and EndRecording closes it together with its
    // geometry.
    picture.EndRecording();

    CQKDVectorFormat::ShapeRange shape;
    ASSERT_TRUE(picture.getFirstShape(shape));
    VF_PEN const* pen = picture.FindInShape<VF_PEN>(shape);
    VF_BRUSH const* brush = picture.FindInShape<VF_BRUSH>(shape);
    ASSERT_NE(pen, nullptr);
    ASSERT_NE(brush, nullptr);
    EXPECT_EQ(pen->m_color, VectorRed());
    EXPECT_EQ(pen->m_width, 2.0);
    // Pattern 7 was set only in the discarded object, while the foreground was set in the new one.
    // Finding both in one brush shows that the carried-over value and the new value are merged.
    EXPECT_EQ(brush->m_pattern, 7);
    EXPECT_EQ(brush->m_foreground, VectorRed());
}

TEST(VectorFormatRecorder, ScaleAndZeroPointApplyByRecordKind)
{
    CQKDVectorFormat picture(2.0, true);
    picture.setZero({1, 1});
    picture.StartRecording();
    picture.LineTo(3, 4);
    VF_SPLINE spline;
    spline.m_points[0] = TQKPoint<double>(3, 4);
    picture.AddSpline(spline);
    VF_RECT rect;
    rect.m_rightBottom = TQKPoint<double>(3, 4);
    picture.AddRect(rect);
    picture.EndRecording();
    // One object with one geometry: SBEGIN, GBEGIN, GSTART, line, spline, rectangle, GEND and
    // SEND. The indexes 3 to 5 used below rest on this count.
    ASSERT_EQ(picture.GetRecordCount(), 8u);
    // The same input (3, 4) goes through three rules. A line point is scaled, then shifted: 3 * 2
    // + 1 = 7 and 4 * 2 + 1 = 9.
    EXPECT_EQ(RecordAt<VF_LINE>(picture, 3).m_point, TQKPoint<double>(7, 9));
    // A spline point is shifted first and scaled afterwards: (3 + 1) * 2 = 8 and (4 + 1) * 2 = 10.
    // Giving it the line's order would move recorded splines.
    EXPECT_EQ(RecordAt<VF_SPLINE>(picture, 4).m_points[0], TQKPoint<double>(8, 10));
    // A rectangle corner is only scaled, to (6, 8), and the zero point is left out.
    EXPECT_EQ(RecordAt<VF_RECT>(picture, 5).m_rightBottom, TQKPoint<double>(6, 8));
}

TEST(VectorFormatRecorder, AttributesGoInFrontOfTheContentOncePerKind)
{
    CQKDVectorFormat picture(1.0, true);
    picture.StartRecording();
    picture.StartObject();
    picture.MoveTo(0, 0);
    picture.LineTo(1, 1);
    VF_PEN pen;
    pen.m_width = 4;
    // The geometry is already open when the pen arrives, so the pen is inserted right behind
    // SBEGIN and every later record moves up by one index.
    picture.AddPen(pen);
    pen.m_width = 9;
    picture.AddPen(pen);  // the object has its pen already
    VF_BRUSH brush;
    picture.AddBrush(brush);
    // The geometry's GBEGIN moved back by two; its flags still land on it.
    picture.EndGeometry(true, true);
    picture.EndRecording();
    // Brush comes before pen although it was added later, because each attribute is inserted
    // directly behind SBEGIN and pushes the earlier one back.
    EXPECT_EQ(TypesOf(picture),
              (std::vector<VF_TYPE>{VF_TYPE::SBegin, VF_TYPE::Brush, VF_TYPE::Pen, VF_TYPE::GBegin, VF_TYPE::GStart,
                                    VF_TYPE::Line, VF_TYPE::GEnd, VF_TYPE::SEnd}));
    // The first pen wins: the second AddPen, with width 9, neither replaces the record nor adds
    // another.
    EXPECT_EQ(RecordAt<VF_PEN>(picture, 2).m_width, 4);
    EXPECT_TRUE(RecordAt<VF_GBEGIN>(picture, 3).m_fill);
}

TEST(VectorFormatRecorder, CallsOutOfPlaceAreMarkedOrIgnored)
{
    CQKDVectorFormat picture(1.0, true);
    picture.StartRecording();
    picture.SetPenColor(VectorRed());  // no object: ignored
    picture.AddPen(VF_PEN());
    picture.EndGeometry(false, true);  // nothing open: a marker
    picture.EndRecording();
    // The marker stands alone with no object brackets around it, and its text names the call that
    // was out of place.
    ASSERT_EQ(TypesOf(picture), std::vector<VF_TYPE>{VF_TYPE::Assert});
    EXPECT_STREQ(RecordAt<VF_ASSERT>(picture, 0).Text(), "EndGeometry");
    // Recorder calls outside a recording change nothing.
    picture.LineTo(5, 5);
    EXPECT_EQ(picture.GetRecordCount(), 1u);
}

TEST(VectorFormatRecorder, TextAndRasterGetAnObjectOfTheirOwn)
{
    CQKDVectorFormat picture(1.0, true);
    picture.StartRecording();
    VF_TEXT text;
    text.m_text = L"a";
    // With no object open, AddText writes the SBEGIN and the SEND around its record by itself.
    picture.AddText(text);
    // An explicit StartObject must not leave a second, empty pair of brackets: the expected list
    // has exactly one pair around the raster.
    picture.StartObject();
    picture.AddRaster(VF_RASTER());
    picture.EndRecording();
    EXPECT_EQ(TypesOf(picture), (std::vector<VF_TYPE>{VF_TYPE::SBegin, VF_TYPE::Text, VF_TYPE::SEnd,
                                                       VF_TYPE::SBegin, VF_TYPE::Raster, VF_TYPE::SEnd}));
}

// ------------------------------------------------------------------- archive

TEST(VectorFormatArchive, EveryRecordRoundTrips)
{
    auto picture = EveryRecordPicture();
    Bytes const first = SavePicture(*picture);
    CQKDVectorFormat read(1.0, false);
    ASSERT_TRUE(LoadPicture(read, first));
    // Comparing whole archives covers every written field at once. The single checks below add
    // what equal bytes cannot show, such as fields that are not written at all.
    EXPECT_EQ(SavePicture(read), first);
    EXPECT_EQ(TypesOf(read), TypesOf(*picture));
    EXPECT_EQ(read.getZero(), TQKPoint<double>(1.5, 2.5));
    EXPECT_EQ(read.getSize(), TQKSize<double>(300, 200));
    EXPECT_EQ(read.getBounds(), TQKRect<double>(1, 2, 3, 4));

    CQKDVectorFormat::ShapeRange shape;
    ASSERT_TRUE(read.getFirstShape(shape));
    VF_FONT const* font = read.getTextShapeFont(shape);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->m_faceName, L"DejaVu Sans");
    EXPECT_EQ(font->m_savedByte, 8);
    EXPECT_EQ(font->m_unsavedByte, 0);
    EXPECT_EQ(font->m_textFlags, 0x10000);
    EXPECT_EQ(read.FindInShape<VF_POLYLINE>(shape)->m_points,
              (std::vector<TQKPoint<double>>{{0, 0}, {1, 2}, {3, 4}}));
    EXPECT_EQ(read.FindInShape<VF_CLIP>(shape)->m_points, (std::vector<TQKPoint<double>>{{1, 1}, {2, 3}}));
    EXPECT_EQ(read.FindInShape<VF_CLIP>(shape)->m_mode, 7u);
    EXPECT_STREQ(read.FindInShape<VF_ASSERT>(shape)->Text(), "");

    ASSERT_TRUE(read.getNextShape(shape));
    VF_TEXT const* text = read.FindInShape<VF_TEXT>(shape);
    EXPECT_EQ(text->m_text, L"Gr\u00fc\u00dfe \xD83D\xDE00");
    EXPECT_FALSE(text->m_heightLimited);

    ASSERT_TRUE(read.getNextShape(shape));
    VF_RASTER const* raster = read.FindRaster(shape);
    ASSERT_NE(raster->GetBMContext(), nullptr);
    // The archived bitmap has to come back as pixels, so one inside the 8 by 4 area is sampled
    // instead of checking only that a context exists.
    EXPECT_EQ(bitmap_test::StoredAt(*raster->GetBMContext(), 3, 2), bitmap_test::kRed);
    EXPECT_TRUE(raster->m_clipped);
    EXPECT_EQ(raster->m_clip, TQKRect<double>(1, 1, 6, 3));
}

TEST(VectorFormatArchive, FieldsLieInTheirOrder)
{
    CQKDVectorFormat picture(0.5, true);
    picture.setZero({1, 2});
    picture.setSize(3, 4);
    picture.setBounds(TQKRect<double>(5, 6, 7, 8));
    // Added directly and not recorded, so neither the 0.5 scale nor the zero point (1, 2) is
    // applied and the point is saved as (9, 10).
    auto line = std::make_unique<VF_LINE>(TQKPoint<double>(9, 10));
    picture.AddRecord(std::move(line));
    Bytes const bytes = SavePicture(picture);
    // Nine doubles for zero point, size, bounds and scale, a 4-byte record count, a 2-byte type,
    // and the line's two doubles: 72 + 4 + 2 + 16 = 94 bytes.
    ASSERT_EQ(bytes.size(), 9 * 8 + 4 + 2 + 16u);
    // Copies the bytes out because the fields are packed: offset 78 is no multiple of 8, so
    // reading through a double pointer there could be misaligned.
    auto doubleAt = [&](std::size_t offset) {
        double value;
        std::memcpy(&value, bytes.data() + offset, 8);
        return value;
    };
    // The header values were chosen to count upwards, so the double at offset 8 * i must be i + 1.
    // Offset 32, for instance, holds 5, the first value of the bounds.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(doubleAt(8 * i), i + 1.0);
    EXPECT_EQ(doubleAt(64), 0.5);
    EXPECT_EQ(archive_bytes::IntAt(bytes, 72), 1);
    EXPECT_EQ(bytes[76], 0);
    EXPECT_EQ(bytes[77], 0);
    // Record fields begin at 78, directly behind the type. Other archive tests build their offsets
    // on the same position.
    EXPECT_EQ(doubleAt(78), 9.0);
}

TEST(VectorFormatArchive, RastersWithAnIDWriteTheIDAndRegisterIt)
{
    // The picture is given the address of this store, so the store is declared first and is
    // destroyed after the picture.
    CQKDVFMemoryRasterImages store;
    CQKDVectorFormat picture(1.0, true);
    picture.setRasterImagesManager(&store);
    auto raster = std::make_unique<VF_RASTER>();
    // No image with this ID was put into the store. Saving still has to write the ID and report it
    // as in use.
    raster->m_imageID = 12;
    picture.AddRecord(std::move(raster));
    store.BeforeSerialize(nullptr);
    Bytes const bytes = SavePicture(picture);
    std::set<int> saving;
    store.GetSavingImageIDs(saving);
    EXPECT_EQ(saving, std::set<int>{12});
    // Clip, target, size, the two flags, the has-ID flag, then the ID.
    std::size_t const fields = 76 + 2;
    // Clip and target take 32 bytes each and the size 16, which makes 80. Two flags follow, so the
    // has-ID flag is at 82 and the ID at 83. The total of 87 leaves no room for pixels once an ID
    // is written.
    EXPECT_EQ(bytes[fields + 80 + 2], 1);
    EXPECT_EQ(archive_bytes::IntAt(bytes, fields + 83), 12);
    EXPECT_EQ(bytes.size(), fields + 87);
}

// Reading fails on what it cannot place, leaves the picture as it was and
// allocates nothing for counts the bytes cannot hold.
TEST(VectorFormatArchive, DamagedArchivesFailTheRead)
{
    auto source = EveryRecordPicture();
    Bytes const good = SavePicture(*source);

    struct Damage {
        char const* what;
        std::function<void(Bytes&)> apply;
        EQKArchError error;
    };
    // Byte 75 is the top byte of the little-endian record count at 72, so 0x7F makes the count
    // huge and 0x80 makes it negative. Bytes 76 and 77 are the first record's type.
    Damage const damages[] = {
        {"unknown record type", [](Bytes& b) { b[76] = 22; }, EQKArchError::UnknownClass},
        {"negative record type", [](Bytes& b) { b[76] = 0xFF, b[77] = 0xFF; }, EQKArchError::UnknownClass},
        {"record count beyond the bytes", [](Bytes& b) { b[75] = 0x7F; }, EQKArchError::CountTooLarge},
        {"negative record count", [](Bytes& b) { b[75] = 0x80; }, EQKArchError::CountTooLarge},
        {"truncated in a record", [](Bytes& b) { b.resize(b.size() - 3); }, EQKArchError::CountTooLarge},
    };
    for (Damage const& damage : damages) {
        SCOPED_TRACE(damage.what);
        Bytes bytes = good;
        damage.apply(bytes);
        CQKDVectorFormat picture(1.0, false);
        // One record is present before the load, so the count of 1 checked below shows that a
        // failed read neither clears the picture nor leaves half of the archive behind.
        picture.AddRecord(std::make_unique<VF_SBEGIN>());
        EQKArchError error = EQKArchError::None;
        EXPECT_FALSE(LoadPicture(picture, bytes, &error));
        EXPECT_EQ(error, damage.error);
        EXPECT_EQ(picture.GetRecordCount(), 1u);
    }
}

TEST(VectorFormatArchive, PointCountsBeyondTheBytesAllocateNothing)
{
    for (VF_TYPE type : {VF_TYPE::Polyline, VF_TYPE::Clip}) {
        CQKDVectorFormat picture(1.0, false);
        // A fresh record has no points, so its stored count is zero and no point data follows it.
        picture.AddRecord(CreateRecordByType(static_cast<int>(type)));
        Bytes bytes = SavePicture(picture);
        // The count sits after the clip's mode, first in a polyline.
        std::size_t const countAt = 78 + (type == VF_TYPE::Clip ? 4 : 0);
        // Setting the top byte turns the count into 0x70000000, about 1.9 billion points. The
        // reader has to compare that with the bytes left before it reserves memory.
        bytes[countAt + 3] = 0x70;
        EQKArchError error = EQKArchError::None;
        CQKDVectorFormat read(1.0, false);
        EXPECT_FALSE(LoadPicture(read, bytes, &error));
        EXPECT_EQ(error, EQKArchError::CountTooLarge);
    }
}

// Every prefix and every single-byte change of a full picture reads or
// fails without harm, and what reads writes back as it read.
TEST(VectorFormatArchive, TruncatedAndFlippedArchivesNeverHarm)
{
    auto source = EveryRecordPicture();
    Bytes const good = SavePicture(*source);
    // The length stops one short of the full size, so each prefix lacks at least one byte and must
    // be refused, including the empty one.
    for (std::size_t length = 0; length < good.size(); ++length) {
        CQKDVectorFormat picture(1.0, false);
        EXPECT_FALSE(LoadPicture(picture, Bytes(good.begin(), good.begin() + length))) << length;
    }
    // A step of 3 shares no factor with the 8-byte doubles, so over a run of them the changed byte
    // lands at every position within a double.
    for (std::size_t at = 0; at < good.size(); at += 3) {
        Bytes bytes = good;
        bytes[at] ^= 0xA5;
        CQKDVectorFormat picture(1.0, false);
        if (!LoadPicture(picture, bytes))
            continue;
        // The changed picture is compared with its own second save and not with the changed input,
        // since a reader may accept a byte that it writes back in another form.
        Bytes const again = SavePicture(picture);
        CQKDVectorFormat second(1.0, false);
        ASSERT_TRUE(LoadPicture(second, again)) << at;
        EXPECT_EQ(SavePicture(second), again) << at;
    }
}

// ------------------------------------------------------------------ walking

TEST(VectorFormatWalk, UnbalancedBracketsStopAtTheEnd)
{
    CQKDVectorFormat picture(1.0, false);
    CQKDVectorFormat::ShapeRange shape;
    EXPECT_FALSE(picture.getFirstShape(shape));

    picture.AddRecord(std::make_unique<VF_SBEGIN>());
    picture.AddRecord(std::make_unique<VF_GBEGIN>());
    picture.AddRecord(std::make_unique<VF_GSTART>());
    EXPECT_FALSE(picture.getFirstShape(shape));
    // Even after a failed search the range must not point past the list, because callers may go on
    // using it.
    EXPECT_LE(shape.last, picture.GetRecordCount());
    CQKDVectorFormat::ShapeRange geometry{0, picture.GetRecordCount()};
    EXPECT_FALSE(picture.getFirstGeometry(geometry));

    picture.AddRecord(std::make_unique<VF_GEND>());
    picture.AddRecord(std::make_unique<VF_GBEGIN>());
    picture.AddRecord(std::make_unique<VF_SEND>());
    picture.AddRecord(std::make_unique<VF_SBEGIN>());
    ASSERT_TRUE(picture.getFirstShape(shape));
    // getFirstGeometry takes the object's range as input and overwrites it with the bracket it
    // finds, so a copy is passed and shape stays usable for getNextShape.
    geometry = shape;
    ASSERT_TRUE(picture.getFirstGeometry(geometry));
    // The list is now SBEGIN 0, GBEGIN 1, GSTART 2, GEND 3, GBEGIN 4, SEND 5, SBEGIN 6. The range
    // names the brackets themselves, so last is the index of the GEND.
    EXPECT_EQ(geometry.first, 1u);
    EXPECT_EQ(geometry.last, 3u);
    // The next GBEGIN has no GEND before the object ends.
    EXPECT_FALSE(picture.getNextGeometry(geometry));
    // The SBEGIN at index 6 has no SEND, so it does not count as an object.
    EXPECT_FALSE(picture.getNextShape(shape));
    // Continuing from the very last record leaves nothing to look at, and the search must end
    // there without reading beyond the list.
    shape.last = picture.GetRecordCount() - 1;
    EXPECT_FALSE(picture.getNextShape(shape));
}

TEST(VectorFormatWalk, ObjectsAreClassifiedByTheirContent)
{
    auto picture = EveryRecordPicture();
    CQKDVectorFormat::ShapeRange shape;
    ASSERT_TRUE(picture->getFirstShape(shape));
    // This object also holds a pen, a font, a clip and a marker, and none of these may keep it
    // from counting as geometry.
    EXPECT_TRUE(picture->isGeomShape(shape));
    EXPECT_EQ(picture->getGeometryPenWidth(shape), 2.5);
    ASSERT_TRUE(picture->getNextShape(shape));
    EXPECT_FALSE(picture->isGeomShape(shape));
    EXPECT_TRUE(picture->isTextShape(shape));
    ASSERT_TRUE(picture->getNextShape(shape));
    EXPECT_TRUE(picture->isRasterShape(shape));
    EXPECT_FALSE(picture->getNextShape(shape));
}

// ------------------------------------------------------ copying and scaling

TEST(VectorFormatCopy, CopiesKeepClipsAndAppend)
{
    auto source = EveryRecordPicture();
    CQKDVectorFormat copy(1.0, true);
    copy.CopyData(source.get());
    // The second call shows that CopyData appends, unlike assign further down.
    copy.CopyData(source.get());
    EXPECT_EQ(copy.GetRecordCount(), 2 * source->GetRecordCount());
    EXPECT_EQ(copy.getSize(), source->getSize());

    CQKDVectorFormat::ShapeRange shape;
    ASSERT_TRUE(copy.getFirstShape(shape));
    VF_CLIP const* clip = copy.FindInShape<VF_CLIP>(shape);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->m_points.size(), 2u);
    EXPECT_EQ(clip->m_mode, 7u);

    // assign replaces what was there.
    copy.assign(*source);
    EXPECT_EQ(copy.GetRecordCount(), source->GetRecordCount());
    EXPECT_EQ(SavePicture(copy), SavePicture(*source));
    // A picture copied into itself doubles once.
    copy.CopyData(&copy);
    EXPECT_EQ(copy.GetRecordCount(), 2 * source->GetRecordCount());
}

TEST(VectorFormatCopy, BitmapsGoIntoTheStoreOfTheCopy)
{
    auto source = EveryRecordPicture();
    CQKDVFMemoryRasterImages store;
    auto copy = std::make_unique<CQKDVectorFormat>(1.0, true);
    copy->setRasterImagesManager(&store);
    copy->CopyData(source.get());
    CQKDVectorFormat::ShapeRange shape;
    ASSERT_TRUE(copy->getFirstShape(shape));
    ASSERT_TRUE(copy->getNextShape(shape));
    ASSERT_TRUE(copy->getNextShape(shape));
    VF_RASTER const* raster = copy->FindRaster(shape);
    // With a store set, the copied raster gives up its own bitmap and refers to it by ID, so the
    // pixels are reached through getImageByID.
    EXPECT_EQ(raster->GetBMContext(), nullptr);
    ASSERT_TRUE(raster->HasImageID());
    GYBMContext* stored = copy->getImageByID(raster->m_imageID);
    ASSERT_NE(stored, nullptr);

    // Store, source and copy let go in any order: the bitmap lives as long
    // as one of them holds it.
    source.reset();
    EXPECT_EQ(bitmap_test::StoredAt(*stored, 0, 0), bitmap_test::kRed);
    copy.reset();
    EXPECT_EQ(store.GetImageCount(), 1u);

    // Without a store the copy keeps the bitmap, and looks nothing up.
    auto again = EveryRecordPicture();
    CQKDVectorFormat plain(1.0, true);
    plain.CopyData(again.get());
    // The range runs to one past the last record, so the search has to accept last equal to the
    // record count.
    VF_RASTER const* kept = plain.FindRaster({0, plain.GetRecordCount()});
    EXPECT_NE(kept->GetBMContext(), nullptr);
    // Zero is an ID a store does hand out, so the null result comes from the missing store and not
    // from an invalid ID.
    EXPECT_EQ(plain.getImageByID(0), nullptr);
}

TEST(VectorFormatCopy, RecordingARasterHandsItsBitmapToTheStore)
{
    CQKDVFMemoryRasterImages store;
    CQKDVectorFormat picture(2.0, true);
    picture.setZero({5, 5});
    picture.setRasterImagesManager(&store);
    VF_RASTER raster;
    raster.m_target = TQKRect<double>(0, 0, 10, 10);
    raster.m_width = 10;
    raster.m_height = 10;
    raster.SetBMContext(vectortest::SolidBitmap(10, 10, bitmap_test::kBlue));
    picture.StartRecording();
    picture.StartObject();
    picture.AddRaster(raster);
    picture.EndRecording();
    VF_RASTER const* recorded = picture.FindRaster({0, picture.GetRecordCount()});
    ASSERT_NE(recorded, nullptr);
    EXPECT_EQ(recorded->GetBMContext(), nullptr);
    // The first image put into an empty store gets ID 0, so zero must count as a real ID and not
    // as none.
    EXPECT_EQ(recorded->m_imageID, 0);
    EXPECT_EQ(store.GetImageCount(), 1u);
    // Scaled, then moved by the zero point; its own size only scaled.
    EXPECT_EQ(recorded->m_target, TQKRect<double>(5, 5, 25, 25));
    EXPECT_EQ(recorded->m_width, 20);
}

TEST(VectorFormatCopy, ScaleTouchesGeometryTextRasterAndFontSize)
{
    auto picture = EveryRecordPicture();
    Bytes const before = SavePicture(*picture);
    picture->Scale(1.0, 1.0);
    // A factor of 1 must be an exact no-op, which comparing the whole archives checks for every
    // saved field.
    EXPECT_EQ(SavePicture(*picture), before);

    picture->Scale(2.0, 3.0);
    CQKDVectorFormat::ShapeRange shape;
    ASSERT_TRUE(picture->getFirstShape(shape));
    // The font has a single size, and it follows the horizontal factor: 14 * 2 = 28, where the
    // vertical one would give 42. The pen width below keeps its 2.5.
    EXPECT_EQ(picture->getTextShapeFont(shape)->m_size, 28);
    EXPECT_EQ(picture->FindInShape<VF_LINE>(shape)->m_point, TQKPoint<double>(6, 12));
    EXPECT_EQ(picture->FindInShape<VF_PEN>(shape)->m_width, 2.5);
    EXPECT_EQ(picture->FindInShape<VF_POLYLINE>(shape)->m_points[2], TQKPoint<double>(6, 12));
    // Size and bounds are the drawing's to change.
    EXPECT_EQ(picture->getSize(), TQKSize<double>(300, 200));
    ASSERT_TRUE(picture->getNextShape(shape));
    ASSERT_TRUE(picture->getNextShape(shape));
    VF_RASTER const* raster = picture->FindRaster(shape);
    EXPECT_EQ(raster->m_target, TQKRect<double>(0, 0, 16, 12));
    EXPECT_EQ(raster->m_width, 16);
}

TEST(VectorFormatCopy, AfterPasteRenumbersImages)
{
    CQKDVectorFormat picture(1.0, true);
    // Each pass adds three records, which puts the rasters at indexes 1, 4 and 7.
    for (int id : {3, 4, -1}) {
        picture.AddRecord(std::make_unique<VF_SBEGIN>());
        auto raster = std::make_unique<VF_RASTER>();
        raster->m_imageID = id;
        picture.AddRecord(std::move(raster));
        picture.AddRecord(std::make_unique<VF_SEND>());
    }
    // The map deliberately lists -1, and the picture list holds a null entry. A raster with ID -1
    // has no image and must keep that value, ID 4 is not in the map and stays, and the null entry
    // is skipped.
    IQKDVFRasterImagesManager::AfterPaste({{3, 30}, {-1, 5}}, {&picture, nullptr});
    EXPECT_EQ(RecordAt<VF_RASTER>(picture, 1).m_imageID, 30);
    EXPECT_EQ(RecordAt<VF_RASTER>(picture, 4).m_imageID, 4);
    EXPECT_EQ(RecordAt<VF_RASTER>(picture, 7).m_imageID, -1);
}

TEST(VectorFormatCopy, FactoryKnowsExactlyTheTypes)
{
    // Type numbers run without gaps from 0 to kVFTypeCount - 1, so a new type also needs its case
    // in the factory or this loop fails.
    for (int type = 0; type < kVFTypeCount; ++type) {
        auto record = CreateRecordByType(type);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(static_cast<int>(record->get_type()), type);
    }
    EXPECT_EQ(CreateRecordByType(-1), nullptr);
    EXPECT_EQ(CreateRecordByType(kVFTypeCount), nullptr);
    // assign copies only from its own type: an ellipse is no rectangle.
    VF_RECT rect;
    VF_ELLIPSE ellipse;
    ellipse.m_rightBottom = TQKPoint<double>(5, 5);
    // The ellipse has a corner field of the same name, so a copy that ignored the type would leave
    // (5, 5) here.
    rect.assign(ellipse);
    EXPECT_EQ(rect.m_rightBottom, TQKPoint<double>(0, 0));
}

}  // namespace
