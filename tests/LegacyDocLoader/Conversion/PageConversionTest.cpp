// Pages of an older document as exchange records: which objects become
// roots, sub-topics, floating and free topics, the document information on
// the first root, and relations between the records of each page.

#include <gtest/gtest.h>

#include "CGroup.h"
#include "ConvertedDocument.h"

namespace {

using namespace mind_map_page;
using legacy_conversion_test::Convert;
using legacy_conversion_test::Sources;
using legacy_test::OnePage;

// Main idea 1; branches 2 and 3 on it, 4 on 2, 5 on 4; a callout 6 on
// branch 4 with branch 7 glued to it; a relation line 8 from main idea 1's
// dot to branch 3's dot.
std::vector<Object> MapOfThreeLevels(std::uint16_t calloutType = 1075)
{
    // The callout has no owner of its own kind: its origin formulas name object 4, and that
    // reference is what connects it to branch 4. Renumbering the branches means changing these
    // formulas too.
    Object callout = DotShape(6, calloutType, 300.0, 300.0);
    callout.paint.originX = Formula("ObjID4.Width");
    callout.paint.originY = Formula("ObjID4.Height");
    // The ends must hit the dots exactly to be glued. Branch 3 is pinned at x = 400, which puts
    // its dot at (410, 5), just as main idea 1 has its own at (10, 5).
    Object relation = Line(8, 10.0, 5.0, 410.0, 5.0);
    return {DotShape(1, 1), Branch(2, 1), Pinned(Branch(3, 1), 400.0, 0.0), Branch(4, 2), Branch(5, 4), callout,
            Branch(7, 6), relation};
}

legacy_writer::Page NamedPage(std::string const& name, std::vector<Object> objects)
{
    legacy_writer::Page page;
    page.name = name;
    page.root.children = std::move(objects);
    return page;
}

TEST(PageConversion, EveryPageInOrderWithTheDocumentInformationOnTheFirstRootOnly)
{
    legacy_writer::Document written;
    // MacRoman: 0x8A is a-umlaut, 0xA5 a bullet.
    written.author = "Ann M\x8A"
                     "ller";
    // The main idea has id 1 on each page, so an id identifies an object only together with its
    // page; the source check below passes both to Paint.
    written.pages = {NamedPage("One", {DotShape(1, 1)}), NamedPage("Tw\xA5", {DotShape(1, 1)}),
                     NamedPage("Three", {DotShape(1, 1)})};
    auto converted = Convert(written);
    ASSERT_NE(converted, nullptr);
    ASSERT_EQ(converted->pages.size(), 3u);
    char const* const titles[] = {"One", "Tw\xE2\x80\xA2", "Three"};
    for (std::size_t page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        ASSERT_EQ(converted->pages[page]->size(), 1u);
        VORE_CENTRAL_TOPIC const* root = converted->Root(page);
        EXPECT_EQ(root->m_sTitle, titles[page]);
        EXPECT_EQ(root->m_pSource, converted->Paint(1, static_cast<int>(page)));
        // Only the author is set by this test. The other expected texts come with the document as
        // the writer makes it, and the later roots must have them all empty.
        bool const first = page == 0;
        EXPECT_EQ(root->m_sAuthor, first ? "Ann M\xC3\xA4ller" : "");
        EXPECT_EQ(root->m_sCompany, first ? "Company" : "");
        EXPECT_EQ(root->m_sComments, first ? "Comments" : "");
        EXPECT_EQ(root->m_sSubject, first ? "Subject" : "");
        EXPECT_EQ(root->m_sDocTitle, first ? "Fourth" : "");
        EXPECT_TRUE(root->m_sAuthorEmail.empty());
    }
}

TEST(PageConversion, TwoMainIdeasAreTwoTitledRootsAndTheFirstHoldsFloatingAndFreeTopics)
{
    Object free = DotShape(9, 0, 600.0, 600.0);
    // A branch glued to the plain object: the plain object stays childless.
    Object onFree = Branch(10, 9);
    // Branch 3 has no owner and object 9 is of type 0, and both stand before the second main idea.
    // They still go to the first root, as floating and free topic, and the second root gets only
    // its own branch 4.
    legacy_writer::Document written = OnePage(37, {DotShape(1, 1), Branch(3, 0), free, DotShape(2, 1052, 300.0),
                                                   Branch(4, 2), onFree});
    written.pages.front().name = "Plan";
    auto converted = Convert(written);
    ASSERT_NE(converted, nullptr);
    ASSERT_EQ(converted->pages.size(), 1u);
    ASSERT_EQ(converted->pages[0]->size(), 2u);
    VORE_CENTRAL_TOPIC const* first = converted->Root(0, 0);
    VORE_CENTRAL_TOPIC const* second = converted->Root(0, 1);
    EXPECT_EQ(first->m_pSource, converted->Paint(1));
    EXPECT_EQ(second->m_pSource, converted->Paint(2));
    EXPECT_EQ(first->m_sTitle, "Plan");
    EXPECT_EQ(second->m_sTitle, "Plan");
    EXPECT_EQ(Sources(second->m_arChildren), std::vector<void*>{converted->Paint(4)});
    // Branch 10 has an owner, though one that takes no sub-topics, so it must not turn up here as
    // a second floating topic beside branch 3.
    ASSERT_EQ(first->m_arFloatingTopics.size(), 1u);
    EXPECT_EQ(first->m_arFloatingTopics[0]->m_pSource, converted->Paint(3));
    EXPECT_TRUE(first->m_arFloatingTopics[0]->m_bFloating);
    ASSERT_EQ(first->m_arFreeTopics.size(), 1u);
    EXPECT_EQ(first->m_arFreeTopics[0]->m_pSource, converted->Paint(9));
    EXPECT_TRUE(first->m_arFreeTopics[0]->m_arChildren.empty());
    EXPECT_TRUE(second->m_arFloatingTopics.empty());
    EXPECT_TRUE(second->m_arFreeTopics.empty());
}

TEST(PageConversion, APageWithoutMainIdeaIsOneRootMadeFromItsRootGroup)
{
    legacy_writer::Document written = OnePage(37, {Pinned(legacy_writer::Shape(1, "loose"), 50.0, 50.0)});
    written.pages.front().name = "Sketch";
    auto converted = Convert(written);
    ASSERT_NE(converted, nullptr);
    ASSERT_EQ(converted->pages[0]->size(), 1u);
    VORE_CENTRAL_TOPIC const* root = converted->Root(0);
    // The source is the page's root group itself and not the loose shape, which appears only as a
    // free topic. The title stays empty although the page is named, unlike that of a root made
    // from a main idea.
    EXPECT_EQ(root->m_pSource, converted->document->GetPage(0)->GetRoot());
    EXPECT_EQ(root->m_dWidth, 10.0);
    EXPECT_EQ(root->m_Shape.m_nShape, 0);
    EXPECT_EQ(root->m_sTitle, "");
    EXPECT_NE(root->m_pPicture, nullptr) << "the root group is drawn as the root's picture";
    ASSERT_EQ(root->m_arFreeTopics.size(), 1u);
    EXPECT_EQ(root->m_arFreeTopics[0]->m_sText, "loose");
}

TEST(PageConversion, OwnedBranchesAndConnectedObjectsAreOnlySubTopics)
{
    auto converted = Convert(OnePage(37, MapOfThreeLevels()));
    ASSERT_NE(converted, nullptr);
    VORE_CENTRAL_TOPIC const* root = converted->Root(0);
    // Turns object ids into the pointers that Sources returns for a list of topics, so that one
    // comparison checks the members, their number and their order.
    auto const paints = [&](std::initializer_list<int> ids) {
        std::vector<void*> list;
        for (int id : ids)
            list.push_back(converted->Paint(id));
        return list;
    };
    ASSERT_EQ(Sources(root->m_arChildren), paints({2, 3}));
    VORE_TOPIC const* two = root->m_arChildren[0];
    ASSERT_EQ(Sources(two->m_arChildren), paints({4}));
    VORE_TOPIC const* four = two->m_arChildren[0];
    // Attachments first, then the objects connected to the branch.
    ASSERT_EQ(Sources(four->m_arChildren), paints({5, 6}));
    // The flag tells the two ways of hanging below a branch apart: branch 5 is an attachment and
    // lacks it, while callout 6, connected through its formulas, has it.
    EXPECT_FALSE(four->m_arChildren[0]->m_bSubBranch);
    VORE_TOPIC const* callout = four->m_arChildren[1];
    EXPECT_TRUE(callout->m_bSubBranch);
    EXPECT_TRUE(callout->m_bCallout);
    EXPECT_FALSE(callout->m_bFloating);
    EXPECT_EQ(Sources(callout->m_arChildren), paints({7}));
    EXPECT_EQ(callout->m_arChildren[0]->m_pParent, callout);
    // The root is level 0 and branch 2 level 1, which makes branch 4 level 2.
    EXPECT_EQ(four->m_nLevel, 2);
    // Whatever has been placed as a sub-topic must not be listed a second time on the root,
    // neither the callout nor the branches.
    EXPECT_TRUE(root->m_arFloatingTopics.empty());
    EXPECT_TRUE(root->m_arFreeTopics.empty());
}

TEST(PageConversion, RelationLinesJoinTheRecordsOfTheirOwnPage)
{
    legacy_writer::Document written;
    written.pages = {NamedPage("One", MapOfThreeLevels()), NamedPage("Two", MapOfThreeLevels())};
    auto converted = Convert(written);
    ASSERT_NE(converted, nullptr);
    for (std::size_t page = 0; page < 2; ++page) {
        SCOPED_TRACE(page);
        VORE_CENTRAL_TOPIC const* root = converted->Root(page);
        ASSERT_EQ(root->m_arRelations.size(), 1u);
        // Both pages use the same ids, so a lookup that ignored the page could find the other
        // page's branch 3. Comparing record pointers instead of ids shows the difference.
        EXPECT_EQ(root->m_arRelations[0].m_pTarget, root->m_arChildren[1]) << "branch 3 of the same page";
    }
}

TEST(PageConversion, ARelationLineWithoutRecordsAtItsEndsIsSkippedAlone)
{
    std::vector<Object> objects = MapOfThreeLevels();
    // Glued to nothing at its start, and put before the good line.
    objects.insert(objects.begin() + 1, Line(11, 5000.0, 5000.0, 410.0, 5.0));
    auto converted = Convert(OnePage(37, objects));
    ASSERT_NE(converted, nullptr);
    // Makes sure of the precondition: a start at (5000, 5000) found nothing to glue to. Were it
    // glued after all, the test would prove nothing about skipping.
    ASSERT_EQ(converted->Paint(11)->m_beginTarget, nullptr);
    VORE_CENTRAL_TOPIC const* root = converted->Root(0);
    // Both lines end on branch 3, so the target alone could not tell which one was kept; the count
    // of one shows that the unglued line was dropped.
    ASSERT_EQ(root->m_arRelations.size(), 1u);
    EXPECT_EQ(root->m_arRelations[0].m_pTarget->m_pSource, converted->Paint(3));
}

TEST(PageConversion, ADeepChainOfBranchesIsBuiltWithoutRecursion)
{
    // Owners come from formulas, which nest only so deep: the chain is
    // hung together in memory, as deep as no stack would go.
    constexpr int kDepth = 20000;
    auto document = legacy_test::Open(OnePage(37, {DotShape(1, 1)}));
    ASSERT_NE(document, nullptr);
    CGroup* root = document->GetPage(0)->GetRoot();
    CPaint* owner = root->GetChild(0);
    for (int n = 1; n < kDepth; ++n) {
        auto branch = std::make_unique<CGroup>();
        branch->m_type = 3;
        ASSERT_GE(owner->InsertBranchAttachment(branch.get()), 0);
        // The bare pointer has to be taken before the move on the next line empties the
        // unique_ptr. The attachment holds no ownership: the groups all belong to the root group
        // as direct children, so the group tree stays flat while the chain of branches grows deep.
        owner = branch.get();
        root->AddChild(std::move(branch));
    }
    // Declared before the converter and so destroyed after it, because the converter's destructor
    // takes its pages out of this vector.
    CMFConversion::Pages pages;
    CMFConversion conversion(&document->GetProperties(), &pages, 72.0);
    conversion.ProcessAll();
    // Counting starts at 1 for the root, and the loop above added 19999 branches, so the walk
    // along the first children has to reach 20000.
    int depth = 1;
    for (VORE_TOPIC const* topic = pages.at(0)->at(0); !topic->m_arChildren.empty(); topic = topic->m_arChildren[0])
        ++depth;
    EXPECT_EQ(depth, kDepth);
}

TEST(PageConversion, ReleasingTheDocumentClearsEverySource)
{
    auto converted = Convert(OnePage(37, MapOfThreeLevels()));
    ASSERT_NE(converted, nullptr);
    converted->conversion->ReleaseDocument();
    // Walks the tree with a list of its own: each topic taken from the end puts its children
    // there, so every sub-topic below the root is visited once.
    std::vector<VORE_TOPIC const*> pending{converted->Root(0)};
    int count = 0;
    while (!pending.empty()) {
        VORE_TOPIC const* topic = pending.back();
        pending.pop_back();
        ++count;
        EXPECT_EQ(topic->m_pSource, nullptr);
        pending.insert(pending.end(), topic->m_arChildren.begin(), topic->m_arChildren.end());
    }
    EXPECT_EQ(count, 7);
}

TEST(PageConversion, DestroyingTheConverterEmptiesTheCallersVector)
{
    auto converted = Convert(OnePage(37, MapOfThreeLevels()));
    ASSERT_NE(converted, nullptr);
    // A null entry that the caller put in front, which also shifts the converter's own page to
    // index 1. The destructor has to find its pages by what they are, not by their position.
    converted->pages.insert(converted->pages.begin(), nullptr);
    converted->conversion.reset();
    EXPECT_EQ(converted->pages, CMFConversion::Pages{nullptr}) << "what the converter did not make stays";
}

}  // namespace
