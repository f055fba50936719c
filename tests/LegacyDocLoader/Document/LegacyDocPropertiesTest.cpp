// Document properties, fonts and their renumbering, the mind-map and
// hyperlink chunks and the format profile.

#include <gtest/gtest.h>

#include "ArchiveValues.h"
#include "CArch.h"
#include "CChangesList.h"
#include "CFontMap.h"
#include "FormatMapDataArray.h"
#include "GoldenDocuments.h"
#include "OpenedDocument.h"

namespace {

using namespace legacy_test;
using namespace legacy_writer;

TEST(LegacyDocPropertiesTest, PaletteAndDefaultFormatsFollowTheVersion)
{
    struct Case {
        int version;
        int componentColours;
        std::uint8_t fillForeground;
        int characterSize;
        int verticalAlign;
    };
    // Version 8 ends after the palette, 9 after the default fill and line,
    // 10 adds the character, paragraph and block formats (size from 29).
    Case const cases[] = {{2, 1, 15, 10, 1}, {3, 1, 15, 10, 1}, {8, 0, 15, 10, 1}, {9, 1, 15, 10, 1},
                          {10, 1, 15, 10, 2}, {22, 1, 15, 10, 2}, {23, 1, 15, 10, 4}, {29, 1, 15, 12, 4}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.version);
        Document document = OnePage(c.version, {Shape(1)});
        document.componentColours = c.componentColours;
        // The palette is written in multiples of this step: entry 2 is expected as 0x060402, each
        // byte doubled.
        document.paletteStep = 0x030201;
        auto opened = Open(document);
        ASSERT_NE(opened, nullptr);
        CDocProperties const& properties = opened->GetProperties();
        EXPECT_EQ(properties.m_palette[2], 0x060402u);
        EXPECT_EQ(properties.m_author, CString("Ventomap"));
        EXPECT_EQ(properties.m_pageWidth, 2100.0);
        EXPECT_EQ(properties.m_scaleDenominator, CString("100"));
        EXPECT_EQ(properties.m_layers[3].visible, false);
        EXPECT_EQ(properties.m_layers[4].locked, true);
        EXPECT_EQ(properties.m_layers[8].name, CString("Layer 8"));
        EXPECT_EQ(properties.m_defaultFill.GetData(), c.fillForeground);
        EXPECT_EQ(properties.m_defaultCharacter.size.GetData(), c.characterSize);
        EXPECT_EQ(properties.m_defaultBlock.verticalAlign.GetData(), c.verticalAlign);
        // Layer 12 lies beyond the table and answers as visible and not locked, while layer 3 was
        // hidden by the document.
        EXPECT_TRUE(properties.IsVisible(12));
        EXPECT_FALSE(properties.IsLock(12));
        EXPECT_FALSE(properties.IsVisible(3));
        // An index of -1 still gets a usable font name instead of an empty one.
        EXPECT_EQ(properties.GetFontName(-1).GetName(), "Geneva");
    }
}

TEST(LegacyDocPropertiesTest, FontTablesOfOldVersionsAndNameRecords)
{
    Document document = OnePage(16, {Shape(1)});
    document.fonts = {Font(0, "Geneva"), Font(0, std::string(40, 'x'), 3), Font(0, "Monaco")};
    auto opened = Open(document);
    ASSERT_NE(opened, nullptr);
    CArray<FONTNAME> const& fonts = opened->GetProperties().m_fonts;
    ASSERT_EQ(fonts.GetSize(), 3);
    // The name of 40 characters comes back as 31. Monaco after it shows that the cut does not
    // shift the records that follow.
    EXPECT_EQ(fonts[1].GetName(), std::string(31, 'x'));
    EXPECT_EQ(fonts[1].charset, 3);
    EXPECT_EQ(fonts[2].GetName(), "Monaco");
}

TEST(LegacyDocPropertiesTest, TheFontMapIsMergedAndRunsRenumbered)
{
    // The table starts empty here, so the map's keys 5 and 9 become the indexes 0 and 1.
    Document document = OnePage(29, {});
    document.fonts = {Font(5, "Courier"), Font(9, "Palatino")};
    Object shape = Shape(1, "Fonts");
    // The second argument is the run's font. The font 7 has no entry in the map, so the third run
    // keeps its number through both renumberings below.
    shape.text.runs = {legacy_writer::Run(2, 5), legacy_writer::Run(3, 9), legacy_writer::Run(5, 7)};
    document.pages.front().root.children = {shape};
    auto opened = Open(document);
    ASSERT_NE(opened, nullptr);
    CText const& text = ShapeAt(*opened, 0, 0)->m_text;
    EXPECT_EQ(text.m_runs[0]->font.GetData(), 0);
    EXPECT_EQ(text.m_runs[1]->font.GetData(), 1);
    EXPECT_EQ(text.m_runs[2]->font.GetData(), 7);
    // The map keeps the keys it was read with, even though the runs now use table indexes.
    EXPECT_EQ(opened->GetFontMap().GetMaxKey(), 9);

    // Into a table of three: keys 5 and 9 become 3 and 4.
    document.version = 16;
    document.fonts = {Font(0, "A"), Font(0, "B"), Font(0, "C")};
    opened = Open(document);
    ASSERT_NE(opened, nullptr);
    CFontMap map;
    // The greater key is added first on purpose: the new indexes follow the order of the keys, not
    // of the calls, so Courier gets 3 and Palatino 4.
    map.AddAnequKey(9, FONTNAME("Palatino", 0, 0));
    map.AddAnequKey(5, FONTNAME("Courier", 0, 0));
    // Appends the map's fonts to the three in the table and renumbers the runs, which until now
    // still carried 5 and 9.
    opened->PrepareFontArray(map);
    CText const& renumbered = ShapeAt(*opened, 0, 0)->m_text;
    EXPECT_EQ(renumbered.m_runs[0]->font.GetData(), 3);
    EXPECT_EQ(renumbered.m_runs[1]->font.GetData(), 4);
    EXPECT_EQ(renumbered.m_runs[2]->font.GetData(), 7);
    EXPECT_EQ(opened->GetProperties().m_fonts[4].GetName(), "Palatino");
}

// Both containers stay sorted by their number whatever the order of the calls, and differ on
// repeats: the change list lets a later pair replace the earlier, while the font map refuses a key
// it already has.
TEST(LegacyDocPropertiesTest, ChangeListAndFontMapKeepTheirOrder)
{
    CChangesList list;
    list.AddChangingPair(4, 1);
    list.AddChangingPair(2, 0);
    list.AddChangingPair(4, 3);
    // The second pair for 4 replaced the first, leaving 2 to 0 and 4 to 3.
    ASSERT_EQ(list.GetSize(), 2);
    EXPECT_EQ(list[0].oldNumber, 2);
    EXPECT_EQ(list[1].newNumber, 3);
    int index = -1;
    EXPECT_FALSE(list.Find(10, &index));
    // When nothing is found, the index tells where the number would belong: here 2, behind both
    // pairs.
    EXPECT_EQ(index, 2);
    int renumbered = 0;
    EXPECT_TRUE(list.NeedChange(4, &renumbered));
    EXPECT_EQ(renumbered, 3);

    CFontMap map;
    FONTNAME const font("Geneva", 0, 0);
    EXPECT_TRUE(map.AddAnequKey(3, font));
    // The same font may stand under several keys here; only a repeated key is refused.
    EXPECT_TRUE(map.AddAnequKey(1, font));
    EXPECT_TRUE(map.AddAnequKey(2, FONTNAME("Monaco", 0, 0)));
    EXPECT_FALSE(map.AddAnequKey(2, font));
    EXPECT_EQ(map.GetAt(0).key, 1);
    EXPECT_EQ(map.GetAt(2).key, 3);
    EXPECT_EQ(map.GetMaxKey(), 3);
    // Searches by font as well as by key. Monaco under its own key 2 gives 2, and asked for under
    // 7 it still gives 2, since it is already there. Times is new and gets 4, the greatest key
    // plus one, not the 7 asked for.
    EXPECT_EQ(map.AddUnequFont(2, FONTNAME("Monaco", 0, 0)), 2);
    EXPECT_EQ(map.AddUnequFont(7, FONTNAME("Monaco", 0, 0)), 2);
    EXPECT_EQ(map.AddUnequFont(7, FONTNAME("Times", 0, 0)), 4);
}

TEST(LegacyDocPropertiesTest, MindChunkVersionsOneToEight)
{
    struct Case {
        int version;
        int digit3;
        bool infoFlag;
        int orderingMap;
        bool defaultColour;
        std::uint32_t colour;
    };
    // 1 carries the digits; 2 neither digits nor flag; 3 the flag and a
    // default ordering for arrangement 2; 4 its own ordering and colour.
    Case const cases[] = {{1, 3, false, 4, true, 0xFFFFFF}, {2, 0, false, 4, true, 0xFFFFFF},
                          {3, 0, true, 4, true, 0xFFFFFF},  {4, 0, true, 5, false, 0x302010},
                          {8, 0, true, 5, false, 0x302010}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.version);
        MindChunk mind;
        mind.version = c.version;
        // Two marked settings: 7 is read in each version tested, 45 only where the chunk is new
        // enough, as the checks below show.
        mind.settings[7] = 42;
        mind.settings[45] = 77;
        Document document = OnePage(37, {Shape(1)});
        document.packedSettings = 0.0;
        document.chunks = {Chunk(CPlenvarDoc::kMindTag, WriteMindChunk(mind))};
        auto opened = Open(document);
        ASSERT_NE(opened, nullptr);
        CDocProperties const& properties = opened->GetProperties();
        EXPECT_EQ(properties.m_arrangeMap, 2);
        EXPECT_EQ(properties.m_settingDigits[0], c.digit3);
        EXPECT_EQ(properties.m_infoFlag, c.infoFlag);
        EXPECT_EQ(properties.m_orderingMap, c.orderingMap);
        EXPECT_EQ(opened->m_defaultColour, c.defaultColour);
        EXPECT_EQ(opened->m_colours[1], c.colour);
        EXPECT_EQ(properties.m_format.Int(7).value, 42);
        // The older chunks leave setting 45 at its default of 15; only the version 8 case brings
        // the written 77.
        EXPECT_EQ(properties.m_format.Int(45).value, c.version > 5 ? 77 : 15);
        // Loading a value does not mark it as modified, even though 42 came from the document.
        EXPECT_FALSE(properties.m_format.Int(7).modified);
        EXPECT_EQ(properties.m_format.m_name, CString("Profile"));
        // The value is taken from the chunk only after version 7; before that 600 stands.
        EXPECT_EQ(properties.m_mindValue, c.version > 7 ? 750.0 : 600.0);
    }
}

// Entries apply to a current page, starting with the first, and an entry of -1 moves on to the
// next. An entry finds its object by ID on that page and completes the link the object already
// has; it creates none.
TEST(LegacyDocPropertiesTest, HyperlinkEntriesCompleteTheLinksOfEachPage)
{
    Document document = OnePage(37, {});
    Object five = Shape(5);
    five.paint.link = Hyperlink(1, 1, "a", -1);
    Object seven = Shape(7);
    seven.paint.link = Hyperlink(1, 1, "b", -1);
    Page first;
    first.root.children = {five, Shape(8)};
    Page second;
    second.root.children = {seven};
    document.pages = {first, second};
    // In order: 5 is completed, 99 is on no page, 8 has no link, -1 moves to the second page, and
    // 7 is completed there. The entries that match nothing do not stop the rest.
    document.chunks = {
        Chunk(CPlenvarDoc::kLinkTag, WriteLinkChunk({LinkEntry(5, 1, "Second text"), LinkEntry(99, 1, "unknown"),
                                                     LinkEntry(8, 1, "no link"), LinkEntry(-1), LinkEntry(7, 0),
                                                     LinkEntry(-666)})),
        Chunk(0x54535251, {1}),
    };
    auto opened = Open(document);
    ASSERT_NE(opened, nullptr);
    CHyperLink const* link5 = Child(*opened, 0, 0)->m_hyperlink.get();
    EXPECT_EQ(link5->m_second, 1);
    EXPECT_EQ(link5->m_secondText, CString("Second text"));
    CHyperLink const* link7 = Child(*opened, 1, 0)->m_hyperlink.get();
    EXPECT_EQ(link7->m_second, 0);
    // Of the two chunks only the one with the unknown tag is kept; the link chunk was used up.
    EXPECT_EQ(opened->GetKeptChunks().GetSize(), 1);

    // A page change past the last page ends the chunk area; entries
    // applied before stay.
    document.chunks[0] = Chunk(CPlenvarDoc::kLinkTag, WriteLinkChunk({LinkEntry(5, 1, "kept"), LinkEntry(-1),
                                                                      LinkEntry(-1), LinkEntry(3, 0)}));
    // With two pages, the first -1 reaches the second page and the next -1 goes past it. Reading
    // stops there, yet the document opens.
    opened = Open(document);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(Child(*opened, 0, 0)->m_hyperlink->m_secondText, CString("kept"));
    // The unknown chunk follows the one that ended the area, so this time it is never reached.
    EXPECT_EQ(opened->GetKeptChunks().GetSize(), 0);
}

TEST(LegacyDocPropertiesTest, DumbValuesAndProfiles)
{
    dumbvalue<int> value;
    // The first value only sets it. Assigning the same again changes nothing, and only a different
    // value marks it as modified.
    value.Assign(5);
    EXPECT_TRUE(value.set);
    EXPECT_FALSE(value.modified);
    value.Assign(5);
    EXPECT_FALSE(value.modified);
    value.Assign(6);
    EXPECT_TRUE(value.modified);
    EXPECT_EQ(value.value, 6);

    // A profile is the common defaults with its own changes on top: setting 7 differs and is
    // marked as modified, while setting 1 keeps its default and is set but not modified.
    FormatMapData const profile2(2);
    EXPECT_EQ(profile2.Int(7).value, 7);
    EXPECT_TRUE(profile2.Int(7).modified);
    EXPECT_EQ(profile2.Int(1).value, 123);
    EXPECT_TRUE(profile2.Int(1).set);
    EXPECT_FALSE(profile2.Int(1).modified);
    // These numbers bring no changes of their own, so each equals a profile built without a
    // number.
    for (int profile : {0, 23, 40}) {
        FormatMapData const common(profile);
        // Settings are numbered from 1 to kSettings inclusive. Not all of them are integers, so
        // the kind is checked before Int is called.
        for (int n = 1; n <= FormatMapData::kSettings; ++n) {
            if (FormatMapData::KindOf(n) == FormatMapData::Kind::Int) {
                EXPECT_FALSE(common.Int(n).modified) << profile << " S" << n;
            }
        }
        EXPECT_TRUE(common == FormatMapData());
    }
    FormatMapData const profile7(7);
    EXPECT_EQ(profile7.Text(20).value, CString("Times New Roman"));
    EXPECT_EQ(profile7.Int(8).value, 11);

    // A modified setting stays modified through assignment, even when the
    // target holds its value already.
    FormatMapData source;
    // Two different values in a row, so that the last assignment is sure to change the value and
    // set the mark.
    source.AssignInt(5, 9);
    source.AssignInt(5, 4);
    ASSERT_TRUE(source.Int(5).modified);
    FormatMapData target;
    target = source;
    EXPECT_EQ(target.Int(5).value, 4);
    EXPECT_TRUE(target.Int(5).modified);
    // Setting 6 was never changed in the source, so the copy does not mark it either.
    EXPECT_FALSE(target.Int(6).modified);
}

TEST(LegacyDocPropertiesTest, NamedProfilesReplaceOrAppendAndCycle)
{
    FormatMapDataArray profiles;
    FormatMapData first(2);
    first.m_name = "First";
    FormatMapData second;
    second.m_name = "Second";
    profiles.Add(first, false);
    // With false as the second argument, a profile of the same name is replaced in place; with
    // true it is appended even if the name is taken.
    profiles.Add(second, false);
    // Steps from the first profile to the second, then wraps round to the first.
    EXPECT_EQ(profiles.Next(), 1);
    EXPECT_EQ(profiles.Next(), 0);
    FormatMapData replacement(3);
    replacement.m_name = "First";
    profiles.Add(replacement, false);
    ASSERT_EQ(profiles.GetCount(), 2);
    // 5 comes from profile 3; the replaced profile 2 had 7 here.
    EXPECT_EQ(profiles.At("First")->Int(7).value, 5);
    profiles.Add(replacement, true);
    EXPECT_EQ(profiles.GetCount(), 3);
    EXPECT_EQ(profiles.GetName(1), CString("Second"));
    // The list was First, Second, First; removing by index moves Second down to 0.
    profiles.Remove(0);
    EXPECT_EQ(profiles.GetIndex("Second"), 0);
    EXPECT_EQ(profiles.At("Missing"), nullptr);
}

TEST(LegacyDocPropertiesTest, PagesLayersFontsAndPaletteLookups)
{
    // Chosen by position, so the checks below depend on the order of the golden documents.
    auto opened = Open(GoldenDocuments()[4].document);
    ASSERT_NE(opened, nullptr);
    CDocProperties& properties = opened->GetProperties();
    // After the background page moved last, page numbers keep the old order.
    EXPECT_EQ(properties.GetPageIndByPageID(0), 2);
    EXPECT_EQ(properties.GetPageIDByInd(0), 1);
    EXPECT_EQ(properties.GetPageByPageID(7), nullptr);
    EXPECT_EQ(properties.GetPagesName(1), CString("Third"));
    EXPECT_EQ(properties.GetPagesName(3), CString());
    auto* group = dynamic_cast<CGroup*>(Child(*opened, 0, 0));
    // The paint lies inside a group and not directly under the root, so its page has to be found
    // through more than one level.
    EXPECT_EQ(properties.GetPageByPaint(group->GetChild(0)), opened->GetPage(0));
    EXPECT_EQ(properties.GetPageInd(opened->GetPage(2)), 2);

    // Layers 9 and -1 are out of range: setting them does nothing, and reading gives an empty name
    // and the colour 0.
    properties.SetLayerName(9, "ignored");
    properties.SetVisible(-1, false);
    EXPECT_EQ(properties.GetLayerName(9), CString());
    EXPECT_EQ(properties.GetLayerColor(9), 0u);
    properties.SetLayerColor(2, 0x123456);
    properties.SetHasColor(2, true);
    EXPECT_TRUE(properties.HasColor(2));
    EXPECT_EQ(properties.GetLayerColor(2), 0x123456u);

    // Pairs of a measure unit and the grid index expected for it. Different units may share a
    // grid: 2 and 3 give 1, 4 and 5 give 4.
    for (auto [unit, grid] : {std::pair{2, 1}, {3, 1}, {5, 4}, {0, 0}, {4, 4}}) {
        properties.m_measureUnit = unit;
        EXPECT_EQ(properties.GetGridIndex(), grid);
    }

    // The flag affects only the valid name: GetFontName still gives the entry's own, while
    // GetValidFontName falls back to Geneva.
    properties.m_fonts[1].flag = 1;
    EXPECT_EQ(properties.GetFontName(1).GetName(), "Monaco");
    EXPECT_EQ(properties.GetValidFontName(1).GetName(), "Geneva");

    // Replaces the palette read from the document, so the colours and the index of white below do
    // not depend on the file.
    properties.SetDefaultPalette();
    EXPECT_EQ(properties.m_palette[5], 0xFF7F00u);
    EXPECT_EQ(properties.m_palette[123], 0xFF6F00u);
    EXPECT_EQ(properties.m_palette[255], 0xEFEFEFu);
    EXPECT_EQ(properties.GetColorIndex(0xFFFFFF), 15);
}

}  // namespace
