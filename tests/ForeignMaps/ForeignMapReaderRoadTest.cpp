// A map of our writer read by the real reader library and made into a page
// through the application's road: its topics, notes, links, icons, shape
// picture, task data and relationships arrive.

#include "DocumentModelFixture.h"

#include <algorithm>

#include "CQKLibraryLoader.h"
#include "CQKObjectManager_RTTITyped.h"
#include "IKQBranch.h"
#include "IKQBranchPos.h"
#include "KQRelationManager.h"
#include "KQSingleHyperLink.h"
#include "MindMapWriter.h"

namespace document_model_test {

namespace {

// Topic names and notes are held as rich text here, so the test passes them through a temporary
// text service and compares the plain text it gives back. Comparing the stored string with a
// literal directly would also compare its formatting codes.
std::wstring PlainOf(std::wstring const& rtf)
{
    CKQTempRTS service;
    service->SetText(rtf);
    return service->GetText(false);
}

// Looks only at the direct children of a position and returns the first whose plain title matches
// exactly, so a deeper topic needs one call per level, as for Rows under Vineyard. A null position
// gives a null result, which lets one lookup be fed into the next without a check between them.
IKQBranchPos* SubTopicTitled(IKQBranchPos* position, std::wstring const& title)
{
    for (int n = 0; position != nullptr && n < position->GetSubBranchPosCount(); ++n)
        if (PlainOf(position->GetSubBranchPos(n)->GetBranch()->GetTask()->GetName()) == title)
            return position->GetSubBranchPos(n);
    return nullptr;
}

// A PNG picture of 2 by 2 pixels.
std::string const kRoadPng("\x89\x50\x4E\x47\x0D\x0A\x1A\x0A\x00\x00\x00\x0D\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00"
                           "\x02\x08\x02\x00\x00\x00\xFD\xD4\x9A\x73\x00\x00\x00\x10\x49\x44\x41\x54\x78\x9C\x63\xF8"
                           "\xCF\xC0\x00\x44\x0C\x10\x0A\x00\x1F\xEE\x03\xFD\x8B\x5F\x14\xD4\x00\x00\x00\x00\x49\x45"
                           "\x4E\x44\xAE\x42\x60\x82",
                           73);

}  // namespace

class ForeignMapReaderRoad : public MeasuredDocumentTest {};

TEST_F(ForeignMapReaderRoad, AMapKeepsItsTopicsNotesLinksIconsPicturesTasksAndRelationships)
{
    using namespace mind_map_writer;
    // The ids "o" and "v" are what the relationship below names as its two ends, so they must stay
    // in step with it.
    Topic orchard;
    orchard.id = "o";
    orchard.text = "Orchard";
    orchard.inner = Notes("<p>Apples <b>first</b></p>") + Icons({"Check", "FlagRed"}) +
                    Hyperlink("http://example.org/Orchard") +
                    Task({{"TaskPercentage", "50"}, {"StartDate", "2007-12-03T08:00:00"}});
    Topic vineyard;
    vineyard.id = "v";
    vineyard.text = "Vineyard";
    vineyard.inner = Element("ap:SubTopicShape", {{"SubTopicShape", "urn:Image"}},
                             Element("cor:Uri", {}, "mmarch://bin/vine.png"));
    vineyard.subTopics = {Topic{"", "Rows", "", "", {}, {}, false}};
    Topic central;
    central.id = "c";
    central.text = "Harvest";
    central.subTopics = {orchard, vineyard};
    Relationship relation;
    relation.from = "o";
    relation.to = "v";
    std::string const map = Map(central, {}, Relationships({relation}), DocumentGroup("Ann", "ann@example.org", "Orchards"));
    // The picture travels as a second entry beside the map itself, so the import has to go through
    // the container and not just the map's text.
    WriteBytes(File("harvest.mmap"), Mmap(map, {{L"bin/vine.png", kRoadPng}}));

    CQKLibraryLoader reader;
    // Fatal on failure, because the import below is handed this library and can show nothing
    // without it.
    ASSERT_TRUE(reader.LoadLibrary(FOREIGN_MAP_READER_FILE));
    auto document = NewDocument();
    ASSERT_EQ(document->DoImportMindManager(WidePath(File("harvest.mmap")), &reader), 1);
    ASSERT_EQ(document->GetPageCount(), 1);
    IKQBranchPos* root = KQBranchManagerOf(document->GetKernel())->FindMainIdea(document->GetPage(0));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(PlainOf(root->GetBranch()->GetTask()->GetName()), L"Harvest");
    IKQBranchPos* first = SubTopicTitled(root, L"Orchard");
    IKQBranchPos* second = SubTopicTitled(root, L"Vineyard");
    // Both topics are dereferenced from here on, so a missing one must end the test instead of
    // crashing it.
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(SubTopicTitled(second, L"Rows"), nullptr);

    IKJTask* task = first->GetBranch()->GetTask();
    // The bold markup of the written note is gone in the comparison: only its words are checked,
    // not its formatting.
    EXPECT_EQ(PlainOf(task->GetNote()), L"Apples first");
    CKQSingleHyperLink link;
    // The task keeps its links as one string, which has to be parsed before the first link can be
    // asked for by index.
    ASSERT_TRUE(link.LoadString(task->GetHyperlink()));
    EXPECT_EQ(link.GetByIdx(0)->GetLink(), L"http://example.org/Orchard");
    std::vector<int> symbols;
    for (int n = 0; n < first->GetBranch()->GetSymbolCount(); ++n)
        symbols.push_back(first->GetBranch()->GetSymbol(n));
    // Besides the icons the kernel shows the task's completion as a symbol.
    EXPECT_NE(std::find(symbols.begin(), symbols.end(), 3), symbols.end());
    EXPECT_NE(std::find(symbols.begin(), symbols.end(), 20), symbols.end());
    // The file states the completion in percent while the task holds a fraction: the written 50
    // arrives as 0.5.
    EXPECT_DOUBLE_EQ(task->GetComplete(), 0.5);
    // Only the lowest bit is compared, so other flags, such as one for the completion, may be set
    // as well.
    EXPECT_EQ(first->GetBranch()->GetTaskFlags() & 1, 1) << "the start date was read";
    EXPECT_GE(second->GetBranch()->GetImageID(), 0) << "the picture from the container";
    auto* relations = document->GetKernel()->GetObjectManager()->GetManager<CKQRelationManager>();
    EXPECT_NE(relations->FindRelation(first->GetBranch(), second->GetBranch()), nullptr);
}

}  // namespace document_model_test
