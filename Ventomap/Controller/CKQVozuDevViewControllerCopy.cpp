// Writing the branch record: the selected topics with their sub-trees, the
// relations between two copied topics, the free shapes and pictures that
// are selected or attached to copied topics, their styles and pictures,
// and the picture and text outline that go beside the record.

#include "CKQVozuDevViewController.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "CKQBranchRecord.h"
#include "CKQGridKernel.h"
#include "CKQRelationDrawing.h"
#include "CKQTopicDrawing.h"
#include "CKQTopicTail.h"
#include "CKQVozuDevDrawKernel.h"
#include "CKQVozuDevDrawManager.h"
#include "CQKArch.h"
#include "CQKGridControlNode.h"
#include "CQKStateUndoManager.h"
#include "CVJImageList.h"
#include "IKJTask.h"
#include "IKJTreeItem.h"
#include "IKQBranch.h"
#include "IKQBranchPos.h"
#include "IKQPageDocument.h"
#include "IKQRelation.h"
#include "IQKDVFRasterImagesManager.h"
#include "IQKKernel.h"
#include "KQBranchSubTree.h"
#include "KQTempRTS.h"
#include "QKDShapeDrawing.h"
#include "QKDStyle.h"
#include "QKDStyleManager.h"
#include "QKDVectorDrawing.h"

namespace branch_copy {

// Topic pictures with an ID below this get no entry in the record: picture 9999 is passed over,
// while 10000 is listed in topicPictureIDs and its bitmap is looked up for writing.
constexpr int kFirstDocumentPicture = 10000;
// Added on all four sides in page units, before any scaling, so an area 200 wide becomes 220 wide.
constexpr double kPictureMargin = 10.0;

// A null drawing gives null, so callers can pass on the result of a failed lookup unchecked.
CKQTopicDrawing* TopicDrawingOf(CQKDDrawing* drawing)
{
    return drawing != nullptr && drawing->IsKindOf(&class_CKQTopicDrawing) ? dynamic_cast<CKQTopicDrawing*>(drawing)
                                                                             : nullptr;
}

// Null gives 0, and the record relies on that: an attachment entry of 0 stands for a drawing that
// was not copied.
template <class Object>
int IDOf(Object* object)
{
    return object != nullptr ? static_cast<int>(object->GetID()) : 0;
}

// Uses the global origin, so that drawings with different parents can be united in one rectangle.
// The drawing must not be null.
TQKRect<double> BoundsOf(CQKDDrawing const* drawing)
{
    return TQKRect<double>(drawing->GetGlobalOrigin(), drawing->GetSize());
}

// Level 2 with the line "Plan" appends two tabs, "Plan" and a CR LF pair. The text is added to,
// not replaced, so several topics can build up one outline.
void AppendLine(std::wstring& text, unsigned level, std::wstring const& line)
{
    text.append(level, L'\t');
    text += line;
    text += L"\r\n";
}

}  // namespace branch_copy

// What one copy collects before anything is written.
struct CKQVozuDevViewController::CopyPlan {
    std::vector<IKQBranchPos*> topics;  // every copied topic, depth first
    std::unordered_set<IKQBranch*> branches;
    // Relations name their ends by branch but the record names topics by tree item, so this map
    // translates one into the other.
    std::unordered_map<IKQBranch*, int> itemOfBranch;
    std::vector<CQKDDrawing*> free;       // selected free drawings, then attached ones
    std::vector<CQKDDrawing*> shapes;     // of `free`, the shapes
    std::vector<CQKDDrawing*> pictures;   // of `free`, the pictures
    std::vector<CKQRelationDrawing*> relations;  // kept, in their numbering
    // IDs of tree items, handed to the document kernel's object manager; outlineIDs below does the
    // same job for the outline's grid kernel.
    std::vector<int> kernelIDs;
    std::vector<int> outlineIDs;
    // One entry for each top topic of the selection, as tree item ID and origin. Sub-topics that
    // come along with them have none.
    std::vector<std::pair<int, TQKPoint<double>>> selectedOrigins;
    // Spans the origins in selectedOrigins, not the outlines of the drawings. Its centre is the
    // zero point for the record's offsets.
    TQKRect<double> originSpan;
    TQKRect<double> pictureBounds;
    bool hasPictureBounds = false;
    // The last selected drawing that is not deleted, topic or not. It gives the picture an area
    // even when no copied topic has a drawing.
    CQKDDrawing* lastSelected = nullptr;
    CKQBranchRecord record;
};

// Appends to ids without clearing it, so calls for several topics add up. These are the IDs of the
// positions, not the tree item IDs that the copy record uses.
void CKQVozuDevViewController::AddSubItemsID(IKQBranchPos* position, std::vector<int>& ids)
{
    kq_branch_sub_tree::ForEachInSubTree(position, [&](IKQBranchPos* each) { ids.push_back(branch_copy::IDOf(each)); });
}

// The plain form is what the clipboard gets; the rich one is built alike
// for a caller that wants it.
void CKQVozuDevViewController::FormTreeOutline(std::wstring& plainText, std::wstring& richText, IKQBranchPos* topic,
                                               unsigned level) const
{
    // The service is borrowed from this object and must not be used after it goes out of scope. It
    // can be null, in which case the stored text goes unchanged into both outlines.
    CKQTempRTS pooled;
    IQKRichTextService* service = pooled.GetService();
    kq_branch_sub_tree::WalkWithDepth(topic, [&](IKQBranchPos* position, int depth) {
        IKQBranch* branch = position->GetBranch();
        IKJTask* task = branch != nullptr ? branch->GetTask() : nullptr;
        // A topic without a task adds no line but returns true like a written one. Its sub-topics
        // keep the indent of their real depth.
        if (task == nullptr)
            return true;
        unsigned const indent = level + static_cast<unsigned>(depth);
        std::wstring const note = task->GetNote();
        // The name comes first and a note, if there is one, follows as a second line at the same
        // indent. A topic at level 1 with a note therefore gives two lines with one tab each.
        std::vector<std::wstring> lines{task->GetName()};
        if (!note.empty())
            lines.push_back(note);
        for (std::wstring const& stored : lines) {
            if (service != nullptr) {
                // The stored text is loaded once and read back twice, first as plain text and then
                // as rich text, so both outlines get the same lines in the same order.
                service->SetText(stored);
                branch_copy::AppendLine(plainText, indent, service->GetText(false));
                branch_copy::AppendLine(richText, indent, service->GetText(true));
            } else {
                branch_copy::AppendLine(plainText, indent, stored);
                branch_copy::AppendLine(richText, indent, stored);
            }
        }
        return true;
    });
}

// Sorts the selection into topics and free drawings, widens the topics to their sub-trees, then
// adds the drawings attached to those topics. It also writes the outline text, since the top
// topics are known here.
void CKQVozuDevViewController::PlanCopy(std::vector<CQKDDrawing*> const& selection, CopyPlan& plan, std::wstring& text,
                                        std::wstring& rtf)
{
    using namespace branch_copy;
    // Rebuilt on every copy. It receives the selected drawings that are not topics, but not those
    // added further down because they are attached to a copied topic.
    m_vMovedDrawings.clear();
    std::vector<IKQBranchPos*> selected;
    for (CQKDDrawing* drawing : selection) {
        if (drawing == nullptr || drawing->IsDelete())
            continue;
        plan.lastSelected = drawing;
        if (TopicDrawingOf(drawing) != nullptr) {
            if (IKQBranchPos* position = FindBranchPosByDrawing(drawing); position != nullptr && !position->IsDelete())
                selected.push_back(position);
        } else {
            plan.free.push_back(drawing);
            m_vMovedDrawings.push_back(drawing);
        }
    }
    // Must run before the sub-trees are walked: with a topic and its own sub-topic both selected,
    // the sub-topic would otherwise be listed and written to the outline twice.
    RemoveSubItemsFromArray(selected);
    for (IKQBranchPos* top : selected) {
        kq_branch_sub_tree::ForEachInSubTree(top, [&](IKQBranchPos* each) { plan.topics.push_back(each); });
        FormTreeOutline(text, rtf, top, 0);
        auto* drawing = dynamic_cast<CQKDDrawing*>(GetTopicDrawing(top));
        // The position's own coordinates stand in when the topic has no drawing, so a top topic
        // still gets an offset in the record.
        TQKPoint<double> const origin = drawing != nullptr ? drawing->GetOrigin() : top->GetPos();
        plan.selectedOrigins.emplace_back(IDOf(top->GetTreeItem()), origin);
        // The first origin starts the span as a single point. Extending the initial rectangle
        // instead would draw that rectangle's own corner into the result.
        if (plan.selectedOrigins.size() == 1)
            plan.originSpan = TQKRect<double>(origin.x, origin.y, origin.x, origin.y);
        else
            plan.originSpan.ExtendToPoint(origin.x, origin.y);
    }
    // Seeded with the selected drawings, so a shape that is both selected and attached to a copied
    // topic is taken once.
    std::unordered_set<IQKDDrawing*> listed(plan.free.begin(), plan.free.end());
    for (IKQBranchPos* position : plan.topics) {
        if (auto attached = Data()->m_attachedDrawings.find(position); attached != Data()->m_attachedDrawings.end())
            for (IQKDDrawing* shape : attached->second.first)
                if (auto* drawing = dynamic_cast<CQKDDrawing*>(shape);
                    drawing != nullptr && !drawing->IsDelete() && listed.insert(shape).second)
                    plan.free.push_back(drawing);
    }
    // Anything that is neither a shape nor a picture drops out here, because the list is rebuilt
    // from these two groups. A selected relation goes this way too: relations are chosen later by
    // their two end topics.
    for (CQKDDrawing* drawing : plan.free) {
        if (drawing->IsKindOf(&class_CQKDShapeDrawing))
            plan.shapes.push_back(drawing);
        else if (drawing->IsKindOf(&class_CQKDVectorDrawing))
            plan.pictures.push_back(drawing);
    }
    plan.free.clear();
    plan.free.insert(plan.free.end(), plan.shapes.begin(), plan.shapes.end());
    plan.free.insert(plan.free.end(), plan.pictures.begin(), plan.pictures.end());
}

// Each styled topic gets a copy of its style with the page's preset merged
// in, so that it looks the same on a page of other presets. The copies are
// made only to be written: they leave the page's style manager again
// before the copy ends, so copying changes neither the document's bytes
// nor its undo history.
void CKQVozuDevViewController::CollectTopicStyles(CopyPlan& plan, std::vector<CQKDStyle*>& copies)
{
    // Leaves a styled topic in one of three states. Without a style or a style manager it is
    // listed in plainTopics, with the default style it gets no entry at all, and otherwise it is
    // paired with the ID of a fresh copy of its style.
    CKQVozuDevDrawManager* map = GetVozuDevDrawManager();
    CQKDStyleManager* styles = map != nullptr ? map->GetStyleManager() : nullptr;
    for (IKQBranchPos* position : plan.topics) {
        auto* drawing = dynamic_cast<CQKDDrawing*>(GetTopicDrawing(position));
        int const item = branch_copy::IDOf(position->GetTreeItem());
        CQKDStyle* own = drawing != nullptr ? drawing->GetStyle(true) : nullptr;
        if (own == nullptr || styles == nullptr) {
            plan.record.plainTopics.push_back(item);
            continue;
        }
        if (own == styles->GetDefaultStyle())
            continue;
        CQKDStyle* copy = styles->DublicateStyle(own, false);
        if (copy == nullptr) {
            // A failed copy is treated like a topic without a style, so the topic is still
            // accounted for in the record.
            plan.record.plainTopics.push_back(item);
            continue;
        }
        if (auto preset = m_mapPresetStyles.find(GetPresetItemType(position)); preset != m_mapPresetStyles.end())
            copy->MergeWith(preset->second, false, false);
        // The caller needs this list to write the copies and then to remove them from the style
        // manager, so a copy that is made must be added here.
        copies.push_back(copy);
        plan.record.topicStyles.push_back({item, static_cast<int>(copy->GetID())});
    }
}

// Writes the archive in a fixed order: the document kernel's objects, the drawing kernel's, the
// outline's, then the branch record. A reader has to follow the same order. Text and rtf receive
// the outlines, and the picture is rendered only when the caller passes a place for it.
void CKQVozuDevViewController::CollectAllCopyData(std::vector<CQKDDrawing*> const& selection, CQKArch* arch,
                                                  std::unique_ptr<GYBMContext>* picture, std::wstring& text,
                                                  std::wstring& rtf)
{
    using namespace branch_copy;
    IKQPageDocument* document = GetKQDoc();
    CKQVozuDevDrawManager* map = GetVozuDevDrawManager();
    IQKKernel* kernel = document != nullptr ? document->GetKernel() : nullptr;
    if (arch == nullptr || map == nullptr || kernel == nullptr || m_pDrawKernel == nullptr)
        return;
    CopyPlan plan;
    PlanCopy(selection, plan, text, rtf);
    CKQBranchRecord& record = plan.record;

    std::set<CKQRelationDrawing*> relationSet;
    for (IKQBranchPos* position : plan.topics) {
        IKQBranch* branch = position->GetBranch();
        plan.branches.insert(branch);
        plan.itemOfBranch.emplace(branch, IDOf(position->GetTreeItem()));
        plan.kernelIDs.push_back(IDOf(position->GetTreeItem()));
        if (CQKGridControlNode* node = GetGridNode(position))
            plan.outlineIDs.push_back(static_cast<int>(node->GetID()));
        auto* drawing = dynamic_cast<CKQTopicDrawing*>(GetTopicDrawing(position));
        if (drawing == nullptr)
            continue;
        // The first copied topic supplies the reference point. If it has no drawing, the loop has
        // already moved on and the record keeps its initial values.
        if (plan.topics.front() == position) {
            record.referenceX = drawing->GetOrigin().x;
            record.referenceY = drawing->GetOrigin().y;
        }
        int const item = IDOf(position->GetTreeItem());
        TQKSize<double> const size = drawing->GetEmbImageSize();
        record.imageSizes.push_back({item, size.x, size.y});
        if (int const id = drawing->iGetImageID(); id >= kFirstDocumentPicture)
            record.topicPictureIDs.push_back({item, id});
        if (int const id = drawing->iGetBGImageID(); id >= 0)
            record.backgroundPictureIDs.push_back({item, id});
        if (auto attached = Data()->m_attachedDrawings.find(position); attached != Data()->m_attachedDrawings.end()) {
            CKQBranchRecord::Attachment entry{item, {}};
            for (IQKDDrawing* shape : attached->second.first) {
                auto* object = dynamic_cast<CQKDDrawing*>(shape);
                // Deleted drawings keep their place as 0 instead of being skipped. Three attached
                // shapes with the second deleted give first ID, 0, third ID, so the list still
                // matches the topic's own list by index.
                entry.drawings.push_back(object != nullptr && !object->IsDelete() ? IDOf(object) : 0);
            }
            record.attachments.push_back(std::move(entry));
        }
        TQKRect<double> const bounds = BoundsOf(drawing);
        // The first topic's bounds replace the initial rectangle and later ones widen it.
        if (!plan.hasPictureBounds)
            plan.pictureBounds = bounds;
        else
            plan.pictureBounds.UnionizeWithRect(bounds);
        plan.hasPictureBounds = true;
    }
    // Relations: both ends among the copied topics, numbered in the order
    // of their drawings' IDs.
    std::vector<std::pair<int, CKQRelationDrawing*>> relationOrder;
    for (auto const& [position, drawing] : Data()->m_relationDrawings) {
        IKQRelation* relation = position != nullptr ? position->GetRelation() : nullptr;
        if (relation == nullptr || drawing == nullptr || position->IsDelete() || drawing->IsDelete())
            continue;
        // Both ends must be copied, as a relation to a topic left behind would have no tree item
        // to point to. This check also guarantees that the lookups in itemOfBranch below find an
        // entry.
        if (plan.branches.contains(relation->GetBranchBegin()) && plan.branches.contains(relation->GetBranchEnd()))
            relationOrder.emplace_back(IDOf(drawing), drawing);
    }
    // Sorting by drawing ID makes the numbering independent of the order in which the map of
    // relation drawings is walked.
    std::sort(relationOrder.begin(), relationOrder.end());
    for (auto const& [id, drawing] : relationOrder) {
        IKQRelation* relation = nullptr;
        for (auto const& [position, shown] : Data()->m_relationDrawings)
            if (shown == drawing)
                relation = position->GetRelation();
        // The number is the drawing's index in plan.relations. The relation styles further down
        // use the same index, so neither list may be reordered in between.
        int const index = static_cast<int>(plan.relations.size());
        plan.relations.push_back(drawing);
        record.relations.push_back(
            {index, plan.itemOfBranch[relation->GetBranchBegin()], plan.itemOfBranch[relation->GetBranchEnd()]});
    }

    CQKStateUndoManager* undo = document->GetStateUndoManager();
    // The group opens before the style copies are made and closes after they are removed, so both
    // changes fall within it.
    if (undo != nullptr)
        undo->BeginGroup(nullptr);
    std::vector<CQKDStyle*> copies;
    CollectTopicStyles(plan, copies);
    std::vector<int> drawIDs;
    std::unordered_set<int> listedStyles;
    // Lists a style once however many drawings share it: three shapes with style 40 add one 40 to
    // drawIDs, while each shape still gets its own entry in shapeStyles.
    auto listStyle = [&](CQKDStyle* style) {
        if (style != nullptr && listedStyles.insert(static_cast<int>(style->GetID())).second)
            drawIDs.push_back(static_cast<int>(style->GetID()));
    };
    // The IDs go in with the styles first, those of topics, shapes and relations in turn, and the
    // shapes and pictures after them. Topic and relation drawings are not listed themselves; the
    // record describes them.
    for (CQKDStyle* copy : copies)
        listStyle(copy);
    for (CQKDDrawing* shape : plan.shapes) {
        CQKDStyle* style = shape->GetStyle(true);
        listStyle(style);
        if (style != nullptr)
            record.shapeStyles.push_back({IDOf(shape), static_cast<int>(style->GetID())});
    }
    for (std::size_t index = 0; index < plan.relations.size(); ++index) {
        CQKDStyle* style = plan.relations[index]->GetStyle(true);
        listStyle(style);
        if (style != nullptr)
            record.relationStyles.push_back({static_cast<int>(index), static_cast<int>(style->GetID())});
    }
    for (CQKDDrawing* shape : plan.shapes)
        drawIDs.push_back(IDOf(shape));
    for (CQKDDrawing* drawing : plan.pictures) {
        drawIDs.push_back(IDOf(drawing));
        record.pictureDrawings.push_back(IDOf(drawing));
    }

    IQKDVFRasterImagesManager* rasters = document->GetRasterImages();
    std::set<int> rasterIDs;
    if (rasters != nullptr) {
        // Has to come before the three Copy calls, and GetSavingImageIDs after them, so that the
        // manager can tell which raster images belong to this archive.
        rasters->BeforeSerialize(arch);
    }
    kernel->GetObjectManager()->Copy(arch, plan.kernelIDs);
    m_pDrawKernel->GetObjectManager()->Copy(arch, drawIDs);
    if (m_pGridKernel != nullptr) {
        m_pGridKernel->GetObjectManager()->Copy(arch, plan.outlineIDs);
    } else {
        // A page without an outline still writes the section of an empty grid kernel. Leaving it
        // out would make a reader take the record that follows for outline data.
        CKQGridKernel empty;
        empty.InitGridKernel();
        empty.GetObjectManager()->Copy(arch, {});
    }
    if (rasters != nullptr)
        rasters->GetSavingImageIDs(rasterIDs);

    for (auto const& [item, origin] : plan.selectedOrigins) {
        // Origins (100, 50) and (300, 150) have the centre (200, 100), which gives the offsets
        // (-100, -50) and (100, 50). A single topic gets (0, 0).
        TQKPoint<double> const centre = plan.originSpan.Centre();
        record.offsets.push_back({item, origin.x - centre.x, origin.y - centre.y});
    }
    record.sourceIdentity = document->GetCopyIdentity();
    record.sourceCopyCounter = document->GetCopyCounter();
    auto sharedOf = [](GYBMContext const* bitmap) { return bitmap; };
    // Sets, so that a picture used by several topics is written once, in ascending order of ID.
    std::set<int> topicPictures;
    std::set<int> backgroundPictures;
    for (auto const& pair : record.topicPictureIDs)
        topicPictures.insert(pair.value);
    for (auto const& pair : record.backgroundPictureIDs)
        backgroundPictures.insert(pair.value);
    // A picture that is no longer in the list is passed over here, although the topic's entry in
    // topicPictureIDs stays.
    for (int id : topicPictures)
        if (GYBMContext const* bitmap = document->GetTopicPictures() ? document->GetTopicPictures()->GetImageByID(id)
                                                                      : nullptr)
            record.topicPictures.push_back({id, sharedOf(bitmap), nullptr});
    for (int id : backgroundPictures)
        if (GYBMContext const* bitmap =
                document->GetBackgroundPictures() ? document->GetBackgroundPictures()->GetImageByID(id) : nullptr)
            record.backgroundPictures.push_back({id, sharedOf(bitmap), nullptr});
    // Without a raster manager rasterIDs is empty, so the pointer is not used in this loop.
    for (int id : rasterIDs)
        if (GYBMContext const* bitmap = rasters->GetImageByID(id))
            record.rasterImages.push_back({id, sharedOf(bitmap), nullptr});
    record.Write(arch);

    // The style copies go again: what is copied must not change the page.
    if (CQKDStyleManager* styles = map->GetStyleManager())
        for (CQKDStyle* copy : copies)
            styles->RemoveStyle(copy);
    if (undo != nullptr)
        undo->EndGroup();

    for (CQKDDrawing* drawing : plan.free) {
        plan.pictureBounds.UnionizeWithRect(BoundsOf(drawing));
        plan.hasPictureBounds = true;
    }
    if (picture != nullptr)
        *picture = RenderCopyPicture(plan);
}

// The copied things over the page's background, fitted within the largest
// side a copy's picture may have.
std::unique_ptr<GYBMContext> CKQVozuDevViewController::RenderCopyPicture(CopyPlan const& plan)
{
    using namespace branch_copy;
    // With no bounds and no selected drawing there is nothing to frame, and the caller gets no
    // picture.
    if (!plan.hasPictureBounds && plan.lastSelected == nullptr)
        return nullptr;
    TQKRect<double> area = plan.pictureBounds;
    if (plan.lastSelected != nullptr)
        area.UnionizeWithRect(BoundsOf(plan.lastSelected));
    for (CKQRelationDrawing* relation : plan.relations)
        area.UnionizeWithRect(BoundsOf(relation));
    area = TQKRect<double>(area.left - kPictureMargin, area.top - kPictureMargin, area.right + kPictureMargin,
                           area.bottom + kPictureMargin);
    // The longer side decides the scale for both, which keeps the proportions. An area twice as
    // long as the limit is halved, and a smaller one stays at 1 and is not enlarged.
    double const largest = std::max(area.Width(), area.Height());
    double const scale = largest > kMaxCopyPictureSide ? kMaxCopyPictureSide / largest : 1.0;
    // Rounding can bring a very thin side to 0, so it is held to at least 1: an extent of 0.3
    // becomes 1.
    auto side = [scale](double extent) { return std::clamp(std::round(extent * scale), 1.0, kMaxCopyPictureSide); };
    TQKRect<double> const size(0.0, 0.0, side(area.Width()), side(area.Height()));
    std::vector<IQKDDrawing*> list;
    std::unordered_set<CQKDDrawing*> copiedTopics;
    for (IKQBranchPos* position : plan.topics)
        if (auto* drawing = dynamic_cast<CQKDDrawing*>(GetTopicDrawing(position))) {
            list.push_back(drawing);
            copiedTopics.insert(drawing);
        }
    // A tail is included only if the topic it leads to is copied too, so no line runs off towards
    // a topic missing from the picture.
    for (IKQBranchPos* position : plan.topics)
        if (auto* drawing = dynamic_cast<CKQTopicDrawing*>(GetTopicDrawing(position)))
            if (CKQTopicTail* tail = drawing->GetTopicTail();
                tail != nullptr && copiedTopics.contains(tail->GetDestinationTopic()))
                list.push_back(tail);
    list.insert(list.end(), plan.free.begin(), plan.free.end());
    list.insert(list.end(), plan.relations.begin(), plan.relations.end());
    return RenderExportPicture(size, TQKRect<double>(0.0, 0.0, 0.0, 0.0), area, &list);
}

// Copies and pastes within the program by way of an archive in memory, leaving the clipboard
// alone. It takes the same path as a normal copy, but asks for no picture and drops the outline
// texts.
bool CKQVozuDevViewController::CopyPast(std::vector<CQKDDrawing*> const& selection, IKJTreeItem* target,
                                        TQKPoint<double> const* point, std::vector<CQKDDrawing*>& pasted)
{
    CQKArch out(nullptr, 0, CQKArch::smStore);
    std::wstring text;
    std::wstring rtf;
    CollectAllCopyData(selection, &out, nullptr, text, rtf);
    if (out.HasError() || out.GetMemoryFile() == nullptr)
        return false;
    auto const* bytes = static_cast<unsigned char const*>(out.GetMemoryFile()->GetBuffer());
    // The number of bytes written comes from the archive's position. The bytes are moved into a
    // vector of their own, which must outlive the reading archive because that one reads straight
    // from it.
    std::vector<unsigned char> record(bytes, bytes + out.Tell());
    CQKArch in(record.data(), static_cast<QKULong>(record.size()), CQKArch::smLoad);
    return PasteBranchesInTreeItem(&in, point, target, pasted, false);
}
