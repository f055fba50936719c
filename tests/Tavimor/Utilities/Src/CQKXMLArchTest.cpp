/*
 * Exercises reading and writing XML both as a tree of nodes and as a stream of elements. In store
 * mode the Save and block functions write straight to a file and keep track of the open elements,
 * while the tree writer turns the root node into a string or a file on its own. In load mode
 * ParseMemory fills the tree, and a cursor then hands out its elements in document order, with
 * blocks for entering and leaving a level. One expected property list is shared by both writers
 * and the parser, so a change in layout shows up in several tests at once.
 */
#include "CQKXMLArch.h"
#include "IQKMemoryFile.h"
#include "FileBytes.h"
#include "PropertyStoreNames.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// The property-list example, line by line.
const std::string kPlistExample = kXmlDeclaration +
                                  "\n<plist version=\"1.0\">"
                                  "\n\t<dict>"
                                  "\n\t\t<key>Preferences</key>\n"
                                  "\n\t\t<dict>"
                                  "\n\t\t\t<key>X</key>\n"
                                  "\n\t\t\t<integer>5</integer>\n"
                                  "\t\t</dict>\n"
                                  "\t</dict>\n"
                                  "</plist>\n";

// Gives the tree form of kPlistExample. The name of the existing root is replaced, and inside a
// dict each key is followed by its value as a sibling, so the order of the calls matters.
void BuildPlistExample(CQKXMLNode& root)
{
    root.SetName(L"plist");
    root.AddAttribute(L"version", L"1.0");
    CQKXMLNode* dict = root.AddNode(L"dict");
    dict->AddNode(L"key")->SetText(L"Preferences");
    CQKXMLNode* inner = dict->AddNode(L"dict");
    inner->AddNode(L"key")->SetText(L"X");
    inner->AddNode(L"integer")->SetText(L"5");
}

// An archive in store mode over a memory file, and the bytes it wrote.
class MemoryWriter
{
public:
    MemoryWriter() : m_file(IQKMemoryFile::Create(0, 4096)), m_arch(std::make_unique<CQKXMLArch>(m_file.get(), CQKArch::smStore)) {}
    // Not to be called after Finish, which leaves m_arch null.
    CQKXMLArch& Arch() { return *m_arch; }
    // Destroys the archive (closing what is open) and answers the bytes.
    std::string Finish()
    {
        // The destructor writes the closing tags of elements that are still open, so the buffer is
        // complete only after this.
        m_arch.reset();
        return Bytes();
    }
    std::string Bytes() const
    {
        // The length is passed because the buffer is not a terminated string.
        return std::string(static_cast<const char*>(m_file->GetBuffer()), m_file->GetLength());
    }

private:
    // Declared before m_arch because the archive gets a raw pointer to it. Construction runs in
    // this order and destruction in reverse, so the file is still there when the archive writes
    // its last tags.
    std::unique_ptr<IQKMemoryFile> m_file;
    std::unique_ptr<CQKXMLArch> m_arch;
};

// Reads on from wherever the cursor stands and includes the empty name that marks the end. The
// limit keeps a cursor that never reaches the end from hanging the test.
std::vector<std::wstring> ReadAllNames(CQKXMLArch& arch, int limit = 20)
{
    std::vector<std::wstring> names;
    CQKXMLTag tag;
    for (int i = 0; i < limit; ++i) {
        arch >> tag;
        names.push_back(tag.GetName());
        if (tag.GetName().empty())
            break;
    }
    return names;
}

}  // namespace

TEST(CQKXMLArch, TreeWriterProducesThePropertyListExample)
{
    // Without a file the stream functions have no target, but the tree can still be built and
    // written.
    CQKXMLArch arch;
    BuildPlistExample(*arch.GetRootNode());
    EXPECT_EQ(arch.ToXMLString(), kPlistExample);

    TempFolder folder;
    const fs::path path = folder.Path() / "example.plist";
    ASSERT_TRUE(arch.WriteXML(path.wstring()));
    EXPECT_EQ(ReadFile(path), kPlistExample);
}

TEST(CQKXMLArch, ElementWriterProducesThePropertyListExample)
{
    MemoryWriter writer;
    CQKXMLArch& arch = writer.Arch();
    arch.SaveTagBegin(L"plist");
    arch.SaveTagAttribute(L"version", L"1.0");
    arch.OpenBlock(L"dict");
    arch.SaveTagBegin(L"key");
    // Ends the start tag. Attributes have to come before this call and text after it.
    arch.SaveContextBegin();
    arch.SaveTagContext(L"Preferences");
    arch.SaveTagEnd();
    arch.OpenBlock(L"dict");
    CQKXMLTag key(L"key");
    key.SetText(L"X");
    // Writes a complete element, start tag, text and end tag, in one step.
    arch << key;
    arch.SaveTagBegin(L"integer");
    arch.SaveContextBegin();
    arch.SaveTagContext(5);
    arch.SaveTagAttribute(L"late", 1);  // content has begun: nothing
    // Closes the innermost open element, which is integer, just as SaveTagEnd without a name
    // would.
    EXPECT_TRUE(arch.CloseBlock());
    arch.SaveTagEnd(L"missing");  // not open: nothing
    // With a name, the nearest open element of that name is closed; the outer dict stays open.
    arch.SaveTagEnd(L"dict");     // closes the inner dict
    // The outer dict and plist are closed by the destructor.
    EXPECT_EQ(writer.Finish(), kPlistExample);
}

TEST(CQKXMLArch, EmptyElementsNumbersAndBytes)
{
    MemoryWriter writer;
    CQKXMLArch& arch = writer.Arch();
    arch.SaveTagBegin(L"r");
    arch.SaveTagBegin(L"empty");
    arch.SaveTagAttribute(L"i", -5);
    // This value exceeds the signed 32-bit range, so it shows that the unsigned overload keeps it
    // from turning negative.
    arch.SaveTagAttribute(L"u", 4000000000u);
    arch.SaveTagAttribute(L"l", -9000000000L);
    arch.SaveTagAttribute(L"ul", 18446744073709551615UL);
    arch.SaveTagAttribute(L"ll", LLONG_MIN);
    arch.SaveTagAttribute(L"ull", 42ULL);
    arch.SaveTagAttribute(L"d1", 0.5);
    arch.SaveTagAttribute(L"d2", 1e6);
    arch.SaveTagAttribute(L"d3", 0.00001);
    // Doubles are written with six significant digits, so 123456789 becomes 1.23457e+08 and does
    // not come back exactly.
    arch.SaveTagAttribute(L"d4", 123456789.0);
    arch.SaveTagAttribute(L"d5", 100.0);
    arch.SaveTagAttribute(L"c1", '<');
    // A lone byte 0xE9 is not valid UTF-8, so the attribute is written with an empty value.
    arch.SaveTagAttribute(L"c2", static_cast<char>(0xE9));
    const unsigned char bytes[] = {0, 1, 2, 0xFF};
    // Bytes are written as Base64: 00 01 02 gives AAEC, and the single FF gives /w with two
    // padding signs.
    arch.SaveTagAttribute(L"b", bytes, 4);
    // Nothing was written inside this element, so it is closed with the short form "/>".
    arch.SaveTagEnd();
    arch.SaveTagEnd();
    EXPECT_EQ(writer.Finish(),
              kXmlDeclaration +
                  "\n<r>"
                  "\n\t<empty i=\"-5\" u=\"4000000000\" l=\"-9000000000\" ul=\"18446744073709551615\""
                  " ll=\"-9223372036854775808\" ull=\"42\" d1=\"0.5\" d2=\"1e+06\" d3=\"1e-05\""
                  " d4=\"1.23457e+08\" d5=\"100\" c1=\"&lt;\" c2=\"\" b=\"AAEC/w==\"/>\n"
                  "</r>\n");
}

TEST(CQKXMLArch, FreshArchiveAndWhiteSpaceText)
{
    CQKXMLArch fresh;
    // The tree writer gives an empty element a start and an end tag, unlike the stream writer's
    // short form.
    EXPECT_EQ(fresh.ToXMLString(), kXmlDeclaration + "\n<Root></Root>\n");

    CQKXMLArch arch;
    CQKXMLNode* root = arch.GetRootNode();
    // Text made up of white space alone is not written, so it cannot disturb the indentation.
    // Padding around real text, as in the next line, is kept.
    root->SetText(L" \n\t ");
    root->AddNode(L"a")->SetText(L"  padded  ");
    EXPECT_EQ(arch.ToXMLString(), kXmlDeclaration + "\n<Root>\n\t<a>  padded  </a>\n</Root>\n");
}

TEST(CQKXMLArch, EscapingAndRoundTrip)
{
    // Holds the five characters XML must escape, a line break, a tab, characters of two and three
    // UTF-8 bytes, and a surrogate pair in two elements.
    const std::wstring special = L"a\"b&c'd<e>f\ng\th \u00E9\u20AC \xD83D\xDE00";
    CQKXMLArch arch;
    CQKXMLNode* root = arch.GetRootNode();
    root->SetName(L"doc");
    // Added before attr but written after it, because attributes are kept in name order.
    root->AddAttribute(L"z", L"last");
    root->AddAttribute(L"attr", special);
    root->AddNode(L"text")->SetText(special);
    // Characters XML cannot carry are left out, so the file still parses.
    root->AddNode(L"control")->SetText(std::wstring(L"x\x01y\x1Fz\xFFFF", 6));

    const std::string xml = arch.ToXMLString();
    // The two surrogates are joined into one character, U+1F600, and written as the four bytes F0
    // 9F 98 80. Writing each on its own would give invalid UTF-8.
    const std::string escaped = "a&quot;b&amp;c&apos;d&lt;e&gt;f\ng\th \xC3\xA9\xE2\x82\xAC \xF0\x9F\x98\x80";
    EXPECT_EQ(xml, kXmlDeclaration + "\n<doc attr=\"" + escaped + "\" z=\"last\">\n\t<text>" + escaped +
                       "</text>\n\n\t<control>xyz</control>\n</doc>\n");

    CQKXMLArch reader(nullptr, CQKArch::smLoad);
    ASSERT_TRUE(reader.ParseMemory(xml).Succeeded());
    const CQKXMLNode* back = reader.GetRootNode();
    EXPECT_EQ(back->GetName(), L"doc");
    std::wstring value;
    ASSERT_TRUE(back->GetAttribute(L"attr", value));
    // The parser normalises the line break and tab in an attribute value
    // to spaces, as XML requires; element text keeps them.
    EXPECT_EQ(value, L"a\"b&c'd<e>f g h \u00E9\u20AC \xD83D\xDE00");
    // The character above 16 bits comes back as two elements, so the text equals the original
    // although wchar_t could hold it in one.
    EXPECT_EQ(back->GetNode(0)->GetText(), special);
    EXPECT_EQ(back->GetNode(1)->GetText(), L"xyz");
}

// A writer that wants attribute values back as they were asks for tabs and
// line breaks as references; the parser's normalisation then leaves them.
TEST(CQKXMLArch, AttributeBreaksAsReferencesComeBack)
{
    CQKXMLArch arch;
    arch.GetRootNode()->SetName(L"doc");
    arch.GetRootNode()->AddAttribute(L"note", L"a\nb\r\n\tc");
    // Text has the same kind of line break to show that the setting below leaves element text
    // alone.
    arch.GetRootNode()->SetText(L"x\ny");
    arch.SetAttributeBreaksAsReferences(true);
    const std::string xml = arch.ToXMLString();
    // The carriage return needs a reference of its own, since a parser turns a raw CR LF into a
    // single line break.
    EXPECT_NE(xml.find("<doc note=\"a&#10;b&#13;&#10;&#9;c\">x\ny</doc>"), std::string::npos) << xml;
    CQKXMLArch reader(nullptr, CQKArch::smLoad);
    ASSERT_TRUE(reader.ParseMemory(xml).Succeeded());
    std::wstring value;
    ASSERT_TRUE(reader.GetRootNode()->GetAttribute(L"note", value));
    EXPECT_EQ(value, L"a\nb\r\n\tc");
}

TEST(CQKXMLArch, IndentationStopsAt256Tabs)
{
    CQKXMLArch arch;
    CQKXMLNode* node = arch.GetRootNode();
    // Builds 300 levels under the root. Indentation grows by one tab per level up to 256, and
    // deeper elements share that depth, which keeps the output of deep trees from growing with the
    // square of the depth.
    for (int i = 0; i < 300; ++i)
        node = node->AddNode(L"n");
    const std::string xml = arch.ToXMLString();
    EXPECT_NE(xml.find("\n" + std::string(256, '\t') + "<n>"), std::string::npos);
    // Without the limit, level 257 would already contain this run of tabs.
    EXPECT_EQ(xml.find(std::string(257, '\t')), std::string::npos);
}

TEST(CQKXMLArch, ParseReplacesTheRootOnlyWhenComplete)
{
    CQKXMLArch arch(nullptr, CQKArch::smLoad);
    // Empty input has a status of its own and leaves the default root in place.
    EXPECT_EQ(arch.ParseMemory("").status, EXMLParseStatus::Empty);
    EXPECT_EQ(arch.GetRootNode()->GetName(), L"Root");

    ASSERT_TRUE(arch.ParseMemory(kPlistExample).Succeeded());
    const CQKXMLNode* root = arch.GetRootNode();
    EXPECT_EQ(root->GetName(), L"plist");
    // Goes from plist to the outer dict, and there to the second child, since the first is the
    // key.
    const CQKXMLNode* inner = root->GetNode(0)->GetNode(1);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->GetNode(1)->GetName(), L"integer");
    EXPECT_EQ(inner->GetNode(1)->GetText(), L"5");
    // White space between elements stays in the parent's text.
    EXPECT_EQ(inner->GetText(), L"\n\t\t\t\n\n\t\t\t\n\t\t");
    // Written again, the same bytes.
    EXPECT_EQ(arch.ToXMLString(), kPlistExample);

    // A broken document leaves the tree of the last good parse.
    const CXMLParseResult broken = arch.ParseMemory("<other><a></other>");
    EXPECT_EQ(broken.status, EXMLParseStatus::Malformed);
    EXPECT_FALSE(broken.message.empty());
    EXPECT_EQ(arch.GetRootNode()->GetName(), L"plist");
    EXPECT_EQ(arch.ToXMLString(), kPlistExample);

    // CDATA is text.
    ASSERT_TRUE(arch.ParseMemory("<r><![CDATA[<&>]]></r>").Succeeded());
    EXPECT_EQ(arch.GetRootNode()->GetText(), L"<&>");
}

TEST(CQKXMLArch, ReadCursorVisitsElementsInDocumentOrder)
{
    CQKXMLArch arch(nullptr, CQKArch::smLoad);
    ASSERT_TRUE(arch.ParseMemory("<R a='1'><A><A1 x='y'>t</A1><A2/></A><B/></R>").Succeeded());
    CQKXMLTag tag;
    arch >> tag;
    EXPECT_EQ(tag.GetName(), L"R");
    std::wstring value;
    EXPECT_TRUE(tag.GetAttribute(L"a", value));
    arch >> tag;
    EXPECT_EQ(tag.GetName(), L"A");
    EXPECT_FALSE(tag.GetAttribute(L"a", value));  // cleared before filling
    arch >> tag;
    EXPECT_EQ(tag.GetName(), L"A1");
    EXPECT_EQ(tag.GetText(), L"t");
    // The cursor goes on after A1: first its sibling A2, then up and over to B, then the end mark.
    EXPECT_EQ(ReadAllNames(arch), (std::vector<std::wstring>{L"A2", L"B", L""}));
    // The end mark leaves text and attributes as they were.
    tag.SetText(L"kept");
    // At the end just the name is emptied, so the loop condition has to be the name, not the text
    // or the attributes.
    arch >> tag;
    EXPECT_EQ(tag.GetName(), L"");
    EXPECT_EQ(tag.GetText(), L"kept");

    CQKXMLArch single(nullptr, CQKArch::smLoad);
    ASSERT_TRUE(single.ParseMemory("<only/>").Succeeded());
    // A root without children is still delivered once before the end mark.
    EXPECT_EQ(ReadAllNames(single), (std::vector<std::wstring>{L"only", L""}));
}

TEST(CQKXMLArch, BlocksInLoadMode)
{
    CQKXMLArch arch(nullptr, CQKArch::smLoad);
    ASSERT_TRUE(arch.ParseMemory("<R><A><A1/><A2/></A><L/><B><B1/></B></R>").Succeeded());
    CQKXMLTag tag(L"Other");
    // The name is compared with the element at the cursor. On a mismatch nothing moves, so the
    // next call can try another name.
    EXPECT_FALSE(arch.OpenBlock(tag));  // the root is named R
    EXPECT_TRUE(arch.OpenBlock(L"R"));
    // Entering a block puts the cursor on its first child, so R leads to A and A leads to A1.
    EXPECT_TRUE(arch.OpenBlock(L"A"));
    arch >> tag;
    EXPECT_EQ(tag.GetName(), L"A1");
    // A2 has not been read and is skipped: closing moves past the whole block.
    EXPECT_TRUE(arch.CloseBlock());  // leaves A for its next sibling, L
    // An element without children is no block: the cursor stays.
    EXPECT_FALSE(arch.OpenBlock(L"L"));
    arch >> tag;
    EXPECT_EQ(tag.GetName(), L"L");
    CQKXMLTag b(L"B");
    // The cursor stands on B after L has been read. The block is left below without reading B1.
    EXPECT_TRUE(arch.OpenBlock(b));
    EXPECT_EQ(b.GetName(), L"B");
    // B was the last child of R: closing climbs out and the top level
    // cannot be left.
    EXPECT_FALSE(arch.CloseBlock());
    arch >> tag;
    // With the cursor past the last element, reading gives the end mark instead of starting again.
    EXPECT_EQ(tag.GetName(), L"");
}

TEST(CQKXMLArch, NothingIsWrittenWithoutAFile)
{
    CQKXMLArch arch;
    arch.SaveTagBegin(L"x");
    arch.SaveTagContext(1);
    arch.SaveTagEnd();
    // The result is false in store mode without a file, so a caller that writes its content only
    // inside an opened block skips it.
    EXPECT_FALSE(arch.OpenBlock(L"x"));
    EXPECT_FALSE(arch.CloseBlock());
    arch << "raw";
    // The tree writer still works.
    EXPECT_EQ(arch.ToXMLString(), kXmlDeclaration + "\n<Root></Root>\n");

    MemoryWriter writer;
    // Strings sent this way are copied as they are, so the caller is responsible for valid XML.
    // The line break seen elsewhere after the declaration belongs to the first element and is
    // missing here.
    writer.Arch() << "<!-- raw & unescaped -->";
    // A null string adds nothing. The cast picks the overload for character pointers.
    writer.Arch() << static_cast<const char*>(nullptr);
    EXPECT_EQ(writer.Finish(), kXmlDeclaration + "<!-- raw & unescaped -->");
}

TEST(CQKXMLArch, WriteXMLReplacesTheFileSafely)
{
    TempFolder folder;
    const fs::path path = folder.Path() / "out.xml";
    {
        // The temporary stream is closed at the end of this statement, so the old content is on
        // disk before the file is replaced.
        std::ofstream(path) << "previous";
    }
    ::chmod(path.c_str(), 0640);

    CQKXMLArch arch;
    BuildPlistExample(*arch.GetRootNode());
    ASSERT_TRUE(arch.WriteXML(path.wstring()));
    EXPECT_EQ(ReadFile(path), kPlistExample);
    // The new file has taken over the mode 0640 of the one it replaced, and not the default of a
    // newly created file.
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);

    // A folder that does not exist: false, and nothing else changes.
    EXPECT_FALSE(arch.WriteXML((folder.Path() / "missing" / "out.xml").wstring()));
    // A null path is refused with false; the cast is needed to choose between the overloads.
    EXPECT_FALSE(arch.WriteXML(static_cast<const wchar_t*>(nullptr)));
    EXPECT_EQ(ReadFile(path), kPlistExample);
}

TEST(CQKXMLArch, ManySiblingsParseAndWrite)
{
    std::string xml = "<list>";
    for (int i = 0; i < 20000; ++i)
        xml += "<item n='" + std::to_string(i) + "'>v</item>";
    xml += "</list>";
    CQKXMLArch arch(nullptr, CQKArch::smLoad);
    ASSERT_TRUE(arch.ParseMemory(xml).Succeeded());
    // The number is large enough for a cost that grows with the square of the siblings to be
    // noticed.
    EXPECT_EQ(arch.GetRootNode()->GetNodeCount(), 20000);
    std::wstring last;
    ASSERT_TRUE(arch.GetRootNode()->GetNode(19999)->GetAttribute(L"n", last));
    EXPECT_EQ(last, L"19999");
    const std::string written = arch.ToXMLString();
    CQKXMLArch again(nullptr, CQKArch::smLoad);
    ASSERT_TRUE(again.ParseMemory(written).Succeeded());
    // The second output is compared with the first and not with the input, because writing changes
    // quotes and layout. After one round the text must no longer change.
    EXPECT_EQ(again.ToXMLString(), written);
}
