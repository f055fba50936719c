// The XML reader's dispatch through a tag table: what reaches the handlers
// and the cells for misplaced, unregistered and wrong-root elements, for
// character data in pieces, and when a handler fails.

#include "CNewParamCell.h"
#include "CTagDelegate.h"
#include "CTagTable.h"
#include "CXmlTagReader.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Project > Calendar, Task; Name under all three; Notes under Task. Tasks
// is left unregistered, as a wrapper the schema does not know.
class ReaderSchema : public CTagTable {
public:
    // The schema keeps a reference to the reader so that its end handler can ask for cells, which
    // means the reader has to outlive it.
    explicit ReaderSchema(CXmlTagReader& reader) : m_reader(reader) {}

    bool Initialize() override
    {
        // In the lines that follow, the call stands before the && so that every registration runs
        // even after one has failed, and the result still reports the failure.
        bool ok = AddItem("Project", kNoParent, Handled());
        ok = AddItem("Other", kNoParent, Handled()) && ok;
        ok = AddItem("Calendar", "Project", Handled()) && ok;
        ok = AddItem("Task", "Project", Handled()) && ok;
        // Makes Task valid under the second root too. The null delegate changes nothing for Task,
        // which keeps the one from its first registration.
        ok = AddItem("Task", "Other", nullptr) && ok;
        for (char const* parent : {"Project", "Calendar", "Task"})
            ok = AddItem("Name", parent, Handled()) && ok;
        ok = AddItem("Notes", "Task", Handled()) && ok;
        return ok;
    }

    void Start(wchar_t const* name)
    {
        // The event is recorded before a throw, so the list ends with the element whose handler
        // failed.
        events.push_back(std::wstring(L"<") + name);
        // A thrown number and a thrown exception object are reported differently: the tests expect
        // errTypeMismatch for this 9 and errUnknown for the runtime_error below.
        if (throwOnStart == name)
            throw 9;
        if (throwObjectOnStart == name)
            throw std::runtime_error("broken handler");
    }
    void End(wchar_t const* name)
    {
        events.push_back(std::wstring(L"/") + name);
        if (std::wstring(name) == L"Task") {
            // The end of a Task is when the cells of its children are complete and still readable.
            // The text is copied into the lists because the cells cannot be loaded after the
            // parse, and a null cell means that this Task had no such child.
            CNewParamCell const* taskName = m_reader.LoadTag("Name");
            CNewParamCell const* notes = m_reader.LoadTag("Notes");
            taskNames.push_back(taskName != nullptr ? taskName->GetText() : L"(none)");
            taskNotes.push_back(notes != nullptr ? notes->GetText() : L"(none)");
        }
    }

    std::vector<std::wstring> events;
    std::vector<std::wstring> taskNames;
    std::vector<std::wstring> taskNotes;
    std::wstring throwOnStart;
    std::wstring throwObjectOnStart;

private:
    // Makes a separate delegate for each registration, all bound to the same two handlers, so the
    // recorded events differ only by element name.
    CTagDelegateVoid* Handled() { return new CTagDelegate<ReaderSchema>(this, &ReaderSchema::Start, &ReaderSchema::End); }

    CXmlTagReader& m_reader;
};

class XmlTagReaderTest : public ::testing::Test {
protected:
    // The reader member is declared before the schema because the schema is constructed from it.
    // The table is filled before the reader receives it together with the name of the expected
    // root.
    XmlTagReaderTest() : m_schema(m_reader)
    {
        EXPECT_TRUE(m_schema.Initialize());
        m_reader.SetSchema(&m_schema, "Project");
    }

    CXmlTagReader::ErrCode Read(std::string const& xml) { return m_reader.ReadBytes(xml); }

    CXmlTagReader m_reader;
    ReaderSchema m_schema;
};

TEST_F(XmlTagReaderTest, AMisplacedElementIsSkippedWithItsContent)
{
    // Calendar is registered under Project only, so inside Task it is dropped. The Name and Task
    // within it go too, though both are registered elements. Reading resumes with the Name after
    // it, and there is one warning for the whole skipped part.
    ASSERT_EQ(Read("<Project><Task><Calendar><Name>inner</Name><Task/></Calendar><Name>kept</Name></Task>"
                   "<Task><Name>next</Name></Task></Project>"),
              CNewXmlArch::errNone);
    const std::vector<std::wstring> expected = {L"<Project", L"<Task",  L"<Name", L"/Name", L"/Task",
                                                L"<Task",    L"<Name",  L"/Name", L"/Task", L"/Project"};
    EXPECT_EQ(m_schema.events, expected);
    EXPECT_EQ(m_schema.taskNames, (std::vector<std::wstring>{L"kept", L"next"}));
    ASSERT_EQ(m_reader.GetWarnings().size(), 1u);
    EXPECT_EQ(m_reader.GetWarnings()[0], L"Misplaced tag Calendar is ignored.");
}

TEST_F(XmlTagReaderTest, AnUnregisteredElementLeavesItsChildrenToTheRegisteredAncestor)
{
    // Tasks and Extra are looked through: Task is judged against Project, and Name against Task.
    // Unlike a misplaced element, an unknown one gives no warning.
    ASSERT_EQ(Read("<Project><Tasks><Task><Extra><Name>deep</Name></Extra></Task></Tasks></Project>"),
              CNewXmlArch::errNone);
    EXPECT_EQ(m_schema.taskNames, std::vector<std::wstring>{L"deep"});
    EXPECT_TRUE(m_reader.GetWarnings().empty());
}

TEST_F(XmlTagReaderTest, ACellBelongsToItsParentsOccurrence)
{
    // The first Task has no Name and must not see the calendar's Standard. The second is empty and
    // must not see the Notes of the first.
    ASSERT_EQ(Read("<Project><Calendar><Name>Standard</Name></Calendar><Task><Notes>n</Notes></Task>"
                   "<Task/></Project>"),
              CNewXmlArch::errNone);
    EXPECT_EQ(m_schema.taskNames, (std::vector<std::wstring>{L"(none)", L"(none)"}));
    EXPECT_EQ(m_schema.taskNotes, (std::vector<std::wstring>{L"n", L"(none)"}));
}

TEST_F(XmlTagReaderTest, CharacterDataInPiecesJoinsAndControlsComeBack)
{
    // Entity references, CDATA sections and a chunk boundary all cut the
    // text into pieces; U+E00E is a line break and U+E001 the control 0x01.
    const std::string filler(CXmlTagReader::kChunkSize, 'x');
    // The filler alone is as long as a chunk, so the text is certain to cross a chunk boundary.
    // The literal is split before the letter e, which would otherwise be read as part of the hex
    // escape.
    ASSERT_EQ(Read("<Project><Task><Notes>a&amp;b<![CDATA[<c>]]>d\xEE\x80\x8E" "e\xEE\x80\x81" + filler +
                   "</Notes></Task></Project>"),
              CNewXmlArch::errNone);
    ASSERT_EQ(m_schema.taskNotes.size(), 1u);
    EXPECT_EQ(m_schema.taskNotes[0], L"a&b<c>d\ne\x01" + std::wstring(filler.begin(), filler.end()));
}

TEST_F(XmlTagReaderTest, ARegisteredRootOtherThanTheSchemasIsSkipped)
{
    // Other is a registered root, but the reader was set up for Project. The document is well
    // formed, so the code is errNone, and only SawRoot tells the caller that nothing was read.
    ASSERT_EQ(Read("<Other><Task><Name>t</Name></Task></Other>"), CNewXmlArch::errNone);
    EXPECT_TRUE(m_schema.events.empty());
    EXPECT_FALSE(m_reader.SawRoot());
    EXPECT_EQ(m_reader.GetWarnings().size(), 1u);
}

TEST_F(XmlTagReaderTest, AHandlerThatThrowsStopsTheParseWithItsCode)
{
    m_schema.throwOnStart = L"Task";
    EXPECT_EQ(Read("<Project><Task/><Task/></Project>"), CNewXmlArch::errTypeMismatch);
    // The parse ends at the throw: the second Task is not reached, and no end handler runs for the
    // elements still open.
    EXPECT_EQ(m_schema.events, (std::vector<std::wstring>{L"<Project", L"<Task"}));

    // Events accumulate across reads, so they are cleared before the second case. That case also
    // shows that the reader can be used again after a stopped parse.
    m_schema.events.clear();
    m_schema.throwOnStart.clear();
    m_schema.throwObjectOnStart = L"Name";
    EXPECT_EQ(Read("<Project><Name/><Task/></Project>"), CNewXmlArch::errUnknown);
    EXPECT_NE(m_reader.GetErrors().find(L"broken handler"), std::wstring::npos);
    EXPECT_EQ(m_schema.events, (std::vector<std::wstring>{L"<Project", L"<Name"}));
}

TEST_F(XmlTagReaderTest, InputThatIsNoDocument)
{
    // Empty input counts as no error, so a caller has to ask SawRoot to tell it from a document
    // that was read.
    EXPECT_EQ(Read(""), CNewXmlArch::errNone);
    EXPECT_FALSE(m_reader.SawRoot());
    EXPECT_EQ(Read("<Project><Task></Project>"), CNewXmlArch::errParsing);
    EXPECT_FALSE(m_reader.GetErrors().empty());
    EXPECT_EQ(m_reader.Read(L"/nonexistent/folder/file.xml"), CNewXmlArch::errOpenFile);
    // Entities that would reach the network or a file are not loaded.
    EXPECT_NE(Read("<!DOCTYPE Project [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                   "<Project><Task><Name>&x;</Name></Task></Project>"),
              CNewXmlArch::errTerminated);
    // The named file normally lists the account root, so that word in a task name would mean that
    // its contents had been loaded.
    for (std::wstring const& name : m_schema.taskNames)
        EXPECT_EQ(name.find(L"root"), std::wstring::npos);
}

TEST_F(XmlTagReaderTest, CellsAreReadOnlyDuringAParse)
{
    // Before a parse and after one there is no open element for a cell to belong to, so the answer
    // is null. The recorded x shows that the same request worked from within the end handler.
    EXPECT_EQ(m_reader.LoadTag("Task"), nullptr);
    ASSERT_EQ(Read("<Project><Task><Name>x</Name></Task></Project>"), CNewXmlArch::errNone);
    EXPECT_EQ(m_reader.LoadTag("Name"), nullptr);
    EXPECT_EQ(m_schema.taskNames, std::vector<std::wstring>{L"x"});
}

}  // namespace
