// The reader's SAX dispatch: registered elements under their permitted
// parents, transparent unregistered ones, misplaced and unloaded
// subtrees, and text collected whole.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CMM5NewXmlArch.h"
#include "MM5EventSchema.h"
#include "MindMapArchive.h"
#include "ReaderPass.h"

using mind_map_archive::Document;
using Log = std::vector<std::string>;

TEST(CMM5NewSaxInterfaceTest, AnUnregisteredElementIsTransparentAndItsTextJoinsTheParent)
{
    MM5EventSchema schema;
    std::string const xml =
        Document("<ap:OneTopic>one <ap:Wrapper>two <ap:Topic/> three</ap:Wrapper> four</ap:OneTopic>");
    ReaderPassResult const result = RunReaderPass(Initialized(schema), xml);
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(result.warnings, "");
    // ap:Wrapper has no entry of its own, yet the ap:Topic inside it is handled: for the parent
    // check ap:Topic counts as standing directly under ap:OneTopic.
    EXPECT_EQ(schema.log, (Log{"1 start ap:Map", "1 start ap:OneTopic", "1 start ap:Topic", "1 end ap:Topic",
                               "1 end ap:OneTopic", "1 end ap:Map"}));
    ASSERT_NE(schema.GetData("apOneTopic"), nullptr);
    // The pieces "one ", "two ", " three" and " four" are joined untrimmed. The double space is
    // what stood on either side of ap:Topic.
    EXPECT_STREQ(schema.GetData("apOneTopic")->GetData(), "one two  three four");
}

TEST(CMM5NewSaxInterfaceTest, AMisplacedElementIsReportedOnceAndNothingInsideItIsHandled)
{
    // The second argument of Document names the root element, so in the case of a child at the top
    // the whole document is one misplaced subtree and the log stays empty.
    struct Case {
        char const* name;
        std::string xml;
        std::string warnings;
        Log log;
    } const cases[] = {
        {"a nested root", Document("<ap:Map><ap:OneTopic><ap:Topic/></ap:OneTopic></ap:Map><ap:OneTopic/>"),
         "Warning [line 2]: Misplaced tag ap:Map is ignored.\r\n",
         {"1 start ap:Map", "1 start ap:OneTopic", "1 end ap:OneTopic", "1 end ap:Map"}},
        {"a child at the top", Document("<ap:Text PlainText=\"x\"/><ap:OneTopic/>", "ap:Topic"),
         "Warning [line 2]: Misplaced tag ap:Topic is ignored.\r\n",
         {}},
        {"a child under the wrong parent", Document("<ap:Topic><ap:OneTopic/></ap:Topic><ap:OneTopic/>"),
         "Warning [line 2]: Misplaced tag ap:Topic is ignored.\r\n",
         {"1 start ap:Map", "1 start ap:OneTopic", "1 end ap:OneTopic", "1 end ap:Map"}},
    };
    for (Case const& c : cases) {
        MM5EventSchema schema;
        ReaderPassResult const result = RunReaderPass(Initialized(schema), c.xml);
        EXPECT_EQ(result.code, 0) << c.name;
        // The comparison is exact, so it also proves that the registered elements inside a
        // misplaced one add no warnings of their own. In the first case ap:Map holds ap:OneTopic
        // and ap:Topic, yet one line comes out.
        EXPECT_EQ(result.warnings, c.warnings) << c.name;
        EXPECT_EQ(schema.log, c.log) << c.name;
    }
}

TEST(CMM5NewSaxInterfaceTest, AMisplacedWarningWithAHugeNameIsCutToItsLine)
{
    // The test schema drops colons, so this long name is a registered one.
    std::string const name = "ap" + std::string(400, ':') + "Topic";
    MM5EventSchema schema;
    ReaderPassResult const result = RunReaderPass(Initialized(schema), Document("", name));
    EXPECT_EQ(result.code, 0);
    // The name alone has 2 + 400 + 5 = 407 bytes. The prefix checked next shows that the cut takes
    // the tail of the name and leaves the line number and the start of the name readable.
    EXPECT_LE(result.warnings.size(), CMM5NewXmlArch::kLineSize);
    EXPECT_EQ(result.warnings.rfind("Warning [line 2]: Misplaced tag ap::::", 0), 0u);
    EXPECT_TRUE(schema.log.empty());
}

TEST(CMM5NewSaxInterfaceTest, AnElementItsStartHandlerUnloadsGetsNoEndAndTheNextIsHandled)
{
    MM5EventSchema schema;
    // The second ap:Skip lies inside the first, so its end tag must not end the skipping. If it
    // did, the outer end tag could reach an end handler and add an entry to the log.
    std::string const xml = Document(
        "<ap:Skip><ap:OneTopic/><ap:Skip/><x>lost text</x></ap:Skip><ap:OneTopic><ap:Topic><ap:Notes>"
        "<ap:Text PlainText=\"n\"/></ap:Notes></ap:Topic></ap:OneTopic>");
    ReaderPassResult const first = RunReaderPass(Initialized(schema), xml, 0);
    EXPECT_EQ(first.code, 0);
    // In this pass ap:Notes is unloaded like ap:Skip and has no end entry. In pass 1 it gets one,
    // while ap:Skip is unloaded again.
    EXPECT_EQ(schema.log, (Log{"0 start ap:Map", "0 start ap:Skip", "0 start ap:OneTopic", "0 start ap:Topic",
                               "0 start ap:Notes", "0 end ap:Topic", "0 end ap:OneTopic", "0 end ap:Map"}));
    EXPECT_EQ(schema.GetData("apSkip"), nullptr);
    EXPECT_EQ(schema.GetData("apNotes"), nullptr);

    schema.log.clear();
    // The schema goes in without Initialized, so the tags registered for pass 0 serve pass 1 too.
    // The log was cleared because it would otherwise hold the entries of both passes.
    ReaderPassResult const second = RunReaderPass(schema, xml, 1);
    EXPECT_EQ(second.code, 0);
    EXPECT_EQ(schema.log, (Log{"1 start ap:Map", "1 start ap:Skip", "1 start ap:OneTopic", "1 start ap:Topic",
                               "1 start ap:Notes", "1 end ap:Notes", "1 end ap:Topic", "1 end ap:OneTopic",
                               "1 end ap:Map"}));
}

TEST(CMM5NewSaxInterfaceTest, TextSplitByTheParserArrivesWhole)
{
    std::string text;
    // The text covers at least three pieces and is full of two-byte characters, so a piece may end
    // in the middle of one. The running number makes the repeats differ, so a lost or doubled
    // stretch shows up.
    for (int n = 0; text.size() < 3 * CMM5NewXmlArch::kPieceSize; ++n)
        text += "Gr\xC3\xBC\xC3\x9F" "e " + std::to_string(n) + " ";
    std::string const xml = Document("<ap:OneTopic><ap:Topic><ap:Text PlainText=\"a &amp; b, c\">" + text +
                                     "&amp;&#x20AC;<![CDATA[<raw>]]>" + text + "</ap:Text></ap:Topic></ap:OneTopic>");
    MM5EventSchema schema;
    ReaderPassResult const result = RunReaderPass(Initialized(schema), xml);
    EXPECT_EQ(result.code, 0);
    // The ap:Text element is logged at its end as one entry with its PlainText, a bar and its
    // whole text. Entities, the character reference and the CDATA section arrive in it as plain
    // characters.
    Log expected = {"1 start ap:Map", "1 start ap:OneTopic", "1 start ap:Topic", "1 start ap:Text",
                    "1 text ap:Text=a & b, c|" + text + "&\xE2\x82\xAC<raw>" + text, "1 end ap:Topic",
                    "1 end ap:OneTopic", "1 end ap:Map"};
    EXPECT_EQ(schema.log, expected);
}

TEST(CMM5NewSaxInterfaceTest, RepeatedNamesAndAttributesKeepTheirLastValue)
{
    MM5EventSchema schema;
    std::string const xml = Document(
        "<ap:OneTopic><ap:Topic><ap:Text PlainText=\"first\" F=\"1,2\">x</ap:Text>"
        "<ap:Text PlainText=\"second\">y</ap:Text></ap:Topic></ap:OneTopic>");
    EXPECT_EQ(RunReaderPass(Initialized(schema), xml).code, 0);
    CMM5NewParamCell const* cell = schema.GetData("ap:Text");
    ASSERT_NE(cell, nullptr);
    EXPECT_STREQ(cell->GetAttribute("PlainText"), "second");
    // F stood on the first ap:Text only. The second occurrence replaces the stored data as a whole
    // and does not merge into it.
    EXPECT_EQ(cell->GetAttribute("F"), nullptr);
    EXPECT_STREQ(cell->GetData(), "y");
}

TEST(CMM5NewSaxInterfaceTest, ADocumentCutInsideASkippedSubtreeFails)
{
    MM5EventSchema schema;
    // Three elements are still open at the end. Skipping silences the handlers, but the parser has
    // to go on reading and report the missing end tags.
    std::string const xml = "<ap:Map xmlns:ap=\"urn:ventomap:fixture:map\"><ap:Skip><x>unfinished";
    ReaderPassResult const result = RunReaderPass(Initialized(schema), xml);
    EXPECT_EQ(result.code, CMM5NewXmlArch::errParsing);
    EXPECT_NE(result.errors.find("Parsing error occures."), std::string::npos);
}

TEST(CMM5NewSaxInterfaceTest, EntitiesExpandButTheirGrowthIsBounded)
{
    MM5EventSchema nested;
    // Entity f expands to "xyx" and g to three of them, "xyxxyxxyx". With the "x" of e in front,
    // the text begins "xxyxxyxxyx".
    std::string const xml =
        "<!DOCTYPE ap:Map [<!ENTITY e \"x\"><!ENTITY f \"&e;y&e;\"><!ENTITY g \"&f;&f;&f;\">]>"
        "<ap:Map><ap:OneTopic>&e;&g;&#x20AC;&amp;</ap:OneTopic></ap:Map>";
    EXPECT_EQ(RunReaderPass(Initialized(nested), xml).code, 0);
    ASSERT_NE(nested.GetData("apOneTopic"), nullptr);
    EXPECT_STREQ(nested.GetData("apOneTopic")->GetData(), "xxyxxyxxyx\xE2\x82\xAC&");

    MM5EventSchema huge;
    ReaderPassResult const result = RunReaderPass(Initialized(huge), mind_map_archive::Laughs(9));
    EXPECT_NE(result.code, 0);
    // The log stops after the start of ap:OneTopic, so the pass gives up during the expansion and
    // calls no end handler for the elements still open.
    EXPECT_EQ(huge.log, (Log{"1 start ap:Map", "1 start ap:OneTopic"}));
}
