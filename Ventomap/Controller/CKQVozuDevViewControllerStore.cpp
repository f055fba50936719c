// The page's view state in the document: which drawing and outline row
// shows which topic, the page's styles and a few page settings. Objects are
// written as their IDs; a read translates each ID through the loading
// pairs of its object store at once and keeps it only when it names an
// object of the class the field holds, so nothing later meets a task where
// a project belongs or a connector where a style does.

#include "CKQVozuDevViewController.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <type_traits>
#include <utility>

#include "CKQGridControl.h"
#include "CKQGridKernel.h"
#include "CKQRelationDrawing.h"
#include "CKQStylePresetManager.h"
#include "CKQTopicDataManager.h"
#include "CKQTopicDrawing.h"
#include "CKQVozuDevDrawKernel.h"
#include "CKQVozuDevDrawManager.h"
#include "CQKArch.h"
#include "CQKGridControlCell.h"
#include "CQKGridControlColumnHeader.h"
#include "CQKGridControlNode.h"
#include "CQKGridControlRow.h"
#include "QKKernelProperty.h"
#include "CQKObjectManager_RTTIObject.h"
#include "CQKObjectManager_RTTITyped.h"
#include "CQKVariant.h"
#include "CQKViewTool.h"
#include "GYBMContext.h"
#include "IKJProject.h"
#include "IKJTask.h"
#include "IKQBranch.h"
#include "IKQBranchPos.h"
#include "IKQPageDocument.h"
#include "IKQRelation.h"
#include "KQPageViewMode.h"
#include "IKQRelationManager.h"
#include "IKQTopicDrawing.h"
#include "IKQTopicSizeCalculator.h"
#include "IQKKernel.h"
#include "IQKObject.h"
#include "KJProject.h"
#include "KJTask.h"
#include "KQBranch.h"
#include "KQBranchManager.h"
#include "KQBranchPos.h"
#include "KQHyperLink.h"
#include "KQRelationManager.h"
#include "KQRelationPos.h"
#include "QKDWholeRepaint.h"
#include "KQSingleHyperLink.h"
#include "QKDStyle.h"
#include "QKDStyleManager.h"
#include "QKUsualCast.h"
#include "SKQStylePreset.h"

namespace view_controller_store {

// The divider's and the scroll position's "not set".
constexpr double kDividerNotSet = -1.0;
constexpr double kScrollNotSet = -1.0;

// The record's last word, which older versions write as 0 and never read,
// keeps the page's view mode plus one: 0 still means "none of its own", so
// files of either kind open as they did, and a page reopens in the mode it
// was saved in.
int StoredViewMode(int mode)
{
    return kq_page_view_mode::IsViewMode(mode) ? mode + 1 : 0;
}

int ViewModeOfStored(int stored)
{
    return kq_page_view_mode::IsViewMode(stored - 1) ? stored - 1 : CKQVozuDevViewController::kViewModeNotSet;
}

// The preset items a record may name (EKQPresetItem 0 to 10).
constexpr int kLastPresetItem = 10;
constexpr int kTopicDrawingMask = 0x8FFFFF;
constexpr int kGridRowMask = 0xFFFFF;

// The header picture of each indicator column after a load: the column,
// the special picture and the slot of the header cell.
struct LoadedIndicatorHeader {
    int column;
    int specialImage;
    int slot;
};
constexpr LoadedIndicatorHeader kLoadedIndicatorHeaders[] = {
    {CKQVozuDevViewController::kNoteColumn, 0, 0},
    {CKQVozuDevViewController::kHyperlinkColumn, 2, 2},
    {CKQVozuDevViewController::kTaskInfoColumn, 1, 1},
};

// Reads of one record: every value is checked against the bytes left, so
// a truncated record fails the read instead of reading zeros.
class RecordReader {
public:
    explicit RecordReader(CQKArch& ar) : m_ar(ar) {}
    bool Ok() const { return !m_ar.HasError(); }
    int Int()
    {
        int value = 0;
        if (Ok() && m_ar.CheckCountBeforeRead(1, sizeof(std::int32_t)))
            m_ar >> value;
        return value;
    }
    double Double()
    {
        double value = 0.0;
        if (Ok() && m_ar.CheckCountBeforeRead(1, sizeof(double)))
            m_ar >> value;
        return value;
    }
    // A count of items of at least `bytesPerItem` bytes each; 0 for a
    // negative count, and 0 with the read failed for more than can follow.
    int Count(QKULong bytesPerItem)
    {
        int const count = Int();
        if (!Ok() || count <= 0)
            return 0;
        return m_ar.CheckCountBeforeRead(static_cast<QKULong>(count), bytesPerItem) ? count : 0;
    }

private:
    CQKArch& m_ar;
};

// The object a stored ID names, when it is a T. `Usual` is the class such
// objects nearly always have, which the cast takes without a dynamic_cast.
template <class T, class Usual = T, class Manager>
T* FindAs(Manager* objects, int id, bool translate)
{
    return objects != nullptr ? QKUsualCast<T, Usual>(objects->GetObjectByID(id, translate)) : nullptr;
}

// The ID a stored ID names now, when its object is a T; -1 otherwise. The
// object's own ID: casting the T back to its store's object cost as much as
// the cast to T, for each of the tens of thousands of entries a page reads.
template <class T, class Usual = T, class Manager>
int CurrentIDAs(Manager* objects, int id)
{
    auto* object = objects != nullptr ? objects->GetObjectByID(id, true) : nullptr;
    return QKUsualCast<T, Usual>(object) != nullptr ? static_cast<int>(object->GetID()) : -1;
}

// The ID of an object as its store knows it; -1 for none.
// Drawings live in the drawing store, the rest in the kernel; the cast that
// fails costs most, so the one a type's objects take is tried first (a save
// asks for every topic drawing's ID).
template <class T>
int StoredID(T const* object)
{
    // A grid node (a load reads one per topic) is a store object by its class.
    if constexpr (std::is_base_of_v<CQKObject_RTTIObject, T> && !std::is_base_of_v<IQKObject, T>)
        return object != nullptr ? static_cast<int>(object->GetID()) : -1;
    if constexpr (std::is_base_of_v<IQKDDrawing, T>)
        if (auto const* storeObject = dynamic_cast<CQKObject_RTTIObject const*>(object))
            return static_cast<int>(storeObject->GetID());
    if (auto const* kernelObject = dynamic_cast<IQKObject const*>(object))
        return static_cast<int>(kernelObject->GetID());
    if (auto const* storeObject = dynamic_cast<CQKObject_RTTIObject const*>(object))
        return static_cast<int>(storeObject->GetID());
    return -1;
}

// Entries keyed by a kernel object, in object-ID order: the maps are keyed
// by address, which must never decide what a save writes.
template <class Map>
std::vector<typename Map::const_iterator> ByObjectID(Map const& map)
{
    std::vector<typename Map::const_iterator> entries;
    for (auto it = map.begin(); it != map.end(); ++it)
        entries.push_back(it);
    std::sort(entries.begin(), entries.end(),
              [](auto const& a, auto const& b) { return StoredID(a->first) < StoredID(b->first); });
    return entries;
}


// Setting up what a page read (drawings, rows, sizes) takes about as long
// as the read itself on a big page: it gives the read's pulse every so
// many topics, so that the progress window keeps moving. Only while
// AfterSerialize runs, on the thread that reads.
thread_local CQKArch const* t_loadPulse = nullptr;
constexpr std::size_t kTopicsPerPulse = 1024;

class LoadPulseScope {
public:
    explicit LoadPulseScope(CQKArch const* archive) : m_previous(std::exchange(t_loadPulse, archive)) {}
    ~LoadPulseScope() { t_loadPulse = m_previous; }
    LoadPulseScope(LoadPulseScope const&) = delete;
    LoadPulseScope& operator=(LoadPulseScope const&) = delete;

private:
    CQKArch const* m_previous;
};

// Called with a running count, once per topic.
void PulseAfter(std::size_t done)
{
    if (t_loadPulse != nullptr && done % kTopicsPerPulse == kTopicsPerPulse - 1)
        t_loadPulse->GivePulse();
}

}  // namespace view_controller_store

bool CKQVozuDevViewController::LoadTables::IsEmpty() const
{
    return topicDrawings.empty() && relationDrawings.empty() && gridNodes.empty() && presetStyles.empty() &&
           styleOwners.empty() && ownAttributes.empty() && attachedDrawings.empty();
}

void CKQVozuDevViewController::Serialize(CQKArch& ar)
{
    if (ar.IsStoring()) {
        WriteRecord(ar);
        return;
    }
    m_bLoadFile = 1;
    ReadRecord(ar);
}

void CKQVozuDevViewController::WriteRecord(CQKArch& ar)
{
    using namespace view_controller_store;
    CKQVozuDevViewControllerProp const& record = *Data();
    ar << static_cast<int>(m_pProject != nullptr ? m_pProject->GetID() : -1);

    auto const topicDrawings = ByObjectID(record.m_topicDrawings);
    ar << static_cast<int>(topicDrawings.size());
    for (auto const& entry : topicDrawings)
        ar << StoredID(entry->first) << StoredID(entry->second);

    auto const relationDrawings = ByObjectID(record.m_relationDrawings);
    ar << static_cast<int>(relationDrawings.size());
    for (auto const& entry : relationDrawings)
        ar << StoredID(entry->first) << StoredID(entry->second);

    auto const attached = ByObjectID(record.m_attachedDrawings);
    ar << static_cast<int>(attached.size());
    for (auto const& entry : attached) {
        auto const& [drawings, point] = entry->second;
        ar << StoredID(entry->first) << point.x << point.y << static_cast<int>(drawings.size());
        for (IQKDDrawing* drawing : drawings)
            ar << StoredID(drawing);
    }

    // Rows of positions deleted since (kept for undo) are not the page's.
    std::vector<std::pair<int, int>> rows;
    for (auto const& [position, node] : m_mapGridNodes)
        if (position != nullptr && !position->IsDelete())
            rows.emplace_back(StoredID(position), StoredID(node));
    std::sort(rows.begin(), rows.end());
    ar << static_cast<int>(rows.size());
    for (auto const& [position, node] : rows)
        ar << position << node;

    ar << static_cast<int>(m_mapPresetStyles.size());
    for (auto const& [item, style] : m_mapPresetStyles)
        ar << static_cast<int>(item) << StoredID(style);

    auto const owners = ByObjectID(record.m_styleOwners);
    ar << static_cast<int>(owners.size());
    for (auto const& entry : owners)
        ar << StoredID(entry->first) << StoredID(entry->second);

    auto const own = ByObjectID(record.m_ownAttributes);
    ar << static_cast<int>(own.size());
    for (auto const& entry : own) {
        ar << StoredID(entry->first) << static_cast<int>(entry->second.size());
        for (EQKDStyleAttribID id : entry->second)
            ar << static_cast<int>(id);
    }

    ar << record.m_nPresetID;
    ar << m_dTempSplitPercent + 1.0;
    ar << m_nNoScrollOnSelect;
    // A page read with a bitmap background has no bitmap to give back: it
    // keeps its colour, so the file stays readable.
    int const kind = m_nBackgroundKind == kBackgroundBitmapKind ? kBackgroundColorKind : m_nBackgroundKind;
    ar << kind;
    if (kind == kBackgroundColorKind)
        const_cast<GY_COLOR&>(record.m_backgroundColor).Serialize(ar);
    else if (kind == kBackgroundMarkKind)
        ar << 1;
    m_nLoadFlags = 0;
    ar << m_nLoadFlags;
    ar << static_cast<int>(m_pProject != nullptr ? m_pProject->GetIndex() : -1);
    ar << m_nUndoRedoBalance;
    ar << StoredViewMode(m_nViewMode);
}

void CKQVozuDevViewController::ReadRecord(CQKArch& ar)
{
    using namespace view_controller_store;
    RecordReader in(ar);
    IQKKernel* kernel = GetKQDoc() != nullptr ? GetKQDoc()->GetKernel() : nullptr;
    auto* objects = kernel != nullptr ? kernel->GetObjectManager() : nullptr;
    auto* drawings = m_pDrawKernel != nullptr ? m_pDrawKernel->GetObjectManager() : nullptr;
    auto* rows = m_pGridKernel != nullptr ? m_pGridKernel->GetObjectManager() : nullptr;

    m_nLoadProjectID = in.Int();
    if (auto* project = FindAs<IKJProject, CKJProject>(objects, m_nLoadProjectID, true))
        m_pProject = project;
    else
        m_pProject = nullptr;

    m_loadTables.topicDrawings.clear();
    m_loadTables.relationDrawings.clear();
    m_loadTables.gridNodes.clear();
    constexpr QKULong kPairBytes = 8;
    for (int i = 0, n = in.Count(kPairBytes); i < n && in.Ok(); ++i) {
        int const position = CurrentIDAs<IKQBranchPos, CKQBranchPos>(objects, in.Int());
        int const drawing = CurrentIDAs<IKQTopicDrawing, CKQTopicDrawing>(drawings, in.Int());
        if (position >= 0 && drawing >= 0)
            m_loadTables.topicDrawings[position] = drawing;
    }
    for (int i = 0, n = in.Count(kPairBytes); i < n && in.Ok(); ++i) {
        int const position = CurrentIDAs<IKQRelationPos, CKQRelationPos>(objects, in.Int());
        int const drawing = CurrentIDAs<CKQRelationDrawing>(drawings, in.Int());
        if (position >= 0 && drawing >= 0)
            m_loadTables.relationDrawings[position] = drawing;
    }

    // Attached drawings are resolved at once; a topic's first entry wins.
    constexpr QKULong kAttachedEntryBytes = 4 + 16 + 4;
    auto& attached = Data()->m_attachedDrawings;
    for (int i = 0, n = in.Count(kAttachedEntryBytes); i < n && in.Ok(); ++i) {
        auto* position = FindAs<IKQBranchPos, CKQBranchPos>(objects, in.Int(), true);
        TQKPoint<double> point;
        point.x = in.Double();
        point.y = in.Double();
        std::vector<IQKDDrawing*> list;
        for (int j = 0, m = in.Count(sizeof(std::int32_t)); j < m && in.Ok(); ++j)
            if (auto* drawing = FindAs<IQKDDrawing, CQKDDrawing>(drawings, in.Int(), true))
                list.push_back(drawing);
        if (position != nullptr && in.Ok() && !attached.contains(position))
            attached.emplace(position, std::make_pair(std::move(list), point));
    }

    for (int i = 0, n = in.Count(kPairBytes); i < n && in.Ok(); ++i) {
        int const position = CurrentIDAs<IKQBranchPos, CKQBranchPos>(objects, in.Int());
        auto* node = FindAs<CQKGridControlNode>(rows, in.Int(), true);
        if (position >= 0 && node != nullptr)
            m_loadTables.gridNodes[position] = StoredID(node);
    }

    // An item whose style is gone keeps its place: AfterSerialize makes a
    // new style for it from the preset.
    for (int i = 0, n = in.Count(kPairBytes); i < n && in.Ok(); ++i) {
        int const item = in.Int();
        int const style = CurrentIDAs<CQKDStyle>(drawings, in.Int());
        if (item >= 0 && item <= kLastPresetItem)
            m_loadTables.presetStyles[static_cast<EKQPresetItem>(item)] = style;
    }

    for (int i = 0, n = in.Count(kPairBytes); i < n && in.Ok(); ++i) {
        int const style = CurrentIDAs<CQKDStyle>(drawings, in.Int());
        int const topic = CurrentIDAs<IKQBranch, CKQBranch>(objects, in.Int());
        if (style >= 0 && topic >= 0)
            m_loadTables.styleOwners[style] = topic;
    }

    Data()->m_ownAttributes.clear();
    for (int i = 0, n = in.Count(kPairBytes); i < n && in.Ok(); ++i) {
        int const position = CurrentIDAs<IKQBranchPos, CKQBranchPos>(objects, in.Int());
        std::vector<int> ids;
        for (int j = 0, m = in.Count(sizeof(std::int32_t)); j < m && in.Ok(); ++j)
            ids.push_back(in.Int());
        if (position >= 0 && in.Ok()) {
            auto& list = m_loadTables.ownAttributes[position];
            list.insert(list.end(), ids.begin(), ids.end());
        }
    }

    int const preset = in.Int();
    if (in.Ok())
        Data()->m_nPresetID = preset;
    // A divider or a scroll position that is no number keeps "not set".
    double const divider = in.Double() - 1.0;
    m_dTempSplitPercent = std::isfinite(divider) ? divider : kDividerNotSet;
    m_nNoScrollOnSelect = in.Int();
    m_nBackgroundKind = in.Int();
    ReadBackground(ar);
    m_nLoadFlags = in.Int();
    if ((m_nLoadFlags & kLoadZoomFlag) != 0) {
        double const zoom = in.Double();
        // Only a positive zoom is restored, and only within the view's limits.
        m_dLoadZoom = zoom > 0.0 ? std::clamp(zoom, kMinLoadZoom, kMaxLoadZoom) : 0.0;
    }
    if ((m_nLoadFlags & kLoadScrollFlag) != 0) {
        TQKPoint<double> scroll;
        scroll.x = in.Double();
        scroll.y = in.Double();
        bool const finite = std::isfinite(scroll.x) && std::isfinite(scroll.y);
        m_ptTempScrollPos = finite ? scroll : TQKPoint<double>(kScrollNotSet, kScrollNotSet);
    }
    m_nPageIndex = in.Int();
    m_nUndoRedoBalance = in.Int();
    m_nViewMode = ViewModeOfStored(in.Int());
}

void CKQVozuDevViewController::ReadBackground(CQKArch& ar)
{
    if (ar.HasError())
        return;
    CKQVozuDevViewControllerProp& record = *Data();
    switch (m_nBackgroundKind) {
    case kBackgroundColorKind:
        record.m_backgroundColor.Serialize(ar);
        return;
    case kBackgroundBitmapKind:
        GYBMContext::LoadFromStream(&ar);
        return;
    case kBackgroundMarkKind:
        view_controller_store::RecordReader(ar).Int();
        return;
    default:
        break;
    }
    IQKKernel* kernel = GetKQDoc() != nullptr ? GetKQDoc()->GetKernel() : nullptr;
    auto* properties = kernel != nullptr ? kernel->GetObjectManager()->GetManager<CQKKernelProperty>() : nullptr;
    if (CQKVariant* colour = properties != nullptr ? properties->GetProperty(kBackgroundColorProperty) : nullptr)
        record.m_backgroundColor.SetValue(static_cast<QKULong>(colour->AsInteger()));
}

// Sizing a topic measures its text, nearly all of what opening costs per
// topic: the texts of a run of topics are measured on helper threads while
// the run before is sized (starting the next run's texts finishes the
// last), and each topic then finds its size kept. The names were started
// at the width a topic is made with as the pages began to be read
// (CKQViewManager::MeasureTopicNamesAhead): a run asks only for the texts
// of topics of other widths. Measuring a text costs the helpers together a little less
// than sizing a topic costs this thread, so each run may be a third longer
// than the one before and still be measured when this thread comes to it;
// a run much longer than the one before would leave this thread measuring
// its rest itself. A run is well within what the cache of sizes holds, so
// none is dropped before it is asked for, however large the page.
void CKQVozuDevViewController::ApplyLoadedTopicProperties(std::vector<ResolvedTopic> const& topics,
                                                          IKQTopicSizeCalculator const* linkedSizes)
{
    constexpr std::size_t kFirstTopicRun = 256;
    constexpr std::size_t kMaxTopicsPerRun = 4096;
    std::vector<std::span<ResolvedTopic const>> runs;
    for (std::size_t first = 0, size = kFirstTopicRun; first < topics.size();
         first += size, size = std::min(size + size / 3, kMaxTopicsPerRun))
        runs.push_back(std::span(topics).subspan(first, std::min(size, topics.size() - first)));
    if (!runs.empty())
        MeasureTopicTextsAhead(runs.front());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (i + 1 < runs.size())
            MeasureTopicTextsAhead(runs[i + 1]);
        for (ResolvedTopic const& topic : runs[i]) {
            ApplyBranchProperty(topic.drawing, topic.position, topic.topic, view_controller_store::kTopicDrawingMask,
                                linkedSizes);
            view_controller_store::PulseAfter(static_cast<std::size_t>(&topic - topics.data()));
        }
    }
}

// The name at the drawing's text width, as ApplyBranchProperty sizes it.
void CKQVozuDevViewController::MeasureTopicTextsAhead(std::span<ResolvedTopic const> topics) const
{
    IKQTopicSizeCalculator* sizes = nullptr;
    std::vector<std::pair<std::wstring, double>> texts;
    texts.reserve(topics.size());
    for (ResolvedTopic const& topic : topics) {
        CKQTopicDrawing* drawing = topic.drawing != nullptr ? topic.drawing->AsTopicDrawing() : nullptr;
        IKJTask* task = topic.topic != nullptr ? topic.topic->GetTask() : nullptr;
        if (drawing == nullptr || drawing->IsDelete() || task == nullptr)
            continue;
        if (sizes == nullptr)
            sizes = drawing->GetSizeCalculator();
        texts.emplace_back(task->GetName(), drawing->GetPreferredTextAZWidth());
    }
    if (sizes != nullptr)
        sizes->MeasureTextsAhead(std::move(texts));
}

void CKQVozuDevViewController::AfterSerialize(CQKArch* ar)
{
    using namespace view_controller_store;
    if (ar != nullptr && ar->IsStoring())
        return;
    LoadPulseScope const pulse(ar);
    IQKKernel* kernel = GetKQDoc() != nullptr ? GetKQDoc()->GetKernel() : nullptr;
    auto* objects = kernel != nullptr ? kernel->GetObjectManager() : nullptr;
    auto* drawings = m_pDrawKernel != nullptr ? m_pDrawKernel->GetObjectManager() : nullptr;
    CKQBranchManager* branches = GetBranchManager();
    int const reposition = branches != nullptr ? branches->GetRepositionMode() : 0;
    if (branches != nullptr)
        branches->SetRepositionMode(0);

    ResolvePresetStyles();
    CKQVozuDevViewControllerProp& record = *Data();
    record.m_styleOwners.clear();
    for (auto const& [style, topic] : m_loadTables.styleOwners) {
        auto* foundStyle = FindAs<CQKDStyle>(drawings, style, false);
        auto* foundTopic = FindAs<IKQBranch, CKQBranch>(objects, topic, false);
        if (foundStyle != nullptr && foundTopic != nullptr)
            record.m_styleOwners[foundStyle] = foundTopic;
    }
    for (auto const& [position, ids] : m_loadTables.ownAttributes)
        if (auto* found = FindAs<IKQBranchPos, CKQBranchPos>(objects, position, false))
            for (int id : ids)
                MapBranchPosOwnStyleAttrib(found, static_cast<EQKDStyleAttribID>(id));
    ResolvedTopics const topics = ResolveTopicDrawings();
    if (branches != nullptr)
        branches->SetRepositionMode(reposition);
    {
        // Each topic's lines and its parent's extents once, when all topics
        // are placed, as a page refresh does: one by one, every topic
        // recomputed its parent's extents over all its siblings.
        CKQVozuDevDrawManager* drawManager = GetVozuDevDrawManager();
        CQKDWholeRepaint const repaint(drawManager, true);
        CKQBranchLineBatch::Scope const lines(drawManager != nullptr ? &drawManager->GetBranchLineBatch() : nullptr);
        // Each topic's drawing was linked to it just now, unless one drawing
        // was read for two topics.
        CKQTopicDataManager const* linked = topics.ownDrawings ? GetTopicDataManager() : nullptr;
        ApplyLoadedTopicProperties(topics.byID, linked);
    }
    ResolveRelationDrawings();
    auto const rowsLeft = ResolveGridNodes(topics);
    for (auto const& [position, entry] : record.m_attachedDrawings)
        for (IQKDDrawing* drawing : entry.first)
            record.m_drawingOwners.try_emplace(drawing, position);
    m_loadTables = LoadTables{};

    CKQGridControl* grid = GetGridControl();
    if (grid != nullptr) {
        grid->BeginUpdate();
        RefreshOutlineHeader();
    }
    InitInplaceEditors(false);
    if (grid != nullptr) {
        CreateGridTextEditor();
        if (CQKGridControlColumnHeader* column = grid->GetColumnHeader(CKQGridControl::kTitleColumn))
            column->SetTextType(1);
        grid->EndUpdate();
    }
    LoadAdequateIcons(rowsLeft);
    if ((m_nLoadFlags & kLoadZoomFlag) != 0 && m_dLoadZoom > 0.0)
        if (CKQVozuDevDrawManager* drawManager = GetVozuDevDrawManager())
            drawManager->GetViewTool()->SetZoom(m_dLoadZoom, m_dLoadZoom);
    m_bLoading = 0;
    UpdateThumbnail();
}

// The page keeps its own copies of the preset's styles, for the items it
// had when saved; a preset the document no longer has gives way to preset 0.
void CKQVozuDevViewController::ResolvePresetStyles()
{
    auto* drawings = m_pDrawKernel != nullptr ? m_pDrawKernel->GetObjectManager() : nullptr;
    for (auto const& [item, style] : m_loadTables.presetStyles)
        m_mapPresetStyles[item] = view_controller_store::FindAs<CQKDStyle>(drawings, style, false);
    CKQStylePresetManager* presets = GetKQDoc() != nullptr ? GetKQDoc()->GetStylePresetManager() : nullptr;
    if (presets == nullptr)
        return;
    SKQStylePreset const* preset = presets->GetPreset(Data()->m_nPresetID);
    if (preset == nullptr) {
        preset = presets->GetPreset(0);
        presets->SetCurrentPresetID(0);
        Data()->m_nPresetID = 0;
    }
    CKQVozuDevDrawManager* drawManager = GetVozuDevDrawManager();
    if (preset == nullptr || drawManager == nullptr)
        return;
    for (auto const& [item, presetStyle] : preset->m_styles) {
        auto const found = m_mapPresetStyles.find(item);
        if (found == m_mapPresetStyles.end())
            continue;
        if (found->second == nullptr)
            found->second = drawManager->GetStyleManager()->CreateNewStyle(true, true);
        TakePresetStyle(found->second, presetStyle);
    }
}

CKQVozuDevViewController::ResolvedTopics CKQVozuDevViewController::ResolveTopicDrawings()
{
    using namespace view_controller_store;
    IQKKernel* kernel = GetKQDoc() != nullptr ? GetKQDoc()->GetKernel() : nullptr;
    auto* objects = kernel != nullptr ? kernel->GetObjectManager() : nullptr;
    auto* drawings = m_pDrawKernel != nullptr ? m_pDrawKernel->GetObjectManager() : nullptr;
    CKQTopicDataManager* topicData = GetTopicDataManager();
    CKQVozuDevDrawManager* drawManager = GetVozuDevDrawManager();
    for (auto const& [position, drawing] : Data()->m_topicDrawings)
        m_posByDrawing.erase(static_cast<IQKDDrawing const*>(drawing));
    Data()->m_topicDrawings.clear();
    m_posByDrawing.reserve(m_posByDrawing.size() + m_loadTables.topicDrawings.size());
    if (topicData != nullptr)
        topicData->ReserveBranchDrawingLinks(m_loadTables.topicDrawings.size());
    // The table is in the order of the positions' IDs, the order topics are
    // sized in.
    ResolvedTopics resolved;
    resolved.byID.reserve(m_loadTables.topicDrawings.size());
    std::size_t done = 0;
    for (auto const& [positionID, drawingID] : m_loadTables.topicDrawings) {
        PulseAfter(done++);
        auto* position = FindAs<IKQBranchPos, CKQBranchPos>(objects, positionID, false);
        // A topic's drawing is nearly always the map's own: the cast to its
        // class is quick, where the one to the drawing's interface is not.
        auto* object = drawings != nullptr ? drawings->GetObjectByID(drawingID, false) : nullptr;
        auto* topicDrawing = QKUsualCast<CKQTopicDrawing, CKQTopicDrawing>(object);
        IKQTopicDrawing* drawing =
            topicDrawing != nullptr ? topicDrawing : dynamic_cast<IKQTopicDrawing*>(object);
        IKQBranch* topic = position != nullptr ? position->GetBranch() : nullptr;
        if (drawing == nullptr || topic == nullptr)
            continue;
        TQKSize<double> const stored = topic->GetImageSize();
        if (topic->GetImageID() >= 0 && stored.Width() == 0.0 && stored.Height() == 0.0 && drawManager != nullptr)
            topic->SetImageSize(drawManager->CalcEmbeddedImageDim(topic->GetImageID()), true);
        SetTopicDrawing(position, drawing);
        if (topicData != nullptr) {
            resolved.ownDrawings = topicData->SetBranchDrawingLink(position, drawing) && resolved.ownDrawings;
            topicData->RestoreTopicBGImage(position);
        }
        CVJMTopicData* data = nullptr;
        if (topicDrawing != nullptr && topicData != nullptr) {
            topicDrawing->InitTopicDrawing(topicData);
            data = topicData->GetData(topic);
            drawing->iSetInplaceEditData(data);
        }
        RelinkTopicHyperlink(topic);
        resolved.byID.push_back(ResolvedTopic{positionID, position, drawing, topic, data});
    }
    return resolved;
}

// A link to a topic names the topic's task by ID; it is written again only
// when it names a task of this document, in this document's form.
void CKQVozuDevViewController::RelinkTopicHyperlink(IKQBranch* topic)
{
    IKJTask* task = topic != nullptr ? topic->GetTask() : nullptr;
    IQKKernel* kernel = GetKQDoc() != nullptr ? GetKQDoc()->GetKernel() : nullptr;
    if (task == nullptr || kernel == nullptr)
        return;
    // Most topics have no link: their text is not copied to find out.
    std::wstring const& stored = TaskOf(task)->HyperlinkText();
    CKQSingleHyperLink links;
    if (stored.empty() || !links.LoadString(stored) || links.Count() == 0)
        return;
    CKQHyperLink* first = links.GetByIdx(0);
    if (first == nullptr || first->GetType() != eKQHyperLinkTopic)
        return;
    int const target = first->GetLinkToInt();
    auto* targetTask = dynamic_cast<IKJTask*>(kernel->GetObjectManager()->GetObjectByID(target));
    if (targetTask == nullptr)
        return;
    links.SetByIdx(0, CKQHyperLink(static_cast<int>(targetTask->GetID()), eKQHyperLinkTopic, eKQHyperLinkSaveNone));
    std::wstring const text = links.MakeString();
    if (text == stored)
        return;
    KernelBeginUpdate();
    task->SetHyperlink(text, static_cast<int>(targetTask->GetID()));
    KernelEndUpdate();
}

void CKQVozuDevViewController::ResolveRelationDrawings()
{
    using namespace view_controller_store;
    IQKKernel* kernel = GetKQDoc() != nullptr ? GetKQDoc()->GetKernel() : nullptr;
    auto* objects = kernel != nullptr ? kernel->GetObjectManager() : nullptr;
    auto* drawings = m_pDrawKernel != nullptr ? m_pDrawKernel->GetObjectManager() : nullptr;
    auto* relations = dynamic_cast<IKQRelationManager*>(GetRelationManager());
    auto& map = Data()->m_relationDrawings;
    map.clear();
    for (auto const& [positionID, drawingID] : m_loadTables.relationDrawings) {
        auto* position = FindAs<IKQRelationPos, CKQRelationPos>(objects, positionID, false);
        auto* drawing = FindAs<CKQRelationDrawing>(drawings, drawingID, false);
        if (position == nullptr || drawing == nullptr)
            continue;
        map[position] = drawing;
        drawing->SetRelationManager(relations);
    }
}

std::vector<std::pair<IKQBranchPos*, CQKGridControlNode*>> CKQVozuDevViewController::ResolveGridNodes(
    ResolvedTopics const& topics)
{
    using namespace view_controller_store;
    IQKKernel* kernel = GetKQDoc() != nullptr ? GetKQDoc()->GetKernel() : nullptr;
    auto* objects = kernel != nullptr ? kernel->GetObjectManager() : nullptr;
    auto* rows = m_pGridKernel != nullptr ? m_pGridKernel->GetObjectManager() : nullptr;
    CKQTopicDataManager* topicData = GetTopicDataManager();
    m_mapGridNodes.clear();
    m_posByNode.clear();
    m_mapGridNodes.reserve(m_loadTables.gridNodes.size());
    m_posByNode.reserve(m_loadTables.gridNodes.size());
    // Every row's change is a bracket of the outline's own: one bracket
    // round them all closes once, where each row's closing rebuilt the
    // outline's position caches.
    std::optional<QKGridUpdate> outlineUpdate;
    if (CKQGridControl* grid = GetGridControl())
        outlineUpdate.emplace(grid);
    std::vector<std::pair<IKQBranchPos*, CQKGridControlNode*>> left;
    auto next = topics.byID.begin();
    std::size_t done = 0;
    for (auto const& [positionID, nodeID] : m_loadTables.gridNodes) {
        PulseAfter(done++);
        while (next != topics.byID.end() && next->positionID < positionID)
            ++next;
        ResolvedTopic const* resolved = next != topics.byID.end() && next->positionID == positionID ? &*next : nullptr;
        auto* position = resolved != nullptr ? resolved->position
                                             : FindAs<IKQBranchPos, CKQBranchPos>(objects, positionID, false);
        auto* node = FindAs<CQKGridControlNode>(rows, nodeID, false);
        if (position == nullptr || node == nullptr)
            continue;
        IKQBranch* branch = resolved != nullptr ? resolved->topic : position->GetBranch();
        // A row read just now holds one record, and a page being opened
        // records no history.
        if (CQKGridControlRow* row = node->GetRow(); row != nullptr && topicData != nullptr) {
            CVJMTopicData* data = resolved != nullptr ? resolved->data : nullptr;
            row->SetItemDataUnrecorded(data != nullptr ? data : topicData->GetData(branch));
        }
        SetGridNode(position, node);
        if (!ApplyGridProperty(node, position, branch, kGridRowMask))
            left.emplace_back(position, node);
    }
    return left;
}

void CKQVozuDevViewController::RefreshOutlineHeader()
{
    using namespace view_controller_store;
    CKQGridControl* grid = GetGridControl();
    CKQVozuDevDrawManager* drawManager = GetVozuDevDrawManager();
    for (int index = 0; index < static_cast<int>(m_vGridColumns.size()); ++index) {
        CQKGridControlColumnHeader* column = grid->GetColumnHeader(index);
        if (column == nullptr)
            continue;
        auto const indicator = std::find_if(std::begin(kLoadedIndicatorHeaders), std::end(kLoadedIndicatorHeaders),
                                            [index](LoadedIndicatorHeader const& h) { return h.column == index; });
        if (indicator != std::end(kLoadedIndicatorHeaders)) {
            CQKGridControlCell* cell = grid->GetHeaderRow() != nullptr ? grid->GetHeaderRow()->GetCell(index) : nullptr;
            if (cell != nullptr && drawManager != nullptr)
                cell->SetIndicator(indicator->slot, drawManager->GetSpecialImage(indicator->specialImage));
        } else {
            column->SetCaption(m_vGridColumns[index].caption);
        }
        if (index == kNumColumn)
            grid->SetHeaderIndex(index, -1);
    }
}
