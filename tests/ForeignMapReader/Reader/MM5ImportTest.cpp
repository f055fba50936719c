// The reader's import: the document entry taken from its zip container
// into memory, the two passes, the results of damaged containers, imports
// on two threads, and the exported entry of the shared library.

#include <dlfcn.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "CMMan5Tags.h"
#include "MM5EventSchema.h"
#include "MM5Import.h"
#include "MindMapArchive.h"
#include "TempFolder.h"
#include "VORERecords.h"

namespace fs = std::filesystem;
using mind_map_archive::Archive;
using mind_map_archive::Document;
using mind_map_archive::Entry;

namespace {

// Builds small zip archives in memory, writes them to the test's own folder, runs the import on
// them, and checks the return value together with what the schema saw. MM5EventSchema is the
// probe: it records which passes began and a log of their events, and it can raise an error in a
// chosen pass. Most tests go through Import below, some call ReadDocumentEntry to see the named
// result behind a zero, and the last one goes through the loaded shared library. FolderNames then
// shows whether an import left another file behind.
std::string const kTopicBody =
    "<ap:OneTopic><ap:Topic><ap:Notes/><ap:Text PlainText=\"Plan\"/></ap:Topic></ap:OneTopic>";

// The root lives just for this call, so callers judge an import by its return value and by the
// schema. The limit bounds the inflated document, not the archive file.
int Import(fs::path const& path, CMM5ImportSchema& schema, std::uint64_t limit = kMM5DocumentLimit)
{
    VORE_CENTRAL_TOPIC root;
    return ImportMindManagerDocument(path.c_str(), &root, schema, limit);
}

// Runs in a folder of its own, as the working folder and the temporary
// folder, so that anything written beside the archive would show.
class MM5ImportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Saved before the change below, because the working folder belongs to the whole process
        // and must be restored for later tests.
        m_previous = fs::current_path();
        fs::current_path(m_folder.Path());
        char const* tmp = std::getenv("TMPDIR");
        m_hadTmp = tmp != nullptr;
        // Copied into a string, since the pointer from getenv may no longer hold the old value
        // after setenv.
        if (m_hadTmp)
            m_previousTmp = tmp;
        setenv("TMPDIR", m_folder.Path().c_str(), 1);
    }
    void TearDown() override
    {
        // Leaves the folder while it still exists: m_folder is destroyed after TearDown.
        fs::current_path(m_previous);
        // An unset variable and an empty one differ, so the flag decides between restoring and
        // removing it.
        if (m_hadTmp)
            setenv("TMPDIR", m_previousTmp.c_str(), 1);
        else
            unsetenv("TMPDIR");
    }
    fs::path Write(std::string const& name, std::string const& bytes) const { return m_folder.Write(name, bytes); }
    // The order of a directory walk is unspecified, so tests compare the names exactly for one
    // file and just the number for two.
    std::vector<std::string> FolderNames() const
    {
        std::vector<std::string> names;
        for (auto const& item : fs::directory_iterator(m_folder.Path()))
            names.push_back(item.path().filename().string());
        return names;
    }

    TempFolder m_folder;
    fs::path m_previous;
    bool m_hadTmp = false;
    std::string m_previousTmp;
};

}  // namespace

TEST_F(MM5ImportTest, TheDocumentEntryIsFoundWhateverItsLetterCaseAndReadInTwoPasses)
{
    // The entry name differs in case from the usual Document.xml and shares the archive with two
    // pictures.
    fs::path const path = Write("map.mmap", Archive(Document(kTopicBody), L"document.XML",
                                                    {Entry(L"bin/picture.png", "png"), Entry(L"Preview.png", "p")}));
    MM5EventSchema schema;
    EXPECT_EQ(Import(path, schema), 1);
    EXPECT_EQ(schema.passes, (std::vector<int>{0, 1}));
    // A line holds the pass, the kind of event and the element; a text line adds the PlainText
    // value, a bar and the element's content. The passes differ at ap:Notes, whose end is reported
    // in pass 1 but not in pass 0. ap:Text gives a text line in place of an end in both.
    std::vector<std::string> const expected = {
        "0 start ap:Map", "0 start ap:OneTopic", "0 start ap:Topic", "0 start ap:Notes", "0 start ap:Text",
        "0 text ap:Text=Plan|", "0 end ap:Topic", "0 end ap:OneTopic", "0 end ap:Map",
        "1 start ap:Map", "1 start ap:OneTopic", "1 start ap:Topic", "1 start ap:Notes", "1 end ap:Notes",
        "1 start ap:Text", "1 text ap:Text=Plan|", "1 end ap:Topic", "1 end ap:OneTopic", "1 end ap:Map"};
    EXPECT_EQ(schema.log, expected);
    EXPECT_EQ(FolderNames(), (std::vector<std::string>{"map.mmap"}));

    CMMan5Tags tags;
    EXPECT_EQ(Import(path, tags), 1);
    EXPECT_EQ(FolderNames(), (std::vector<std::string>{"map.mmap"}));
}

TEST_F(MM5ImportTest, ImportsThatCannotSucceedGiveZero)
{
    // The passes are those expected to have begun, which tells how far an import got before it
    // failed. An unclosed element stops pass 0, a foreign root is refused only after both passes,
    // and a bad container never reaches the parser.
    struct Case {
        char const* name;
        std::string archive;
        std::vector<int> passes;
    } const cases[] = {
        {"no document entry",
         Archive("<x/>", L"Document.xml.bak", {Entry(L"sub/Document.xml", Document(kTopicBody))}), {}},
        {"a root other than the map", Archive(Document(kTopicBody, "ap:Other")), {0, 1}},
        {"a malformed document", Archive(Document("<ap:OneTopic>")), {0}},
        {"wrong checksums", mind_map_archive::WithWrongChecksums(Archive(Document(kTopicBody))), {}},
        {"not a zip", Document(kTopicBody), {}},
        {"an empty file", "", {}},
    };
    for (Case const& c : cases) {
        // A new schema per case, because passes accumulate in it.
        MM5EventSchema schema;
        EXPECT_EQ(Import(Write("map.mmap", c.archive), schema), 0) << c.name;
        EXPECT_EQ(schema.passes, c.passes) << c.name;
        CMMan5Tags tags;
        EXPECT_EQ(Import(Write("map.mmap", c.archive), tags), 0) << c.name;
    }
    MM5EventSchema schema;
    EXPECT_EQ(Import(m_folder.Path() / "missing.mmap", schema), 0);
}

TEST_F(MM5ImportTest, AnArchiveCutAnywhereGivesZero)
{
    std::string const whole = Archive(Document(kTopicBody + std::string(3000, ' ')));
    // The whole size is excluded, so every length tried (0, 97, 194 and so on) is a real cut.
    for (std::size_t size = 0; size < whole.size(); size += 97) {
        MM5EventSchema schema;
        EXPECT_EQ(Import(Write("cut.mmap", whole.substr(0, size)), schema), 0) << size;
    }
}

TEST_F(MM5ImportTest, AnErrorOfTheSecondPassGivesZeroAfterACleanFirstPass)
{
    // ap:Fail raises an error just in the pass named by failInPass, and it stands before the
    // topic, so the same archive serves both halves of the test.
    fs::path const path = Write("map.mmap", Archive(Document("<ap:Fail/>" + kTopicBody)));
    MM5EventSchema second;
    second.failInPass = 1;
    EXPECT_EQ(Import(path, second), 0);
    EXPECT_EQ(second.passes, (std::vector<int>{0, 1}));
    // The flag stays true although the import gave 0, so it cannot stand in for the return value.
    EXPECT_TRUE(second.IsMapRead());

    MM5EventSchema first;
    first.failInPass = 0;
    EXPECT_EQ(Import(path, first), 0);
    EXPECT_EQ(first.passes, (std::vector<int>{0}));
}

TEST_F(MM5ImportTest, AnEmptyPathOrNoRootGivesZeroAndTouchesNothing)
{
    MM5EventSchema schema;
    VORE_CENTRAL_TOPIC root;
    EXPECT_EQ(ImportMindManagerDocument("", &root, schema), 0);
    EXPECT_EQ(ImportMindManagerDocument(nullptr, &root, schema), 0);
    fs::path const path = Write("map.mmap", Archive(Document(kTopicBody)));
    EXPECT_EQ(ImportMindManagerDocument(path.c_str(), nullptr, schema), 0);
    // One schema served the three calls, so this shows that none of them began a pass, not even
    // the one with a good archive and no root.
    EXPECT_TRUE(schema.passes.empty());
    EXPECT_EQ(FolderNames(), (std::vector<std::string>{"map.mmap"}));
}

TEST_F(MM5ImportTest, TheDocumentIsInflatedWithinTheLimitOnly)
{
    std::string const padding(3 << 20, ' ');
    fs::path const path = Write("bomb.mmap", Archive(Document(kTopicBody + padding)));
    // About 3 MiB of blanks must pack into less than 64 KiB; otherwise the test would not show
    // that the limit counts inflated bytes.
    ASSERT_LT(fs::file_size(path), 64u * 1024);
    MM5EventSchema small;
    // 1 MiB is below the inflated size and 4 MiB above it, so the same file is refused first and
    // accepted afterwards.
    EXPECT_EQ(Import(path, small, 1 << 20), 0);
    EXPECT_TRUE(small.passes.empty());
    MM5EventSchema enough;
    EXPECT_EQ(Import(path, enough, 4 << 20), 1);

    std::string xml;
    EXPECT_EQ(ReadDocumentEntry(path.c_str(), xml, 1 << 20), EMM5EntryResult::TooLarge);
    // A refused entry leaves no partial text in the output string.
    EXPECT_TRUE(xml.empty());
    EXPECT_EQ(ReadDocumentEntry(path.c_str(), xml), EMM5EntryResult::Ok);
    EXPECT_EQ(xml.size(), Document(kTopicBody + padding).size());
}

TEST_F(MM5ImportTest, TheEntryReaderNamesWhatWentWrong)
{
    std::string xml;
    // A path that cannot be opened and a file that is no zip share one result; a sound zip without
    // the entry and an entry with a wrong checksum have their own.
    EXPECT_EQ(ReadDocumentEntry("", xml), EMM5EntryResult::NotOpened);
    EXPECT_EQ(ReadDocumentEntry(Write("text.mmap", "plain").c_str(), xml), EMM5EntryResult::NotOpened);
    EXPECT_EQ(ReadDocumentEntry(Write("other.mmap", Archive("x", L"Other.xml")).c_str(), xml),
              EMM5EntryResult::NoEntry);
    EXPECT_EQ(ReadDocumentEntry(Write("crc.mmap", mind_map_archive::WithWrongChecksums(Archive("<a/>"))).c_str(), xml),
              EMM5EntryResult::Damaged);
    EXPECT_TRUE(xml.empty());
}

TEST_F(MM5ImportTest, ImportsOnTwoThreadsGiveTwoCorrectResults)
{
    auto body = [](std::string const& text) {
        return "<ap:OneTopic><ap:Topic><ap:Text PlainText=\"" + text + "\">" + std::string(100000, 'x') +
               "</ap:Text></ap:Topic></ap:OneTopic>";
    };
    fs::path const paths[] = {Write("a.mmap", Archive(Document(body("Alpha")))),
                              Write("b.mmap", Archive(Document("<ap:Fail/>" + body("Beta"))))};
    // Each thread writes its own row, and the rows are read after the join, so no lock is needed.
    int results[2][20] = {};
    bool logsRight[2][20] = {};
    auto run = [&](int thread) {
        for (int n = 0; n < 20; ++n) {
            MM5EventSchema schema;
            // Thread 1 fails in its odd rounds: n = 1 sets pass 1 and expects 0, n = 2 sets -1,
            // which matches no pass, and expects 1. Failures thus alternate with successes beside
            // the other thread's imports.
            schema.failInPass = thread == 1 && n % 2 == 1 ? 1 : -1;
            results[thread][n] = Import(paths[thread], schema);
            std::string const expected = std::string("1 text ap:Text=") + (thread == 0 ? "Alpha" : "Beta") + "|" +
                                         std::string(100000, 'x');
            // A failing import is excused from the search, as its error comes before the topic's
            // text in pass 1.
            logsRight[thread][n] = std::find(schema.log.begin(), schema.log.end(), expected) != schema.log.end() ||
                                   schema.failInPass == 1;
        }
    };
    std::thread other(run, 1);
    run(0);
    other.join();
    for (int n = 0; n < 20; ++n) {
        EXPECT_EQ(results[0][n], 1) << n;
        EXPECT_EQ(results[1][n], n % 2 == 1 ? 0 : 1) << n;
        EXPECT_TRUE(logsRight[0][n] && logsRight[1][n]) << n;
    }
}

TEST_F(MM5ImportTest, TheLibraryExportsTheEntryTheApplicationCalls)
{
    // RTLD_NOW makes an unresolved function fail here rather than at its first call, and
    // RTLD_LOCAL keeps the library's symbols out of global lookup.
    void* library = dlopen(FOREIGN_MAP_READER_FILE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    using Entry = int (*)(char const*, VORE_CENTRAL_TOPIC*);
    // dlsym gives an untyped address, so the signature in the cast must be kept equal to the
    // exported function's by hand.
    auto const import = reinterpret_cast<Entry>(dlsym(library, "ImportVOreXmlFile"));
    ASSERT_NE(import, nullptr);
    // The inner function must stay hidden; the application's entry is the exported one.
    EXPECT_EQ(dlsym(library, "ImportMindManagerDocument"), nullptr);
    // The value tables the records' indices name leave the library too.
    auto const* count = static_cast<int const*>(dlsym(library, "_STOCKICONS_COUNT"));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(*count, 81);
    auto const* icons = static_cast<char const* const*>(dlsym(library, "_asStockIcons"));
    ASSERT_NE(icons, nullptr);
    // Index 80 is the last of the 81 names, so the count and the table are checked against each
    // other.
    EXPECT_STREQ(icons[80], "Scales");
    for (char const* table : {"_asRelConnStyle", "_asRelConnShape", "_aAligns", "_aConnStyles", "_aShapes",
                              "_asBoundShapeType"})
        EXPECT_NE(dlsym(library, table), nullptr) << table;

    fs::path const map = Write("map.mmap", Archive(Document(kTopicBody)));
    fs::path const other = Write("other.mmap", Archive(Document(kTopicBody, "ap:Other")));
    auto root = std::make_unique<VORE_CENTRAL_TOPIC>();
    EXPECT_EQ(import(map.c_str(), root.get()), 1);
    EXPECT_TRUE(root->m_arChildren.empty());
    // A fresh root keeps the successful import's data out of the failing calls.
    root = std::make_unique<VORE_CENTRAL_TOPIC>();
    EXPECT_EQ(import(other.c_str(), root.get()), 0);
    EXPECT_EQ(import("", root.get()), 0);
    EXPECT_EQ(import(map.c_str(), nullptr), 0);
    EXPECT_EQ(FolderNames().size(), 2u);
    dlclose(library);
}
