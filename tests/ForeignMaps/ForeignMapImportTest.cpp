// Exchange records made into pages (the importer's tables and its guards
// against values from elsewhere) and the two import roads through their
// companion libraries, here stand-ins beside the test program.

#include "DocumentModelFixture.h"

#include <sys/stat.h>

#include <cmath>
#include <iterator>

#include "CKQManImporter.h"
#include "CKQOpenDocument.h"
#include "CKQRelationDrawing.h"
#include "CKQTopicDrawing.h"
#include "CKQVozuDevDrawManager.h"
#include "CKQVozuDevViewController.h"
#include "KQMapStyleAttribs.h"
#include "QKDLayer.h"
#include "QKDStyle.h"
#include "QKDStyleAttribVariant.h"
#include "QKDVectorDrawing.h"
#include "../Tavimor/Utilities/Src/ValueMakers.h"
#include "CQKDate.h"
#include "CQKVariant.h"
#include "CQKLibraryLoader.h"
#include "IKQAppFunctions.h"
#include "IKJAssignment.h"
#include "IKJAssignmentManager.h"
#include "IKJResource.h"
#include "IKJResourceManager.h"
#include "IKJTreeItemManager.h"
#include "IQKKernelProperty.h"
#include "KJAssignmentManager.h"
#include "KJResourceManager.h"
#include "KQDocumentFormats.h"
#include "KQRelationManager.h"
#include "KQSingleHyperLink.h"
#include "CQKObjectManager_RTTITyped.h"

namespace document_model_test {

namespace {

// Task names and notes come back from the kernel as rich text. This loads one into a text service
// and reads it back without its formatting, so a test can compare it with the plain string it put
// in the record.
std::wstring Plain(std::wstring const& rtf)
{
    CKQTempRTS service;
    service->SetText(rtf);
    return service->GetText(false);
}

// A null position gives null again, so a test can chain lookups after an import that made nothing
// and check the result once. The index itself is handed on unchecked.
IKQBranchPos* Sub(IKQBranchPos* position, int index)
{
    return position != nullptr ? position->GetSubBranchPos(index) : nullptr;
}

// The sub-topic with the title; the kernel orders them by place.
IKQBranchPos* Child(IKQBranchPos* position, std::wstring const& title)
{
    // The null check sits in the loop condition, so a missing parent finds nothing instead of
    // being dereferenced. With two equal titles the first in the kernel's order wins, which is why
    // the tests give each topic they look up its own title.
    for (int n = 0; position != nullptr && n < position->GetSubBranchPosCount(); ++n)
        if (Plain(position->GetSubBranchPos(n)->GetBranch()->GetTask()->GetName()) == title)
            return position->GetSubBranchPos(n);
    return nullptr;
}

// The kernel keeps dates as doubles. Expected values are built by the same conversion, so they
// compare directly with what ReadDate and the tasks return.
double Date(int year, int month, int day, int hour, int minute, int second)
{
    return MakeDate(year, month, day, hour, minute, second).CreateDouble();
}

// Names of the resources assigned to one task, in the iterator's order. The tests compare the
// whole vector, so a change of order fails them as well as a missing or doubled name.
std::vector<std::wstring> ResourcesOf(CKQDocument& document, IKJTask* task)
{
    auto* assignments = document.GetKernel()->GetObjectManager()->GetManager<CKJAssignmentManager>();
    std::vector<std::wstring> names;
    for (auto it = static_cast<IKJAssignmentManager*>(assignments)->CreateIteratorByTask(task); !it.IsEnd(); ++it)
        names.push_back((*it)->GetResource()->GetName());
    return names;
}

// Counts the resources of the whole document, whatever tasks they are assigned to. A name used by
// two topics must count once here, which the list per task could not show.
int ResourceCount(CKQDocument& document)
{
    auto* resources = document.GetKernel()->GetObjectManager()->GetManager<CKJResourceManager>();
    int count = 0;
    for (auto it = static_cast<IKJResourceManager*>(resources)->CreateIterator(); !it.IsEnd(); ++it)
        ++count;
    return count;
}

// Keeps two cases apart: a property that does not exist reads as "(none)", while one that exists
// with a null text reads as empty.
std::wstring TextProperty(CKQDocument& document, int id)
{
    CQKVariant* value = KQPropertiesOf(document.GetKernel())->GetProperty(id);
    return value != nullptr ? std::wstring(value->AsText() != nullptr ? value->AsText() : L"") : L"(none)";
}

// The value of an attribute the drawing's own style holds; none without.
std::optional<int> OwnInteger(CQKDDrawing* drawing, EQKDStyleAttribID id)
{
    // A missing drawing, a missing style, an absent attribute and one that is not a variant all
    // end as no value. A test that expects none must therefore assert the drawing itself first, or
    // a failed lookup would pass as a rejected value.
    CQKDStyle* style = drawing != nullptr ? drawing->GetStyle(true) : nullptr;
    auto* attrib = style != nullptr ? dynamic_cast<CQKDStyleAttribVariant*>(style->GetAttribIn(id, true, false)) : nullptr;
    return attrib != nullptr ? std::optional<int>(attrib->GetValue().AsInteger()) : std::nullopt;
}

// Runs the importer directly on records built in the test, without a companion library or a file,
// so each value can be set to something no reader would normally deliver.
class ForeignMapImport : public MeasuredDocumentTest {
protected:
    // One page made from the root by the importer; its central topic.
    IKQBranchPos* Import(VORE_CENTRAL_TOPIC& root, CKQManImporter::EFormat format = CKQManImporter::eMindManager)
    {
        // The document is kept in the fixture because the returned position belongs to it and must
        // outlive this call. CreateProjects makes the page that Process then fills by its index,
        // so the order cannot be swapped. A second call replaces the document, and positions from
        // the first one are then no longer usable.
        m_document = NewDocument();
        CKQManImporter importer(*m_document, format);
        importer.CreateProjects(1);
        importer.Process(0, {&root});
        return KQBranchManagerOf(m_document->GetKernel())->FindMainIdea(m_document->GetPage(0));
    }
    static IKJTask* Task(IKQBranchPos* position) { return position->GetBranch()->GetTask(); }

    std::unique_ptr<CKQDocument> m_document;
};

// Checks the static conversions alone, with no document involved. Each table is tried at its
// ordinary entries and just outside them, since the records' numbers come from files and may be
// anything.
TEST_F(ForeignMapImport, TheTablesAndTheirEnds)
{
    struct Style {
        int style;
        int line;
        double factor;
    } const styles[] = {{0, 0, 1.0}, {7, 7, 1.0}, {8, 1, 4.0}, {9, 1, 1.0}, {10, 1, 6.0}, {11, 3, 4.0},
                        {12, 3, 1.0}, {13, 3, 6.0}, {15, 1, 1.0}, {-3, 1, 1.0}};
    for (Style const& test : styles) {
        // Starts at zero, a factor no row expects, so a style for which the function forgot to
        // write the factor fails instead of keeping the value of the row before.
        double factor = 0.0;
        EXPECT_EQ(CKQManImporter::ConvertConnectionStyle(test.style, &factor), test.line) << test.style;
        EXPECT_EQ(factor, test.factor) << test.style;
    }
    EXPECT_EQ(CKQManImporter::ConvertLineWidth(1), 1);
    EXPECT_EQ(CKQManImporter::ConvertLineWidth(10), 3);
    VORE_TOPIC topic(nullptr);
    // An alignment of -1 hands the choice to the arrangement: arrangement 2 gives growth 2, and
    // the unknown arrangement 9 gives none. Any other alignment decides alone, as the row {5, 2}
    // shows: it yields no growth although arrangement 2 would have given one.
    struct Growth {
        int align;
        int arrangement;
        std::optional<int> growth;
    } const growths[] = {{0, 0, 1}, {1, 0, 0}, {2, 0, 3}, {3, 0, 4}, {5, 2, std::nullopt}, {-1, 2, 2}, {-1, 9, std::nullopt}};
    for (Growth const& test : growths) {
        topic.m_Shape.m_nSubTopicsAlign = test.align;
        topic.m_nArrangement = test.arrangement;
        EXPECT_EQ(CKQManImporter::GrowthDirection(topic), test.growth) << test.align;
    }
    using F = CKQManImporter;
    // The last argument picks the end of the day for a date without a time: 31.12.2007 becomes
    // 23:59:59 when it is true and midnight when it is false. A finish date needs the former, or
    // the last day would not count.
    EXPECT_EQ(F::ReadDate("31.12.2007", F::eOlderNative, true), Date(2007, 12, 31, 23, 59, 59));
    EXPECT_EQ(F::ReadDate("31.12.2007", F::eOlderNative, false), Date(2007, 12, 31, 0, 0, 0));
    EXPECT_EQ(F::ReadDate("2007-12-31T08:30:05", F::eMindManager, false), Date(2007, 12, 31, 8, 30, 5));
    // What does not read sets nothing: no date of zeros.
    for (char const* bad : {"", "31.12.", "2007-12-31", "2007-13-01T00:00:00", "yesterday", "31.12.2007 and more"})
        EXPECT_FALSE(F::ReadDate(bad, F::eMindManager, false) || F::ReadDate(bad, F::eOlderNative, false)) << bad;
}

// One import with two contrasting topics, "Whole" and "Half". Most values are given once in a
// valid form and once outside what the kernel knows, and the checks below show that the bad ones
// leave a default or are dropped without spoiling their neighbours.
TEST_F(ForeignMapImport, TopicsTakeTheirRecordsValues)
{
    VORE_CENTRAL_TOPIC root;
    root.m_sText = "Plan";
    // With -1 the central topic takes its growth from m_nArrangement, which is 1 here and is
    // expected as growth 1 below.
    root.m_Shape.m_nSubTopicsAlign = -1;
    root.m_nArrangement = 1;
    VORE_TOPIC* stays = root.AddChild();
    stays->m_sText = "Whole";
    // Both offsets are whole numbers, which the importer does not treat as a place set by hand.
    // The other topic has 10.5 and 20.0: one fractional coordinate is enough to make both count.
    stays->m_dOffsetX = 10.0;
    stays->m_dOffsetY = 20.0;
    stays->m_Shape.m_nSubTopicsAlign = 5;
    // Two valid symbols with 100 and -1 between them, so the check also proves that reading goes
    // on after a bad entry and keeps the order: 3, 7.
    stays->m_arIcons = {3, 100, -1, 7};
    stays->m_Shape.m_dDistanceFromParent = 10.0;
    VORE_TOPIC* moves = root.AddChild();
    moves->m_sText = "Half";
    moves->m_dOffsetX = 10.5;
    moves->m_dOffsetY = 20.0;
    moves->m_nOrdering = 42;
    VORE_FONT bold;
    bold.m_bBold = true;
    // The end of the run stays at its default of -1, which stands for the end of the text, so the
    // bold part begins at the third character.
    bold.m_nFrom = 2;
    moves->m_arFonts.push_back(bold);
    moves->m_sNotes = "line one\nline two";
    moves->m_HLink.m_sUrl = "https://example.org/a";
    // Page numbers in such a link count from zero. The import makes a single page, page 0, so "1"
    // already points past the end and no link may be set.
    stays->m_HLink = {VORE_HLINK::ePageNumber, "1", false};
    VORE_RELATION relation;
    relation.m_pTarget = moves;
    stays->m_arRelations.push_back(relation);
    // A relation without a target must be skipped. The same local record can be reused because
    // push_back stores a copy with the target it has at that moment; plain assignment between
    // relations would keep the old target instead.
    relation.m_pTarget = nullptr;
    stays->m_arRelations.push_back(relation);
    // A target outside the page, its scratch field as its reader left it.
    VORE_TOPIC stray(nullptr);
    // The value is no valid address. If the importer followed m_pSource of a topic it had not
    // visited itself, it would crash here or link to something that is not on the page.
    stray.m_pSource = reinterpret_cast<void*>(0x10);
    relation.m_pTarget = &stray;
    stays->m_arRelations.push_back(relation);
    // The same leftover, this time in a topic that is part of the page. The relation from "Whole"
    // to it must still be found below, so the importer has to replace or ignore what it finds in
    // the field.
    moves->m_pSource = reinterpret_cast<void*>(0x20);

    IKQBranchPos* central = Import(root);
    ASSERT_NE(central, nullptr);
    EXPECT_EQ(Plain(Task(central)->GetName()), L"Plan");
    EXPECT_EQ(central->GetBranch()->GetGrowthDirection(), 1) << "-1 applies the arrangement";
    IKQBranchPos* whole = Child(central, L"Whole");
    IKQBranchPos* half = Child(central, L"Half");
    ASSERT_NE(whole, nullptr);
    ASSERT_NE(half, nullptr);
    // A topic made directly by the branch manager shows what growth the kernel gives by default,
    // so the check does not depend on a fixed number. It is added after "Whole" and "Half" have
    // been looked up and so cannot disturb those lookups.
    IKQBranchPos* fresh = KQBranchManagerOf(m_document->GetKernel())->CreateBranchPos(central, 0.0, 0.0, true, nullptr);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(whole->GetBranch()->GetGrowthDirection(), fresh->GetBranch()->GetGrowthDirection())
        << "alignment 5 keeps the growth a new topic has";
    // The records measure in millimetres, the kernel in points: 10.5 mm becomes about 29.76 points
    // and 20 mm about 56.69.
    double const scale = 72.0 / 25.4;
    EXPECT_NEAR(half->GetPos().x, 10.5 * scale, 1e-9);
    EXPECT_NEAR(half->GetPos().y, 20.0 * scale, 1e-9);
    // Fails only if both coordinates match the record, since the kernel's own placement might
    // agree with one of them by chance.
    EXPECT_FALSE(std::abs(whole->GetPos().x - 10.0 * scale) < 1e-9 && std::abs(whole->GetPos().y - 20.0 * scale) < 1e-9)
        << "whole numbers leave the kernel's place";
    // The distance from the parent is scaled like the offsets, 10 mm to about 28.35 points,
    // although this topic's offsets themselves were not applied.
    EXPECT_DOUBLE_EQ(whole->GetBranch()->GetSubtopicSpacingH(), 10.0 * scale);
    std::vector<int> symbols;
    for (int n = 0; n < whole->GetBranch()->GetSymbolCount(); ++n)
        symbols.push_back(whole->GetBranch()->GetSymbol(n));
    EXPECT_EQ(symbols, (std::vector<int>{3, 7})) << "symbols outside the set are dropped";
    EXPECT_EQ(half->GetBranch()->GetSubtopicOrder(), 0) << "an order outside the kernel's stays the default";
    EXPECT_NE(Task(half)->GetName().find(L"\\b"), std::wstring::npos) << "the run from 2 to the end is bold";
    EXPECT_EQ(Plain(Task(half)->GetNote()), L"line one\nline two");
    // The lookup by the pair of branches shows that the valid relation survived beside the null
    // one and the one leading out of the page.
    auto* relations = m_document->GetKernel()->GetObjectManager()->GetManager<CKQRelationManager>();
    EXPECT_NE(relations->FindRelation(whole->GetBranch(), half->GetBranch()), nullptr);
    CKQSingleHyperLink link;
    // The stored hyperlink is a serialized string, so it is parsed back before its type and
    // address are compared.
    ASSERT_TRUE(link.LoadString(Task(half)->GetHyperlink()));
    EXPECT_EQ(link.GetByIdx(0)->GetType(), eKQHyperLinkURL);
    EXPECT_EQ(link.GetByIdx(0)->GetLink(), L"https://example.org/a");
    EXPECT_EQ(Task(whole)->GetHyperlink(), L"") << "page 1 of a one-page map is past the last page";
}

// The bits of m_nMask say which task fields a record really carries. The fields are filled with a
// mix of readable and unreadable values, and each is expected to be taken or left on its own.
TEST_F(ForeignMapImport, TaskDataDatesAndResources)
{
    VORE_CENTRAL_TOPIC root;
    root.m_sText = "Plan";
    VORE_TOPIC* first = root.AddChild();
    first->m_Task.m_nMask = VORE_TASK::eResources | VORE_TASK::eDeadline | VORE_TASK::ePercentage | VORE_TASK::eStart;
    first->m_Task.m_sResources = "Ann; Bea";
    first->m_Task.m_sDeadlineDate = "31.12.2007";
    // The mask announces a start, but the text is no date in either format. The deadline beside it
    // must still arrive.
    first->m_Task.m_sStartDate = "first of May";
    // Beyond the full range: 250 percent is expected as a completion of 1.0, not 2.5.
    first->m_Task.m_nPercentage = 250;
    VORE_TOPIC* second = root.AddChild();
    second->m_Task.m_nMask = VORE_TASK::eResources | VORE_TASK::eDuration;
    // Semicolon and comma both separate names. The doubled semicolon and the trailing comma leave
    // empty pieces, which must not become resources, so this gives Bea and Cid.
    second->m_Task.m_sResources = "Bea;;Cid,";
    second->m_Task.m_sDurationUnit = "Week";
    second->m_Task.m_nDurationHours = 2;
    // The older format is chosen because the deadline is written as day.month.year, which the
    // other format does not read.
    IKQBranchPos* central = Import(root, CKQManImporter::eOlderNative);
    IKQBranchPos* one = Sub(central, 0);
    IKQBranchPos* two = Sub(central, 1);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(ResourcesOf(*m_document, Task(one)), (std::vector<std::wstring>{L"Ann", L"Bea"}));
    EXPECT_EQ(ResourcesOf(*m_document, Task(two)), (std::vector<std::wstring>{L"Bea", L"Cid"}));
    EXPECT_EQ(ResourceCount(*m_document), 3) << "Bea is found again; empty names make nobody";
    EXPECT_DOUBLE_EQ(Task(one)->GetBaseFinishDate(), Date(2007, 12, 31, 23, 59, 59));
    // The mask 3 looks at the two lowest flags together. Only the one with the value 2 is left,
    // because the deadline was read and the start was not.
    EXPECT_EQ(one->GetBranch()->GetTaskFlags() & 3, 2) << "a start that does not read sets no date and no flag";
    EXPECT_DOUBLE_EQ(Task(one)->GetComplete(), 1.0);
    EXPECT_EQ(two->GetBranch()->GetTaskFlags() & 4, 4);
}

// Gives one topic a look that mostly lies within the tables and the other values outside them. A
// value outside must leave the drawing without an attribute of its own, so that the page's style
// keeps deciding, rather than store a number the drawing code cannot handle.
TEST_F(ForeignMapImport, TheDrawingsTakeTheRecordsLookWithinTheTables)
{
    VORE_CENTRAL_TOPIC root;
    root.m_sText = "Plan";
    VORE_TOPIC* circle = root.AddChild();
    circle->m_sText = "Circle";
    circle->m_Shape.m_nShape = 6;
    circle->m_Shape.m_nConnectionStyle = static_cast<VORE_SHAPE::ConnStyle>(15);
    circle->m_nTextAlign = 4;
    VORE_TOPIC* odd = root.AddChild();
    odd->m_sText = "Odd";
    odd->m_Shape.m_nShape = 99;
    odd->m_nTextAlign = 7;
    odd->m_Shape.m_nConnectionPoint = -4;
    // The width is rounded up to whole millimetres first and cut to whole points after scaling:
    // 40.2 becomes 41, which is about 116.22 points and ends as 116.
    odd->m_dWidth = 40.2;
    odd->m_bCallout = true;
    VORE_RELATION relation;
    relation.m_pTarget = odd;
    // Both line ends are outside the kernel's shapes, one below and one above, and both are
    // expected as 0 instead of being left out.
    relation.m_nEndShape = -1;
    relation.m_nStartShape = 42;
    relation.m_nLineColor = 0x0000FF;
    circle->m_arRelations.push_back(relation);

    IKQBranchPos* central = Import(root);
    CKQVozuDevViewController* controller = m_document->GetPageController(m_document->GetPage(0));
    ASSERT_NE(controller, nullptr);
    // The lookup is by title, since the kernel may order the topics differently from the records.
    // The cast gives null for a missing drawing or one of another kind, and the assertions below
    // stop the test before OwnInteger could hide that.
    auto* circleDrawing = dynamic_cast<CKQTopicDrawing*>(controller->FindDrawingByBranchPos(Child(central, L"Circle")));
    auto* oddDrawing = dynamic_cast<CKQTopicDrawing*>(controller->FindDrawingByBranchPos(Child(central, L"Odd")));
    ASSERT_NE(circleDrawing, nullptr);
    ASSERT_NE(oddDrawing, nullptr);
    EXPECT_EQ(OwnInteger(circleDrawing, KQAttrib(kKQAttrTopicShape)), 6);
    EXPECT_EQ(OwnInteger(circleDrawing, KQAttrib(kKQAttrBranchLineStyle)), 1) << "style 15 draws as 1";
    EXPECT_EQ(OwnInteger(circleDrawing, KQAttrib(kKQAttrTextAlignment)), 4);
    EXPECT_TRUE(controller->IsBranchPosHasOwnStyleAttrib(Child(central, L"Circle"), KQAttrib(kKQAttrTopicShape)));
    EXPECT_EQ(OwnInteger(oddDrawing, KQAttrib(kKQAttrTopicShape)), std::nullopt) << "a shape outside the table";
    EXPECT_EQ(OwnInteger(oddDrawing, KQAttrib(kKQAttrTextAlignment)), std::nullopt);
    EXPECT_EQ(OwnInteger(oddDrawing, KQAttrib(kKQAttrLineAnchor)), std::nullopt);
    EXPECT_DOUBLE_EQ(oddDrawing->GetPreferredTextAZWidth(), std::trunc(41.0 * 72.0 / 25.4)) << "rounded up, scaled";
    EXPECT_DOUBLE_EQ(circleDrawing->GetPreferredTextAZWidth(), 227.0) << "no width in the record: the default";
    EXPECT_TRUE(oddDrawing->IsCallout());
    EXPECT_EQ(oddDrawing->GetCalloutPointer(), 3);
    CKQRelationDrawing* line = circleDrawing->GetRelationDrawing(0);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(OwnInteger(line, KQAttrib(kKQAttrRelationEndShape)), 0) << "-1 is no line end";
    EXPECT_EQ(OwnInteger(line, KQAttrib(kKQAttrRelationStartShape)), 0);
    // The import writes into the records it is given: the colour set as 0x0000FF above now has 03
    // in its top byte. Records passed to Process can therefore not be taken as unchanged
    // afterwards.
    EXPECT_EQ(circle->m_arRelations[0].m_nLineColor, 0x030000FF);
}

// Two fields can name the pattern. A line pattern other than -1 decides, even when it turns out to
// be invalid; with -1 the dash style is used, provided it is one of the kernel's patterns.
TEST_F(ForeignMapImport, ARelationshipsPatternIsTheOlderFormatsOrItsDashStyleWithinTheKernelsPatterns)
{
    // In {13, 4, 4} the line pattern wins over a valid dash style. In {5, 17} the pattern 17 is
    // too high, and the result is none, not the dash style 5. In {0, 0, 0} the zero is a real
    // pattern, while dash style 0 with no line pattern sets nothing.
    struct Case {
        int dashStyle;
        int linePattern;
        std::optional<int> pattern;
    } const cases[] = {
        {1, -1, 1},   {3, -1, 3},   {5, -1, 5},           {7, -1, 7},          {8, -1, 8},
        {12, -1, 12}, {13, -1, 13}, {0, -1, std::nullopt}, {2, -1, std::nullopt}, {9, -1, std::nullopt},
        {-5, -1, std::nullopt},     {13, 4, 4},            {0, 0, 0},           {0, 16, 16},         {5, 17, std::nullopt},
    };
    VORE_CENTRAL_TOPIC root;
    root.m_sText = "Plan";
    VORE_TOPIC* target = root.AddChild();
    target->m_sText = "Target";
    for (std::size_t n = 0; n < std::size(cases); ++n) {
        // Each case gets a source topic of its own with a single relation, so the drawing at index
        // 0 further down is sure to be the one for that case.
        VORE_TOPIC* source = root.AddChild();
        source->m_sText = "Source " + std::to_string(n);
        VORE_RELATION relation;
        relation.m_pTarget = target;
        relation.m_nDashStyle = cases[n].dashStyle;
        relation.m_nLinePattern = cases[n].linePattern;
        source->m_arRelations.push_back(relation);
    }
    IKQBranchPos* central = Import(root);
    CKQVozuDevViewController* controller = m_document->GetPageController(m_document->GetPage(0));
    ASSERT_NE(controller, nullptr);
    for (std::size_t n = 0; n < std::size(cases); ++n) {
        SCOPED_TRACE(testing::Message() << "dash style " << cases[n].dashStyle << ", pattern " << cases[n].linePattern);
        // The title carries the number of the case, which ties the drawing back to its row
        // whatever order the kernel keeps the topics in.
        auto* source = dynamic_cast<CKQTopicDrawing*>(
            controller->FindDrawingByBranchPos(Child(central, L"Source " + std::to_wstring(n))));
        ASSERT_NE(source, nullptr);
        ASSERT_NE(source->GetRelationDrawing(0), nullptr);
        EXPECT_EQ(OwnInteger(source->GetRelationDrawing(0), kQKDAttrLinePattern), cases[n].pattern);
    }
}

// A recorded picture of one line, its bounds at the corner given.
CQKDVectorFormat* LinePicture(double left, double top)
{
    // Every call records the same single line, so all pictures have equal record counts and differ
    // only in their bounds. The tests use the left edge as the picture's identity, so each call
    // within one page needs a different one.
    auto* picture = new CQKDVectorFormat(1.0, true);
    picture->setBounds(TQKRect<double>(left, top, left + 40.0, top + 30.0));
    picture->StartRecording();
    picture->MoveTo(0.0, 0.0);
    picture->LineTo(40.0, 30.0);
    picture->EndRecording();
    return picture;
}

// Older pages store a picture as the content of a topic. The import attaches it to the parent
// topic instead and removes the topic if it has neither text nor sub-topics, so four carriers with
// different contents are compared here.
TEST_F(ForeignMapImport, AVectorPictureHangsOnItsParentAndAnEmptyTopicThatOnlyCarriedItGoes)
{
    VORE_CENTRAL_TOPIC root;
    root.m_sText = "Plan";
    root.m_pPicture = LinePicture(10.0, 10.0);
    VORE_TOPIC* main = root.AddChild();
    main->m_sText = "Main";
    // No text and no sub-topics: once its picture hangs on "Main", nothing is left that would
    // justify keeping this topic.
    VORE_TOPIC* carrier = main->AddChild();
    carrier->m_pPicture = LinePicture(100.0, 10.0);
    VORE_TOPIC* labelled = main->AddChild();
    labelled->m_sText = "Labelled";
    labelled->m_pPicture = LinePicture(200.0, 10.0);
    // Also without text, but it has a sub-topic. Removing it would take "Below" with it, so it has
    // to stay as an untitled topic.
    VORE_TOPIC* parentOfOne = main->AddChild();
    parentOfOne->m_pPicture = LinePicture(300.0, 10.0);
    parentOfOne->AddChild()->m_sText = "Below";
    // A plain object of an older page: a picture that belongs to no topic.
    root.m_arFreeTopics.push_back(new VORE_TOPIC(nullptr));
    root.m_arFreeTopics.back()->m_pPicture = LinePicture(400.0, 10.0);

    IKQBranchPos* central = Import(root, CKQManImporter::eOlderNative);
    CKQVozuDevViewController* controller = m_document->GetPageController(m_document->GetPage(0));
    ASSERT_NE(controller, nullptr);
    IKQBranchPos* mainPosition = Child(central, L"Main");
    ASSERT_NE(mainPosition, nullptr);
    EXPECT_EQ(mainPosition->GetSubBranchPosCount(), 2) << "the carrier without sub-topics went, the other stays";
    EXPECT_NE(Child(mainPosition, L"Labelled"), nullptr);
    // The untitled topic still found is the one above "Below", since the other untitled one was
    // removed.
    EXPECT_NE(Child(mainPosition, L""), nullptr);
    IKQBranchPos* pageRoot =
        KQBranchManagerOf(m_document->GetKernel())->GetBranchPos(m_document->GetPage(0)->GetTreeItemManager()->GetRoot());
    EXPECT_EQ(pageRoot->GetSubBranchPosCount(), 1) << "the plain object's empty topic went";

    // Each picture by the left of its bounds: where it is, and the topic it
    // hangs on (none for the plain object).
    auto const ownerOf = [&](IQKDDrawing const* picture) -> IKQBranchPos* {
        // The controller keeps its attached drawings by topic position, so the owner of a picture
        // is found by searching every list. A picture in none of them gives null, the expected
        // answer for the plain object.
        for (auto const& [position, attached] : controller->Data()->m_attachedDrawings)
            if (std::find(attached.first.begin(), attached.first.end(), picture) != attached.first.end())
                return position;
        return nullptr;
    };
    // The left edges serve as exact keys into the map below. That works because the pictures keep
    // their bounds unscaled, unlike the offsets of topics.
    struct Case {
        double left;
        IKQBranchPos* owner;
    } const cases[] = {
        {10.0, central},        // its own topic: the central topic has no parent drawing
        {100.0, mainPosition},  // from the carrier that went
        {200.0, mainPosition},
        {300.0, mainPosition},
        {400.0, nullptr},
    };
    // Drawings marked as deleted are passed over. Two pictures with the same left edge would fall
    // onto one key, so the size check that follows also catches a picture that landed in the wrong
    // place.
    std::map<double, CQKDVectorDrawing*> pictures;
    for (CQKDDrawingRef const& entry : controller->GetVozuDevDrawManager()->drEntries())
        if (auto* picture = dynamic_cast<CQKDVectorDrawing*>(entry.Get()); picture != nullptr && !picture->IsDelete())
            pictures.emplace(picture->GetOrigin().x, picture);
    ASSERT_EQ(pictures.size(), std::size(cases));
    EXPECT_EQ(controller->GetVozuDevDrawManager()->GetShapesBorder(), 0)
        << "an older page's pictures are not counted among the shapes beneath the topics";
    EXPECT_TRUE(controller->GetVozuDevDrawManager()->GetUseShapesBorder());
    for (Case const& test : cases) {
        SCOPED_TRACE(test.left);
        ASSERT_TRUE(pictures.contains(test.left));
        CQKDVectorDrawing* picture = pictures[test.left];
        EXPECT_EQ(picture->GetOrigin().y, 10.0);
        // Compared with the central topic's picture, which stands for all of them because they
        // were recorded alike. A picture that arrived empty would fail here.
        EXPECT_EQ(picture->CQKDVectorFormat::GetRecordCount(), root.m_pPicture->GetRecordCount());
        EXPECT_EQ(ownerOf(picture), test.owner);
        // The plain object has no topic to be compared with, so the check of the drawing order
        // does not apply to it.
        if (test.owner == nullptr)
            continue;
        auto* ownerDrawing = dynamic_cast<CQKDDrawing*>(controller->GetTopicDrawing(test.owner));
        ASSERT_NE(ownerDrawing, nullptr);
        ASSERT_EQ(picture->GetLayer(), ownerDrawing->GetLayer());
        // Drawings with a lower index in a layer are painted first. The comparison has a meaning
        // only within one layer, hence the assertion on the layers before it.
        EXPECT_LT(picture->GetLayer()->drFind(picture), picture->GetLayer()->drFind(ownerDrawing))
            << "drawn beneath the topic it hangs on";
    }
}

// Process holds back thumbnail updates while it fills the page and then restores the setting it
// found. Both starting values are tried, because switching the setting off unconditionally would
// pass with false alone.
TEST_F(ForeignMapImport, ThePagesThumbnailIsMarkedOnceAfterwardsUnlessItWasKeptBefore)
{
    for (bool const keptBefore : {false, true}) {
        SCOPED_TRACE(keptBefore);
        VORE_CENTRAL_TOPIC root;
        root.m_sText = "Plan";
        root.AddChild()->m_sText = "Main";
        // The steps of Import are written out here, because the setting has to be changed after
        // CreateProjects has made the page's controller and before Process runs.
        m_document = NewDocument();
        CKQManImporter importer(*m_document, CKQManImporter::eMindManager);
        importer.CreateProjects(1);
        CKQVozuDevViewController* controller = m_document->GetPageController(m_document->GetPage(0));
        ASSERT_NE(controller, nullptr);
        ASSERT_NE(controller->GetThumbnail(), nullptr);
        // The thumbnail must be fresh at this point, or the staleness found at the end could not
        // be put down to Process.
        ASSERT_FALSE(controller->IsThumbnailStale());
        controller->SetNotUpdateThumbnail(keptBefore);
        importer.Process(0, {&root});
        EXPECT_EQ(controller->IsNotUpdateThumbnail(), keptBefore) << "the setting comes back as it was";
        // A page whose thumbnail was to be kept must not be marked stale; in the other case the
        // new topics make the old thumbnail out of date.
        EXPECT_EQ(controller->IsThumbnailStale(), !keptBefore);
    }
}

TEST_F(ForeignMapImport, APictureIsReadOnlyFromARegularFile)
{
    // The length is passed along because the data contains zero bytes, at which a string built
    // from the pointer alone would end.
    std::string const png("\x89\x50\x4E\x47\x0D\x0A\x1A\x0A\x00\x00\x00\x0D\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00"
                          "\x02\x08\x02\x00\x00\x00\xFD\xD4\x9A\x73\x00\x00\x00\x10\x49\x44\x41\x54\x78\x9C\x63\xF8"
                          "\xCF\xC0\x00\x44\x0C\x10\x0A\x00\x1F\xEE\x03\xFD\x8B\x5F\x14\xD4\x00\x00\x00\x00\x49\x45"
                          "\x4E\x44\xAE\x42\x60\x82",
                          73);
    WriteBytes(File("shape.png"), png);
    // A pipe would block the reader for ever, a device never ends.
    ASSERT_EQ(mkfifo(File("pipe.png").c_str(), 0600), 0);
    // Every path except the first must be turned down before the file is read. If the check came
    // too late, the test would hang on the pipe or the device instead of failing.
    struct Case {
        std::string path;
        bool loaded;
    } const cases[] = {{File("shape.png").string(), true}, {File("pipe.png").string(), false},
                       {"/dev/zero", false}, {File("").string(), false}, {File("missing.png").string(), false}};
    VORE_CENTRAL_TOPIC root;
    root.m_sText = "Plan";
    for (Case const& test : cases) {
        VORE_TOPIC* topic = root.AddChild();
        // The number is taken after AddChild, so the first topic is "Picture 1". The lookup below
        // therefore uses n + 1 for the case at index n.
        topic->m_sText = "Picture " + std::to_string(root.m_arChildren.size());
        topic->m_Shape.m_nShape = eShapeImage;
        topic->m_Shape.m_sImagePath = test.path;
    }
    IKQBranchPos* central = Import(root);
    for (std::size_t n = 0; n < std::size(cases); ++n) {
        SCOPED_TRACE(cases[n].path);
        IKQBranchPos* topic = Child(central, L"Picture " + std::to_wstring(n + 1));
        ASSERT_NE(topic, nullptr);
        // A negative image number means that the topic has no image. The topic itself must exist
        // in every case, so a bad picture costs the picture and not the topic.
        EXPECT_EQ(topic->GetBranch()->GetImageID() >= 0, cases[n].loaded);
    }
    EXPECT_TRUE(CKQManImporter::IsPictureFile(File("shape.png").string()));
    EXPECT_FALSE(CKQManImporter::IsPictureFile(File("pipe.png").string()));
}

// Covers depth and repeated topics together: a long chain, closed into a ring and with one member
// listed a second time, must come out as a plain chain of the same length.
TEST_F(ForeignMapImport, AChainOfAnyDepthIsImported)
{
    VORE_CENTRAL_TOPIC root;
    root.m_sText = "Root";
    VORE_TOPIC* last = &root;
    // The kernel's work for each new topic still grows with its depth (its
    // preset kind and the ancestor that lends it dates are looked for up
    // the branch), so the import is tried at a depth a test can wait for;
    // the records' walk is tried at 100,000 on its own.
    constexpr int kDepth = 500;
    for (int n = 0; n < kDepth; ++n) {
        last = last->AddChild();
        last->m_sText = "t";
    }
    // A reader that linked the chain back into itself, and listed one of
    // its topics as floating too: each topic once.
    last->m_arChildren.push_back(root.m_arChildren.front());
    // The second topic of the chain also gets a picture. If it were handled again as a floating
    // topic, there would be two pictures or a second topic below the page's root, and both are
    // checked.
    VORE_TOPIC* twice = root.m_arChildren.front()->m_arChildren.front();
    twice->m_pPicture = LinePicture(0.0, 0.0);
    root.m_arFloatingTopics.push_back(twice);
    IKQBranchPos* position = Import(root, CKQManImporter::eOlderNative);
    // The extra links are taken out before the root is destroyed. The root frees the topics it
    // reaches through its lists, so a topic listed twice must not still be there twice. The
    // position stays valid, as it belongs to the document and not to the records.
    last->m_arChildren.clear();
    root.m_arFloatingTopics.clear();
    int pictures = 0;
    for (CQKDDrawingRef const& entry :
         m_document->GetPageController(m_document->GetPage(0))->GetVozuDevDrawManager()->drEntries())
        pictures += dynamic_cast<CQKDVectorDrawing*>(entry.Get()) != nullptr ? 1 : 0;
    EXPECT_EQ(pictures, 1);
    // Index 1 is the place right after the central topic, where a floating topic would have been
    // added.
    EXPECT_EQ(Sub(KQBranchManagerOf(m_document->GetKernel())->GetBranchPos(
                      m_document->GetPage(0)->GetTreeItemManager()->GetRoot()),
                  1),
              nullptr)
        << "no floating topic of its own";
    int depth = 0;
    // Follows the first sub-topic down to the end and counts the steps. The link back to the start
    // would have made the chain longer than kDepth, and a break would have made it shorter.
    while (position != nullptr && position->GetSubBranchPosCount() > 0) {
        position = position->GetSubBranchPos(0);
        ++depth;
    }
    EXPECT_EQ(depth, kDepth);
}

// ---- the roads

class ImportRoad : public MeasuredDocumentTest {
protected:
    // Writes the fixture's content to a file and returns its path in the wide form the import
    // calls take. The companions read the file, and its content tells them how to behave.
    std::wstring Fixture(std::string const& name, std::string const& content)
    {
        WriteBytes(File(name), content);
        return WidePath(File(name));
    }
    // The cast cannot be checked by the compiler: the function type given must match the signature
    // the library exports, or the call is undefined. The callers compare the result with null
    // before they rely on it.
    template <typename Function>
    static Function Entry(CQKLibraryLoader const& loader, char const* name)
    {
        return reinterpret_cast<Function>(loader.GetAddress(name));
    }
};

// Covers the whole road from a path to a finished page: the companion is loaded, its tree is
// imported, and the document's properties are set from the root's fields.
TEST_F(ImportRoad, AMindManagerDocumentBecomesOnePageWithItsInformation)
{
    CQKLibraryLoader reader;
    ASSERT_TRUE(reader.LoadFrworkFromAppPkge("ForeignMapReader.framework"));
    DocumentModelProgress progress;
    auto document = NewDocument();
    document->SetProgressDialog(&progress);
    // Any content that does not begin with "fail" makes the reader deliver its tree, so "map" is
    // just a readable file.
    ASSERT_EQ(document->DoImportMindManager(Fixture("map.mmap", "map"), &reader), 1);
    EXPECT_FALSE(document->IsProgressShown());
    ASSERT_EQ(document->GetPageCount(), 1);
    EXPECT_EQ(Plain(CentralTopic(*document)->GetName()), L"Plan");
    IKQBranchPos* central = KQBranchManagerOf(document->GetKernel())->FindMainIdea(document->GetPage(0));
    ASSERT_NE(document->GetPageController(document->GetPage(0)), nullptr);
    EXPECT_NE(document->GetPageController(document->GetPage(0))->FindDrawingByBranchPos(central), nullptr)
        << "the page's views drew the topics";
    // These values come from the central record's author, e-mail, manager and document title, in
    // this order, and not from any topic.
    EXPECT_EQ(TextProperty(*document, 290), L"Ann");
    EXPECT_EQ(TextProperty(*document, 291), L"ann@example.org");
    EXPECT_EQ(TextProperty(*document, 292), L"Bea");
    EXPECT_EQ(TextProperty(*document, 288), L"Harvest");
    // The imported state is the starting point of the document, so there is nothing to save or to
    // undo yet.
    EXPECT_FALSE(document->IsModified());
    EXPECT_FALSE(document->CanUndo());

    // A file the reader cannot read adds nothing and closes the progress.
    auto failed = NewDocument();
    failed->SetProgressDialog(&progress);
    EXPECT_EQ(failed->DoImportMindManager(Fixture("bad.mmap", "fail"), &reader), 0);
    EXPECT_EQ(failed->GetPageCount(), 0);
    EXPECT_FALSE(failed->IsProgressShown());
    // Without the companion: 0, and no progress is shown at all.
    progress.m_title.clear();
    EXPECT_EQ(failed->DoImportMindManager(Fixture("map2.mmap", "map"), nullptr), 0);
    EXPECT_TRUE(progress.m_title.empty());
}

// The loader keeps its records until it is shut down, so the importer has to finish with them
// first and then shut it down on every way out, including a failure and an exception.
TEST_F(ImportRoad, AnOlderDocumentGivesAPagePerPageAndAlwaysShutsTheLoaderDown)
{
    CQKLibraryLoader loader;
    ASSERT_TRUE(loader.LoadFrworkFromAppPkge("LegacyDocLoader.framework"));
    auto imports = Entry<int (*)()>(loader, "StandInImports");
    auto shutdowns = Entry<int (*)()>(loader, "StandInShutdowns");
    ASSERT_NE(imports, nullptr);
    DocumentModelProgress progress;
    auto document = NewDocument();
    document->SetProgressDialog(&progress);
    // The counters live in the library and not in the test, so they may already hold calls from
    // earlier tests. The difference is what this import added.
    int const before = imports();
    ASSERT_EQ(document->DoImportVozuDevOld(Fixture("old.zv3", "pages 3"), &loader), 1);
    ASSERT_EQ(document->GetPageCount(), 3);
    // The default name is taken from a new map rather than written out, so the check holds
    // whatever the default is.
    std::wstring const defaultName = NewMap()->GetPage(0)->AsTask()->GetName();
    EXPECT_EQ(document->GetPage(0)->AsTask()->GetName(), defaultName) << "an empty title keeps the default";
    EXPECT_EQ(document->GetPage(2)->AsTask()->GetName(), L"Page 3");
    // The page index counts from zero, while the fixture numbers its central topics from one: page
    // 1 carries "Central 2".
    EXPECT_EQ(Plain(CentralTopic(*document, 1)->GetName()), L"Central 2");
    EXPECT_EQ(TextProperty(*document, 288), L"Old plan");
    EXPECT_NE(TextProperty(*document, 291), L"not@set.org") << "no e-mail on this road";
    EXPECT_TRUE(KQPropertiesOf(document->GetKernel())->GetProperty(304)->AsBoolean());
    EXPECT_FALSE(document->IsModified());
    EXPECT_FALSE(document->IsProgressShown());
    EXPECT_EQ(imports() - before, 1);
    // The totals are equal exactly when no import so far was left without its shutdown and none
    // was shut down twice.
    EXPECT_EQ(shutdowns(), imports());

    for (char const* fixture : {"fail", "throw"}) {
        SCOPED_TRACE(fixture);
        auto failed = NewDocument();
        // An exception from the loader may come through or be turned into the answer 0. Both are
        // accepted for "throw", while "fail" must answer 0 without throwing. The page count and
        // the counters are checked after either outcome.
        try {
            EXPECT_EQ(failed->DoImportVozuDevOld(Fixture("bad.zv3", fixture), &loader), 0);
        } catch (std::exception const&) {
            EXPECT_EQ(std::string(fixture), "throw");
        }
        EXPECT_EQ(failed->GetPageCount(), 0);
        EXPECT_EQ(shutdowns(), imports()) << "every import is followed by a shutdown";
    }
}

// The moves of the bar, each with the share of the sub-range it was in.
class RecordedProgress : public DocumentModelProgress {
public:
    // The base class moves first; then the weight in force at that moment is stored with the
    // position. It has to be read now, because the sub-range changes as the import goes on.
    void SetCurPos(int position) override
    {
        DocumentModelProgress::SetCurPos(position);
        m_moves.emplace_back(GetSubRangeKoef(), position);
    }
    // The positions reached within sub-ranges of the weight.
    std::vector<int> MovesAt(double weight) const
    {
        // The weights are compared exactly, so a caller must ask with the same value the import
        // set, here 0.2 and 0.8.
        std::vector<int> positions;
        for (auto const& [koef, position] : m_moves)
            if (koef == weight)
                positions.push_back(position);
        return positions;
    }

    std::vector<std::pair<double, int>> m_moves;
};

// Checks the positions the bar really reaches, so a step that is skipped, doubled or computed from
// the wrong range shows up as a different list.
TEST_F(ImportRoad, EachOlderPageIsOneStepOfTheSecondSubRange)
{
    CQKLibraryLoader loader;
    ASSERT_TRUE(loader.LoadFrworkFromAppPkge("LegacyDocLoader.framework"));
    // The loading takes the first fifth of the bar, the pages the rest.
    struct Case {
        int pages;
        std::vector<int> moves;
    } const cases[] = {{1, {100}}, {3, {46, 73, 100}}, {4, {40, 60, 80, 100}}};
    for (Case const& test : cases) {
        SCOPED_TRACE(test.pages);
        // A new recorder for each case keeps the moves of one import out of the next. It is
        // declared before the document, so it is still alive when the document that points to it
        // is destroyed.
        RecordedProgress progress;
        auto document = NewDocument();
        document->SetProgressDialog(&progress);
        ASSERT_EQ(document->DoImportVozuDevOld(Fixture("old.zv3", "pages " + std::to_string(test.pages)), &loader), 1);
        EXPECT_EQ(document->GetPageCount(), test.pages);
        EXPECT_EQ(progress.MovesAt(0.2), (std::vector<int>{20}));
        EXPECT_EQ(progress.MovesAt(0.8), test.moves);
    }
}

TEST_F(ImportRoad, TheLoaderIsToldTheDisplaysResolutionBeforeTheImport)
{
    CQKLibraryLoader loader;
    ASSERT_TRUE(loader.LoadFrworkFromAppPkge("LegacyDocLoader.framework"));
    auto resolution = Entry<double (*)()>(loader, "StandInResolution");
    ASSERT_NE(resolution, nullptr);
    auto document = NewDocument();
    ASSERT_EQ(document->DoImportVozuDevOld(Fixture("old.zv3", "pages 1"), &loader), 1);
    EXPECT_EQ(resolution(), IKQAppFunctions::GetKQAppFunctions()->GetDisplayHorzRes());
    EXPECT_GT(resolution(), 0.0);
}

TEST_F(ImportRoad, TheOpenDispatchAnswersFailureWithoutTheCompanions)
{
    // No application object: no companion, so both roads fail with a reason.
    CKQOpenDocument open;
    // Format 6 takes the road of the .mmap file and format 0 that of the older document. Both
    // fixtures are readable, so the failure comes from the absent companions and not from the
    // content.
    EXPECT_EQ(OpenDocumentOfFormat(&open, Fixture("x.mmap", "map"), 6).result, 0);
    EXPECT_FALSE(open.GetLastError().empty());
    EXPECT_EQ(OpenDocumentOfFormat(&open, Fixture("x.zv3", "pages 1"), 0).result, 0);
    // Neither failed attempt may leave a page behind in the document shared by both calls.
    EXPECT_EQ(open.GetDocument().GetPageCount(), 0);
}

}  // namespace

}  // namespace document_model_test
