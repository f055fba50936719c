/*
 * Drives the XML archive in storing mode and compares the files it leaves with literal text, byte
 * for byte. The tests of the output format hand a function of save calls to one helper, which
 * opens an archive on a temporary file, runs the steps, closes it and strips the declaration. The
 * tests of failures and of the log open the archive themselves, because they need its result
 * codes, error text or log path. Saving belongs between open and close, and the result of the
 * close tells whether the document was written.
 */
#include "CNewXmlArch.h"
#include "FileBytes.h"
#include "FileSizeLimit.h"
#include "RedirectedUserFolders.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <functional>
#include <string>

namespace {

class XmlWriterTest : public ::testing::Test {
protected:
    // What the archive writes for the steps, after the declaration.
    std::string Written(std::function<void(CNewXmlArch&)> const& steps)
    {
        // Every call writes the same path with a new archive, so a test can call this in a loop
        // and each result replaces the one before.
        std::filesystem::path const file = m_folder.Path() / "out.xml";
        CNewXmlArch archive;
        EXPECT_TRUE(archive.Open(file.wstring(), CNewXmlArch::modeStoring, false));
        steps(archive);
        // The file is read only after the close, which is where a failed write is reported.
        EXPECT_TRUE(archive.Close());
        std::string bytes = ReadFile(file);
        std::string const declaration = "<?xml version='1.0' encoding='utf-8'?>\n";
        EXPECT_EQ(bytes.substr(0, declaration.size()), declaration);
        // A file shorter than the declaration makes this throw, which fails the test instead of
        // returning a misleading remainder.
        return bytes.substr(declaration.size());
    }

    TempFolder m_folder;
};

TEST_F(XmlWriterTest, IndentsOneTabPerOpenElementButNotRightAfterTheDeclaration)
{
    EXPECT_EQ(Written([](CNewXmlArch& a) {
                  a.SaveTagBegin("Project");
                  a.SaveTagAttribute("xmlns", "http://x/y");
                  // Closes the start tag with its bracket, so attributes have to be saved before
                  // it. No line break is written here, which is why Name follows directly and
                  // without a tab.
                  a.SaveContextBegin();
                  a.SaveTag("Name", L"a<b & c>d");
                  a.SaveTagBegin("Tasks");
                  a.SaveContextBegin();
                  // Puts the break after the Tasks start tag. Without it UID would stand on the
                  // same line, as Name does after Project. UID then gets two tabs, one each for
                  // the open Project and Tasks.
                  a.EndLn();
                  a.SaveTag("UID", 1);
                  a.SaveTagBegin("Empty");
                  // No content was begun for this element, so ending it gives the short form with
                  // a slash and not a pair of tags.
                  a.SaveTagEnd();
                  a.SaveTagEnd("Tasks");
                  a.SaveTagEnd("Project");
              }),
              "<Project xmlns='http://x/y'><Name>a&lt;b &amp; c&gt;d</Name>\n"
              "\t<Tasks>\n"
              "\t\t<UID>1</UID>\n"
              "\t\t<Empty/>\n"
              "\t</Tasks>\n"
              "</Project>\n");
}

TEST_F(XmlWriterTest, WritesEachValueTypeInItsForm)
{
    struct Case {
        char const* name;
        std::function<void(CNewXmlArch&)> write;
        char const* expected;
    };
    // The argument's type picks the form, so the suffixes matter: an unsigned long is a colour, a
    // long is a plain number. In 0x332211 the low byte is red, giving 0x11, 0x22, 0x33 as 17, 34,
    // 51. Carriage returns become references because an XML parser would turn a raw CR LF into a
    // single line feed. Characters that XML 1.0 forbids disappear, while a tab stays.
    Case const cases[] = {
        {"bool", [](CNewXmlArch& a) { a.SaveTag("V", true); }, "<V>TRUE</V>\n"},
        {"false", [](CNewXmlArch& a) { a.SaveTag("V", false); }, "<V>FALSE</V>\n"},
        {"colour", [](CNewXmlArch& a) { a.SaveTag("V", 0x332211ul); }, "<V>RGB(17,34,51)</V>\n"},
        {"float", [](CNewXmlArch& a) { a.SaveTag("V", 1.5f); }, "<V>1.500000</V>\n"},
        {"double", [](CNewXmlArch& a) { a.SaveTag("V", 480.0); }, "<V>480.000000</V>\n"},
        {"long", [](CNewXmlArch& a) { a.SaveTag("V", -7L); }, "<V>-7</V>\n"},
        {"short", [](CNewXmlArch& a) { a.SaveTag("V", short{-3}); }, "<V>-3</V>\n"},
        {"char", [](CNewXmlArch& a) { a.SaveTag("V", 'x'); }, "<V>x</V>\n"},
        {"utf8", [](CNewXmlArch& a) { a.SaveTag("V", "\xC3\xA4<"); }, "<V>\xC3\xA4&lt;</V>\n"},
        {"wide", [](CNewXmlArch& a) { a.SaveTag("V", std::wstring(L"\u00e4\u20ac")); },
         "<V>\xC3\xA4\xE2\x82\xAC</V>\n"},
        {"apostrophe in content", [](CNewXmlArch& a) { a.SaveTag("V", L"it's \"q\""); }, "<V>it's \"q\"</V>\n"},
        {"apostrophe in attribute",
         [](CNewXmlArch& a) {
             // Attribute values are delimited by apostrophes, so an apostrophe inside one must be
             // escaped or it would end the value. In element content both kinds of quote stay as
             // they are.
             a.SaveTagBegin("V");
             a.SaveTagAttribute("n", L"it's \"q\"");
             a.SaveTagEnd();
         },
         "<V n='it&apos;s &quot;q&quot;'/>\n"},
        {"forbidden characters dropped", [](CNewXmlArch& a) { a.SaveTag("V", std::wstring(L"a\x01\x0B" L"b\xFFFE\tc")); },
         "<V>ab\tc</V>\n"},
        {"carriage return kept as a reference", [](CNewXmlArch& a) { a.SaveTag("V", L"a\r\nb"); },
         "<V>a&#13;\nb</V>\n"},
        {"null text", [](CNewXmlArch& a) { a.SaveTag("V", static_cast<wchar_t const*>(nullptr)); }, "<V></V>\n"},
    };
    for (Case const& c : cases)
        EXPECT_EQ(Written(c.write), c.expected) << c.name;
}

TEST_F(XmlWriterTest, WritesALongNameWhole)
{
    // At 10000 characters, a name cut to a smaller fixed buffer anywhere on the way would show as
    // a shorter result.
    std::wstring const name(10000, L'n');
    EXPECT_EQ(Written([&](CNewXmlArch& a) { a.SaveTag("V", name); }),
              "<V>" + std::string(10000, 'n') + "</V>\n");
}

TEST_F(XmlWriterTest, WritesByteBlocksAsBase64PiecesOfAHundredBytes)
{
    // 250 bytes make pieces of 100, 100 and 50. Each piece is encoded and padded on its own, so
    // padding also occurs in the middle of the text and the whole is not one continuous base64
    // run.
    std::string const block(250, '\x7F');
    std::string const written = Written([&](CNewXmlArch& a) { a.SaveTag("B", block.data(), block.size()); });
    // 100 bytes give 136 characters ending in "==", 50 bytes give 68 ending in "=".
    ASSERT_EQ(written.size(), std::string("<B></B>\n").size() + 136 + 136 + 68);
    // Skips the three characters of the start tag. The pieces then begin at 0, 136 and 272, so
    // their last groups of four stand at 132, 268 and 336. One leftover 0x7F byte encodes as fw==,
    // two as f38=.
    std::string const body = written.substr(3, 136 + 136 + 68);
    EXPECT_EQ(body.substr(132, 4), "fw==");
    EXPECT_EQ(body.substr(268, 4), "fw==");
    EXPECT_EQ(body.substr(336, 4), "f38=");
}

TEST_F(XmlWriterTest, CdataKeepsTheTextAndSplitsItsClosers)
{
    struct Case {
        std::wstring text;
        char const* expected;
    };
    // The sequence that closes a section cannot be escaped inside it, so it is divided between
    // two: the brackets end one section and the greater-than sign begins the next. Two closers
    // therefore give three sections. A carriage return stays raw here, since references are not
    // recognised within CDATA.
    Case const cases[] = {
        {L"C:\\reports\r\nnext", "<Notes><![CDATA[C:\\reports\r\nnext]]></Notes>\n"},
        {L"a]]>b", "<Notes><![CDATA[a]]]]><![CDATA[>b]]></Notes>\n"},
        {L"]]>]]>", "<Notes><![CDATA[]]]]><![CDATA[>]]]]><![CDATA[>]]></Notes>\n"},
        {L"x\x01y", "<Notes><![CDATA[xy]]></Notes>\n"},
    };
    for (Case const& c : cases)
        EXPECT_EQ(Written([&](CNewXmlArch& a) { a.SaveCdataTag("Notes", c.text); }), c.expected);
}

TEST_F(XmlWriterTest, NumbersDoNotFollowTheUsersLocale)
{
    auto const write = [](CNewXmlArch& a) {
        a.SaveTag("D", 1234.5);
        a.SaveTag("F", -0.25f);
        a.SaveTag("L", 1234567L);
    };
    std::string const plain = Written(write);
    // Copied into a string because a later setlocale call may overwrite the text the returned
    // pointer refers to.
    std::string const previous = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "no de_DE.UTF-8 locale (scripts/install-deps.sh makes it)";
    std::string const german = Written(write);
    // The locale belongs to the whole process, so it is put back before the results are compared.
    // Under German rules a number printed through the locale would have a decimal comma,
    // 1234,500000.
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_EQ(german, plain);
    EXPECT_EQ(plain, "<D>1234.500000</D>\n<F>-0.250000</F>\n<L>1234567</L>\n");
}

TEST_F(XmlWriterTest, AFileThatCannotBeMadeFailsTheOpen)
{
    CNewXmlArch archive;
    // This device exists and can be opened for writing, but writes to it fail for lack of space.
    // The open itself must refuse it. The same archive object is then tried on a path whose folder
    // is missing.
    EXPECT_FALSE(archive.Open(L"/dev/full", CNewXmlArch::modeStoring, false));
    EXPECT_EQ(archive.GetErrorCode(), CNewXmlArch::errOpenFile);
    EXPECT_FALSE(archive.Open((m_folder.Path() / "missing" / "x.xml").wstring(), CNewXmlArch::modeStoring, false));
}


TEST_F(XmlWriterTest, AWriteThatFailsFailsTheCloseAndKeepsTheOldFile)
{
    std::filesystem::path const file = m_folder.Write("plan.xml", "old contents");
    CNewXmlArch archive;
    ASSERT_TRUE(archive.Open(file.wstring(), CNewXmlArch::modeStoring, false));
    {
        FileSizeLimit limit(4096);
        // Each element takes 25 bytes with its line break, so the loop produces about 500000 bytes
        // against a limit of 4096. The save calls return nothing to check, and the failure
        // surfaces at the close, which must happen while the limit holds.
        for (int i = 0; i < 20000; ++i)
            archive.SaveTag("Name", L"a task name");
        EXPECT_FALSE(archive.Close());
    }
    EXPECT_EQ(ReadFile(file), "old contents");
    EXPECT_NE(archive.GetErrors().find(L"Error: "), std::wstring::npos);
    // The folder may contain the old document and nothing else, so anything created for the failed
    // write has to be removed again.
    for (auto const& entry : std::filesystem::directory_iterator(m_folder.Path()))
        EXPECT_EQ(entry.path().filename(), "plan.xml") << "a temporary file was left";
}

TEST_F(XmlWriterTest, ErrorsGoToALogInTheStateFolderMadeOnlyForAnEntry)
{
    RedirectedUserFolders folders(m_folder.Path());
    std::filesystem::path const file = m_folder.Path() / "plan.xml";
    std::filesystem::path const besideTheFile = m_folder.Path() / "plan.xlog";
    // This file has the name a log beside the document would take. It must keep its contents
    // through both archives below.
    m_folder.Write("plan.xlog", "the user's own file");
    {
        CNewXmlArch archive;
        ASSERT_TRUE(archive.Open(file.wstring(), CNewXmlArch::modeStoring, true));
        // Logging is asked for in this open, but a save without errors adds no entry, so not even
        // the state folder may appear.
        archive.SaveTag("Name", L"x");
        EXPECT_TRUE(archive.Close());
        archive.CloseLog();
    }
    EXPECT_FALSE(std::filesystem::exists(m_folder.Path() / "state")) << "a log without entries was made";
    EXPECT_EQ(ReadFile(besideTheFile), "the user's own file");

    std::filesystem::path const logs = m_folder.Path() / "state" / "Brevanti" / "Logs";
    std::filesystem::create_directories(logs);
    // The stream is a temporary that closes at the end of the statement, so the earlier log is on
    // disk before the archive chooses a name. With plan.xlog taken, the new log becomes
    // plan-1.xlog.
    std::ofstream(logs / "plan.xlog") << "an earlier log";
    CNewXmlArch archive;
    ASSERT_TRUE(archive.Open(file.wstring(), CNewXmlArch::modeStoring, true));
    archive.AddError(L"x");
    archive.AddError(CNewXmlArch::errTypeMismatch);
    // The text kept in memory separates entries with CR LF, while the log file read below has
    // plain line feeds. The error code is the one given with the second entry.
    EXPECT_EQ(archive.GetErrors(), L"Error: x\r\nError: Type mismatch.\r\n");
    EXPECT_EQ(archive.GetErrorCode(), CNewXmlArch::errTypeMismatch);
    EXPECT_EQ(archive.GetLog().GetPath(), (logs / "plan-1.xlog").string());
    archive.CloseLog();
    EXPECT_EQ(ReadFile(logs / "plan-1.xlog"), "Error: x\nError: Type mismatch.\n");
    EXPECT_EQ(ReadFile(logs / "plan.xlog"), "an earlier log");
    EXPECT_EQ(ReadFile(besideTheFile), "the user's own file");
}

}  // namespace
