// A loaded map places every branch line and every parent's extents over its
// sub-topics as the session that saved it had them, whatever the shape of
// its tree: the load brings them in step once per parent, after all topics.

#include "DocumentModelFixture.h"

#include <map>
#include <vector>

#include "CKQTopicDrawing.h"
#include "CKQTopicTail.h"
#include "CKQVozuDevViewController.h"

namespace document_model_test {

namespace {

// A topic's extents over its sub-topics and the line that leads to it.
struct TopicGeometry {
    KQSubBounds extent{};
    TQKPoint<double> lineBegin;
    TQKPoint<double> lineEnd;

    bool operator==(TopicGeometry const&) const = default;
};

// Children per topic on each level below the central topic.
struct TreeShape {
    char const* name;
    std::vector<int> levels;
};

void AddLevels(CKQBranchManager& branches, IKQBranchPos* parent, std::vector<int> const& levels, std::size_t level,
               int& count)
{
    if (level == levels.size())
        return;
    for (int i = 0; i < levels[level]; ++i) {
        IKQBranchPos* child = branches.CreateBranchPos(parent, 0.0, 0.0, true, nullptr);
        ASSERT_NE(child, nullptr);
        child->GetBranch()->GetTask()->SetName(L"Topic " + std::to_wstring(++count));
        AddLevels(branches, child, levels, level + 1, count);
    }
}

// Every topic of the first page by name.
std::map<std::wstring, TopicGeometry> GeometryOf(CKQDocument& document)
{
    std::map<std::wstring, TopicGeometry> topics;
    CKQVozuDevViewController* controller = document.GetPageController(document.GetPage(0));
    for (auto const& [position, drawing] : controller->Data()->m_topicDrawings) {
        auto* topic = dynamic_cast<CKQTopicDrawing*>(drawing);
        if (topic == nullptr)
            continue;
        TopicGeometry geometry;
        geometry.extent = topic->GetSubExtent();
        if (CKQTopicTail* tail = topic->GetTopicTail()) {
            geometry.lineBegin = tail->GetPageBeginPoint();
            geometry.lineEnd = tail->GetPageEndPoint();
        }
        topics[position->GetBranch()->GetTask()->GetName()] = geometry;
    }
    return topics;
}

}  // namespace

using LoadGeometryTest = DocumentModelTest;

TEST_F(LoadGeometryTest, EveryTreeShapeComesBackWithItsLinesAndExtents)
{
    TreeShape const shapes[] = {
        {"one wide fan", {30}},
        {"a chain", {1, 1, 1, 1, 1, 1}},
        {"two even levels", {6, 6}},
        {"uneven levels", {3, 8, 2}},
        {"a wide level under a narrow one", {2, 1, 12}},
    };
    for (TreeShape const& shape : shapes) {
        SCOPED_TRACE(shape.name);
        auto document = NewMap();
        CKQBranchManager& branches = *KQBranchManagerOf(document->GetKernel());
        int count = 0;
        Edit(*document, [&] { AddLevels(branches, branches.FindMainIdea(document->GetPage(0)), shape.levels, 0, count); });
        std::map<std::wstring, TopicGeometry> const saved = GeometryOf(*document);
        ASSERT_EQ(saved.size(), static_cast<std::size_t>(count + 1));
        fs::path const path = File("shape.wqzv");
        ASSERT_EQ(document->DoSaveDocument(WidePath(path), L""), 0);

        auto loaded = NewDocument();
        int newer = 0;
        ASSERT_EQ(loaded->DoLoadDocument(WidePath(path), newer), 1);
        EXPECT_TRUE(GeometryOf(*loaded) == saved);
        EXPECT_FALSE(loaded->CanUndo());
    }
}

}  // namespace document_model_test
