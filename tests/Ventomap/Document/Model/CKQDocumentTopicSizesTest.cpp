/*
 * Builds a map of 120 sub-topics, saves it, loads it into a second document and compares two sizes
 * for each topic. The first comes from the drawing made for the loaded page, the second from a
 * direct request for that topic's bounds. SubTopics lists the topics in the central topic's own
 * order, so index i means the same topic in both passes. The shared measure cache links the passes
 * and is emptied before each, so the order of the steps matters.
 */
#include "DocumentModelFixture.h"

#include "CKQTopicDataManager.h"
#include "CKQTopicDrawing.h"
#include "CKQVozuDevViewController.h"
#include "RichTextMeasureCache.h"

namespace document_model_test {

namespace {

// Names of every kind a topic may hold, repeated with numbers so that a
// load has enough texts to measure them ahead.
std::vector<std::wstring> const kTopicNames = {
    L"Topic",
    L"{\\rtf1\\ansi{\\fonttbl\\f0 Helvetica;}\\f0\\fs28 {\\b Bold} head}",
    L"{\\rtf1 First paragraph\\par\\qc second one}",
    L"A title long enough to wrap at the width of a topic's text, and then some more words after that",
    L"\u8ba1\u5212\u4e0e\u9884\u7b97",
    L"",
};
// With the six names above this gives 6 * 20 = 120 topics.
constexpr int kTopicsPerName = 20;

std::vector<IKQBranchPos*> SubTopics(CKQDocument& document)
{
    CKQBranchManager* branches = KQBranchManagerOf(document.GetKernel());
    IKQBranchPos* central = branches->FindMainIdea(document.GetPage(0));
    std::vector<IKQBranchPos*> topics;
    // A missing central topic yields an empty list, which the count check in the test then
    // reports.
    for (int i = 0; central != nullptr && i < central->GetSubBranchPosCount(); ++i)
        topics.push_back(central->GetSubBranchPos(i));
    return topics;
}

}  // namespace

using LoadedTopicSizesTest = MeasuredDocumentTest;

// A page that opens measures its topics' texts all at once, ahead of
// sizing each topic: every topic comes out as large as measuring its text
// alone on the main thread makes it.
TEST_F(LoadedTopicSizesTest, AreThoseOfTextsMeasuredOneByOne)
{
    auto document = NewMap();
    Edit(*document, [&] {
        CKQBranchManager* branches = KQBranchManagerOf(document->GetKernel());
        IKQBranchPos* central = branches->FindMainIdea(document->GetPage(0));
        for (int round = 0; round < kTopicsPerName; ++round)
            for (std::wstring const& name : kTopicNames) {
                IKQBranchPos* topic = branches->CreateBranchPos(central, 0.0, 0.0, true, nullptr);
                ASSERT_NE(topic, nullptr);
                // Only plain, non-empty names get the round number, so they differ from round to
                // round. The RTF texts and the empty name repeat unchanged.
                bool const plain = name.rfind(L"{\\rtf1", 0) != 0;
                topic->GetBranch()->GetTask()->SetName(plain && !name.empty() ? name + L" " + std::to_wstring(round)
                                                                              : name);
            }
    });
    fs::path const path = File("sizes.wqzv");
    ASSERT_EQ(document->DoSaveDocument(WidePath(path), L""), 0);

    // Building the map may have left measurements here, and the load must make its own.
    RichTextMeasureCache::Shared().Clear();
    auto loaded = NewDocument();
    int newer = 0;
    ASSERT_EQ(loaded->DoLoadDocument(WidePath(path), newer), 1);
    CKQVozuDevViewController* controller = loaded->GetPageController(loaded->GetPage(0));
    ASSERT_NE(controller, nullptr);
    std::vector<IKQBranchPos*> const topics = SubTopics(*loaded);
    ASSERT_EQ(topics.size(), kTopicNames.size() * kTopicsPerName);

    std::vector<TQKSize<double>> sizes;
    for (IKQBranchPos* topic : topics) {
        auto* drawing = dynamic_cast<CKQTopicDrawing*>(controller->GetTopicDrawing(topic));
        ASSERT_NE(drawing, nullptr);
        sizes.push_back(drawing->GetSize());
    }
    // Emptied again, or the second pass could simply read back the results of the first.
    RichTextMeasureCache::Shared().Clear();
    for (std::size_t i = 0; i < topics.size(); ++i) {
        TQKSize<double> const alone = loaded->GetTopicDataManager()->CalcCurrentTopicBounds(topics[i]);
        EXPECT_EQ(sizes[i].Width(), alone.Width()) << i;
        EXPECT_EQ(sizes[i].Height(), alone.Height()) << i;
    }
}

}  // namespace document_model_test
