// The presentation library loaded as the application loads it: the file
// it writes read back by unzip, libxml2, LibreOffice and poppler, the
// slides' pictures decoded and compared pixel for pixel, the progress it
// moves, the texts it escapes, and the previous file kept whenever a
// presentation cannot be written whole.

#include <gtest/gtest.h>

#include <cairo.h>

#include <fstream>
#include <memory>
#include <vector>

#include "CQKLibraryLoader.h"
#include "DeckformPackage.h"
#include "DeckformRecords.h"
#include "FileSizeLimit.h"
#include "IKQDlgProgress.h"
#include "KQDeckParts.h"
#include "TempFolder.h"

namespace deckform_library_test {

using namespace deckform_package;

void WriteBytes(fs::path const& path, std::string const& bytes)
{
    // The stream is a temporary, so the file is closed, with its bytes written, before the
    // function returns. An existing file is replaced.
    std::ofstream(path, std::ios::binary) << bytes;
}

// A progress display that records every position it is moved to.
class RecordingProgress : public IKQDlgProgress {
public:
    explicit RecordingProgress(int range) : m_range(range) {}
    void NextStep() override {}
    int GetCurPos() override { return m_pos; }
    void SetCurPos(int position) override
    {
        m_pos = position;
        // The whole path is kept, not just the last position, so a test can see a skipped or
        // repeated step.
        m_positions.push_back(position);
    }
    int GetRangeMax() override { return m_range; }
    void SetRange(int, int) override {}
    void SetStep(int) override {}
    void SetTitle(std::wstring const&) override {}

    int m_range;
    int m_pos = 0;
    std::vector<int> m_positions;
};

// A picture as the map's are: a page colour and one filled topic.
struct PictureColours {
    Rgb paper;
    Rgb topic;
};
// 1040 x 720 has the slide's proportions: at 9525 units a pixel it gives exactly 9906000 x
// 6858000, so such a picture fills the slide without margins.
constexpr int kWidth = 1040;
constexpr int kHeight = 720;
// The topic's box in every picture.
constexpr int kTopicLeft = 400;
constexpr int kTopicTop = 300;
constexpr int kTopicWidth = 240;
constexpr int kTopicHeight = 120;

// The caller owns the picture. The paper is painted first, then the topic, then the line across
// both, so the order of drawing decides which colour a pixel ends with.
std::unique_ptr<GYBMContext> MapPicture(PictureColours const& colours, int width = kWidth, int height = kHeight)
{
    auto picture = std::make_unique<GYBMContext>();
    picture->Create(width, height, GYPF_ARGB_PREMULTIPLIED);
    cairo_t* context = picture->GetContext();
    // Cairo takes channels from 0 to 1, so 250 becomes about 0.98.
    cairo_set_source_rgb(context, colours.paper.red / 255.0, colours.paper.green / 255.0, colours.paper.blue / 255.0);
    cairo_paint(context);
    cairo_set_source_rgb(context, colours.topic.red / 255.0, colours.topic.green / 255.0, colours.topic.blue / 255.0);
    cairo_rectangle(context, kTopicLeft, kTopicTop, kTopicWidth, kTopicHeight);
    cairo_fill(context);
    // Edges of text and lines: colours between the two.
    cairo_set_source_rgb(context, 0.1, 0.1, 0.1);
    cairo_set_line_width(context, 1.5);
    // The half-pixel start and the slant give the line softened edges, so the exact comparison
    // also covers blended colours.
    cairo_move_to(context, 20.5, 20.5);
    cairo_line_to(context, width - 30.3, height - 40.7);
    cairo_stroke(context);
    return picture;
}

// Each picture has its own colours, so slides in the wrong order would fail the comparison.
std::vector<PictureColours> const kColours = {
    {{250, 250, 240}, {200, 30, 30}},
    {{230, 240, 255}, {30, 150, 60}},
    {{255, 255, 255}, {40, 60, 210}},
};

class DeckformLibrary : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed assertion here keeps the test body from running, so the tests can call the
        // entries without checking them again.
        ASSERT_TRUE(m_loader.LoadFromFolder(DECKFORM_FOLDER, kDeckformLibraryName));
        m_export = Entry<Export2PPointFileFunction>(kExport2PPointFileEntry);
        m_begin = Entry<BeginPPointFileFunction>(kBeginPPointFileEntry);
        m_add = Entry<AddPPointSlideFunction>(kAddPPointSlideEntry);
        m_finish = Entry<FinishPPointFileFunction>(kFinishPPointFileEntry);
        ASSERT_TRUE(m_export && m_begin && m_add && m_finish);
        for (PictureColours const& colours : kColours)
            m_pictures.push_back(MapPicture(colours));
    }
    template <class Function>
    Function Entry(char const* name) const
    {
        // The cast checks nothing: the function type named by the caller must match what the
        // library exports under that name.
        return reinterpret_cast<Function>(m_loader.GetAddress(name));
    }
    // The pointers are borrowed from m_pictures and hold only until an entry there is reset.
    std::vector<GYBMContext*> Pictures() const
    {
        std::vector<GYBMContext*> pictures;
        for (auto const& picture : m_pictures)
            pictures.push_back(picture.get());
        return pictures;
    }
    fs::path File(std::string const& name) const { return m_folder.Path() / name; }
    std::wstring Wide(std::string const& name) const
    {
        // Each byte becomes one wide character, which is right for ASCII paths only.
        std::string const path = File(name).string();
        return std::wstring(path.begin(), path.end());
    }
    // Nothing beside the target but the files the test made.
    std::vector<std::string> Leftovers() const
    {
        std::vector<std::string> names;
        // Only names containing .saving count, so the target and the unpacked parts are passed
        // over.
        for (auto const& entry : fs::directory_iterator(m_folder.Path()))
            if (entry.path().filename().string().find(".saving") != std::string::npos)
                names.push_back(entry.path().filename().string());
        return names;
    }

    // Declared first and therefore destroyed last, after the pictures and the folder. The entry
    // pointers below lead into the library it loads.
    CQKLibraryLoader m_loader;
    Export2PPointFileFunction m_export = nullptr;
    BeginPPointFileFunction m_begin = nullptr;
    AddPPointSlideFunction m_add = nullptr;
    FinishPPointFileFunction m_finish = nullptr;
    std::vector<std::unique_ptr<GYBMContext>> m_pictures;
    TempFolder m_folder;
};

TEST_F(DeckformLibrary, EveryPictureIsASlideInOrderAsOtherProgramsReadIt)
{
    RecordingProgress progress(300);
    // The range of 300 is split among three pictures, which makes the steps of 100 checked below.
    progress.BeginSubRange(3);
    SKQPPointExportArgs const args{0, &progress};
    std::vector<GYBMContext*> const pictures = Pictures();
    ASSERT_NE(m_export(Wide("deck.pptx").c_str(), &pictures, &args), 0);
    EXPECT_EQ(progress.m_positions, (std::vector<int>{100, 200, 300})) << "a sub-step a picture";

    Package const package(File("deck.pptx"), File("parts"));
    ASSERT_EQ(package.SlideCount(), 3);
    XmlDocument const presentation = package.Xml("ppt/presentation.xml");
    // Exactly one element must be there before front() is called, which is undefined on an empty
    // list.
    ASSERT_EQ(Elements(presentation.get(), "sldSz").size(), 1U);
    xmlNode* size = Elements(presentation.get(), "sldSz").front();
    EXPECT_EQ(Attribute(size, "cx"), "9906000");
    EXPECT_EQ(Attribute(size, "cy"), "6858000");
    for (char const* part : {"ppt/slideMasters/slideMaster1.xml", "ppt/slideLayouts/slideLayout1.xml",
                             "ppt/theme/theme1.xml", "docProps/core.xml", "docProps/app.xml"})
        EXPECT_TRUE(package.Parts().count(part)) << part;
    // Slides count from 1 and the pictures from 0, hence n - 1.
    for (int n = 1; n <= 3; ++n) {
        std::unique_ptr<GYBMContext> const slide = package.SlidePicture(n);
        ASSERT_NE(slide, nullptr) << n;
        EXPECT_TRUE(GYBMContext::AreEqual(slide.get(), m_pictures[n - 1].get())) << "slide " << n;
        XmlDocument const xml = package.Xml("ppt/slides/slide" + std::to_string(n) + ".xml");
        ASSERT_EQ(Elements(xml.get(), "ext").size(), 2U) << "the shape tree's and the picture's";
        EXPECT_EQ(Attribute(Elements(xml.get(), "ext").back(), "cx"), "9906000") << "the picture fills the slide";
    }

    // LibreOffice opens it: a page a slide, and slide 2's topic in its fill.
    std::optional<fs::path> const pdf = ConvertToPdf(File("deck.pptx"), File("pdf"));
    ASSERT_TRUE(pdf);
    EXPECT_EQ(PdfPageCount(*pdf, File("pdf")), 3);
    // Rendered at the picture's own width, so the picture's coordinates can be used on the page
    // directly.
    std::unique_ptr<GYBMContext> const page = PdfPage(*pdf, 2, kWidth, File("pdf"));
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->GetWidth(), kWidth);
    ASSERT_NEAR(page->GetHeight(), kHeight, 2);
    // A quarter of the way down the topic gives the point 520, 330. The diagonal line passes at
    // about y 353 there, close to the topic's middle, so the sample meets the plain fill.
    Rgb const inside = PixelAt(*page, kTopicLeft + kTopicWidth / 2, kTopicTop + kTopicHeight / 4);
    EXPECT_TRUE(Near(inside, kColours[1].topic)) << inside.red << "," << inside.green << "," << inside.blue;
    Rgb const outside = PixelAt(*page, 100, 600);
    EXPECT_TRUE(Near(outside, kColours[1].paper)) << outside.red << "," << outside.green << "," << outside.blue;
}

TEST_F(DeckformLibrary, OnePictureAtATimeWithTheDocumentsTitleAndAuthorEscaped)
{
    // The title mixes characters that XML must escape, one that XML 1.0 does not allow at all, and
    // letters outside ASCII.
    SKQPPointDeckInfo const info{L"Q&A <plans> \"2027\"\x01 \x00e9t\x00e9", L"Ann & Bob <team>"};
    CKQDeck* deck = m_begin(Wide("one.pptx").c_str(), &info, nullptr);
    ASSERT_NE(deck, nullptr);
    for (auto& picture : m_pictures) {
        EXPECT_NE(m_add(deck, picture.get()), 0);
        // Resetting straight after the call means that a library still reading the picture later
        // would touch freed memory.
        picture.reset();  // the library keeps no picture
    }
    // A second argument of 1 completes the file; 0 gives the deck up, as a later test does.
    ASSERT_NE(m_finish(deck, 1), 0);

    Package const package(File("one.pptx"), File("parts"));
    EXPECT_EQ(package.SlideCount(), 3);
    XmlDocument const core = package.Xml("docProps/core.xml");
    ASSERT_TRUE(core);
    // The parser has already undone the escapes, so the plain characters are compared, with é as
    // its two UTF-8 bytes.
    EXPECT_EQ(ElementText(core.get(), "title"), "Q&A <plans> \"2027\" \xc3\xa9t\xc3\xa9")
        << "escaped, the control character dropped";
    EXPECT_EQ(ElementText(core.get(), "creator"), "Ann & Bob <team>");
    EXPECT_EQ(ElementText(package.Xml("docProps/app.xml").get(), "Slides"), "3");
}

TEST_F(DeckformLibrary, PicturesOfAnotherShapeAreFittedAndCentred)
{
    struct Case {
        int width, height;
        long long x, y, cx, cy;
    };
    // The smaller scale wins and the rest is split evenly. 720 x 720 is limited by the height,
    // leaving (9906000 - 6858000) / 2 = 1524000 on each side. 2080 x 720 is limited by the width:
    // its height is 3429000, with 1714500 above and below. A picture without width has no
    // proportions and gets the whole slide.
    for (Case const& c : {Case{1040, 720, 0, 0, 9906000, 6858000}, Case{720, 720, 1524000, 0, 6858000, 6858000},
                          Case{2080, 720, 0, 1714500, 9906000, 3429000}, Case{0, 10, 0, 0, 9906000, 6858000}}) {
        kq_deck_parts::SKQPlacement const placed = kq_deck_parts::PlacePicture(c.width, c.height);
        EXPECT_EQ((std::vector<long long>{placed.x, placed.y, placed.width, placed.height}),
                  (std::vector<long long>{c.x, c.y, c.cx, c.cy}))
            << c.width << " x " << c.height;
    }
    // The topic's box starts at x 400, outside this bitmap, so only the paper and the line are
    // drawn.
    std::unique_ptr<GYBMContext> const square = MapPicture(kColours[0], 300, 300);
    std::vector<GYBMContext*> const pictures{square.get()};
    ASSERT_NE(m_export(Wide("square.pptx").c_str(), &pictures, nullptr), 0);
    Package const package(File("square.pptx"), File("parts"));
    // The stored picture keeps its 300 x 300 pixels; fitting changes only its place on the slide.
    EXPECT_TRUE(GYBMContext::AreEqual(package.SlidePicture(1).get(), square.get()));
}

TEST_F(DeckformLibrary, APresentationThatCannotBeWrittenWholeKeepsThePreviousFile)
{
    std::vector<GYBMContext*> const pictures = Pictures();
    // Never created, so it has no pixels. In both lists a good picture comes first, so the failure
    // comes with a slide already accepted.
    GYBMContext empty;
    std::vector<GYBMContext*> const withEmpty{pictures[0], &empty};
    std::vector<GYBMContext*> const withNull{pictures[0], nullptr};
    struct Case {
        char const* what;
        std::vector<GYBMContext*> const* pictures;
        rlim_t limit;
    };
    // A limit of 0 means that none is set. 16 KB is too little for the three pictures, so writing
    // fails part of the way.
    for (Case const& c : {Case{"the disk fills up", &pictures, 16 * 1024}, Case{"an empty bitmap", &withEmpty, 0},
                          Case{"a null picture", &withNull, 0}, Case{"no list", nullptr, 0}}) {
        WriteBytes(File("kept.pptx"), "previous");
        int written = 0;
        {
            // The limit lives only for the export, so it affects neither the checks nor the next
            // case's WriteBytes.
            std::optional<FileSizeLimit> limit;
            if (c.limit != 0)
                limit.emplace(c.limit);
            written = m_export(Wide("kept.pptx").c_str(), c.pictures, nullptr);
        }
        EXPECT_EQ(written, 0) << c.what;
        // Comparing inside EXPECT_TRUE keeps a failure from printing a whole presentation.
        EXPECT_TRUE(ReadFile(File("kept.pptx")) == "previous") << c.what;
        EXPECT_TRUE(Leftovers().empty()) << c.what;
    }

    // A deck the caller gives up on, a folder that is not there, a device.
    CKQDeck* deck = m_begin(Wide("kept.pptx").c_str(), nullptr, nullptr);
    ASSERT_NE(deck, nullptr);
    EXPECT_NE(m_add(deck, pictures[0]), 0);
    // Giving up returns 0 although the slide was added, and the earlier file must survive.
    EXPECT_EQ(m_finish(deck, 0), 0);
    EXPECT_EQ(ReadFile(File("kept.pptx")), "previous");
    EXPECT_EQ(m_begin(Wide("missing/deck.pptx").c_str(), nullptr, nullptr), nullptr);
    // On Linux, opening /dev/full works but every write to it reports a full disk.
    EXPECT_EQ(m_export(L"/dev/full", &pictures, nullptr), 0);
    EXPECT_EQ(m_export(nullptr, &pictures, nullptr), 0);
    EXPECT_EQ(m_add(nullptr, pictures[0]), 0);
    EXPECT_EQ(m_finish(nullptr, 1), 0);
    EXPECT_TRUE(Leftovers().empty());
}

TEST_F(DeckformLibrary, NoPicturesMakeAPresentationWithoutSlides)
{
    // An empty list is valid and gives a file without slides, while a null list fails, as the test
    // above shows.
    std::vector<GYBMContext*> const none;
    ASSERT_NE(m_export(Wide("empty.pptx").c_str(), &none, nullptr), 0);
    Package const package(File("empty.pptx"), File("parts"));
    EXPECT_EQ(package.SlideCount(), 0);
}

}  // namespace deckform_library_test
