// Reading the branch record below a topic of this page: the record is
// read whole before the page changes (the object streams inside brackets
// that are cancelled when anything after them fails), so that a damaged
// record changes nothing and leaves no undo step. IDs are then translated
// through the paste's maps only: an ID a map lacks names nothing pasted
// and is skipped, never used as read, where it would name an object of
// this document.

#include "CKQVozuDevViewController.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "CKQBranchRecord.h"
#include "CKQGridKernel.h"
#include "CKQRelationDrawing.h"
#include "CKQTopicDrawing.h"
#include "CKQTopicTail.h"
#include "CKQVozuDevDrawKernel.h"
#include "CKQVozuDevDrawManager.h"
#include "CQKArch.h"
#include "CQKStateUndoManager.h"
#include "CVJImageList.h"
#include "IKJTreeItem.h"
#include "IKQBranch.h"
#include "IKQBranchManager.h"
#include "IKQBranchPos.h"
#include "IKQPageDocument.h"
#include "IKQRelation.h"
#include "IKQRelationManager.h"
#include "IQKClipboardController.h"
#include "IQKDVFRasterImagesManager.h"
#include "IQKKernel.h"
#include "KQBranchManager.h"
#include "KJTreeItem.h"
#include "KQBranchSubTree.h"
#include "KQRelationManager.h"
#include "QKDContext.h"
#include "QKDSelectionManager.h"
#include "QKDWholeRepaint.h"
#include "QKDShapeDrawing.h"
#include "QKDStyle.h"
#include "QKCastMemo.h"
#include "QKDVectorDrawing.h"
#include "QKPastedIDs.h"

// The translations of one paste and what it made.
struct CKQVozuDevViewController::PasteMaps {
    QKPastedIDs kernel;
    QKPastedIDs drawings;
    std::map<int, IKQRelation*> relations;
    std::vector<CQKDDrawing*>* pasted = nullptr;
    std::vector<CQKDDrawing*> free;
    TQKRect<double> freeBounds;
    bool hasFreeBounds = false;
    bool hasAnchor = false;
    TQKPoint<double> anchor{0.0, 0.0};
    std::vector<IKQBranchPos*> topics;  // by ascending new tree item ID
    // The selected topics of the copy, each with where its drawing was in
    // the source: the record's reference point is the first one's, and the
    // offsets from their centre give the others'.
    struct Root {
        IKQBranchPos* position;
        TQKPoint<double> source;
    };
    std::vector<Root> roots;
    TQKPoint<double> reference{0.0, 0.0};
};

namespace branch_paste {

// Past this many pasted kernel objects (a topic brings four: its task, tree
// item, topic and appearance) the page is repainted whole once instead of
// drawing by drawing: every pasted topic asks for its area several times
// while it is made, sized and styled, and the manager joins more than a
// screenful of areas into one anyway.
constexpr std::size_t kRepaintWholeFrom = 1024;

std::optional<int> Translate(std::map<int, int> const& map, int id)
{
    auto const found = map.find(id);
    return found != map.end() ? std::optional<int>(found->second) : std::nullopt;
}

std::optional<int> Translate(QKPastedIDs const& pairs, int id)
{
    return pairs.NewID(id);
}

void Unite(TQKRect<double>& bounds, bool& has, CQKDDrawing const* drawing)
{
    TQKRect<double> const rect(drawing->GetGlobalOrigin(), drawing->GetSize());
    if (!has)
        bounds = rect;
    else
        bounds.UnionizeWithRect(rect);
    has = true;
}

}  // namespace branch_paste

bool CKQVozuDevViewController::PasteBranches(void const* data, unsigned long size, TQKPoint<double> const* point,
                                             std::vector<CQKDDrawing*>& pasted, bool reuse)
{
    if (data == nullptr || size == 0)
        return false;
    IKQBranchPos* target = GetSelectedBranchPos(true);
    if (target == nullptr)
        target = PageRootBranchPos();
    else
        point = nullptr;
    if (target == nullptr)
        return false;
    CQKArch archive(const_cast<void*>(data), static_cast<QKULong>(size), CQKArch::smLoad);
    return PasteBranchesInTreeItem(&archive, point, target->GetTreeItem(), pasted, reuse);
}

bool CKQVozuDevViewController::IsSourceDocument(CKQBranchRecord const& record) const
{
    IKQPageDocument const* document = GetKQDoc();
    return document != nullptr && record.sourceIdentity == document->GetCopyIdentity() &&
           record.sourceCopyCounter == document->GetCopyCounter();
}

std::int64_t CKQVozuDevViewController::ClipboardChangeCount() const
{
    IQKClipboardController* clipboard = GetClipboard();
    return clipboard != nullptr ? clipboard->GetChangeCount() : -1;
}

bool CKQVozuDevViewController::PasteBranchesInTreeItem(CQKArch* arch, TQKPoint<double> const* point,
                                                       IKJTreeItem* target, std::vector<CQKDDrawing*>& pasted,
                                                       bool reuse)
{
    IKQPageDocument* document = GetKQDoc();
    IQKKernel* kernel = document != nullptr ? document->GetKernel() : nullptr;
    CQKStateUndoManager* undo = document != nullptr ? document->GetStateUndoManager() : nullptr;
    CKQVozuDevDrawManager* map = GetVozuDevDrawManager();
    CKQBranchManager* branches = GetBranchManager();
    if (arch == nullptr || target == nullptr || kernel == nullptr || undo == nullptr || map == nullptr ||
        branches == nullptr || m_pDrawKernel == nullptr)
        return false;
    IKQBranchPos* targetPosition = static_cast<IKQBranchManager*>(branches)->GetBranchPos(target);
    if (targetPosition == nullptr || !IsMyBranchPos(targetPosition))
        return false;
    bool const toRoot = targetPosition == PageRootBranchPos();

    // Reading: the three streams and the rest; nothing is shown yet.
    PasteMaps maps;
    maps.pasted = &pasted;
    CKQBranchRecord record;
    undo->BeginGroup(nullptr);
    kernel->BeginUpdate();
    CQKDContext* drawContext = m_pDrawKernel->GetContext();
    drawContext->BeginUpdate();
    CKQGridKernel outline;
    outline.InitGridKernel();
    QKPastedIDs outlinePairs;
    bool read = kernel->GetObjectManager()->Paste(
        arch, {{0, static_cast<int>(target->GetID())}, {1, target->GetSubTreeItemCount()}}, maps.kernel);
    // The outline rows are made from the pasted topics as they arrive, so
    // the record's rows are read only to pass over them.
    read = read && !arch->HasError() && m_pDrawKernel->GetObjectManager()->Paste(arch, {}, maps.drawings) &&
           !arch->HasError() && outline.GetObjectManager()->Paste(arch, {}, outlinePairs) && record.Read(arch);
    if (!read) {
        drawContext->CancelUpdate();
        kernel->CancelUpdate();
        undo->CancelGroup();
        pasted.clear();
        return false;
    }

    // A big paste repaints the page whole once, at its end.
    std::optional<CQKDWholeRepaint> repaint;
    repaint.emplace(map, maps.kernel.size() >= branch_paste::kRepaintWholeFrom);

    // Section 4: relations between two pasted topics.
    IKQRelationManager* relations = GetRelationManager();
    auto* objects = kernel->GetObjectManager();
    auto pastedPosition = [&](int sourceItem) -> IKQBranchPos* {
        std::optional<int> const item = branch_paste::Translate(maps.kernel, sourceItem);
        auto* treeItem = item ? dynamic_cast<IKJTreeItem*>(objects->GetObjectByID(*item)) : nullptr;
        return treeItem != nullptr ? static_cast<IKQBranchManager*>(branches)->GetBranchPos(treeItem) : nullptr;
    };
    std::vector<IKQRelation*> hidden;
    for (CKQBranchRecord::Relation const& entry : record.relations) {
        IKQBranchPos* first = pastedPosition(entry.firstItem);
        IKQBranchPos* second = pastedPosition(entry.secondItem);
        if (relations == nullptr || first == nullptr || second == nullptr || first == second)
            continue;
        if (IKQRelation* made = relations->NewRelation(first->GetBranch(), second->GetBranch())) {
            maps.relations[entry.index] = made;
            if (!first->IsVisible() || !second->IsVisible())
                hidden.push_back(made);
        }
    }
    drawContext->EndUpdate();
    bool const wasLoading = m_bLoading != 0;
    m_bLoading = 1;
    kernel->EndUpdate();
    m_bLoading = wasLoading ? 1 : 0;

    if (!toRoot && targetPosition->GetSubBranchPosCount() > 0 && !targetPosition->IsVisibleSubItems()) {
        KernelBeginUpdate();
        targetPosition->ShowSubItems(true);
        KernelEndUpdate();
    }
    map->CQKUpdaterBase::BeginUpdate();
    KernelBeginUpdate();
    for (IKQRelation* relation : hidden)
        if (IKQRelationPos* position = relation->FindRelationPosByPage(m_pProject))
            if (CKQRelationDrawing* drawing = GetRelationDrawing(position))
                drawing->iHide();
    std::int64_t const changeCount = ClipboardChangeCount();
    bool const cacheStandsIn = reuse && changeCount >= 0 && m_nPasteCacheChangeCount == changeCount;
    ApplyPastedTopics(record, maps, toRoot, point);
    ApplyPastedPictures(record, maps, reuse);
    PlaceFreeDrawings(maps, point, cacheStandsIn);
    KernelEndUpdate();
    map->CQKUpdaterBase::EndUpdate();
    undo->EndGroup();
    repaint.reset();
    if (!IsNotUpdateThumbnail())
        UpdateThumbnail();
    return true;
}

void CKQVozuDevViewController::ApplyPastedTopics(CKQBranchRecord const& record, PasteMaps& maps, bool toRoot,
                                                 TQKPoint<double> const* point)
{
    using branch_paste::Translate;
    IQKKernel* kernel = GetKQDoc()->GetKernel();
    auto* branches = static_cast<IKQBranchManager*>(GetBranchManager());
    // Each pasted topic is looked up several times: whether an object is a
    // tree item or a topic's drawing is asked once per class (the tree item
    // class is the interface's one implementation, and reaches it without
    // walking the class graph).
    TQKCastMemo<CKJTreeItem> treeItems;
    TQKCastMemo<CKQTopicDrawing> topicDrawings;
    auto positionOf = [&](int sourceItem) -> IKQBranchPos* {
        std::optional<int> const item = Translate(maps.kernel, sourceItem);
        IKJTreeItem* treeItem = item ? treeItems.Cast(kernel->GetObjectManager()->GetObjectByID(*item)) : nullptr;
        IKQBranchPos* position = treeItem != nullptr ? branches->GetBranchPos(treeItem) : nullptr;
        return position != nullptr && IsMyBranchPos(position) ? position : nullptr;
    };
    auto drawingOf = [&](IKQBranchPos* position) {
        return position != nullptr ? topicDrawings.Cast(GetTopicDrawing(position)) : nullptr;
    };
    auto styleOf = [&](int sourceStyle) -> CQKDStyle* {
        std::optional<int> const id = Translate(maps.drawings, sourceStyle);
        return id ? dynamic_cast<CQKDStyle*>(m_pDrawKernel->GetObjectManager()->GetObjectByID(*id)) : nullptr;
    };
    auto presetOf = [&](EKQPresetItem item) -> CQKDStyle* {
        auto const found = m_mapPresetStyles.find(item);
        return found != m_mapPresetStyles.end() ? found->second : nullptr;
    };
    auto takeAnchor = [&](CKQTopicDrawing* drawing) {
        if (!maps.hasAnchor) {
            maps.anchor = drawing->GetOrigin();
            maps.hasAnchor = true;
        }
    };
    // Section 6: topics with a style of their own.
    for (CKQBranchRecord::IDPair const& entry : record.topicStyles) {
        IKQBranchPos* position = positionOf(entry.key);
        CKQTopicDrawing* drawing = drawingOf(position);
        CQKDStyle* style = styleOf(entry.value);
        if (drawing == nullptr)
            continue;
        maps.pasted->push_back(drawing);
        takeAnchor(drawing);
        if (style == nullptr)
            continue;
        style->SetMasterStyle(presetOf(GetPresetItemType(position)));
        drawing->SetStyle(style);
        Data()->m_styleOwners[style] = position->GetBranch();
        std::vector<EQKDStyleAttribID> ids;
        style->GetAttribIDArray(ids);
        for (EQKDStyleAttribID id : ids)
            MapBranchPosOwnStyleAttrib(position, id);
        ApplyBranchProperty(drawing, position, kChangeAll);
    }
    // Section 7: topics that take the page's preset.
    for (int item : record.plainTopics) {
        IKQBranchPos* position = positionOf(item);
        CKQTopicDrawing* drawing = drawingOf(position);
        if (drawing == nullptr)
            continue;
        maps.pasted->push_back(drawing);
        takeAnchor(drawing);
        if (CQKDStyle* preset = presetOf(GetPresetItemType(position)))
            drawing->SetStyleID(preset->GetID());
        ApplyBranchProperty(drawing, position, kChangeAll);
    }
    // Section 8: the relations' styles.
    for (CKQBranchRecord::IDPair const& entry : record.relationStyles) {
        auto const relation = maps.relations.find(entry.key);
        CQKDStyle* style = styleOf(entry.value);
        IKQRelationPos* position =
            relation != maps.relations.end() ? relation->second->FindRelationPosByPage(m_pProject) : nullptr;
        CKQRelationDrawing* drawing = position != nullptr ? GetRelationDrawing(position) : nullptr;
        if (drawing == nullptr || style == nullptr)
            continue;
        style->SetMasterStyle(presetOf(eKQPresetRelation));
        drawing->SetStyle(style);
    }
    // Section 9: free shapes with their styles.
    for (CKQBranchRecord::IDPair const& entry : record.shapeStyles) {
        std::optional<int> const id = Translate(maps.drawings, entry.key);
        auto* shape = id ? dynamic_cast<CQKDDrawing*>(m_pDrawKernel->GetObjectManager()->GetObjectByID(*id)) : nullptr;
        if (shape == nullptr || std::find(maps.free.begin(), maps.free.end(), shape) != maps.free.end())
            continue;
        maps.pasted->push_back(shape);
        maps.free.push_back(shape);
        branch_paste::Unite(maps.freeBounds, maps.hasFreeBounds, shape);
        if (CQKDStyle* style = styleOf(entry.value))
            shape->SetStyle(style);
    }
    // Shapes without a style of their own are in no section of their own:
    // the drawing stream brought them.
    for (auto const& [source, made] : maps.drawings) {
        auto* shape = dynamic_cast<CQKDShapeDrawing*>(m_pDrawKernel->GetObjectManager()->GetObjectByID(made));
        if (shape == nullptr || shape->IsDelete() || std::find(maps.free.begin(), maps.free.end(), shape) != maps.free.end())
            continue;
        maps.pasted->push_back(shape);
        maps.free.push_back(shape);
        branch_paste::Unite(maps.freeBounds, maps.hasFreeBounds, shape);
    }
    // Section 10: attachments, of pasted drawings only.
    for (CKQBranchRecord::Attachment const& entry : record.attachments) {
        IKQBranchPos* position = positionOf(entry.item);
        CKQTopicDrawing* drawing = drawingOf(position);
        if (drawing == nullptr)
            continue;
        // The topic keeps the style section 6 gave it: a shape beside it is
        // no reason to lose its formatting.
        std::vector<IQKDDrawing*> kept;
        for (int source : entry.drawings) {
            std::optional<int> const id = source != 0 ? Translate(maps.drawings, source) : std::nullopt;
            auto* shape = id ? dynamic_cast<CQKDDrawing*>(m_pDrawKernel->GetObjectManager()->GetObjectByID(*id)) : nullptr;
            if (shape == nullptr || shape->IsKindOf(&class_CKQTopicDrawing))
                continue;
            kept.push_back(shape);
            Data()->m_drawingOwners[shape] = position;
        }
        if (!kept.empty())
            Data()->m_attachedDrawings[position] = {kept, position->GetPos()};
    }
    // Section 11: the selected topics' offsets from their common centre.
    std::map<int, TQKPoint<double>> offsets;
    for (CKQBranchRecord::ItemVector const& entry : record.offsets)
        if (std::optional<int> const item = Translate(maps.kernel, entry.item))
            offsets[*item] = TQKPoint<double>(entry.x, entry.y);
    int smallestLevel = std::numeric_limits<int>::max();
    // Sorted by tree item ID, each asked once (the IDs are distinct).
    std::vector<std::pair<QKLong, IKQBranchPos*>> byItem;
    for (auto const& [source, made] : maps.kernel) {
        IKQBranchPos* position = positionOf(source);
        if (position == nullptr || position->GetTreeItem() == nullptr)
            continue;
        byItem.emplace_back(position->GetTreeItem()->GetID(), position);
        smallestLevel = std::min(smallestLevel, position->GetTreeItem()->GetLevel());
    }
    std::sort(byItem.begin(), byItem.end(),
              [](auto const& a, auto const& b) { return a.first < b.first; });
    for (auto const& entry : byItem)
        maps.topics.push_back(entry.second);
    for (IKQBranchPos* position : maps.topics) {
        IKQBranch* branch = position->GetBranch();
        if (toRoot && branch != nullptr && branch->IsCallout()) {
            branch->SetCallout(false);
            if (CKQTopicDrawing* drawing = drawingOf(position))
                drawing->RemoveCustomStyle();
            UpdateBranchPosMasterStyle(position, false, 100000);
        }
    }
    for (IKQBranchPos* position : maps.topics)
        if (position->GetTreeItem()->GetLevel() == smallestLevel)
            UpdateBranchPosMasterStyle(position, false, 100000);
    if (point != nullptr && !maps.topics.empty()) {
        bool first = true;
        for (IKQBranchPos* position : maps.topics) {
            auto const offset = offsets.find(static_cast<int>(position->GetTreeItem()->GetID()));
            if (offset == offsets.end())
                continue;
            TQKPoint<double> const to(point->x + offset->second.x, point->y + offset->second.y);
            TQKPoint<double> const from = position->GetPos();
            RecalcArrayOfAttachings(position, TQKPoint<double>(to.x - from.x, to.y - from.y));
            position->SetPos(to);
            if (first) {
                maps.anchor = to;
                maps.hasAnchor = true;
                first = false;
            }
        }
    }
    // Section 12: the topics' picture sizes.
    for (CKQBranchRecord::ItemVector const& entry : record.imageSizes) {
        IKQBranchPos* position = positionOf(entry.item);
        CKQTopicDrawing* drawing = drawingOf(position);
        if (drawing == nullptr)
            continue;
        TQKSize<double> const size(entry.x, entry.y);
        position->GetBranch()->SetImageSize(size, false);
        drawing->SetEmbImageSize(size);
    }
    // The selected topics and where they were: the first one's drawing was
    // at the reference point.
    maps.reference = TQKPoint<double>(record.referenceX, record.referenceY);
    if (!record.offsets.empty()) {
        CKQBranchRecord::ItemVector const& first = record.offsets.front();
        for (CKQBranchRecord::ItemVector const& entry : record.offsets)
            if (IKQBranchPos* position = positionOf(entry.item))
                maps.roots.push_back({position, TQKPoint<double>(maps.reference.x + entry.x - first.x,
                                                                 maps.reference.y + entry.y - first.y)});
    }
}

void CKQVozuDevViewController::RecalcArrayOfAttachings(IKQBranchPos* position, TQKPoint<double> const& offset)
{
    kq_branch_sub_tree::ForEachInSubTree(position, [&](IKQBranchPos* each) {
        auto const found = Data()->m_attachedDrawings.find(each);
        if (found == Data()->m_attachedDrawings.end())
            return;
        TQKPoint<double> const at = each->GetPos();
        Data()->m_attachedDrawings[each].second = TQKPoint<double>(at.x + offset.x, at.y + offset.y);
    });
}

// Sections 13 to 19. The pictures of one record are added once: a paste of
// the same clipboard content again (reuse) finds them in the cache, and a
// paste into the document copied from adds only the pictures that are no
// longer there as they were.
void CKQVozuDevViewController::ApplyPastedPictures(CKQBranchRecord& record, PasteMaps& maps, bool reuse)
{
    IKQPageDocument* document = GetKQDoc();
    std::int64_t const changeCount = ClipboardChangeCount();
    bool const cached = reuse && changeCount >= 0 && m_nPasteCacheChangeCount == changeCount;
    if (!cached) {
        m_nLastPasteChangeCount = changeCount;
        m_nPasteCacheChangeCount = reuse ? changeCount : -1;
        m_mapPasteImageIDs.clear();
        m_mapPasteBGImageIDs.clear();
        m_mapPasteRasterIDs.clear();
        bool same = IsSourceDocument(record);
        auto take = [&](std::vector<CKQBranchRecord::Picture>& pictures, CVJImageList* list,
                        std::map<int, int>& ids) {
            for (CKQBranchRecord::Picture& picture : pictures) {
                if (same && list != nullptr && GYBMContext::AreEqual(list->GetImageByID(picture.id), picture.bitmap))
                    continue;
                same = false;
                if (list == nullptr || picture.owned == nullptr)
                    continue;
                // The list owns what it is given from here on.
                GYBMContext* bitmap = picture.owned.get();
                int const id = list->AddNewImage(bitmap);
                if (id >= 0) {
                    picture.owned.release();
                    ids[picture.id] = id;
                }
            }
        };
        take(record.topicPictures, document->GetTopicPictures(), m_mapPasteImageIDs);
        take(record.backgroundPictures, document->GetBackgroundPictures(), m_mapPasteBGImageIDs);
        m_mapPasteTopicImages.clear();
        m_mapPasteTopicBGImages.clear();
        for (CKQBranchRecord::IDPair const& pair : record.topicPictureIDs)
            m_mapPasteTopicImages[pair.key] = pair.value;
        for (CKQBranchRecord::IDPair const& pair : record.backgroundPictureIDs)
            m_mapPasteTopicBGImages[pair.key] = pair.value;
        m_vPasteVectorDrawings = record.pictureDrawings;
        if (IQKDVFRasterImagesManager* rasters = document->GetRasterImages())
            for (CKQBranchRecord::Picture& picture : record.rasterImages) {
                if (same && GYBMContext::AreEqual(rasters->GetImageByID(picture.id), picture.bitmap))
                    continue;
                same = false;
                if (picture.owned == nullptr)
                    continue;
                int const id = rasters->AddImage(std::shared_ptr<GYBMContext>(std::move(picture.owned)));
                if (id >= 0)
                    m_mapPasteRasterIDs[picture.id] = id;
            }
    }
    IQKKernel* kernel = document->GetKernel();
    auto* branches = static_cast<IKQBranchManager*>(GetBranchManager());
    auto drawingOf = [&](int sourceItem) -> std::pair<IKQBranchPos*, CKQTopicDrawing*> {
        std::optional<int> const item = branch_paste::Translate(maps.kernel, sourceItem);
        auto* treeItem = item ? dynamic_cast<IKJTreeItem*>(kernel->GetObjectManager()->GetObjectByID(*item)) : nullptr;
        IKQBranchPos* position = treeItem != nullptr ? branches->GetBranchPos(treeItem) : nullptr;
        auto* drawing = position != nullptr ? dynamic_cast<CKQTopicDrawing*>(GetTopicDrawing(position)) : nullptr;
        return {position, drawing};
    };
    for (auto const& [item, picture] : m_mapPasteTopicImages) {
        auto const [position, drawing] = drawingOf(item);
        std::optional<int> const id = branch_paste::Translate(m_mapPasteImageIDs, picture);
        if (drawing == nullptr || !id)
            continue;
        drawing->iSetImageID(*id);
        position->GetBranch()->SetImageID(*id, false);
    }
    for (auto const& [item, picture] : m_mapPasteTopicBGImages) {
        auto const [position, drawing] = drawingOf(item);
        if (drawing == nullptr)
            continue;
        drawing->iSetBGImageID(branch_paste::Translate(m_mapPasteBGImageIDs, picture).value_or(picture));
    }
    std::vector<CQKDVectorFormat*> pictures;
    std::vector<CQKDDrawing*> drawings;
    for (int source : m_vPasteVectorDrawings) {
        std::optional<int> const id = branch_paste::Translate(maps.drawings, source);
        auto* drawing = id ? dynamic_cast<CQKDVectorDrawing*>(m_pDrawKernel->GetObjectManager()->GetObjectByID(*id))
                           : nullptr;
        if (drawing == nullptr || std::find(maps.free.begin(), maps.free.end(), drawing) != maps.free.end())
            continue;
        pictures.push_back(drawing);
        drawings.push_back(drawing);
    }
    IQKDVFRasterImagesManager::AfterPaste(m_mapPasteRasterIDs, pictures);
    for (CQKDDrawing* drawing : drawings) {
        maps.pasted->push_back(drawing);
        maps.free.push_back(drawing);
        branch_paste::Unite(maps.freeBounds, maps.hasFreeBounds, drawing);
    }
}

TQKPoint<double> CKQVozuDevViewController::ViewCentre() const
{
    CKQVozuDevDrawManager* map = GetVozuDevDrawManager();
    if (map == nullptr)
        return TQKPoint<double>(0.0, 0.0);
    TQKPoint<double> const scroll = map->GetScrollPos();
    TQKRect<double> const frame = map->GetFrame();
    return TQKPoint<double>((scroll.x + frame.Width() / 2) / map->GetZoomX(),
                            (scroll.y + frame.Height() / 2) / map->GetZoomY());
}

// Free drawings follow the topics they came with: a shape attached to a
// pasted topic moves as that topic's selected ancestor moved, so it keeps
// its place beside the topic; the others move as the first copied topic
// did. Without topics their common centre lands on the point, or on the
// view's centre, cascading when the same content is pasted again.
void CKQVozuDevViewController::PlaceFreeDrawings(PasteMaps& maps, TQKPoint<double> const* point, bool cacheStoodIn)
{
    if (maps.free.empty())
        return;
    if (!maps.roots.empty()) {
        std::map<IKQBranchPos*, TQKPoint<double>> moves;
        for (PasteMaps::Root const& root : maps.roots) {
            TQKPoint<double> const now = root.position->GetPos();
            moves[root.position] = TQKPoint<double>(now.x - root.source.x, now.y - root.source.y);
        }
        TQKPoint<double> const firstMove = moves[maps.roots.front().position];
        for (CQKDDrawing* drawing : maps.free) {
            TQKPoint<double> move = firstMove;
            auto const owner = Data()->m_drawingOwners.find(drawing);
            for (IKQBranchPos* step = owner != Data()->m_drawingOwners.end() ? owner->second : nullptr;
                 step != nullptr; step = step->GetParent())
                if (auto const found = moves.find(step); found != moves.end()) {
                    move = found->second;
                    break;
                }
            TQKPoint<double> const origin = drawing->GetOrigin();
            drawing->SetOrigin(TQKPoint<double>(origin.x + move.x, origin.y + move.y));
        }
        return;
    }
    if (!maps.topics.empty() || !maps.hasFreeBounds)
        return;
    TQKPoint<double> anchor = point != nullptr ? *point : ViewCentre();
    if (point == nullptr) {
        m_dLastPasteOffset = cacheStoodIn ? m_dLastPasteOffset + kPasteCascadeStep : 0.0;
        anchor = TQKPoint<double>(anchor.x + m_dLastPasteOffset, anchor.y + m_dLastPasteOffset);
    }
    TQKPoint<double> const centre = maps.freeBounds.Centre();
    for (CQKDDrawing* drawing : maps.free) {
        TQKPoint<double> const origin = drawing->GetOrigin();
        drawing->SetOrigin(TQKPoint<double>(origin.x + anchor.x - centre.x, origin.y + anchor.y - centre.y));
    }
}
