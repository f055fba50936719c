/*
 * Tests style presets on whole documents: the built-in preset against a table, creating, removing
 * and undoing presets, theme files, and the preset part of a saved document. Most changes run
 * through Step, so that a later Undo can take them back as one step. The file tests let the writer
 * produce good bytes, change single fields at computed offsets with PutInt, and expect the reader
 * to refuse the result and leave the document as it was. The offsets lean on each other, so a
 * change to the theme or preset layout has to be followed in several tests. Helpers such as Look,
 * PresetFile, SaveDocument and ReadDocument carry the shared steps.
 */
#include "CKQStylePresetManager.h"
#include "CKQThemeFileHeader.h"
#include "FileBytes.h"
#include "IKQAppFunctions.h"
#include "KQColorConversion.h"
#include "PresetTestSupport.h"
#include "QKDDrawManager.h"
#include "QKDLayer.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cairo.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace preset_manager_test {

using preset_test::OwnValue;
using preset_test::PresetDocument;

std::wstring Wide(const std::filesystem::path& path) { return path.wstring(); }

// The built-in preset as the look of a new map is described: an attribute
// per row, a value per group of items ("-": left to the default style).
struct ExpectedRow {
    int attribute;
    // Six columns serve eleven items, because items 2, 3, 4, 5, 7 and 9 share the third one.
    // ExpectedColumn does the mapping and must be changed together with this order.
    const wchar_t* values[6];  // item 0, item 1, items 2-5, 7, 9, item 6, item 8, item 10
};
const ExpectedRow kBuiltIn[] = {
    {13, {L"Arial", L"Tahoma", L"-", L"Tahoma", L"Tahoma", L"-"}},
    {14, {L"14", L"12", L"10", L"12", L"10", L"-"}},
    {15, {L"1", L"1", L"0", L"0", L"0", L"-"}},
    {18, {L"argb(255,65,65,65)", L"argb(255,65,65,65)", L"-", L"argb(255,0,0,0)", L"argb(255,0,0,0)", L"-"}},
    {19, {L"argb(255,255,255,255)", L"argb(255,255,255,255)", L"argb(255,255,255,255)", L"argb(255,255,255,255)",
          L"argb(255,255,255,255)", L"argb(255,255,255,255)"}},
    {20, {L"4", L"-", L"-", L"-", L"-", L"-"}},
    {286, {L"3", L"3", L"3", L"-", L"3", L"-"}},
    {291, {L"rect(12,12,12,12)", L"rect(10,10,10,10)", L"rect(8,8,8,8)", L"rect(17,17,17,17)", L"rect(8,8,8,8)", L"-"}},
    {285, {L"3", L"3", L"1", L"13", L"1", L"-"}},
    {287, {L"1", L"0", L"0", L"0", L"0", L"-"}},
    {6, {L"argb(255,233,250,221)", L"argb(255,255,255,255)", L"-", L"argb(255,252,203,101)", L"argb(255,255,255,255)",
         L"argb(255,0,0,112)"}},
    {5, {L"argb(255,206,243,180)", L"argb(255,221,221,221)", L"-", L"argb(255,255,233,131)", L"argb(255,255,255,255)",
         L"argb(255,0,0,112)"}},
    {7, {L"42", L"42", L"-", L"42", L"0", L"0"}},
    {3, {L"2", L"1", L"1", L"1", L"1", L"3"}},
    {1, {L"argb(255,156,207,124)", L"argb(255,192,192,192)", L"-", L"argb(255,227,136,0)", L"argb(255,192,192,192)",
         L"argb(255,0,0,112)"}},
    {4, {L"-", L"-", L"-", L"-", L"-", L"5"}},
    {21, {L"0", L"0", L"0", L"0", L"0", L"5"}},
    {22, {L"0", L"0", L"0", L"0", L"0", L"5"}},
};

// Maps an item to its column in kBuiltIn. Item 7, for example, has no case of its own and lands in
// column 2 with items 2 to 5, while item 6 goes to column 3.
int ExpectedColumn(int item)
{
    switch (item) {
    case 0: return 0;
    case 1: return 1;
    case 6: return 3;
    case 8: return 4;
    case 10: return 5;
    default: return 2;
    }
}

// Every own attribute of a style, as text by ID: two styles look the same
// when these are equal.
std::map<int, std::wstring> Look(CQKDStyle* style)
{
    // Asks the style which attributes it has instead of using a fixed list, so an attribute that
    // only one of two styles carries makes their maps differ.
    std::vector<EQKDStyleAttribID> ids;
    style->GetAttribIDArray(ids);
    std::map<int, std::wstring> look;
    for (const EQKDStyleAttribID id : ids) look[id] = OwnValue(style, id);
    return look;
}

// Paints a picture three rows high in one opaque colour. The caller picks the width and the red
// part.
std::shared_ptr<GYBMContext> Picture(int width, double red)
{
    auto picture = std::make_shared<GYBMContext>();
    picture->Create(width, 3, GYPF_ARGB_PREMULTIPLIED);
    cairo_set_source_rgb(picture->GetContext(), red, 0.25, 0.75);
    cairo_paint(picture->GetContext());
    return picture;
}

// Returns the theme bytes of a preset without touching the disk. The null argument gives no styles
// of its own, so those of the preset are written. The stored name is the one passed here, not the
// preset's. A failed write is reported but does not stop the test.
std::string PresetFile(PresetDocument& document, int id, const std::wstring& name = L"DefaultPreset")
{
    std::string bytes;
    EXPECT_TRUE(document.Presets().WritePresetFile(id, name, nullptr, bytes));
    return bytes;
}

// Reads four bytes as a little-endian number, starting with the highest byte. EA 03 00 00 gives
// 0x3EA, which is 1002. The cast to unsigned char keeps bytes from 0x80 up from spreading their
// sign over the higher bits, and at() throws if the offset runs past the end.
std::int32_t IntAt(const std::string& bytes, std::size_t offset)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes.at(offset + static_cast<std::size_t>(i)));
    return static_cast<std::int32_t>(value);
}

// Overwrites four bytes in place, lowest byte first, so the length and the later offsets stay as
// they were. 1001 is 0x3E9 and becomes E9 03 00 00. Going through an unsigned value makes -1 come
// out as four FF bytes.
void PutInt(std::string& bytes, std::size_t offset, std::int32_t value)
{
    for (int i = 0; i < 4; ++i) bytes.at(offset + static_cast<std::size_t>(i)) = static_cast<char>(static_cast<std::uint32_t>(value) >> (8 * i));
}

// --- The built-in preset ----------------------------------------------------

TEST(StylePresets, NewDocumentHasTheBuiltInPresetWithTheTableValues)
{
    PresetDocument document;
    CKQStylePresetManager& presets = document.Presets();
    ASSERT_EQ(presets.GetPresetsCount(), 1);
    EXPECT_EQ(presets.GetFirstPresetIndex(), 0);
    EXPECT_EQ(presets.GetCurrentPresetID(), 0);
    EXPECT_EQ(presets.GetPresetNameByID(0), L"DefaultPreset");
    EXPECT_EQ(presets.GetPresetSubCnt(0), 5);
    ASSERT_EQ(presets.GetCurrentPresetItemsCount(), 11);
    // Collects the style pointers, so that two items sharing one style would leave fewer than
    // eleven entries at the end.
    std::set<CQKDStyle*> distinct;
    for (int item = 0; item < kKQPresetItemCount; ++item) {
        CQKDStyle* style = presets.GetCurrentPresetItemStyle(static_cast<EKQPresetItem>(item));
        ASSERT_NE(style, nullptr) << item;
        distinct.insert(style);
        // Empty styles below the default style, given only the table's values.
        EXPECT_EQ(style->GetMasterStyleIn(), document.Kernel().GetStyleManager()->GetDefaultStyle());
        // The table check alone would miss an attribute that has no row. Comparing the set of
        // expected attributes with the set the style really owns catches such extras.
        std::set<int> given;
        for (const ExpectedRow& row : kBuiltIn) {
            const std::wstring expected = row.values[ExpectedColumn(item)];
            EXPECT_EQ(OwnValue(style, row.attribute), expected) << "item " << item << ", attribute " << row.attribute;
            if (expected != L"-") given.insert(row.attribute);
        }
        std::set<int> own;
        for (const auto& [id, value] : Look(style)) own.insert(id);
        EXPECT_EQ(own, given) << "item " << item;
    }
    EXPECT_EQ(distinct.size(), 11u);
}

TEST(StylePresets, ASelectedThemeThatLoadsTakesThePlaceOfTheBuiltInPreset)
{
    // The theme file comes from a first document that saves its built-in preset as Ocean. The
    // second document gets the path when it is made and must end up with one preset, not two.
    TempFolder folder;
    PresetDocument source;
    ASSERT_TRUE(source.Presets().SavePresetToFile(0, folder.Wide() + L"Ocean.zvsp"));
    PresetDocument themed(folder.Wide() + L"Ocean.zvsp");
    EXPECT_EQ(themed.Presets().GetPresetsCount(), 1);
    EXPECT_EQ(themed.Presets().GetPresetNameByID(themed.Presets().GetCurrentPresetID()), L"Ocean");
    EXPECT_EQ(themed.Presets().GetCurrentPresetItemsCount(), 11);
    // A theme that does not load leaves the built-in preset.
    folder.Write("Broken.zvsp", "PSVZ");
    PresetDocument fallback(folder.Wide() + L"Broken.zvsp");
    EXPECT_EQ(fallback.Presets().GetPresetNameByID(0), L"DefaultPreset");
    EXPECT_EQ(fallback.Presets().GetPresetsCount(), 1);
}

TEST(StylePresets, ColourWordsBecomeColoursWithTheirAlpha)
{
    // The colour word holds red in its lowest byte, then green, then blue, with alpha on top.
    // 0x80704A12 therefore gives red 0x12, green 0x4A, blue 0x70 and alpha 0x80. A non-null second
    // argument replaces the alpha, which turns the 0x00 of the second word into 0xFF.
    const unsigned char opaque = 0xFF;
    const GY_ARGB given = COLORREF_To_ARGB(0x80704A12, nullptr).GetARGB();
    EXPECT_EQ(given.alpha, 0x80);
    EXPECT_EQ(given.red, 0x12);
    EXPECT_EQ(given.green, 0x4A);
    EXPECT_EQ(given.blue, 0x70);
    EXPECT_EQ(COLORREF_To_ARGB(0x00704A12, &opaque).GetARGB().alpha, 0xFF);
    EXPECT_EQ(COLORREF_To_ARGB(0x00704A12, &opaque).GetKind(), GY_COLOR::kARGB);
}

// --- Presets ------------------------------------------------------------------

TEST(StylePresets, NewPresetsAreNumberedOnAndRemovedOnesTakeTheirStyles)
{
    PresetDocument document;
    CKQStylePresetManager& presets = document.Presets();
    CQKDStyleManager& styles = *document.Kernel().GetStyleManager();
    // Each map names one style under one item. The style in "one" is used again for later presets,
    // which is what the sharing check at the end needs.
    std::map<EKQPresetItem, CQKDStyle*> one{{eKQPresetMainTopic, styles.CreateNewStyle(true, true)}};
    std::map<EKQPresetItem, CQKDStyle*> two{{eKQPresetRelation, styles.CreateNewStyle(true, true)}};
    // An empty name and an empty style map are both refused with -1, and neither uses up an ID:
    // the first preset that is accepted gets 1, right after the built-in 0.
    EXPECT_EQ(document.Step([&](CKQStylePresetManager& p) { return p.CreateNewPreset(L"", 1, one); }), -1);
    EXPECT_EQ(document.Step([&](CKQStylePresetManager& p) { return p.CreateNewPreset(L"Empty", 1, {}); }), -1);
    EXPECT_EQ(document.Step([&](CKQStylePresetManager& p) { return p.CreateNewPreset(L"One", 1, one); }), 1);
    EXPECT_EQ(document.Step([&](CKQStylePresetManager& p) { return p.CreateNewPreset(L"Two", 2, two); }), 2);
    EXPECT_EQ(presets.GetCurrentPresetID(), 2);
    EXPECT_EQ(presets.GetNextPresetIndex(0), 1);
    // Preset 2 is the last one and 7 does not exist. Both answer -1, so a caller cannot tell the
    // end of the list from an unknown ID.
    EXPECT_EQ(presets.GetNextPresetIndex(2), -1);
    EXPECT_EQ(presets.GetNextPresetIndex(7), -1);

    // Removing the current preset makes the lowest ID current and takes its
    // styles out of the kernel.
    const std::size_t before = document.StyleCount();
    EXPECT_TRUE(document.Step([&](CKQStylePresetManager& p) { return p.RemovePreset(2); }));
    EXPECT_EQ(document.StyleCount(), before - 1);
    EXPECT_TRUE(two.begin()->second->IsDelete());
    EXPECT_EQ(presets.GetCurrentPresetID(), 0);
    // Preset 2 is already gone and -1 names none. Both calls must fail without leaving an undo
    // step, or the two undos below would not reach the removal.
    EXPECT_FALSE(document.Step([&](CKQStylePresetManager& p) { return p.RemovePreset(2); }));
    EXPECT_FALSE(document.Step([&](CKQStylePresetManager& p) { return p.RemovePreset(-1); }));
    // IDs go on from the last one handed out.
    EXPECT_EQ(document.Step([&](CKQStylePresetManager& p) { return p.CreateNewPreset(L"Three", 0, one); }), 3);

    // Undo brings the preset and its style back, and the current ID.
    ASSERT_TRUE(document.Undo().Undo());
    // The first undo took back "Three", this one takes back the removal of preset 2. The style was
    // only marked as deleted meanwhile, so the pointer kept in "two" is valid again and must be
    // the very same object.
    ASSERT_TRUE(document.Undo().Undo());
    EXPECT_EQ(presets.GetPresetNameByID(2), L"Two");
    EXPECT_EQ(presets.GetCurrentPresetID(), 2);
    EXPECT_FALSE(two.begin()->second->IsDelete());
    EXPECT_EQ(presets.GetPresetItemStyle(2, eKQPresetRelation), two.begin()->second);

    // A style that another preset still names stays when one of them goes.
    EXPECT_EQ(document.Step([&](CKQStylePresetManager& p) { return p.CreateNewPreset(L"Shared", 0, one); }), 3);
    // Presets 1 and 3 both name the style in "one". Removing preset 1 may delete only styles that
    // no remaining preset names, so this one has to live on.
    EXPECT_TRUE(document.Step([&](CKQStylePresetManager& p) { return p.RemovePreset(1); }));
    EXPECT_FALSE(one.begin()->second->IsDelete());
    EXPECT_EQ(presets.GetPresetItemStyle(3, eKQPresetMainTopic), one.begin()->second);
}

TEST(StylePresets, LookupsAnswerForUnknownIDsAndADocumentWithoutPresets)
{
    // The second argument, false, makes a document without the built-in preset. Lookups must then
    // answer null, 0 or -1, and setting or saving the current preset must report failure.
    PresetDocument empty({}, false);
    CKQStylePresetManager& none = empty.Presets();
    EXPECT_EQ(none.GetPreset(-1), nullptr);
    EXPECT_EQ(none.GetCurrentPreset(), nullptr);
    EXPECT_EQ(none.GetCurrentPresetItemStyle(eKQPresetMainTopic), nullptr);
    EXPECT_EQ(none.GetCurrentPresetItemsCount(), 0);
    EXPECT_EQ(none.GetFirstPresetIndex(), -1);
    EXPECT_FALSE(none.SetCurrentPresetItemStyle(eKQPresetMainTopic, nullptr));
    EXPECT_FALSE(none.SaveCurrentPresetToFile(L"/tmp/never.zvsp"));

    PresetDocument document;
    CKQStylePresetManager& presets = document.Presets();
    // A negative ID gets the same preset as 0 in this document, while an unused positive ID such
    // as 4 gets null.
    EXPECT_EQ(presets.GetPreset(-5), presets.GetPreset(0));
    EXPECT_EQ(presets.GetPreset(4), nullptr);
    EXPECT_EQ(presets.GetPresetNameByID(4), L"");
    EXPECT_EQ(presets.GetPresetSubCnt(4), -1);
    EXPECT_EQ(presets.GetPresetItemsCount(4), 0);
    EXPECT_EQ(presets.GetPresetItemStyle(4, eKQPresetMainTopic), nullptr);
    // Choosing an ID that does not exist is ignored, so the current preset stays 0.
    presets.SetCurrentPresetID(4);
    EXPECT_EQ(presets.GetCurrentPresetID(), 0);
    EXPECT_EQ(presets.GetTopicShapeImageID(4, eKQPresetMainTopic), -1);
    // A negative picture ID reads back as -1, the same answer as for an item without a picture.
    presets.SetTopicShapeImageID(0, eKQPresetFloating, -3);
    EXPECT_EQ(presets.GetTopicShapeImageID(0, eKQPresetFloating), -1);
}

TEST(StylePresets, ShapePicturesAreKeptForAPresetWhateverItsPlace)
{
    PresetDocument document;
    CKQStylePresetManager& presets = document.Presets();
    std::map<EKQPresetItem, CQKDStyle*> styles{{eKQPresetMainTopic, document.Kernel().GetStyleManager()->CreateNewStyle(true, true)}};
    // Builds presets 0, 1 and 2 and then removes 1, which leaves IDs 0 and 2 at positions 0 and 1.
    // Code that used the ID as an index would look past the end for preset 2.
    document.Step([&](CKQStylePresetManager& p) { return p.CreateNewPreset(L"One", 0, styles); });
    document.Step([&](CKQStylePresetManager& p) { return p.CreateNewPreset(L"Two", 0, styles); });
    document.Step([&](CKQStylePresetManager& p) { return p.RemovePreset(1); });
    // Preset 2 is the second of two: its ID is not a position.
    presets.SetTopicShapeImageID(2, eKQPresetCallout, 7);
    EXPECT_EQ(presets.GetTopicShapeImageID(2, eKQPresetCallout), 7);
    EXPECT_EQ(presets.GetTopicShapeImageID(2, eKQPresetMainTopic), -1);
}

// --- Theme files ----------------------------------------------------------------

TEST(ThemeFiles, TheBuiltInPresetWritesTheThemeLayout)
{
    PresetDocument document;
    const std::string bytes = PresetFile(document, 0, L"Default");
    // Three fields of four bytes each: the mark, the version and the number of styles. The damage
    // tests further down change them at offsets 0, 4 and 8.
    const unsigned char head[] = {0x50, 0x53, 0x56, 0x5A, 0xEA, 0x03, 0x00, 0x00, 0x0B, 0x00, 0x00, 0x00};
    ASSERT_GT(bytes.size(), sizeof head);
    EXPECT_EQ(std::memcmp(bytes.data(), head, sizeof head), 0);
    // The name, then the sub count, then item and style ID in item order.
    EXPECT_EQ(IntAt(bytes, 12), 14);
    EXPECT_EQ(bytes.substr(16, 14), std::string("D\0e\0f\0a\0u\0l\0t\0", 14));
    // The name "Default" takes 7 characters of 2 bytes. It starts at 16, so the sub count sits at
    // 16 + 14 = 30 and the pairs start at 34.
    EXPECT_EQ(IntAt(bytes, 30), 5);
    for (int item = 0; item < kKQPresetItemCount; ++item) {
        // Each pair is a 4-byte item and a 4-byte style ID. Item 2, for example, lies at 34 + 16 =
        // 50 with its style ID at 54. The eleven pairs take 88 bytes, so the style stream starts
        // at 122.
        const std::size_t at = 34 + static_cast<std::size_t>(item) * 8;
        EXPECT_EQ(IntAt(bytes, at), item);
        EXPECT_EQ(IntAt(bytes, at + 4), document.Presets().GetPresetItemStyle(0, static_cast<EKQPresetItem>(item))->GetID());
    }
    // The style stream (version 2, the eleven styles and what they hold),
    // then no shape pictures.
    EXPECT_EQ(IntAt(bytes, 34 + 88), 2);
    // At least eleven records, not exactly eleven, since objects held by the styles are counted as
    // well.
    EXPECT_GE(IntAt(bytes, 34 + 92), 11);
    EXPECT_EQ(IntAt(bytes, bytes.size() - 4), 0);
}

TEST(ThemeFiles, TheShippedDefaultThemeIsTheBuiltInPresetAsOurWriterWritesIt)
{
    std::vector<std::wstring> folders;
    // Stops the test when no themes folder is found, because front() on an empty list is
    // undefined.
    ASSERT_GT(IKQAppFunctions::GetKQAppFunctions()->GetThemesPaths(folders), 0);
    const std::filesystem::path shipped = std::filesystem::path(folders.front()) / "Default.zvsp";
    PresetDocument document;
    // The files are compared byte for byte, and the name is part of the header. "Default" gives a
    // name length of 14 at offset 12, where the preset's own name "DefaultPreset" would give 26.
    EXPECT_EQ(ReadFile(shipped), PresetFile(document, 0, L"Default"))
        << "Ventomap/Data/Themes/Default.zvsp is out of date: run MakeDefaultTheme";
}

TEST(ThemeFiles, SavingAndLoadingGivesANewCurrentPresetWithNewStyles)
{
    TempFolder folder;
    PresetDocument document;
    CKQStylePresetManager& presets = document.Presets();
    // The file is named after the preset because the name stored in a theme comes from the file
    // name. The name check after loading depends on it.
    const std::wstring path = folder.Wide() + L"DefaultPreset.zvsp";
    ASSERT_TRUE(presets.SavePresetToFile(0, path));
    const std::size_t stylesBefore = document.StyleCount();
    const int loaded = document.Step([&](CKQStylePresetManager& p) { return p.LoadPresetFromFile(path); });
    ASSERT_EQ(loaded, 1);
    EXPECT_EQ(presets.GetCurrentPresetID(), 1);
    EXPECT_EQ(presets.GetPresetNameByID(1), L"DefaultPreset");
    EXPECT_EQ(presets.GetPresetSubCnt(1), 5);
    ASSERT_EQ(presets.GetPresetItemsCount(1), 11);
    // Loading must create eleven styles of its own instead of pointing the new preset at those of
    // preset 0. The loop then checks that each pair of styles differs as objects but has equal
    // attributes.
    EXPECT_EQ(document.StyleCount(), stylesBefore + 11);
    for (int item = 0; item < kKQPresetItemCount; ++item) {
        CQKDStyle* original = presets.GetPresetItemStyle(0, static_cast<EKQPresetItem>(item));
        CQKDStyle* copy = presets.GetPresetItemStyle(1, static_cast<EKQPresetItem>(item));
        EXPECT_NE(copy, original);
        EXPECT_EQ(Look(copy), Look(original)) << item;
    }
    // Undo takes the preset and its styles away again.
    ASSERT_TRUE(document.Undo().Undo());
    EXPECT_EQ(presets.GetPresetsCount(), 1);
    EXPECT_EQ(presets.GetCurrentPresetID(), 0);
}

TEST(ThemeFiles, TheStoredNameIsTheFilesBaseName)
{
    TempFolder folder;
    PresetDocument document;
    folder.MakeFolder("my.themes");
    struct Case {
        std::wstring file;
        std::wstring name;
    };
    // Only the last extension is cut off, so Sea.Breeze.zvsp keeps its first dot. A dot in the
    // folder name is no extension either: my.themes/Plain must give Plain.
    const Case cases[] = {
        {L"Ocean.zvsp", L"Ocean"}, {L"my.themes/Sea.Breeze.zvsp", L"Sea.Breeze"}, {L"my.themes/Plain", L"Plain"},
        {L".zvsp", L"DefaultPreset"},  // nothing before the dot: the preset's own name
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(document.Presets().SavePresetToFile(0, folder.Wide() + c.file));
        const CKQThemeFileHeader::ReadResult read = CKQThemeFileHeader::ReadFile(folder.Wide() + c.file);
        ASSERT_TRUE(read.header);
        EXPECT_EQ(read.header->name, c.name);
    }
}

TEST(ThemeFiles, SavingRefusesWhatItCannotWriteAndKeepsTheOldFile)
{
    TempFolder folder;
    PresetDocument document;
    const std::string kept = "the theme that was there";
    folder.Write("Kept.zvsp", kept);
    folder.MakeFolder("folder");
    // Opening a pipe for writing normally blocks until someone reads from it. A save that opened
    // this one like a plain file would hang the test instead of failing it.
    ASSERT_EQ(mkfifo((folder.Path() / "pipe").c_str(), 0600), 0);
    struct Case {
        const char* what;
        int id;
        std::wstring path;
    };
    const Case cases[] = {
        {"empty path", 0, L""},
        {"negative ID", -1, folder.Wide() + L"Kept.zvsp"},
        {"no such preset", 3, folder.Wide() + L"Kept.zvsp"},
        {"no such folder", 0, folder.Wide() + L"missing/Kept.zvsp"},
        {"a folder", 0, folder.Wide() + L"folder"},
        {"a pipe", 0, folder.Wide() + L"pipe"},
    };
    for (const Case& c : cases) EXPECT_FALSE(document.Presets().SavePresetToFile(c.id, c.path)) << c.what;
    // A disk that fills up: the file may not grow past 2 KB (the theme is
    // about 8 KB), in a child, with SIGXFSZ ignored as the application does.
    const pid_t child = ::fork();
    // Limits set here hold for the child alone, so the test process can go on writing files. The
    // child reports through its exit code: 0 when the save was refused, 1 when it claimed success.
    if (child == 0) {
        const rlimit limit{2048, 2048};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // By default this signal ends the process at the size limit. When it is ignored, the write
        // fails with an error instead, and that error is what the save has to notice.
        std::signal(SIGXFSZ, SIG_IGN);
        ::_exit(document.Presets().SavePresetToFile(0, folder.Wide() + L"Kept.zvsp") ? 1 : 0);
    }
    // Starts with a value that does not count as a normal exit, so the check below also fails when
    // waitpid could not collect a child.
    int status = -1;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save that did not fit reported success";
    EXPECT_EQ(ReadFile(folder.Path() / "Kept.zvsp"), kept);
    EXPECT_TRUE(std::filesystem::is_fifo(folder.Path() / "pipe"));
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "folder"));
    // Given styles are written for a preset that does not exist.
    const std::map<EKQPresetItem, CQKDStyle*> styles{{eKQPresetRelation, document.Presets().GetPresetItemStyle(0, eKQPresetRelation)}};
    // Preset 3 was refused above when no styles were given. With a map passed in, the styles come
    // from there and the ID need not exist. Loading the file gives a preset with just the one item
    // of the map.
    EXPECT_TRUE(document.Presets().SavePresetToFile(3, folder.Wide() + L"Kept.zvsp", &styles));
    EXPECT_EQ(document.Step([&](CKQStylePresetManager& p) { return p.LoadPresetFromFile(folder.Wide() + L"Kept.zvsp"); }), 1);
    EXPECT_EQ(document.Presets().GetPresetItemsCount(1), 1);
}

TEST(ThemeFiles, ShapePicturesTravelFromVersion1002AndNewerVersionsAreRefused)
{
    PresetDocument document;
    CKQStylePresetManager& presets = document.Presets();
    // A second picture with the same pixels goes into the document, so this one stays with the
    // test and the loaded copy can be compared with something the document never owned.
    const std::shared_ptr<GYBMContext> drawn = Picture(5, 1.0);
    auto shape = std::make_unique<GYBMContext>();
    shape->Create(5, 3, GYPF_ARGB_PREMULTIPLIED);
    // Both pictures have the same size and format, so their rows are equally long and the three
    // rows can be copied as one block. The pixels are written directly, past the drawing calls,
    // which is why the change has to be announced afterwards.
    std::memcpy(shape->GetImagePixels(), drawn->GetImagePixels(), static_cast<std::size_t>(drawn->GetBytesPerRow()) * 3);
    shape->MarkPixelsChanged();
    const int shapeID = document.Pictures().AddNewImage(shape.release());
    presets.SetTopicShapeImageID(0, eKQPresetFloating, shapeID);
    presets.SetTopicShapeImageID(0, eKQPresetCallout, 40);  // not in the list: not written
    const std::string current = PresetFile(document, 0);

    const int loaded = document.Step([&](CKQStylePresetManager& p) { return p.LoadPresetFromBytes(current); });
    ASSERT_EQ(loaded, 1);
    // The picture must arrive as a new entry in the document's list under another ID. The item
    // whose picture ID 40 was unknown comes back without a picture.
    const int copyID = presets.GetTopicShapeImageID(loaded, eKQPresetFloating);
    ASSERT_GE(copyID, 0);
    EXPECT_NE(copyID, shapeID);
    EXPECT_TRUE(GYBMContext::AreEqual(document.Pictures().GetImageByID(copyID), drawn.get()));
    EXPECT_EQ(presets.GetTopicShapeImageID(loaded, eKQPresetCallout), -1);

    // Version 1001 ends after the styles: whatever follows is not read.
    std::string older = current;
    // Only the version number changes, so the picture data is still at the end of the bytes. The
    // load must succeed as preset 2 and add no picture.
    PutInt(older, 4, 1001);
    const std::size_t pictures = document.Pictures().GetCount();
    const int old = document.Step([&](CKQStylePresetManager& p) { return p.LoadPresetFromBytes(older); });
    ASSERT_EQ(old, 2);
    EXPECT_EQ(presets.GetTopicShapeImageID(old, eKQPresetFloating), -1);
    EXPECT_EQ(document.Pictures().GetCount(), pictures);

    std::string newer = current;
    // 1003 is one above the version our writer produces. The refusal leaves the three presets 0, 1
    // and 2 and keeps 2 as the current one.
    PutInt(newer, 4, 1003);
    EXPECT_EQ(document.Step([&](CKQStylePresetManager& p) { return p.LoadPresetFromBytes(newer); }), -1);
    EXPECT_EQ(presets.GetPresetsCount(), 3);
    EXPECT_EQ(presets.GetCurrentPresetID(), 2);
}

// Everything a theme file can get wrong, each from a file our writer made.
TEST(ThemeFiles, AFileThatDoesNotReadWholeChangesNothing)
{
    PresetDocument document;
    CKQStylePresetManager& presets = document.Presets();
    // The picture part starts where a file without pictures has its count
    // of 0: then the count, the item, width, height, byte count and PNG.
    const std::size_t pictureCount = PresetFile(document, 0).size() - 4;
    auto shape = std::make_unique<GYBMContext>();
    shape->Create(6, 6, GYPF_ARGB_PREMULTIPLIED);
    presets.SetTopicShapeImageID(0, eKQPresetMainTopic, document.Pictures().AddNewImage(shape.release()));
    const std::string good = PresetFile(document, 0);
    // Head (16 bytes and the name "DefaultPreset"), sub count, eleven pairs.
    const std::size_t styleStream = 16 + 26 + 4 + 88;
    ASSERT_EQ(IntAt(good, styleStream), 2);
    ASSERT_EQ(IntAt(good, pictureCount), 1);

    struct Case {
        const char* what;
        std::string bytes;
    };
    // Works on a copy, so each case has one fault and "good" stays intact for the last check.
    auto with = [&good](std::size_t offset, std::int32_t value) {
        std::string bytes = good;
        PutInt(bytes, offset, value);
        return bytes;
    };
    // A byte XORed with 0x55 is always different from before, so the damage cannot by chance leave
    // the file unchanged.
    auto flipped = [&good](std::size_t offset) {
        std::string bytes = good;
        bytes.at(offset) = static_cast<char>(bytes.at(offset) ^ 0x55);
        return bytes;
    };
    // The large numbers would need more data than the file holds, so the reader has to compare a
    // count with the bytes left before relying on it. 0x10000000 pairs of 8 bytes would even be
    // 0x80000000 bytes, too much for a signed 32-bit size. The last case skips five 4-byte fields,
    // so offset 20 is the first byte of the PNG.
    std::vector<Case> cases = {
        {"empty", ""},
        {"another mark", with(0, 0x11223344)},
        {"no name", with(12, 0)},
        {"a name past the end", with(12, 0x7FFFFFF0)},
        {"more styles than bytes", with(8, 0x10000000)},
        {"no styles named", with(8, 0)},
        {"more style records than bytes", with(styleStream + 4, 0x7FFFFFFF)},
        {"a class name that names no class", flipped(styleStream + 8 + 6)},
        {"more pictures than bytes", with(pictureCount, 0x7FFFFFFF)},
        {"a negative picture count", with(pictureCount, -1)},
        {"a picture that does not decode", flipped(pictureCount + 20)},
    };
    // A style stream that also brings the page's layer.
    cases.push_back({"an object that is no style", [&document, &presets] {
                         // Builds a theme by hand that is well formed except for the extra object.
                         // After the header come the sub count 0, the pair of item 0 and the style
                         // ID, the stream with style and layer, and a picture count of 0.
                         CQKArch archive(nullptr, 0, CQKArch::smStore);
                         CKQThemeFileHeader header;
                         header.styleCount = 1;
                         header.name = L"Layered";
                         header.Write(archive);
                         const int style = static_cast<int>(presets.GetPresetItemStyle(0, eKQPresetMainTopic)->GetID());
                         const int layer = static_cast<int>(document.Kernel().GetDrawManager()->GetCurrentLayer()->GetID());
                         archive << std::int32_t{0} << std::int32_t{0} << std::int32_t{style};
                         document.Kernel().GetObjectManager()->Copy(&archive, {style, layer});
                         archive << std::int32_t{0};
                         return preset_test::BytesOf(archive);
                     }()});
    // The cuts fall into different parts: 3 in the mark, 20 in the name, 60 in the second pair,
    // and 174 in the style stream. The last one takes away just the final byte of the picture.
    for (std::size_t cut : {std::size_t{3}, std::size_t{20}, std::size_t{60}, styleStream + 40, good.size() / 2, good.size() - 1})
        cases.push_back({"cut short", good.substr(0, cut)});

    TempFolder folder;
    // Counted once before the loop. A case that left something behind would therefore also show up
    // in the cases after it.
    const std::size_t objects = document.ObjectCount();
    const std::size_t styles = document.StyleCount();
    const std::size_t pictures = document.Pictures().GetCount();
    for (const Case& c : cases) {
        const std::filesystem::path file = folder.Write("bad.zvsp", c.bytes);
        EXPECT_EQ(document.Step([&](CKQStylePresetManager& p) { return p.LoadPresetFromFile(Wide(file)); }), -1) << c.what;
        EXPECT_EQ(document.ObjectCount(), objects) << c.what;
        EXPECT_EQ(document.StyleCount(), styles) << c.what;
        EXPECT_EQ(document.Pictures().GetCount(), pictures) << c.what;
        EXPECT_EQ(presets.GetPresetsCount(), 1) << c.what;
        EXPECT_EQ(presets.GetCurrentPresetID(), 0) << c.what;
    }
    // Nor do paths that lead to no theme file.
    for (const std::wstring& path : {std::wstring(), folder.Wide() + L"missing.zvsp", folder.Wide(), std::wstring(L"/dev/zero")})
        EXPECT_EQ(presets.LoadPresetFromFile(path), -1);
    // The unchanged file still loads, as the next preset.
    EXPECT_EQ(document.Step([&](CKQStylePresetManager& p) { return p.LoadPresetFromBytes(good); }), 1);
}

// --- Item 460 -----------------------------------------------------------------

// A document saved with its draw kernel (item 450) and its presets (item 460).
std::string SaveDocument(PresetDocument& document)
{
    // The kernel goes first, because presets store their styles as IDs and a reader needs the
    // styles in place to look them up. PresetItem also relies on this order to find where the
    // preset part begins.
    CQKArch archive(nullptr, 0, CQKArch::smStore);
    document.Kernel().GetObjectManager()->Serialize(&archive);
    document.Presets().BeforeSerialize(&archive);
    document.Presets().Serialize(&archive);
    document.Presets().AfterSerialize(&archive);
    return preset_test::BytesOf(archive);
}

// Reads into a new document (the built-in preset first, as a new document
// has it); false when the read failed or threw.
bool ReadDocument(PresetDocument& document, std::string bytes)
{
    CQKArch archive(bytes.data(), static_cast<QKULong>(bytes.size()), CQKArch::smLoad);
    try {
        // The whole read runs inside one undo group. It is closed on the normal path and again in
        // the handler, so a read that throws does not leave the group open.
        document.Undo().BeginGroup(nullptr);
        const bool kernel = document.Kernel().GetObjectManager()->Serialize(&archive);
        document.Presets().Serialize(&archive);
        const bool read = kernel && !archive.HasError();
        // The presets finish only after a complete read, and they do so before the kernel finishes
        // and the group closes, which is when replaced styles go.
        if (read) document.Presets().AfterSerialize(&archive);
        document.Kernel().GetObjectManager()->AfterSerialize(&archive);
        document.Undo().EndGroup();
        return read;
    } catch (const std::exception&) {
        document.Undo().EndGroup();
        return false;
    }
}

// Holds a document with three presets: the built-in one as 0, Ocean as 1 and Forest as 2. The two
// made here have two items each and a sub count of 2, and their main topic style carries the
// preset's name so that tests can tell them apart after reading. Preset 1 is made current, unlike
// in a new document.
class PresetItem : public ::testing::Test {
protected:
    PresetItem()
    {
        CQKDStyleManager& styles = *m_saved.Kernel().GetStyleManager();
        for (const wchar_t* name : {L"Ocean", L"Forest"}) {
            std::map<EKQPresetItem, CQKDStyle*> made{{eKQPresetMainTopic, styles.CreateNewStyle(true, true)},
                                                     {eKQPresetRelation, styles.CreateNewStyle(true, true)}};
            made[eKQPresetMainTopic]->SetName(name);
            m_saved.Step([&](CKQStylePresetManager& p) { return p.CreateNewPreset(name, 2, made); });
        }
        m_saved.Presets().SetCurrentPresetID(1);
    }

    // Saves the kernel alone. As SaveDocument writes the same bytes first, the length of this
    // string is the offset of the preset part.
    std::string SavedKernel()
    {
        CQKArch archive(nullptr, 0, CQKArch::smStore);
        m_saved.Kernel().GetObjectManager()->Serialize(&archive);
        return preset_test::BytesOf(archive);
    }

    // The first record after the count: ID, name (byte count and
    // "DefaultPreset"), sub count, picture flag, style count, then the pairs.
    static std::size_t StyleCountAt(std::size_t item) { return item + 4 + 4 + 4 + 26 + 4 + 1; }

    PresetDocument m_saved;
};

TEST_F(PresetItem, PresetsReadBackWithTheirStylesAndTheNextThemeGetsTheNextID)
{
    const std::string bytes = SaveDocument(m_saved);
    PresetDocument read;
    ASSERT_TRUE(ReadDocument(read, bytes));
    CKQStylePresetManager& presets = read.Presets();
    ASSERT_EQ(presets.GetPresetsCount(), 3);
    EXPECT_EQ(presets.GetPresetNameByID(1), L"Ocean");
    EXPECT_EQ(presets.GetPresetNameByID(2), L"Forest");
    EXPECT_EQ(presets.GetPresetSubCnt(2), 2);
    EXPECT_EQ(presets.GetPresetItemStyle(2, eKQPresetMainTopic)->GetName(), L"Forest");
    // The style must belong to the kernel of the document that was read, not to the one that was
    // saved.
    EXPECT_TRUE(presets.GetPresetItemStyle(2, eKQPresetMainTopic)->GetObjectManager() == read.Kernel().GetObjectManager());
    for (int item = 0; item < kKQPresetItemCount; ++item)
        EXPECT_EQ(Look(presets.GetPresetItemStyle(0, static_cast<EKQPresetItem>(item))),
                  Look(m_saved.Presets().GetPresetItemStyle(0, static_cast<EKQPresetItem>(item))));
    // The current preset is not stored: the new document's stays.
    EXPECT_EQ(presets.GetCurrentPresetID(), 0);
    EXPECT_EQ(presets.GetTopicShapeImageID(0, eKQPresetMainTopic), -1);
    const std::string theme = PresetFile(read, 0);
    // IDs 0 to 2 came from the file, so the next one has to continue after the highest ID read.
    // Continuing from the new document's own single preset would give 1 a second time.
    EXPECT_EQ(read.Step([&](CKQStylePresetManager& p) { return p.LoadPresetFromBytes(theme); }), 3);
}

TEST_F(PresetItem, ACurrentIDThatNamesNoPresetReadFallsBackToTheFirst)
{
    // Leaves presets 1 and 2 in the file. The new document still has 0 as its current ID, which no
    // longer names anything after the read, so the lowest one, 1, takes over.
    m_saved.Step([](CKQStylePresetManager& p) { return p.RemovePreset(0); });
    PresetDocument read;
    ASSERT_TRUE(ReadDocument(read, SaveDocument(m_saved)));
    CKQStylePresetManager& presets = read.Presets();
    ASSERT_EQ(presets.GetPresetsCount(), 2);
    EXPECT_EQ(presets.GetCurrentPresetID(), 1);
    ASSERT_NE(presets.GetCurrentPreset(), nullptr);
    EXPECT_EQ(presets.GetCurrentPreset()->m_strName, L"Ocean");
    EXPECT_NE(presets.GetCurrentPresetItemStyle(eKQPresetRelation), nullptr);
    EXPECT_EQ(presets.GetCurrentPresetItemStyle(eKQPresetCallout), nullptr);
}

TEST_F(PresetItem, ADamagedItemFailsTheLoad)
{
    const std::string kernel = SavedKernel();
    const std::string good = SaveDocument(m_saved);
    const std::size_t item = kernel.size();
    const std::size_t first = item + 4;
    // StyleCountAt adds 43 bytes: preset count, ID and name length with 4 each, 26 for the name, 4
    // for the sub count and 1 for the picture flag. After the style count come 11 pairs of 8
    // bytes, and then the second preset begins with its ID.
    const std::size_t styleCount = StyleCountAt(item);
    const std::size_t secondID = styleCount + 4 + 11 * 8;
    ASSERT_EQ(IntAt(good, first), 0);
    ASSERT_EQ(IntAt(good, styleCount), 11);
    ASSERT_EQ(IntAt(good, secondID), 1);
    auto with = [&good](std::size_t offset, std::int32_t value) {
        std::string bytes = good;
        PutInt(bytes, offset, value);
        return bytes;
    };
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The style ID of the first pair lies 8 bytes after the style count: 4 for the count itself
    // and 4 for the item.
    const Case cases[] = {
        {"a style ID that names no style", with(styleCount + 8, 99999)},
        {"a style ID that names no style but another object", with(styleCount + 8, 0)},
        {"a repeated preset ID", with(secondID, 0)},
        {"a negative preset ID", with(secondID, -2)},
        {"more presets than bytes", with(item, 0x7FFFFFFF)},
        {"more styles than bytes", with(styleCount, 0x7FFFFFFF)},
        {"cut short", good.substr(0, good.size() - 3)},
    };
    for (const Case& c : cases) {
        PresetDocument read;
        EXPECT_FALSE(ReadDocument(read, c.bytes)) << c.what;
    }
    // A count of 0 or less reads no presets.
    PresetDocument none;
    // The four FF bytes are a count of -1. The read succeeds and the built-in preset is gone too,
    // so reading replaces the list even when nothing comes in.
    ASSERT_TRUE(ReadDocument(none, kernel + std::string("\xFF\xFF\xFF\xFF", 4)));
    EXPECT_EQ(none.Presets().GetPresetsCount(), 0);
    EXPECT_EQ(none.Presets().GetCurrentPreset(), nullptr);
}

// A document reads its draw kernel keeping the file's IDs: the styles the
// new document made itself move aside to fresh IDs and, replaced, go when
// the load's bracket closes. A preset that names such an ID names no style
// of the file, and must not keep the one that is about to go.
TEST_F(PresetItem, AStyleTheReadReplacedIsNoPresetsStyle)
{
    const std::string good = SaveDocument(m_saved);
    // Keeping the stream's IDs has to be switched on before the read, since it is the read that
    // moves the document's own styles aside.
    auto keepingIDs = [] {
        auto document = std::make_unique<PresetDocument>();
        document->Kernel().GetObjectManager()->SetKeepStreamIDs(true);
        return document;
    };
    int aside = -1;
    {
        // A trial read finds out which ID a replaced style moves to. A second document made the
        // same way gives its style the same ID, so the number can be planted in the file.
        auto probe = keepingIDs();
        CQKDStyle* own = probe->Presets().GetPresetItemStyle(0, eKQPresetMainTopic);
        CQKArch archive(const_cast<char*>(good.data()), static_cast<QKULong>(good.size()), CQKArch::smLoad);
        probe->Undo().BeginGroup(nullptr);
        ASSERT_TRUE(probe->Kernel().GetObjectManager()->Serialize(&archive));
        EXPECT_TRUE(own->IsDelete());
        // The ID is taken while the group is still open. Once it closes, the replaced style goes
        // and the pointer must not be used.
        aside = static_cast<int>(own->GetID());
        probe->Kernel().GetObjectManager()->AfterSerialize(&archive);
        probe->Undo().EndGroup();
    }
    std::string bytes = good;
    PutInt(bytes, StyleCountAt(SavedKernel().size()) + 8, aside);
    auto read = keepingIDs();
    EXPECT_FALSE(ReadDocument(*read, bytes));
    // The unchanged bytes load under the same setting, which shows that the refusal above came
    // from the planted ID and not from keeping the IDs.
    EXPECT_TRUE(ReadDocument(*keepingIDs(), good));
}

}  // namespace preset_manager_test
