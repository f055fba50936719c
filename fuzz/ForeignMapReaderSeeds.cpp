// Writes the seeds of the MindManager reader's fuzz target with our
// fixture writer: containers (selector 0) holding small maps, a map under
// an entry name of another letter case, a map beside other entries, one
// inflating past the target's document limit, one with wrong checksums and
// one without the document entry; maps of the reader's schema (defaults of
// every kind, floating topics and callouts, fonts, colours, icons, notes,
// links, tasks, boundaries, relationships, pictures as entries and as
// Base64) as containers and documents; and documents (selector 1) with
// text, entities, misplaced and skipped elements, handler failures and a
// cut.
// Usage: ForeignMapReaderSeeds FOLDER

#include <filesystem>
#include <string>
#include <vector>

#include "MindMapArchive.h"
#include "MindMapWriter.h"
#include "SeedFile.h"

namespace {

// The length comes from the string's own range and not from a terminator, so the zero bytes a
// container can hold come through, and bytes above 0x7F keep their bit pattern.
std::vector<unsigned char> Bytes(std::string const& text)
{
    return std::vector<unsigned char>(text.begin(), text.end());
}

// A map that touches every handler of the reader's schema.
std::string SchemaMap()
{
    using namespace mind_map_writer;
    // The groups are nested strings built from the inside out. The levels given are 0, 2 and 1000,
    // so level 1 has no defaults of its own, and the relationship defaults hold two connection
    // styles in a row, arrow first.
    std::string const style = StyleGroup(
        Element("ap:RootTopicDefaultsGroup", {},
                DefaultText("Central", Font({{"Name", "Sans"}, {"Size", "18"}, {"Bold", "true"}})) +
                    Element("ap:DefaultColor", {{"FillColor", "ffeeeeff"}, {"LineColor", "ff000080"}}) +
                    Element("ap:DefaultSubTopicShape", {{"SubTopicShape", "urn:Oval"}, {"LeftMargin", "2"}}) +
                    Element("ap:DefaultTopicLayout", {{"Width", "40"}, {"TopicLayoutVerticalAlignment", "urn:Top"}})) +
        LevelGroup("0", DefaultText("Main", Font({{"Name", "Serif"}}))) +
        LevelGroup("2", DefaultText("Deep") + Element("ap:DefaultSubTopicsShape", {{"SubTopicsShape", "urn:Inclined"}})) +
        LevelGroup("1000", DefaultText("Ignored")) +
        Element("ap:LabelTopicDefaultsGroup", {},
                DefaultText("Floating", Font({{"Italic", "true"}})) +
                    Element("ap:DefaultLabelFloatingTopicShape", {{"LabelFloatingTopicShape", "urn:Circle"}})) +
        Element("ap:CalloutTopicDefaultsGroup", {},
                DefaultText("Callout") +
                    Element("ap:DefaultCalloutFloatingTopicShape", {{"CalloutFloatingTopicShape", "urn:OvalBalloon"}})) +
        Element("ap:RelationshipDefaultsGroup", {},
                Element("ap:DefaultConnectionStyle", {{"ConnectionShape", "urn:Arrow"}}) +
                    Element("ap:DefaultConnectionStyle", {{"ConnectionShape", "urn:OvalArrow"}}) +
                    Element("ap:DefaultColor", {{"LineColor", "ff0000ff"}}) +
                    Element("ap:DefaultLineStyle", {{"LineWidth", "2"}, {"LineDashStyle", "urn:LongDash"}})) +
        Element("ap:BoundaryDefaultsGroup", {},
                Element("ap:DefaultBoundaryShape", {{"BoundaryShape", "urn:Scallops"}}) +
                    Element("ap:DefaultLineStyle", {{"LineWidth", "3"}})) +
        Element("ap:Structure", {{"StructureGrowthDirection", "urn:Right"}}));
    // The ids set here tie the map together: the relationships further down name "a", "b" and "c",
    // and the boundary "box", so an id has to be changed in both places.
    Topic first;
    first.id = "a";
    // The literal is split before the "e" because a hex escape takes every hex digit that follows,
    // and \x9Fe would be one escape too large for a char. The text is five characters in seven
    // UTF-8 bytes, so the "e" is at index 4 by characters but 6 by bytes, which matters to the
    // font range below.
    first.text = "Gr\xC3\xBC\xC3\x9F" "e";
    first.fonts = FontRange({{"From", "0"}, {"To", "4"}, {"Underline", "true"}}) + Font({{"Color", "ff00ff00"}});
    // The boundary's id "box" is an end of a relationship, and both PictureEntry and the mmarch
    // address name bin/a.png, the entry main puts into schema.mmap. Renaming either side leaves
    // the pictures pointing at nothing.
    first.inner = Notes("<p>Note <b>bold</b></p>") + Icons({"Check", "Rocket", "Nothing"}) +
                  Hyperlink("http://example.org/A") + Hyperlink("ann@example.org") +
                  Task({{"TaskPercentage", "50"}, {"TaskPriority", "x2"}, {"StartDate", "2007-12-03T08:00:00"},
                        {"DurationUnit", "urn:Week"}, {"DurationHours", "40"}, {"Resources", "Ann; Bea"}}) +
                  Color({{"FillColor", "80ff0000"}, {"LineColor", "ff00ff00"}}) + PictureEntry("bin/a.png") +
                  Element("ap:Offset", {{"CX", "10.5"}, {"CY", "-3"}}) +
                  Element("ap:TopicLayout", {{"Width", "30"}, {"Padding", "2"}}) +
                  Boundary("box", "urn:Waves", Color({{"LineColor", "ff112233"}}) + Element("ap:LineStyle", {{"LineDashStyle", "urn:DashDot"}})) +
                  Element("ap:SubTopicShape", {{"SubTopicShape", "urn:Image"}}, Element("cor:Uri", {}, "mmarch://bin/a.png"));
    Topic floatingChild;
    floatingChild.text = "Under floating";
    Topic floating;
    floating.text = "Free";
    floating.subTopics = {floatingChild};
    floating.inner = Element("ap:LabelFloatingTopicShape", {{"LabelFloatingTopicShape", "urn:Hexagon"}});
    Topic second;
    second.id = "b";
    second.text = "Second";
    // This picture travels inside the document itself, so unlike bin/a.png it needs no entry in
    // the container.
    second.inner = PictureBase64("R0lGODlhAQABAAAAACw=");
    // Topics with no id, text or children set: one floating and two ordinary ones, beside siblings
    // that have them.
    second.floating = {Topic{}};
    second.subTopics = {Topic{}, Topic{}};
    Topic empty;
    // No subtopics are added to this topic; only the flag is set, which makes it a different case
    // from the plain Topic{} above.
    empty.emptySubTopics = true;
    Topic central;
    central.id = "c";
    central.text = "Plan";
    central.subTopics = {first, second, empty};
    central.floating = {floating};
    // This relationship runs from a topic to a boundary and sets its own colour, dash and width.
    Relationship relation;
    relation.from = "a";
    relation.to = "box";
    relation.color = "ff808080";
    relation.dash = "urn:SquareDot";
    relation.width = "2";
    // Only the ends are set, so this one leaves its looks to the defaults; it joins two topics,
    // the second being the central one.
    Relationship back;
    back.from = "b";
    back.to = "c";
    return Map(central, style, Relationships({relation, back}), DocumentGroup("Ann", "ann@example.org", "Orchards"));
}

}  // namespace

// The exit code is 2 for a wrong argument count, 1 when a container seed throws, and 0 when the
// end is reached.
int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    std::filesystem::path const folder(argv[1]);
    std::filesystem::create_directories(folder);
    using namespace mind_map_archive;
    // The inner topic's notes come before its own text and hold an ap:Text as well, so the two
    // differ only by their parent element.
    std::string const topics =
        "<ap:OneTopic><ap:Topic><ap:Text PlainText=\"Plan &amp; more\" F=\"1,2\">text</ap:Text><ap:SubTopics>"
        "<ap:Topic><ap:Notes><ap:Text PlainText=\"n\"/></ap:Notes><ap:Text PlainText=\"Gr\xC3\xBC\xC3\x9F" "e\"/>"
        "</ap:Topic></ap:SubTopics></ap:Topic></ap:OneTopic>";
    std::string const map = Document(topics);
    // Whatever is thrown while a container is built or written ends the run with 1, before any of
    // the document seeds below is made.
    try {
        fuzz::WriteSeed(folder, "map.mmap", 0, Bytes(Archive(map)));
        fuzz::WriteSeed(folder, "case.mmap", 0, Bytes(Archive(map, L"document.XML")));
        fuzz::WriteSeed(folder, "entries.mmap", 0,
                        Bytes(Archive(map, L"Document.xml", {Entry(L"bin/a.png", "png"), Entry(L"Preview.png", "p")})));
        // 2 << 20 is 2 * 1,048,576 = 2,097,152 spaces, put after the topics so that the document
        // still begins with a sound map.
        fuzz::WriteSeed(folder, "large.mmap", 0, Bytes(Archive(Document(topics + std::string(2 << 20, ' ')))));
        fuzz::WriteSeed(folder, "checksum.mmap", 0, Bytes(WithWrongChecksums(Archive(map))));
        fuzz::WriteSeed(folder, "other.mmap", 0, Bytes(Archive(map, L"Other.xml")));
        // The selector is 2 here, where the other containers have 0, and ap:Fail stands ahead of
        // the topics so that it is met first.
        fuzz::WriteSeed(folder, "fail.mmap", 2, Bytes(Archive(Document("<ap:Fail/>" + topics))));
        // Eight signature bytes, counted explicitly; with the 40 filler bytes below the entry is
        // 48 bytes long and has no image data behind the signature.
        std::string const png("\x89PNG\r\n\x1A\n", 8);
        fuzz::WriteSeed(folder, "schema.mmap", 0,
                        Bytes(mind_map_writer::Mmap(SchemaMap(), {{L"bin/a.png", png + std::string(40, 'x')}})));
    } catch (...) {
        return 1;
    }
    fuzz::WriteSeed(folder, "map.xml", 1, Bytes(map));
    // The same map as schema.mmap but without a container around it, so there is no bin/a.png
    // entry for its picture references.
    fuzz::WriteSeed(folder, "schema.xml", 1, Bytes(SchemaMap()));
    // Three misplacements: a topic list inside a nested map, a topic with no ap:OneTopic around
    // it, and an ap:OneTopic under an unknown element.
    fuzz::WriteSeed(folder, "misplaced.xml", 1,
                    Bytes(Document("<ap:Map><ap:OneTopic/></ap:Map><ap:Topic/><x><ap:OneTopic>t</ap:OneTopic></x>")));
    // One ap:Skip inside another: skipping has to last until the outer end tag, not the first one,
    // for the topics after it to be read in their place.
    fuzz::WriteSeed(folder, "skipped.xml", 1, Bytes(Document("<ap:Skip><ap:Skip><a/></ap:Skip></ap:Skip>" + topics)));
    fuzz::WriteSeed(folder, "fail.xml", 5, Bytes(Document("<ap:Fail/>" + topics)));
    fuzz::WriteSeed(folder, "throw.xml", 9, Bytes(Document("<ap:Throw/>" + topics)));
    // A DOCTYPE has to stand before the root element, so the first 39 bytes of Document's output
    // give way to a new prolog. The 39 must match the length of what Document writes ahead of the
    // root. The last element's text then expands to a euro sign and an ampersand, twice, followed
    // by a literal <x> from the CDATA section.
    fuzz::WriteSeed(folder, "entities.xml", 1,
                    Bytes("<?xml version=\"1.0\"?><!DOCTYPE ap:Map [<!ENTITY e \"&#x20AC;&amp;\">]>" +
                          Document(topics + "<ap:OneTopic>&e;&e;<![CDATA[<x>]]></ap:OneTopic>").substr(39)));
    fuzz::WriteSeed(folder, "laughs.xml", 1, Bytes(Laughs(9)));
    // Half the bytes, rounded down, so the root element is never closed.
    fuzz::WriteSeed(folder, "cut.xml", 1, Bytes(map.substr(0, map.size() / 2)));
    fuzz::WriteSeed(folder, "other-root.xml", 1, Bytes(Document(topics, "ap:Other")));
    return 0;
}
