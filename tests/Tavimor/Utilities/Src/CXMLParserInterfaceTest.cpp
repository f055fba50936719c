/*
 * Runs short XML documents through the parser and compares what a recording handler heard.
 * ParseText takes a handle for one call, ParseMemory drives the handler's callbacks, the handler
 * turns them into strings, and the tests compare these along with the returned status, message and
 * line. Tests that need a real path write their content with TemporaryFile first. The handle count
 * is static and shared by the whole program, so handles must be gone when a test ends: the first
 * test insists on starting from zero.
 */
#include "CSAXInterface.h"
#include "CXMLParserInterface.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A null pointer becomes "(null)", since building a std::string from null is undefined; a failed
// comparison then prints readably instead of crashing.
std::string Text(const unsigned char* bytes)
{
    return bytes != nullptr ? reinterpret_cast<const char*>(bytes) : "(null)";
}

// Only reinterprets the pointer: nothing is copied, so the text must outlive its use. String
// literals do.
const unsigned char* U(const char* text)
{
    return reinterpret_cast<const unsigned char*>(text);
}

// Writes each event as a line, adjacent character data joined.
class RecordingHandler : public CSAXInterface
{
public:
    std::vector<std::string> events;
    std::vector<std::string> warnings;
    std::vector<std::string> errors;
    // Null refuses nothing. Otherwise it is compared by content with each element name, and the
    // text must stay alive during the parse.
    const char* failOnElement = nullptr;

    void OnStartDocument() override { events.push_back("start-document"); }
    void OnEndDocument() override { events.push_back("end-document"); }
    void OnStartElement(const unsigned char* name, const unsigned char* const* attributes) override
    {
        std::string line = "<" + Text(name);
        // Attributes arrive as a flat list of name, value, name, value, ended by a null name,
        // hence the step of two. A null list means no attributes.
        for (auto a = attributes; a != nullptr && a[0] != nullptr; a += 2)
            line += " " + Text(a[0]) + "=" + Text(a[1]);
        // Recorded before any refusal, so the refused element still shows up in the events.
        events.push_back(line + ">");
        if (failOnElement != nullptr && Text(name) == failOnElement)
            GenerateError("handler refused the element");
    }
    void OnEndElement(const unsigned char* name) override { events.push_back("</" + Text(name) + ">"); }
    void OnCharacters(const unsigned char* chars, int length) override
    {
        // The length bounds the text; a terminating zero is not relied on.
        std::string text(reinterpret_cast<const char*>(chars), static_cast<size_t>(length));
        // A parser may deliver one run of text in several calls, for instance around an entity or
        // at a chunk border. Joining keeps the expected events independent of those splits.
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        if (!events.empty() && events.back().rfind("text:", 0) == 0)
            events.back() += text;
        else
            events.push_back("text:" + text);
    }
    void OnWarning(const char* message) override { warnings.emplace_back(message); }
    void OnError(const char* message) override { errors.emplace_back(message); }

    // Strips the five characters of "text:" and runs the pieces together without a separator, even
    // where elements stood between them.
    std::string AllText() const
    {
        std::string all;
        for (const auto& e : events)
            if (e.rfind("text:", 0) == 0)
                all += e.substr(5);
        return all;
    }
};

CXMLParseResult ParseText(RecordingHandler& handler, const std::string& xml)
{
    // The handle lives only for this call. With no other handle alive, every call therefore goes
    // through a full bind and release.
    CXMLParserInterfacePTR parser;
    return parser->ParseMemory(handler, xml);
}

class TemporaryFile
{
public:
    explicit TemporaryFile(const std::string& content)
    {
        std::string pattern = (fs::temp_directory_path() / "xmlparseXXXXXX").string();
        // mkstemp overwrites the X characters in place, so it needs the string's own writable
        // buffer; afterwards pattern holds the real name.
        int fd = mkstemp(pattern.data());
        // Only the unique name is needed; the content is written through a stream below.
        if (fd >= 0)
            close(fd);
        m_path = pattern;
        // Binary mode keeps the bytes as given. The unnamed stream is destroyed at the end of this
        // statement, which flushes and closes it, so a parser opening the path later sees the
        // whole content.
        std::ofstream(m_path, std::ios::binary) << content;
    }
    // The file disappears with the object, which must therefore stay in scope until parsing is
    // over.
    ~TemporaryFile() { std::remove(m_path.c_str()); }
    const fs::path& Path() const { return m_path; }

private:
    fs::path m_path;
};

}  // namespace

TEST(CXMLParserInterfacePTR, HandlesShareOneBindingAndCount)
{
    // The counts below are absolute, so a handle still alive elsewhere would make them
    // meaningless; the test stops here in that case.
    ASSERT_EQ(CXMLParserInterfacePTR::GetCount(), 0);
    EXPECT_EQ(CXMLParserInterfacePTR::GetParser(), nullptr);
    {
        CXMLParserInterfacePTR outer;
        CXMLParserInterface* binding = CXMLParserInterfacePTR::GetParser();
        ASSERT_NE(binding, nullptr);
        EXPECT_TRUE(binding->IsInitialized());
        {
            CXMLParserInterfacePTR inner;
            EXPECT_EQ(CXMLParserInterfacePTR::GetCount(), 2);
            EXPECT_EQ(inner.operator->(), binding);
        }
        EXPECT_EQ(CXMLParserInterfacePTR::GetCount(), 1);
        EXPECT_EQ(CXMLParserInterfacePTR::GetParser(), binding);
    }
    // Leaving the outer scope took the count from 1 to 0, and the shared binding went with the
    // last handle.
    EXPECT_EQ(CXMLParserInterfacePTR::GetParser(), nullptr);

    // A later handle binds afresh, and libxml2 still works after the last
    // handle went away.
    RecordingHandler handler;
    EXPECT_TRUE(ParseText(handler, "<a/>").Succeeded());
    EXPECT_TRUE(ParseText(handler, "<b/>").Succeeded());
}

TEST(CXMLParserInterface, DeliversEventsInDocumentOrder)
{
    RecordingHandler handler;
    const CXMLParseResult result = ParseText(
        handler, "<?xml version='1.0'?>\n<root id='7' Name=\"a &amp; b\">\n\t<child>x &lt; y &#x41;</child>\n</root>");
    ASSERT_TRUE(result.Succeeded()) << result.message;
    EXPECT_TRUE(handler.IsInitialized());
    // White space inside the root is text, while the line break after the declaration gives no
    // event. Attribute names keep their case and order, and &#x41; is character 65, "A".
    const std::vector<std::string> expected{
        "start-document", "<root id=7 Name=a & b>", "text:\n\t", "<child>", "text:x < y A",
        "</child>",       "text:\n",                "</root>",  "end-document",
    };
    EXPECT_EQ(handler.events, expected);
}

TEST(CXMLParserInterface, CdataIsText)
{
    RecordingHandler handler;
    // Inside CDATA, "<b>" and "&" are plain characters. AllText joins the three pieces "a", "<b> &
    // c" and "d".
    ASSERT_TRUE(ParseText(handler, "<r>a<![CDATA[<b> & c]]>d</r>").Succeeded());
    EXPECT_EQ(handler.AllText(), "a<b> & cd");
}

TEST(CXMLParserInterface, MalformedDocumentIsReportedAndStopsEvents)
{
    struct Case {
        const char* xml;
        const char* lastEvent;
    };
    // The last event shows how far the parser got. A repeated attribute is found while the start
    // tag is still being read, so no element is announced; a second root is found only after the
    // first was closed.
    const Case cases[] = {
        {"<a><b></a><c/>", "<b>"},
        {"<a>unclosed", "text:unclosed"},
        {"<a x='1' x='2'/>", "start-document"},
        {"no markup at all", "start-document"},
        {"<a/><b/>", "</a>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        RecordingHandler handler;
        const CXMLParseResult result = ParseText(handler, c.xml);
        EXPECT_EQ(result.status, EXMLParseStatus::Malformed);
        EXPECT_FALSE(result.message.empty());
        EXPECT_FALSE(handler.errors.empty());
        // The parser may still announce the end of the document; no element
        // or text event follows the error.
        auto events = handler.events;
        if (!events.empty() && events.back() == "end-document")
            events.pop_back();
        // The "(none)" branch avoids calling back() on an empty vector.
        EXPECT_EQ(events.empty() ? "(none)" : events.back(), c.lastEvent);
    }
}

// A reader names the line of the fault to whoever must mend the file; a
// fault past the first chunk still has its own line.
TEST(CXMLParserInterface, MalformedDocumentNamesItsLine)
{
    struct Case {
        std::string xml;
        int line;
    };
    const Case cases[] = {
        {"<a>\n<b>\n</a>\n", 3},
        {"<a x='1' x='2'/>", 1},
        {"<a>\n" + std::string(1000, ' ') + "\n\n<b></c>\n</a>", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        RecordingHandler handler;
        const CXMLParseResult result = ParseText(handler, c.xml.c_str());
        EXPECT_EQ(result.status, EXMLParseStatus::Malformed);
        EXPECT_EQ(result.line, c.line);
    }
}

// The XML here is well formed: the refusal raised inside the start callback alone turns the status
// to Malformed, and its text comes back unchanged as the message.
TEST(CXMLParserInterface, HandlerErrorFailsTheParse)
{
    RecordingHandler handler;
    handler.failOnElement = "bad";
    const CXMLParseResult result = ParseText(handler, "<a><bad/></a>");
    EXPECT_EQ(result.status, EXMLParseStatus::Malformed);
    EXPECT_EQ(result.message, "handler refused the element");

    // The handler is reusable: the next parse starts without the error.
    handler.failOnElement = nullptr;
    EXPECT_TRUE(ParseText(handler, "<a><bad/></a>").Succeeded());
    EXPECT_FALSE(handler.HasParseError());
}

TEST(CXMLParserInterface, ExternalEntitiesAndDocumentTypesAreNeverLoaded)
{
    // The documents below hold only the paths as text, so both files must stay in scope until the
    // loop has finished.
    TemporaryFile secret("TOP-SECRET-CONTENT");
    TemporaryFile dtd("<!ENTITY ext 'FROM-EXTERNAL-DTD'>\n<!ATTLIST r extra CDATA 'DEFAULTED'>\n");
    const std::string documents[] = {
        // An external general entity naming a local file.
        "<!DOCTYPE r [<!ENTITY x SYSTEM 'file://" + secret.Path().string() + "'>]><r>&x;</r>",
        // An external parameter entity naming a local file.
        "<!DOCTYPE r [<!ENTITY % p SYSTEM 'file://" + secret.Path().string() + "'>%p;]><r/>",
        // An external DTD: neither its entities nor its defaults apply.
        "<!DOCTYPE r SYSTEM '" + dtd.Path().string() + "'><r>&ext;</r>",
        // A network DTD.
        "<!DOCTYPE r SYSTEM 'http://127.0.0.1:9/none.dtd'><r>&ext;</r>",
    };
    for (const std::string& xml : documents) {
        SCOPED_TRACE(xml);
        RecordingHandler handler;
        // The result is ignored on purpose: the test is about what reaches the handler, not
        // whether such a document parses.
        ParseText(handler, xml);
        EXPECT_EQ(handler.AllText().find("SECRET"), std::string::npos);
        EXPECT_EQ(handler.AllText().find("EXTERNAL"), std::string::npos);
        // A default from the DTD would appear as an attribute in a start-element line, which
        // AllText leaves out, so every event is searched.
        for (const auto& e : handler.events)
            EXPECT_EQ(e.find("DEFAULTED"), std::string::npos);
    }
}

TEST(CXMLParserInterface, InternalEntitiesAreReplacedWithinBounds)
{
    struct Case {
        const char* xml;
        const char* events;  // joined with spaces
    };
    // Replacement text is parsed in turn: markup in an entity yields real element events, and b
    // expands through a twice, "aa" + "aa" = "aaaa".
    const Case cases[] = {
        {"<!DOCTYPE r [<!ENTITY e 'text'>]><r>&e;-&e;</r>", "<r> text:text-text </r>"},
        {"<!DOCTYPE r [<!ENTITY e 'text'>]><r v='&e;!'/>", "<r v=text!> </r>"},
        {"<!DOCTYPE r [<!ENTITY e '<a>x</a>'>]><r>&e;</r>", "<r> <a> text:x </a> </r>"},
        {"<!DOCTYPE r [<!ENTITY a 'aa'><!ENTITY b '&a;&a;'>]><r>&b;</r>", "<r> text:aaaa </r>"},
    };
    for (const Case& c : cases) {
        RecordingHandler handler;
        EXPECT_TRUE(ParseText(handler, c.xml).Succeeded()) << c.xml;
        std::string joined;
        for (const auto& e : handler.events)
            if (e != "start-document" && e != "end-document")
                joined += (joined.empty() ? "" : " ") + e;
        EXPECT_EQ(joined, c.events) << c.xml;
    }

    // Ten levels of ten references would be 10^10 characters: libxml2's
    // bound on entity amplification fails the parse instead.
    std::string laughs = "<!DOCTYPE r [<!ENTITY l0 'lol'>";
    // Each level refers ten times to the one below, so l1 stands for 10 copies of "lol", l2 for
    // 100, and so on.
    for (int level = 1; level <= 10; ++level) {
        laughs += "<!ENTITY l" + std::to_string(level) + " '";
        for (int n = 0; n < 10; ++n)
            laughs += "&l" + std::to_string(level - 1) + ";";
        laughs += "'>";
    }
    laughs += "]><r>&l10;</r>";
    RecordingHandler handler;
    EXPECT_EQ(ParseText(handler, laughs).status, EXMLParseStatus::Malformed);
    // The handler may have received some text before the failure, but far less than the full
    // expansion.
    EXPECT_LT(handler.AllText().size(), 100u * 1000 * 1000);
}

TEST(CXMLParserInterface, ErrorsTheParserRecoversFromAreWarnings)
{
    // An undeclared entity in a document whose external subset is not read
    // is no fatal error: the parse goes on and succeeds.
    RecordingHandler handler;
    EXPECT_TRUE(ParseText(handler, "<!DOCTYPE r SYSTEM 'none.dtd'><r>a&undeclared;b</r>").Succeeded());
    // The complaint must arrive as a warning and not as an error, in keeping with the successful
    // result; the reference itself adds no text.
    EXPECT_FALSE(handler.warnings.empty());
    EXPECT_TRUE(handler.errors.empty());
    EXPECT_EQ(handler.AllText(), "ab");
}

TEST(CXMLParserInterface, FileProcedureFeedsChunksAndDetectsEncoding)
{
    // Multi-byte characters across chunk boundaries.
    std::string text;
    // Each round adds a two-byte and a three-byte character, 5 bytes, so 200 rounds give 1000
    // bytes of text.
    for (int i = 0; i < 200; ++i)
        text += "\xC3\xA9\xE2\x82\xAC";  // é€
    TemporaryFile utf8("<r>" + text + "</r>");
    // A declared 8-bit encoding reaches the handler as UTF-8.
    TemporaryFile latin1("<?xml version='1.0' encoding='ISO-8859-1'?><r>\xE9</r>");

    CXMLParserInterfacePTR parser;
    RecordingHandler first;
    ASSERT_TRUE(parser->ParseFile(first, utf8.Path().wstring().c_str()).Succeeded());
    EXPECT_EQ(first.AllText(), text);
    // Events pile up in a handler, so a second one keeps the two texts apart.
    RecordingHandler second;
    ASSERT_TRUE(parser->ParseFile(second, latin1.Path().wstring().c_str()).Succeeded());
    EXPECT_EQ(second.AllText(), "\xC3\xA9");
}

TEST(CXMLParserInterface, NoInputMeansNoEvents)
{
    TemporaryFile empty("");
    CXMLParserInterfacePTR parser;
    RecordingHandler handler;
    // A file that opens but holds nothing is Empty; a missing file or a null path is NotOpened.
    EXPECT_EQ(parser->ParseFile(handler, empty.Path().wstring().c_str()).status, EXMLParseStatus::Empty);
    EXPECT_EQ(parser->ParseFile(handler, L"/nonexistent/file.xml").status, EXMLParseStatus::NotOpened);
    EXPECT_EQ(parser->ParseFile(handler, static_cast<const wchar_t*>(nullptr)).status, EXMLParseStatus::NotOpened);
    EXPECT_EQ(parser->ParseMemory(handler, "").status, EXMLParseStatus::Empty);
    // One handler served all four calls, so this shows that not even a document start was
    // announced.
    EXPECT_TRUE(handler.events.empty());
    EXPECT_EQ(parser->CreatePushParserCtxt(nullptr, "<a/>", 4), nullptr);
}

TEST(CSAXInterface, GetAttributeValueIgnoresCase)
{
    // "ID" and "id" both match a search for "id". The first in the list wins, giving "12",
    // although the later one has the exact case. The final null ends the list.
    const unsigned char* attributes[] = {U("ID"), U("12"), U("name"), U("n"), U("id"), U("second"), nullptr};
    EXPECT_EQ(Text(CSAXInterface::GetAttributeValue(attributes, U("id"))), "12");
    EXPECT_EQ(Text(CSAXInterface::GetAttributeValue(attributes, U("NAME"))), "n");
    EXPECT_EQ(CSAXInterface::GetAttributeValue(attributes, U("other")), nullptr);
    EXPECT_EQ(CSAXInterface::GetAttributeValue(nullptr, U("id")), nullptr);
    EXPECT_EQ(CSAXInterface::GetAttributeValue(attributes, nullptr), nullptr);
}
