// The reader's XML archive: its error codes and lines, the parser's
// errors and warnings, its optional log, and the pieces it feeds.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "CMM5NewXmlArch.h"
#include "CMMan5XmlSerializer.h"
#include "MM5EventSchema.h"
#include "MindMapArchive.h"
#include "ReaderPass.h"
#include "FileBytes.h"
#include "TempFolder.h"

namespace fs = std::filesystem;
using mind_map_archive::Document;

TEST(CMM5NewXmlArchTest, AnEmptyDocumentParsesNothingWithoutAnError)
{
    MM5EventSchema schema;
    ReaderPassResult const result = RunReaderPass(Initialized(schema), "");
    // Zero bytes are not a well-formed document, since XML demands a root element, yet the pass
    // succeeds. A caller learns only from the handlers whether anything was read.
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(result.errors, "");
    EXPECT_TRUE(schema.log.empty());
}

TEST(CMM5NewXmlArchTest, AMissingFileGivesSixAndOneLine)
{
    TempFolder folder;
    MM5EventSchema schema;
    Initialized(schema);
    CMMan5XmlSerializer serializer;
    // With the schema and its manager in place, the code can come from the file alone and not from
    // errInitialization.
    schema.SetDocManager(&serializer);
    CMM5NewXmlArch arch((folder.Path() / "missing.xml").c_str(), CMM5NewXmlArch::eLoading, false);
    // The constructor does not report the failure to open by itself. The code and the line are
    // checked after StartParser, so a caller that wants to know earlier has to ask IsOpen.
    EXPECT_FALSE(arch.IsOpen());
    arch.SetSchema(&schema);
    EXPECT_EQ(arch.StartParser(), CMM5NewXmlArch::errOpenFile);
    EXPECT_EQ(arch.GetErrors(), "Error: Can't open file.\r\n");
    EXPECT_EQ(arch.GetWarnings(), "");
}

TEST(CMM5NewXmlArchTest, AFileIsParsedLikeTheSameBytesInMemory)
{
    TempFolder folder;
    std::string const xml = Document("<ap:OneTopic><ap:Topic><ap:Text PlainText=\"a\">t</ap:Text></ap:Topic></ap:OneTopic>");
    MM5EventSchema fromFile;
    Initialized(fromFile);
    CMMan5XmlSerializer serializer;
    fromFile.SetDocManager(&serializer);
    // Log entries begin with the pass number, and RunReaderPass reads in pass 1 unless told
    // otherwise. Without the same number here the two logs could not be equal.
    fromFile.SetPassCount(1);
    CMM5NewXmlArch arch(folder.Write("Document.xml", xml).c_str(), CMM5NewXmlArch::eLoading, false);
    arch.SetSchema(&fromFile);
    EXPECT_EQ(arch.StartParser(), 0);

    MM5EventSchema fromMemory;
    EXPECT_EQ(RunReaderPass(Initialized(fromMemory), xml).code, 0);
    EXPECT_EQ(fromFile.log, fromMemory.log);
    // Four starts, one text entry for ap:Text and three ends make eight. The count keeps two empty
    // logs from passing as equal.
    EXPECT_EQ(fromMemory.log.size(), 8u);
}

TEST(CMM5NewXmlArchTest, CommandsItCannotRunGiveTheirCodes)
{
    CMM5NewXmlArch idle;
    EXPECT_EQ(idle.StartParser(), CMM5NewXmlArch::errProcessCommand);
    EXPECT_EQ(idle.GetErrors(), "Error: Can't process command.\r\n");

    // The null device can be opened for writing, so the refusal is due to the storing direction
    // and not to a file that cannot be opened.
    CMM5NewXmlArch storing("/dev/null", CMM5NewXmlArch::eStoring, false);
    EXPECT_FALSE(storing.IsLoading());
    EXPECT_EQ(storing.StartParser(), CMM5NewXmlArch::errProcessCommand);

    CMM5NewXmlArch withoutSchema(std::string_view("<a/>"), "Document.xml");
    EXPECT_EQ(withoutSchema.StartParser(), CMM5NewXmlArch::errInitialization);
    EXPECT_EQ(withoutSchema.GetErrors(), "Error: Initialization error.\r\n");

    MM5EventSchema schema;
    CMM5NewXmlArch withoutManager(std::string_view("<a/>"), "Document.xml");
    // A schema is set this time, but SetDocManager was never called on it. That gives the same
    // code as having no schema at all.
    withoutManager.SetSchema(&Initialized(schema));
    EXPECT_EQ(withoutManager.StartParser(), CMM5NewXmlArch::errInitialization);
}

TEST(CMM5NewXmlArchTest, AddErrorByCodeRecordsItsTextAndZeroClears)
{
    CMM5NewXmlArch arch;
    EXPECT_EQ(arch.AddError(CMM5NewXmlArch::errOpenFile), 6);
    // Zero resets the code but leaves the recorded lines alone: the text of code 6 is still there
    // when GetErrors is compared below.
    EXPECT_EQ(arch.AddError(0), 0);
    EXPECT_EQ(arch.GetErrorCode(), 0);
    // Code 20 has no text of its own, so it is recorded as 13 with the line for an unknown error.
    EXPECT_EQ(arch.AddError(20), 13);
    EXPECT_EQ(arch.GetErrors(), "Error: Can't open file.\r\nError: An unknown error occures.\r\n");
    arch.AddWarning(3);
    // Warning 14 adds no line, and neither warning touches the error code, which is still 13
    // afterwards. Abort then overwrites it with 1.
    arch.AddWarning(14);
    EXPECT_EQ(arch.GetWarnings(), "Warning: Can't allocate memory block.\r\n");
    EXPECT_EQ(arch.GetErrorCode(), 13);
    arch.Abort();
    EXPECT_EQ(arch.GetErrorCode(), 1);
}

TEST(CMM5NewXmlArchTest, LongLinesAreCutAtACharacterBoundary)
{
    CMM5NewXmlArch arch;
    std::string text;
    for (int n = 0; n < 200; ++n)
        text += "\xC3\xBC";  // "ü"
    arch.AddError(text.c_str());
    std::string const& line = arch.GetErrors();
    ASSERT_GE(line.size(), 2u);
    EXPECT_LE(line.size(), CMM5NewXmlArch::kLineSize);
    EXPECT_EQ(line.substr(line.size() - 2), "\r\n");
    std::string const body = line.substr(0, line.size() - 2);
    EXPECT_EQ(body.rfind("Error: ", 0), 0u);
    // "Error: " takes 7 bytes and each ü takes two, so an odd rest would mean that the cut left
    // half a character.
    EXPECT_EQ((body.size() - 7) % 2, 0u) << "a character was cut in half";
    // The line break takes two bytes, so the body has at most kLineSize - 2. It must have at least
    // kLineSize - 4, so the cut gives up no more than two bytes.
    EXPECT_GT(body.size(), CMM5NewXmlArch::kLineSize - 5);
}

TEST(CMM5NewXmlArchTest, AParserWarningIsALineAndLeavesTheCodeAtZero)
{
    MM5EventSchema schema;
    std::string xml = Document("<ap:OneTopic/>");
    xml.replace(xml.find("1.0"), 3, "1.1");
    ReaderPassResult const result = RunReaderPass(Initialized(schema), xml);
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(result.errors, "");
    EXPECT_EQ(result.warnings, "Warning [line 1]: Unsupported version '1.1'\r\n");
    // Start and end of ap:Map and ap:OneTopic: the document is read to its end despite the
    // warning.
    EXPECT_EQ(schema.log.size(), 4u);
}

TEST(CMM5NewXmlArchTest, AMalformedDocumentStopsTheHandlersAtItsError)
{
    MM5EventSchema schema;
    std::string const xml = Document("<ap:OneTopic><ap:Topic></ap:OneTopic><ap:OneTopic/><ap:Fail/>");
    ReaderPassResult const result = RunReaderPass(Initialized(schema), xml);
    EXPECT_TRUE(result.code == CMM5NewXmlArch::errParsing || result.code == CMM5NewXmlArch::errUnknown)
        << result.code;
    // Error lines write "Line" with a capital and warning lines "line" in lower case. The tests
    // compare the text exactly, so the two must stay as they are.
    EXPECT_NE(result.errors.find("Error [Line 2]: Opening and ending tag mismatch"), std::string::npos)
        << result.errors;
    // The elements open at the error get no end call, and the later ap:OneTopic and ap:Fail get no
    // start.
    EXPECT_EQ(schema.log, (std::vector<std::string>{"1 start ap:Map", "1 start ap:OneTopic", "1 start ap:Topic"}));
}

TEST(CMM5NewXmlArchTest, AnErrorAHandlerAddsStopsEveryLaterHandlerInThePiece)
{
    MM5EventSchema schema;
    schema.failInPass = 1;
    std::string const xml = Document("<ap:Fail/><ap:OneTopic><ap:Topic/></ap:OneTopic>");
    // The document must fit into one piece: the parser then already holds the later elements when
    // the handler fails, so stopping between pieces would not be enough.
    ASSERT_LT(xml.size(), CMM5NewXmlArch::kPieceSize);
    ReaderPassResult const result = RunReaderPass(Initialized(schema), xml);
    EXPECT_EQ(result.code, CMM5NewXmlArch::errUnknown);
    EXPECT_EQ(result.errors, "Error [Line 2]: the handler refuses the element\r\n");
    EXPECT_EQ(schema.log, (std::vector<std::string>{"1 start ap:Map", "1 start ap:Fail"}));
}

TEST(CMM5NewXmlArchTest, AnExceptionOfAHandlerFailsThePassWithoutLeavingIt)
{
    MM5EventSchema schema;
    schema.throwOnStart = true;
    // An exception that got out of RunReaderPass would fail the test here. It has to be turned
    // into errUnknown inside the pass, with the ap:OneTopic after it left unhandled.
    ReaderPassResult const result = RunReaderPass(Initialized(schema), Document("<ap:Throw/><ap:OneTopic/>"));
    EXPECT_EQ(result.code, CMM5NewXmlArch::errUnknown);
    EXPECT_EQ(schema.log, (std::vector<std::string>{"1 start ap:Map", "1 start ap:Throw"}));
}

TEST(CMM5NewXmlArchTest, ALogIsWrittenOnlyWhenAskedAndOnlyWhenItHoldsSomething)
{
    TempFolder folder;
    MM5EventSchema schema;
    Initialized(schema);
    CMMan5XmlSerializer serializer;
    schema.SetDocManager(&serializer);
    fs::path const good = folder.Write("good.xml", Document("<ap:OneTopic/>"));
    fs::path const bad = folder.Write("bad.xml", Document("<ap:OneTopic>"));
    for (fs::path const& path : {good, bad}) {
        // The last argument asks for a log. It is written beside the document with the extension
        // .xlog, and the archive is gone before the loop's results are examined.
        CMM5NewXmlArch arch(path.c_str(), CMM5NewXmlArch::eLoading, true);
        arch.SetSchema(&schema);
        arch.StartParser();
    }
    EXPECT_FALSE(fs::exists(folder.Path() / "good.xlog"));
    ASSERT_TRUE(fs::exists(folder.Path() / "bad.xlog"));
    std::string const log = ReadFile(folder.Path() / "bad.xlog");
    EXPECT_EQ(log.rfind("Error [Line ", 0), 0u) << log;
    // In memory the lines end in "\r\n", but the log file has plain "\n".
    EXPECT_EQ(log.find('\r'), std::string::npos);
    EXPECT_EQ(log.back(), '\n');
}
