// The reader's schema over documents of our writer (MindMapWriter.h): the
// registration and value tables, the topic tree with its level, floating
// and callout defaults, texts and font runs, shapes and colours, icons,
// pictures, notes, links and tasks, relationships and boundaries, and the
// walks over trees deeper than any recursion would take.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "CBase64.h"
#include "CMMan5Tags.h"
#include "CMMan5XmlSerializer.h"
#include "MM5Import.h"
#include "MM5PictureStore.h"
#include "MM5ValueTables.h"
#include "MindMapWriter.h"
#include "TempFolder.h"
#include "VORERecords.h"

namespace fs = std::filesystem;
using namespace mind_map_writer;

namespace {

// One document read in memory through both passes.
struct Reading {
    // Declared before the schema, so it is destroyed after it: the schema was handed this root and
    // must not outlive it.
    std::unique_ptr<VORE_CENTRAL_TOPIC> root = std::make_unique<VORE_CENTRAL_TOPIC>();
    CMMan5Tags schema;
    bool loaded = false;
    std::string warnings;

    // Gives null past the end instead of reading outside the vector. A test that dereferences the
    // result relies on that topic having been read.
    VORE_TOPIC* Child(std::size_t index) const
    {
        return index < root->m_arChildren.size() ? root->m_arChildren[index] : nullptr;
    }
};

// The reading lives on the heap and is returned by pointer, so the root and the schema keep their
// addresses after the return. The serializer ends with this function, which is why its warnings
// are copied out.
std::unique_ptr<Reading> Read(std::string const& xml)
{
    auto reading = std::make_unique<Reading>();
    EXPECT_TRUE(reading->schema.Initialize());
    CMMan5XmlSerializer serializer;
    // A parse without errors does not prove that a map was met, so both answers must be true
    // before a reading counts as loaded.
    reading->loaded = serializer.LoadDocument(xml, "Document.xml", &reading->schema, reading->root.get()) &&
                      reading->schema.IsMapRead();
    reading->warnings = serializer.GetWarnings();
    return reading;
}

Topic Named(std::string const& text, std::string const& id = {})
{
    Topic topic;
    topic.text = text;
    topic.id = id;
    return topic;
}

std::vector<std::string> Texts(std::vector<VORE_TOPIC*> const& topics)
{
    std::vector<std::string> texts;
    for (VORE_TOPIC const* topic : topics)
        texts.push_back(topic->m_sText);
    return texts;
}

// The length is given because the bytes contain zeros, at which a plain literal would end. Eight
// bytes of signature, four of chunk length and four of chunk name make 16.
std::string const kPng("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16);
std::string const kJpeg("\xFF\xD8\xFF\xE0\0\x10JFIF", 10);

}  // namespace

TEST(CMMan5Tags, TheTablesAreExportedInTheFormatsOrder)
{
    EXPECT_EQ(_STOCKICONS_COUNT, 81);
    EXPECT_STREQ(_asStockIcons[0], "Lightbulb");
    EXPECT_STREQ(_asStockIcons[80], "Scales");
    // Nameless entries keep their places so that the later icons keep their indexes. Topics store
    // icons by index, so removing an empty entry would shift every icon after it.
    for (int empty : {4, 24, 42, 45, 46, 48, 50, 51, 53, 59, 68, 77})
        EXPECT_STREQ(_asStockIcons[empty], "") << empty;
    EXPECT_STREQ(_asRelConnShape[5], "OvalArrow");
    EXPECT_STREQ(_aShapes[CMMan5Tags::kImageShape], "Image");
    EXPECT_STREQ(_aConnStyles[7], "Angle");
    EXPECT_STREQ(_asBoundShapeType[4], "Waves");
    EXPECT_STREQ(_aAligns[0], "Vertical");
    struct Dash {
        char const* name;
        int style;
    } const dashes[] = {{"Solid", 1}, {"RoundDot", 8}, {"SquareDot", 8}, {"Dash", 5}, {"DashDot", 3},
                        {"LongDash", 7}, {"LongDashDot", 12}, {"LongDashDotDot", 13}, {"Zigzag", 8}, {"", 8}};
    // A name the function does not know, and an empty one, give 8, the same style as the two
    // dotted names.
    for (Dash const& dash : dashes)
        EXPECT_EQ(CMMan5Tags::DashStyle(dash.name), dash.style) << dash.name;
}

TEST(CMMan5Tags, OnlyAMapElementTheTableAcceptsImports)
{
    Topic central = Named("Plan");
    central.subTopics = {Named("One")};
    std::string const topic = Element("ap:OneTopic", {}, TopicXml(central));
    struct Case {
        char const* name;
        std::string xml;
        bool loaded;
    } const cases[] = {
        {"the map", mind_map_archive::Document(topic), true},
        {"another root", mind_map_archive::Document(topic, "ap:Other"), false},
        {"a map inside unregistered elements only", mind_map_archive::Document(Element("ap:Map", {}, topic), "x"), true},
        {"no map at all", mind_map_archive::Document(topic, "x"), false},
    };
    for (Case const& c : cases) {
        // The unregistered root "x" is transparent, so an ap:Map inside it still counts as
        // standing at the top. Without an ap:Map nothing is imported and the central topic keeps
        // its empty text.
        auto const reading = Read(c.xml);
        EXPECT_EQ(reading->loaded, c.loaded) << c.name;
        EXPECT_EQ(reading->root->m_sText, c.loaded ? "Plan" : "") << c.name;
    }
    // The colon may stand anywhere; a name without it is not the element.
    auto const moved = Read(mind_map_archive::Document("<ap:OneTopic><a:pTopic OId=\"c\"><ap:Text PlainText=\"Moved\"/>"
                                                       "</a:pTopic></ap:OneTopic><ap:OneTopic><Topic><ap:Text "
                                                       "PlainText=\"Bare\"/></Topic></ap:OneTopic>"));
    // Names are compared without regard to where the colon stands, so a:pTopic is a topic. Topic
    // without a colon is unregistered, and the ap:Text inside it must not replace "Moved".
    EXPECT_EQ(moved->root->m_sText, "Moved");
    EXPECT_EQ(moved->root->m_sID, "c");
    // A topic straight under the map is misplaced: skipped with a warning.
    auto const misplaced = Read(mind_map_archive::Document(TopicXml(Named("Stray")) + topic));
    EXPECT_TRUE(misplaced->loaded);
    EXPECT_EQ(misplaced->root->m_sText, "Plan");
    EXPECT_NE(misplaced->warnings.find("ap:Topic"), std::string::npos);
}

TEST(CMMan5Tags, ListsOfSubTopicsKeepExactlyTheTopicsTheyHold)
{
    Topic central = Named("Plan", "c");
    Topic two = Named("Two");
    // The list element is written although it holds no topic, which differs from a topic that has
    // no list at all.
    two.emptySubTopics = true;
    Topic three = Named("Three");
    three.subTopics = {Named("3a"), Named("3b")};
    central.subTopics = {Named("One"), two, three};
    auto const reading = Read(Map(central));
    ASSERT_TRUE(reading->loaded);
    EXPECT_EQ(Texts(reading->root->m_arChildren), (std::vector<std::string>{"One", "Two", "Three"}));
    EXPECT_TRUE(reading->Child(1)->m_arChildren.empty()) << "an empty list makes one spare and deletes it";
    EXPECT_EQ(Texts(reading->Child(2)->m_arChildren), (std::vector<std::string>{"3a", "3b"}));
    // Levels count from the main topics: "Three" is at level 0 and its sub-topic "3a" at level 1.
    EXPECT_EQ(reading->Child(2)->m_arChildren[0]->m_nLevel, 1);
    EXPECT_EQ(reading->Child(2)->m_arChildren[0]->m_pParent, reading->Child(2));
    EXPECT_EQ(reading->root->m_sID, "c");
    // The document title is the text of the central topic.
    EXPECT_EQ(reading->root->m_sDocTitle, "Plan");
}

TEST(CMMan5Tags, FloatingTopicsAndCalloutsTakeTheirDefaultsAndPlaces)
{
    std::string const style = StyleGroup(
        LevelGroup("0", DefaultText("Main")) + LevelGroup("1", DefaultText("Sub")) +
        Element("ap:LabelTopicDefaultsGroup", {}, DefaultText("Floating")) +
        Element("ap:CalloutTopicDefaultsGroup", {}, DefaultText("Callout")));
    // The topics here are written without a text, so each shows the text of the default it was
    // made from. That is how m_sText tells which group styled a topic.
    Topic floating;
    // A floating topic's sub-topics, nested twice, are ordinary; its next
    // sibling in the floating list is floating again.
    Topic inner;
    inner.subTopics = {Topic{}};
    Topic firstSub;
    firstSub.subTopics = {inner};
    floating.subTopics = {firstSub, Topic{}};
    Topic holder = Named("Holder");
    // The same list makes a callout here and a floating topic under the central topic: what counts
    // is the topic that holds it.
    holder.floating = {Topic{}};
    Topic central = Named("Plan");
    central.subTopics = {holder};
    central.floating = {floating, Topic{}};
    auto const reading = Read(Map(central, style));
    ASSERT_TRUE(reading->loaded);
    VORE_CENTRAL_TOPIC const& root = *reading->root;
    ASSERT_EQ(root.m_arChildren.size(), 1u) << "floating topics leave the tree";
    // The two floating topics of the central topic. The one under "Holder" is not among them.
    ASSERT_EQ(root.m_arFloatingTopics.size(), 2u);
    VORE_TOPIC const& first = *root.m_arFloatingTopics[0];
    EXPECT_TRUE(first.m_bFloating);
    EXPECT_EQ(first.m_sText, "Floating");
    EXPECT_EQ(root.m_arFloatingTopics[1]->m_sText, "Floating");
    ASSERT_EQ(first.m_arChildren.size(), 2u);
    for (VORE_TOPIC const* sub : first.m_arChildren) {
        // The floating state must be set aside while the sub-topics of a floating topic are read
        // and taken up again for its next sibling, or one of the two would get the wrong default.
        EXPECT_FALSE(sub->m_bFloating || sub->m_bCallout);
        EXPECT_EQ(sub->m_sText, "Sub") << "styled by their level";
    }
    // This is the topic three steps below the floating one: firstSub, then inner, then the empty
    // topic in its list.
    VORE_TOPIC const& nested = *first.m_arChildren[0]->m_arChildren[0]->m_arChildren[0];
    EXPECT_FALSE(nested.m_bFloating || nested.m_bCallout);
    VORE_TOPIC const& holderTopic = *root.m_arChildren[0];
    ASSERT_EQ(holderTopic.m_arChildren.size(), 1u) << "a callout stays with its topic";
    EXPECT_TRUE(holderTopic.m_arChildren[0]->m_bCallout);
    EXPECT_EQ(holderTopic.m_arChildren[0]->m_sText, "Callout") << "the callout group fills the callout default";
    EXPECT_EQ(holderTopic.m_sText, "Holder");
}

TEST(CMMan5Tags, LevelGroupsResetTheirLevelAndDeeperOnesOnly)
{
    std::string const font = Font({{"Name", "Serif"}, {"Size", "14"}});
    auto const reading = Read(Map(
        Topic{},
        StyleGroup(Element("ap:RootTopicDefaultsGroup", {}, DefaultText("Central", font)) +
                   LevelGroup("0", DefaultText("Zero")) + LevelGroup("2", DefaultText("Two")) +
                   LevelGroup("", DefaultText("No level")) + LevelGroup("1000", DefaultText("Too deep")) +
                   LevelGroup("-1", DefaultText("Negative")) + LevelGroup("x", DefaultText("Not a number")))));
    ASSERT_TRUE(reading->loaded);
    CMMan5Tags const& schema = reading->schema;
    ASSERT_NE(schema.GetLevelDefault(0), nullptr);
    // Group 0 sets level 0 and the levels below it to "Zero". Group 2 then replaces level 2 and
    // deeper with "Two", so level 1 is left with "Zero" and level 999 has "Two".
    EXPECT_EQ(schema.GetLevelDefault(0)->m_sText, "Zero");
    EXPECT_EQ(schema.GetLevelDefault(1)->m_sText, "Zero") << "a copy of the level above";
    EXPECT_EQ(schema.GetLevelDefault(2)->m_sText, "Two");
    EXPECT_EQ(schema.GetLevelDefault(999)->m_sText, "Two");
    // The same pointer comes back, not an equal copy: 999 is the last level with a default of its
    // own, so the index is held at that bound.
    EXPECT_EQ(schema.GetLevelDefault(5000), schema.GetLevelDefault(999)) << "deeper topics take level 999's";
    EXPECT_EQ(schema.GetLevelDefault(2)->m_nLevel, 2);
    // The root's default has a run in Serif, but that run is not copied into the levels.
    EXPECT_TRUE(schema.GetLevelDefault(0)->m_arFonts.empty()) << "a level's runs start empty";
    // The levels "", "1000", "-1" and "x" are no valid levels. Their templates must not fall
    // through to the central topic, which would then show one of their texts.
    EXPECT_EQ(reading->root->m_sText, "Central") << "the groups without a level fill nothing";
    ASSERT_EQ(reading->root->m_arFonts.size(), 1u);
    EXPECT_EQ(schema.GetBaseFont().m_sName, "Serif");

    // A group whose template is missing takes the nearest shallower one.
    auto const alone = Read(Map(Named("Plan"), StyleGroup(Element("ap:RootTopicDefaultsGroup", {}, DefaultText("C")) +
                                                          LevelGroup("3", Element("ap:DefaultColor", {{"FillColor", "ff00ff00"}})))));
    // Level 2 lies above the only group, so nothing has made a default for it. A caller of
    // GetLevelDefault has to be ready for null.
    EXPECT_EQ(alone->schema.GetLevelDefault(2), nullptr);
    ASSERT_NE(alone->schema.GetLevelDefault(3), nullptr);
    EXPECT_EQ(alone->schema.GetLevelDefault(3)->m_sText, "C") << "from the root";
    // The colour is opaque green, and green keeps its place when red and blue change sides, so the
    // stored value reads the same.
    EXPECT_EQ(alone->schema.GetLevelDefault(3)->m_Shape.m_nFillColor, 0x00FF00);
    EXPECT_EQ(alone->schema.GetLevelDefault(4)->m_Shape.m_nFillColor, alone->root->m_Shape.m_nFillColor)
        << "a group's own colours reach its level only";
}

TEST(CMMan5Tags, RunsCountUtf16UnitsAndStartFromTheirLevelsFont)
{
    std::string const style = StyleGroup(
        Element("ap:RootTopicDefaultsGroup", {}, DefaultText("Central", Font({{"Name", "Base"}, {"Size", "20"}}))) +
        LevelGroup("0", DefaultText("Main", Font({{"Name", "Level"}, {"Size", "12"}, {"Bold", "true"}}))));
    // "Grüße 😀" is 8 UTF-16 units (12 bytes of UTF-8).
    std::string const text = "Gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x98\x80";
    Topic whole = Named(text);
    // To names the last unit of the range, not the one after it. For 8 units the whole text is 0
    // to 7, while 8 points one past the end and 11 is the last of the 12 bytes.
    whole.fonts = FontRange({{"From", "0"}, {"To", "8"}, {"Italic", "true"}}) +
                  FontRange({{"From", "0"}, {"To", "7"}, {"Underline", "true"}}) +
                  FontRange({{"From", "0"}, {"To", "11"}, {"Strikethrough", "true"}});
    Topic refined = Named("Refined");
    // A font outside a range adds no run: it changes the run the topic got from its level, and
    // attributes it does not give, such as Name, stay.
    refined.fonts = Font({{"Bold", "True"}, {"Color", "ff0000ff"}});
    Topic central = Named("Plan");
    central.fonts = FontRange({{"From", "1"}, {"To", "2"}});
    central.subTopics = {whole, refined, Named("Plain")};
    auto const reading = Read(Map(central, style));
    ASSERT_TRUE(reading->loaded);
    VORE_TOPIC const& first = *reading->Child(0);
    EXPECT_EQ(first.m_sText, text) << "no text is re-encoded";
    ASSERT_EQ(first.m_arFonts.size(), 4u) << "the level's run and one per range";
    EXPECT_EQ(first.m_arFonts[1].m_sName, "Level") << "a range starts from the level's font";
    EXPECT_TRUE(first.m_arFonts[1].m_bBold);
    EXPECT_TRUE(first.m_arFonts[1].m_bItalic);
    EXPECT_EQ(first.m_arFonts[1].m_nFrom, 0);
    EXPECT_EQ(first.m_arFonts[1].m_nTo, 8) << "one unit longer than the text: kept";
    EXPECT_EQ(first.m_arFonts[2].m_nFrom, 0);
    // A range that ends on the last unit is stored with -1 for its end. Were the length counted in
    // bytes, the range to 11 would get -1 instead of this one.
    EXPECT_EQ(first.m_arFonts[2].m_nTo, -1) << "the whole text";
    EXPECT_EQ(first.m_arFonts[3].m_nTo, 11) << "bytes are not characters";
    VORE_TOPIC const& second = *reading->Child(1);
    ASSERT_EQ(second.m_arFonts.size(), 1u) << "a topic's font refines its level's run";
    EXPECT_FALSE(second.m_arFonts[0].m_bBold) << "\"True\" is not \"true\"";
    EXPECT_EQ(second.m_arFonts[0].m_sName, "Level");
    // The document writes opaque blue as alpha, red, green, blue. The stored number has blue in
    // the high byte and red in the low one, which gives 0xFF0000.
    EXPECT_EQ(second.m_arFonts[0].m_nColor, 0xFF0000);
    EXPECT_EQ(reading->Child(2)->m_arFonts.size(), 1u);
    // The run of the root's default and the one range. The root has no level, so its ranges do not
    // take the font named "Level".
    ASSERT_EQ(reading->root->m_arFonts.size(), 2u);
    EXPECT_EQ(reading->root->m_arFonts[1].m_sName, "Base") << "the central topic's ranges start from its default";
    EXPECT_EQ(reading->root->m_arFonts[1].m_nFrom, 1);
}

TEST(CMMan5Tags, ShapesAndColours)
{
    // Eight digits are alpha, red, green and blue: 80ffffff has alpha 128, hence a transparency of
    // (255 - 128) / 255 = 127 / 255. Six digits leave alpha at zero, so "ff0000" is red but fully
    // transparent, and its pattern is 0. A value that is no number, is empty or has nine digits
    // gives opaque black.
    struct Colour {
        char const* value;
        int colour;
        double transparency;
        int pattern;
    } const colours[] = {{"ff0080c0", 0xC08000, 0.0, 1}, {"ff0000", 255, 1.0, 0},   {"80ffffff", 0xFFFFFF, 127 / 255.0, 1},
                         {"00000000", 0, 1.0, 0},        {"green", 0, 0.0, 1},        {"", 0, 0.0, 1},
                         {"123456789", 0, 0.0, 1}};
    for (Colour const& colour : colours) {
        Topic topic = Named("T");
        topic.inner = Color({{"FillColor", colour.value}});
        Topic central = Named("Plan");
        central.subTopics = {topic};
        auto const reading = Read(Map(central));
        ASSERT_NE(reading->Child(0), nullptr);
        VORE_SHAPE const& shape = reading->Child(0)->m_Shape;
        EXPECT_EQ(shape.m_nFillColor, colour.colour) << colour.value;
        EXPECT_DOUBLE_EQ(shape.m_dTransparency, colour.transparency) << colour.value;
        EXPECT_EQ(shape.m_nFillPattern, colour.pattern) << colour.value;
    }

    Topic shaped = Named("Shaped");
    // Values come with a prefix before the colon, and the name after it is looked up. Two
    // attributes of this element name a shape, and the horizontal one stands first.
    shaped.inner = Element("ap:SubTopicShape", {{"SubTopicShape", "urn:Oval"},
                                                {"VerticalSubTopicShape", "urn:Hexagon"},
                                                {"SubTopicsConnectionStyle", "urn:Elbow"},
                                                {"LeftMargin", "1.5"},
                                                {"DistanceFromParent", "12"}}) +
                   Element("ap:LabelFloatingTopicShape", {{"LabelFloatingTopicShape", "urn:Circle"}, {"TopMargin", "2"}}) +
                   Color({{"LineColor", "ff0000ff"}});
    Topic child = Named("Child");
    Topic own = Named("Own");
    own.inner = Color({{"LineColor", "ff00ff00"}});
    own.subTopics = {Named("Grandchild")};
    child.subTopics = {own, Named("Other")};
    shaped.subTopics = {child};
    Topic central = Named("Plan");
    central.subTopics = {shaped, Named("Uncoloured")};
    auto const reading = Read(Map(central));
    ASSERT_TRUE(reading->loaded);
    VORE_TOPIC const& topic = *reading->Child(0);
    EXPECT_EQ(topic.m_Shape.m_nShape, 7) << "the first shape attribute wins; a label shape keeps it";
    EXPECT_EQ(topic.m_Shape.m_nConnectionStyle, 4);
    EXPECT_DOUBLE_EQ(topic.m_Shape.m_Margins.left, 1.5);
    // The label shape changes no shape, but its margin is still taken, and the left margin from
    // the earlier element stays.
    EXPECT_DOUBLE_EQ(topic.m_Shape.m_Margins.top, 2.0);
    EXPECT_DOUBLE_EQ(topic.m_Shape.m_dDistanceFromParent, 12.0);
    // Line colours pass down to the topics without their own.
    VORE_TOPIC const& childTopic = *topic.m_arChildren[0];
    EXPECT_EQ(childTopic.m_Shape.m_nLineColor, 0xFF0000);
    EXPECT_EQ(childTopic.m_arChildren[0]->m_Shape.m_nLineColor, 0x00FF00);
    // The nearest coloured topic above decides: the grandchild takes green from "Own", while the
    // sibling "Other" gets the blue that came down through "Child".
    EXPECT_EQ(childTopic.m_arChildren[0]->m_arChildren[0]->m_Shape.m_nLineColor, 0x00FF00);
    EXPECT_EQ(childTopic.m_arChildren[1]->m_Shape.m_nLineColor, 0xFF0000);
    // With no colour on the topic or between it and the top, the root's line colour is what
    // remains.
    EXPECT_EQ(reading->Child(1)->m_Shape.m_nLineColor, reading->root->m_Shape.m_nLineColor);
}

TEST(CMMan5Tags, IconsNotesLinksAndTasks)
{
    Topic topic = Named("Work");
    // The empty name must give no icon even though the stock table contains empty names; a plain
    // comparison would match the first of them. The custom icon below also says "Check" and must
    // not add that icon again.
    topic.inner = Icons({"Check", "FlagRed", "Unknown", ""}) +
                  Element("ap:IconsGroup", {}, Element("ap:Icons", {}, Element("ap:Icon", {{"xsi:type", "ap:CustomIcon"}, {"IconType", "Check"}}))) +
                  Notes("<p>First <b>line</b></p>") + Hyperlink("http://example.org/First") +
                  Hyperlink("#inside") + Hyperlink("mailto:Ann@Example.org") +
                  Task({{"TaskPercentage", "40"}, {"TaskPriority", "urn:x3"}, {"StartDate", "2007-12-03T08:00:00"},
                        {"DurationUnit", "urn:Week"}, {"Resources", "Ann; Bea"}, {"Categories", ""}});
    Topic unit = Named("Unit");
    unit.inner = Task({{"DurationUnit", "urn:Day"}, {"TaskPriority", "x10"}});
    Topic central = Named("Plan");
    central.subTopics = {topic, unit};
    auto const reading = Read(Map(central));
    ASSERT_TRUE(reading->loaded);
    VORE_TOPIC const& work = *reading->Child(0);
    EXPECT_EQ(work.m_arIcons, (std::vector<std::int32_t>{3, 20})) << "stock icons only";
    // The markup is dropped and the text of the nested elements joined, with the space before the
    // bold word kept.
    EXPECT_EQ(work.m_sNotes, "First line");
    EXPECT_FALSE(work.m_HLink.m_bEmpty);
    // Of the three links "#inside" makes none, and the mail address replaces the first one. A
    // topic holds a single link.
    EXPECT_EQ(work.m_HLink.m_nKind, VORE_HLINK::eEMail) << "the later link wins";
    EXPECT_EQ(work.m_HLink.m_sUrl, "mailto:Ann@Example.org") << "case kept";
    VORE_TASK const& task = work.m_Task;
    EXPECT_EQ(task.m_nPercentage, 40);
    EXPECT_EQ(task.m_nPriority, 3);
    EXPECT_EQ(task.m_sStartDate, "2007-12-03T08:00:00");
    EXPECT_EQ(task.m_sDurationUnit, "Week");
    EXPECT_EQ(task.m_sResources, "Ann; Bea");
    // A bit says that the attribute was present, not that it had a value: Categories is empty and
    // still sets its bit. DurationUnit is stored but has no part in the mask.
    EXPECT_EQ(task.m_nMask, VORE_TASK::ePercentage | VORE_TASK::ePriority | VORE_TASK::eStart |
                                VORE_TASK::eResources | VORE_TASK::eCategories);
    VORE_TASK const& other = reading->Child(1)->m_Task;
    EXPECT_EQ(other.m_nMask, VORE_TASK::ePriority) << "a unit alone sets no bit";
    // The priority "x10" ends in 0, just as "urn:x3" above ends in 3.
    EXPECT_EQ(other.m_nPriority, 0) << "only the last character counts";
}

TEST(CMMan5Tags, LinksAreToldByTheirFormAlone)
{
    struct Case {
        char const* url;
        int kind;  // -1: no link
    } const cases[] = {
        {"http://Example.org/A", VORE_HLINK::eURL},  {"HTTPS://x", VORE_HLINK::eURL},
        {"www.Example.org", VORE_HLINK::eURL},       {"ftp://files", VORE_HLINK::eURL},
        {"C:\\Docs\\Plan.doc", VORE_HLINK::eFile},   {"/home/ann/Plan.odt", VORE_HLINK::eFile},
        {"../Plan.odt", VORE_HLINK::eFile},          {"file:///tmp/a", VORE_HLINK::eFile},
        {"Report.pdf", VORE_HLINK::eFile},           {"ann@example.org", VORE_HLINK::eEMail},
        {"mailto:ann@example.org", VORE_HLINK::eEMail}, {"folder/a@b.txt", VORE_HLINK::eFile},
        {"#topic", -1},                              {"onenote:page", -1},
        {"\"quoted\"@x", VORE_HLINK::eEMail},
    };
    for (Case const& c : cases) {
        Topic topic = Named("T");
        topic.inner = Hyperlink(c.url);
        Topic central = Named("Plan");
        central.subTopics = {topic};
        auto const reading = Read(Map(central));
        VORE_HLINK const& link = reading->Child(0)->m_HLink;
        // An address without a link leaves the record marked empty, and the kind is then not
        // looked at.
        EXPECT_EQ(link.m_bEmpty, c.kind < 0) << c.url;
        if (c.kind >= 0) {
            EXPECT_EQ(link.m_nKind, c.kind) << c.url;
        }
    }
}

TEST(CMMan5Tags, RelationshipsAndBoundaries)
{
    // The first default style sets the start of the line and the second its end.
    std::string const style = StyleGroup(
        Element("ap:RelationshipDefaultsGroup", {},
                Element("ap:DefaultConnectionStyle", {{"ConnectionShape", "urn:OvalArrow"}}) +
                    Element("ap:DefaultConnectionStyle", {{"ConnectionShape", "urn:StealthArrow"}}) +
                    Element("ap:DefaultConnectionStyle", {{"ConnectionShape", "urn:Arrow"}}) +
                    Element("ap:DefaultColor", {{"LineColor", "ff0000ff"}}) +
                    Element("ap:DefaultLineStyle", {{"LineWidth", "3"}, {"LineDashStyle", "urn:DashDot"}})) +
        Element("ap:BoundaryDefaultsGroup", {},
                Element("ap:DefaultBoundaryShape", {{"BoundaryShape", "urn:Waves"}}) +
                    Element("ap:DefaultLineStyle", {{"LineWidth", "2"}})));
    Topic a = Named("A", "a");
    a.inner = Boundary("box", "urn:Zigzag", Color({{"LineColor", "ff00ff00"}, {"FillColor", "ffffff00"}}) +
                                               Element("ap:LineStyle", {{"LineDashStyle", "urn:SquareDot"}}));
    Topic b = Named("B", "b");
    // The twin has the same identifier and lies below "B", so a search that starts at the top
    // meets "B" first.
    Topic twin = Named("Twin", "b");
    b.subTopics = {twin};
    Topic central = Named("Plan", "c");
    central.subTopics = {a, b, Named("C", "c2")};
    Relationship early;
    early.from = "a";
    early.to = "c2";
    // These relationships are placed before ap:OneTopic, so at that point of the reading no topic
    // with the identifier "a" exists and nothing is made.
    std::string const before = Relationships({early});
    Relationship plain;
    plain.from = "a";
    plain.to = "b";
    // Goes from topic "b" to "box", which is the identifier of a boundary and not of a topic.
    Relationship const styled{"b", "box", "urn:DiamondArrow", "urn:OpenArrow", "ff00ffff", "urn:SquareDot", "4"};
    Relationship nowhere;
    nowhere.from = "a";
    nowhere.to = "missing";
    nowhere.color = "ffff0000";
    // A third group in one relationship makes a second relationship.
    std::string const three = Element(
        "ap:Relationship", {},
        ConnectionGroup(0, "c2", "urn:Arrow") + ConnectionGroup(1, "a", "urn:Arrow") + ConnectionGroup(1, "b", "urn:NoArrow"));
    std::string const xml = mind_map_archive::Document(
        style + before + Element("ap:OneTopic", {}, TopicXml(central)) + Relationships({plain, styled, nowhere}) +
        Element("ap:Relationships", {}, three));
    auto const reading = Read(xml);
    ASSERT_TRUE(reading->loaded);
    VORE_TOPIC& topicA = *reading->Child(0);
    VORE_TOPIC& topicB = *reading->Child(1);
    VORE_TOPIC& topicC = *reading->Child(2);

    VORE_RELATION const& defaults = reading->schema.GetDefRelation();
    EXPECT_EQ(defaults.m_nStartShape, 5);
    EXPECT_EQ(defaults.m_nEndShape, 3) << "a third default style changes nothing";
    EXPECT_EQ(defaults.m_nLineColor, 0xFF0000);
    EXPECT_EQ(defaults.m_nDashStyle, 3);

    // Of the three relationships that start at "a" only the plain one is left.
    ASSERT_EQ(topicA.m_arRelations.size(), 1u) << "one before the topics finds none; one to nowhere is not made";
    VORE_RELATION const& first = topicA.m_arRelations[0];
    EXPECT_EQ(first.m_pTarget, &topicB) << "the first of two topics with the identifier";
    EXPECT_EQ(first.m_nStartShape, 0);
    EXPECT_EQ(first.m_nEndShape, 1);
    // The relationship names no colour, width or dash, so it starts as a copy of the default
    // relationship. Its ends do come from its own groups.
    EXPECT_EQ(first.m_nLineColor, 0xFF0000) << "from the defaults";
    EXPECT_DOUBLE_EQ(first.m_dLineWidth, 3.0);
    EXPECT_EQ(first.m_nLinePattern, -1);
    ASSERT_EQ(topicB.m_arRelations.size(), 1u);
    VORE_RELATION const& second = topicB.m_arRelations[0];
    EXPECT_EQ(second.m_pTarget, &topicA) << "a relationship to a boundary ends at its topic";
    EXPECT_EQ(second.m_nStartShape, 4);
    EXPECT_EQ(second.m_nEndShape, 2);
    // ff00ffff has green and blue at full and no red. With blue in the high byte this is 0xFFFF00.
    EXPECT_EQ(second.m_nLineColor, 0xFFFF00);
    EXPECT_EQ(second.m_nDashStyle, 8);
    EXPECT_DOUBLE_EQ(second.m_dLineWidth, 4.0);
    // The start is kept after the first relationship is made: the second group gives "C" to "A"
    // and the third "C" to "B".
    ASSERT_EQ(topicC.m_arRelations.size(), 2u) << "three groups make two relationships";
    EXPECT_EQ(topicC.m_arRelations[0].m_pTarget, &topicA);
    EXPECT_EQ(topicC.m_arRelations[1].m_pTarget, &topicB);
    EXPECT_EQ(topicC.m_arRelations[1].m_nEndShape, 0);

    ASSERT_NE(topicA.m_pBoundary, nullptr);
    VORE_BOUNDARY const& boundary = *topicA.m_pBoundary;
    EXPECT_EQ(boundary.m_sID, "box");
    EXPECT_EQ(boundary.m_nShape, 2);
    EXPECT_EQ(boundary.m_nLineColor, 0x00FF00);
    EXPECT_EQ(boundary.m_nFillColor, 0x00FFFF);
    EXPECT_EQ(boundary.m_nDashStyle, 8);
    EXPECT_DOUBLE_EQ(boundary.m_dLineWidth, 2.0) << "from the defaults";
    // The boundary worked on a copy: its own Zigzag has not changed the shape in the defaults.
    EXPECT_EQ(reading->schema.GetDefBoundary().m_nShape, 4);
}

TEST(CMMan5Tags, WithoutDefaultsRelationshipsAreBlackSolidLinesWithoutEnds)
{
    Topic central = Named("Plan", "c");
    central.subTopics = {Named("A", "a")};
    // The start names a shape that is not in the table, and the end below is built by hand without
    // any shape. Both must come out as -1, meaning no entry.
    std::string const start = ConnectionGroup(0, "c", "urn:Unknown");
    std::string const end =
        Element("ap:ConnectionGroup", {{"Index", "1"}}, Element("ap:Connection", {}, Element("ap:ObjectReference", {{"OIdRef", "a"}})));
    auto const reading = Read(Map(central, {}, Element("ap:Relationships", {}, Element("ap:Relationship", {}, start + end))));
    ASSERT_EQ(reading->root->m_arRelations.size(), 1u);
    VORE_RELATION const& relation = reading->root->m_arRelations[0];
    EXPECT_EQ(relation.m_nStartShape, -1);
    EXPECT_EQ(relation.m_nEndShape, -1);
    EXPECT_EQ(relation.m_nLineColor, 0);
    EXPECT_EQ(relation.m_nDashStyle, 1);
    EXPECT_DOUBLE_EQ(relation.m_dLineWidth, 1.0);
    EXPECT_EQ(relation.m_nLinePattern, -1);
}

TEST(CMMan5Tags, DocumentInformationIsWrittenInBothPasses)
{
    auto const reading = Read(Map(Named("Harvest"), {}, {}, DocumentGroup("Ann", "ann@example.org", "Orchards & Co")));
    ASSERT_TRUE(reading->loaded);
    EXPECT_EQ(reading->root->m_sAuthor, "Ann");
    EXPECT_EQ(reading->root->m_sAuthorEmail, "ann@example.org");
    // The ampersand is escaped in the XML and has to come back as a single character.
    EXPECT_EQ(reading->root->m_sCompany, "Orchards & Co");
    EXPECT_EQ(reading->root->m_sDocTitle, "Harvest");
}

TEST(CMMan5Tags, TheWalksTakeTreesOfAnyDepth)
{
    // A chain of 10000 topics, one below the other. A walk that called itself for each level would
    // need as many stack frames, so the walks must keep their own list of what is left to visit.
    constexpr int kDepth = 10000;
    VORE_CENTRAL_TOPIC root;
    root.m_Shape.m_nLineColor = 0x123456;
    VORE_TOPIC* deepest = &root;
    for (int n = 0; n < kDepth; ++n) {
        deepest = deepest->AddChild();
        deepest->m_sText = "ab";
        VORE_FONT run;
        run.m_nFrom = 0;
        // "ab" has two units, so a run from 0 to 1 covers the whole text and FixLengths must turn
        // its end into -1.
        run.m_nTo = 1;
        deepest->m_arFonts.push_back(run);
    }
    deepest->m_sID = "deep";
    deepest->m_bFloating = true;
    CMMan5Tags::FixLengths(&root);
    EXPECT_EQ(deepest->m_arFonts[0].m_nTo, -1);
    // Just the root is listed, so its colour has to travel down the whole chain to the last topic.
    CMMan5Tags::SetColorLine(&root, {&root});
    EXPECT_EQ(deepest->m_Shape.m_nLineColor, 0x123456);
    EXPECT_EQ(CMMan5Tags::FindTopicByID(&root, "deep"), deepest);
    EXPECT_EQ(CMMan5Tags::FindTopicByID(&root, ""), nullptr) << "an empty reference finds none";
    CMMan5Tags::DivideOnCallAndFloat(&root, &root);
    ASSERT_EQ(root.m_arFloatingTopics.size(), 1u);
    // The topic itself is moved, not copied: the pointer in the floating list is the one made
    // above.
    EXPECT_EQ(root.m_arFloatingTopics[0], deepest);
}

// ---- pictures

class CMMan5TagsPictures : public ::testing::Test {
protected:
    // Points the temporary folder and the current folder at folders of this test, so that whatever
    // an import makes or opens can be seen there.
    void SetUp() override
    {
        char const* tmp = std::getenv("TMPDIR");
        m_hadTmp = tmp != nullptr;
        // The value is copied because the pointer from getenv may no longer be valid after setenv.
        if (m_hadTmp)
            m_previousTmp = tmp;
        setenv("TMPDIR", m_tmp.Path().c_str(), 1);
        m_previous = fs::current_path();
        // A relative name such as victim.png would now be found, so a reader that opened it would
        // be noticed.
        fs::current_path(m_documents.Path());
    }
    // The process-wide settings go back before the two temporary folders are destroyed with the
    // fixture, so the process is not left standing in a removed folder.
    void TearDown() override
    {
        fs::current_path(m_previous);
        if (m_hadTmp)
            setenv("TMPDIR", m_previousTmp.c_str(), 1);
        else
            unsetenv("TMPDIR");
        // The picture folder outlives an import. Beginning another one removes it, so the next
        // test does not find this one's pictures.
        MM5PictureStore::BeginImport();
    }
    // Takes a schema of its own for each call, so two imports in one test share no state but that
    // of the picture store and the file, which is written anew.
    int Import(std::string const& archive, VORE_CENTRAL_TOPIC& root)
    {
        fs::path const path = m_documents.Write("map.mmap", archive);
        CMMan5Tags schema;
        return ImportMindManagerDocument(path.c_str(), &root, schema);
    }
    // Gives an empty string for a file that cannot be opened, so comparing with known bytes also
    // shows that the file exists.
    static std::string Bytes(fs::path const& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Kept apart from the documents, so that pictures put into the temporary folder do not count
    // as files beside the map.
    TempFolder m_tmp;
    TempFolder m_documents;
    fs::path m_previous;
    bool m_hadTmp = false;
    std::string m_previousTmp;
};

TEST_F(CMMan5TagsPictures, PicturesGoToAPrivateFolderOfTheImportUnderNamesOfOurOwn)
{
    // Lies beside the map and in the current folder, so both addresses of the topic "Outside"
    // would reach it if they were followed.
    m_documents.Write("victim.png", kPng);
    Topic entry = Named("Entry");
    entry.inner = PictureEntry("bin/A.PNG");
    Topic embedded = Named("Embedded");
    embedded.inner = PictureBase64(CBase64::EncodeToString(std::span(reinterpret_cast<unsigned char const*>(kJpeg.data()), kJpeg.size())));
    Topic shape = Named("Shape");
    shape.inner = Element("ap:SubTopicShape", {{"SubTopicShape", "urn:Image"}},
                          Element("cor:Uri", {}, "mmarch://bin/shape.gif"));
    Topic outside = Named("Outside");
    outside.inner = Element("ap:OneImage", {}, Element("ap:ImageData", {}, Element("cor:Uri", {}, "mmarch://../victim.png"))) +
                    Element("ap:OneImage", {}, Element("ap:ImageData", {}, Element("cor:Uri", {}, "file://victim.png")));
    Topic missing = Named("Missing");
    missing.inner = PictureEntry("bin/none.png");
    Topic central = Named("Plan");
    central.subTopics = {entry, embedded, shape, outside, missing};
    VORE_CENTRAL_TOPIC root;
    ASSERT_EQ(Import(Mmap(Map(central), {{L"bin/A.PNG", kPng}, {L"bin/shape.gif", "GIF89a"}}), root), 1);
    // The topics whose pictures could not be had are still there: a bad or absent picture costs
    // the picture, not the import.
    ASSERT_EQ(root.m_arChildren.size(), 5u);

    fs::path const folder = MM5PictureStore::CurrentFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.parent_path(), m_tmp.Path());
    struct stat status {};
    ASSERT_EQ(stat(folder.c_str(), &status), 0);
    // The folder can be read, written and entered by its owner alone.
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    fs::path const first = root.m_arChildren[0]->m_sImagePath;
    // The name is made from a running number and the kind of picture. Nothing of "A.PNG", not even
    // the case of its extension, goes into it.
    EXPECT_EQ(first, folder / "picture-1.png");
    EXPECT_EQ(Bytes(first), kPng);
    // The width has to come from the document: the 16 bytes of kPng stop before the place where a
    // PNG states its size.
    EXPECT_DOUBLE_EQ(root.m_arChildren[0]->m_dImageWidth, 40.0);
    EXPECT_EQ(fs::path(root.m_arChildren[1]->m_sImagePath), folder / "picture-2.jpg");
    EXPECT_EQ(Bytes(root.m_arChildren[1]->m_sImagePath), kJpeg);
    EXPECT_EQ(fs::path(root.m_arChildren[2]->m_Shape.m_sImagePath), folder / "picture-3.gif");
    // The picture of a shape belongs to the shape and must not appear as the topic's image as
    // well.
    EXPECT_TRUE(root.m_arChildren[2]->m_sImagePath.empty());
    EXPECT_TRUE(root.m_arChildren[3]->m_sImagePath.empty()) << "nothing outside the container is opened";
    EXPECT_TRUE(root.m_arChildren[4]->m_sImagePath.empty());
    EXPECT_EQ(Bytes(m_documents.Path() / "victim.png"), kPng);
    // The two are victim.png and map.mmap.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_documents.Path()), fs::directory_iterator()), 2)
        << "nothing renamed or made beside the map";

    // The next import removes the previous import's pictures.
    VORE_CENTRAL_TOPIC next;
    // This map has no pictures, so the old folder is removed and no new one is made. The paths in
    // the first root now name files that no longer exist.
    ASSERT_EQ(Import(Mmap(Map(Named("Next"))), next), 1);
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_TRUE(MM5PictureStore::CurrentFolder().empty());
}

TEST_F(CMMan5TagsPictures, APictureIsStoredWithinItsLimitOnly)
{
    MM5PictureStore store;
    // One byte above the limit, so dropping a single byte further down gives the largest picture
    // that is still stored.
    std::string const large(MM5PictureStore::kMaxPictureBytes + 1, 'I');
    EXPECT_TRUE(store.Store(large).empty());
    EXPECT_TRUE(store.StoreBase64(CBase64::EncodeToString(std::span(reinterpret_cast<unsigned char const*>(large.data()), large.size()))).empty());
    EXPECT_TRUE(store.Store("").empty());
    EXPECT_TRUE(store.StoreReference("mmarch://bin/a.png").empty()) << "no container";
    std::string const path = store.Store(large.substr(1));
    EXPECT_EQ(fs::path(path).filename(), "picture-1.tif");
    EXPECT_EQ(fs::file_size(path), MM5PictureStore::kMaxPictureBytes);
}

TEST(MM5PictureStore, TheExtensionComesFromTheFirstBytes)
{
    // An EMF is told by the letters at offsets 41 and 42, not by its first bytes, so the sample
    // has to be longer than that.
    std::string emf(50, '\0');
    emf[41] = 'E';
    emf[42] = 'M';
    // The bytes are made from plain literals, so "II*\0" ends at its zero and holds three bytes,
    // which are enough for a TIFF. "Bx", "B" and the empty string check that a short or
    // half-matching start gives no extension and is not read past its end.
    struct Case {
        std::string bytes;
        char const* extension;
    } const cases[] = {{"BMxx", ".bmp"},           {"GIF8", ".gif"},  {"\xFF\xD8\xFF", ".jpg"},
                       {kPng, ".png"},             {"\xD7\xCD\xC6\x9A", ".wmf"}, {emf, ".emf"},
                       {"\x0A\x05", ".pcx"},       {"II*\0", ".tif"}, {"Bx", ""},
                       {"B", ""},                  {"", ""}};
    for (Case const& c : cases)
        EXPECT_EQ(MM5PictureStore::Extension(c.bytes), c.extension) << c.bytes;
}
