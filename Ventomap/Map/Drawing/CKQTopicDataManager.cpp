/*
 * Links topic positions of the kernel to their drawings, keeps the topics' undoable data, answers
 * the kernel's questions about topic sizes, and saves and loads that data with the topics'
 * pictures. Kernel events add and remove the data. A size question goes from the position to its
 * drawing, or to a borrowed look when there is none, then through text measuring and layout, and a
 * drawn topic stores the result. Loading finds topics and positions by object ID, so they must
 * already be in the kernel, and background pictures wait in a pending map until their drawings are
 * linked.
 */
#include "CKQTopicDataManager.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "CKQStylePresetManager.h"
#include "CKQTopicDrawing.h"
#include "CKQVozuDevDrawManager.h"
#include "CQKArch.h"
#include "CQKKernel.h"
#include "CQKKernelMessageBroadcaster.h"
#include "CQKObjectManager_RTTITyped.h"
#include "CVJImageList.h"
#include "GYBMContext.h"
#include "IKJTask.h"
#include "IKQBranch.h"
#include "IKQBranchPos.h"
#include "IKQTopicDataDocument.h"
#include "IQKRichTextService.h"
#include "KQBranch.h"
#include "KQBranchManager.h"
#include "KQBranchPos.h"
#include "KQEvents.h"
#include "KQPresetItemType.h"
#include "KQTypes.h"
#include "QKKernelProperty.h"
#include "QKDStyleManager.h"
#include "QKUsualCast.h"
#include "VJBranchSizeKernelMessage.h"

namespace {

// The smallest picture record: width, height, byte count and the ID count.
constexpr QKULong kTopicPictureRecordBytes = 16;
// Two IDs of 4 bytes: the topic an entry is filed under and the topic its data names.
constexpr QKULong kTopicDataEntryBytes = 8;

// Bit for bit, so that a kept value is exactly the one a write would leave.
template <class T>
bool SameBits(T const& a, T const& b)
{
    static_assert(std::is_trivially_copyable_v<T>);
    // Stricter than == for numbers: 0.0 and -0.0 compare equal but differ in their bits, so one
    // still replaces the other.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

// One picture with the IDs of whatever shows it: topic IDs for embedded pictures, position IDs for
// backgrounds. The picture is borrowed from a drawing's image manager, so a record must not
// outlive it.
struct CKQTopicDataManager::PictureRecord {
    GYBMContext const* picture;
    std::vector<QKLong> ids;
};

// Only topics made and deleted reach the handler: a bracket that makes a
// hundred thousand topics posts many events of other codes for each, and
// every one of them was copied into the batch and cast for nothing.
CKQTopicDataManager::CKQTopicDataManager(IKQTopicDataDocument* document, CQKStateUndoManager* undo)
    : CQKStateUndoObject(undo), m_pDocument(document)
{
    SetHandledCodes({static_cast<CQKEventEnum>(CKQEventBranchAdd::kCode),
                     static_cast<CQKEventEnum>(CKQEventBranchDel::kCode)});
}

// The listener part leaves the kernel's channel by itself.
CKQTopicDataManager::~CKQTopicDataManager()
{
    // The set is emptied and each handler taken off before its object dies, so no deletion calls
    // back into the set while it is walked or into a manager that is going away.
    std::set<CVJMTopicData*> owned;
    owned.swap(m_ownedData);
    for (CVJMTopicData* data : owned) {
        data->SetGoneHandler(nullptr);
        delete data;
    }
}

void CKQTopicDataManager::Init()
{
    CQKKernel* kernel = m_pDocument != nullptr ? m_pDocument->GetTopicKernel() : nullptr;
    if (CQKKernelMessageBroadcaster* channel = kernel != nullptr ? kernel->GetMessager() : nullptr)
        channel->AddListener(this);
}

CKQTopicDataManagerProp const& CKQTopicDataManager::Props() const
{
    // Without stored data this falls back to m_empty, so callers read an ordinary map and need no
    // null test.
    auto const* data = data_t<CKQTopicDataManagerProp>();
    return data != nullptr ? *data : m_empty;
}

CKQTopicDataManagerProp* CKQTopicDataManager::Edit()
{
    auto* data = data_t<CKQTopicDataManagerProp>();
    // The same fallback as in Props, so an edit made without stored data is seen by the next read.
    return data != nullptr ? data : &m_empty;
}

// --- Drawings and positions ---------------------------------------------------------------

bool CKQTopicDataManager::SetBranchDrawingLink(IKQBranchPos* position, IKQTopicDrawing* drawing)
{
    if (position == nullptr || drawing == nullptr)
        return false;
    // Both maps stay inverse: an old drawing of the position and an old
    // position of the drawing leave both. A new link (all of a load's) is
    // one insertion in each.
    if (auto const [byPosition, fresh] = m_drawingByPos.try_emplace(position, drawing); !fresh) {
        // With P1-D1 and P2-D2 linked, linking P1 to D2 first drops D1 and points P1 at D2. The
        // second step then finds D2 still at P2, drops P2 and points D2 at P1, which leaves D1 and
        // P2 unlinked.
        m_posByDrawing.erase(byPosition->second);
        byPosition->second = drawing;
    }
    if (auto const [byDrawing, fresh] = m_posByDrawing.try_emplace(drawing, position); !fresh) {
        bool const another = byDrawing->second != position;
        if (another)
            m_drawingByPos.erase(byDrawing->second);
        byDrawing->second = position;
        // False here does not mean that the link failed: it was made, but the drawing was taken
        // from another position. Only the null test at the top refuses a link.
        return !another;
    }
    return true;
}

void CKQTopicDataManager::ReserveBranchDrawingLinks(std::size_t count)
{
    // Sizing both tables up front spares a load the repeated rehashing that one link after another
    // would cause.
    m_drawingByPos.reserve(count);
    m_posByDrawing.reserve(count);
}

void CKQTopicDataManager::DestroyBranchDrawingLink(IKQBranchPos* position)
{
    auto found = m_drawingByPos.find(position);
    if (found == m_drawingByPos.end())
        return;
    // The drawing is read out of the position's entry, so the reverse link goes first and the
    // entry itself last.
    m_posByDrawing.erase(found->second);
    m_drawingByPos.erase(found);
}

IKQTopicDrawing* CKQTopicDataManager::GetTopicDrawingByBranchPos(IKQBranchPos* position) const
{
    auto found = m_drawingByPos.find(position);
    return found != m_drawingByPos.end() ? found->second : nullptr;
}

IKQBranchPos* CKQTopicDataManager::GetBranchPosByTopicDrawing(IKQTopicDrawing* drawing) const
{
    auto found = m_posByDrawing.find(drawing);
    return found != m_posByDrawing.end() ? found->second : nullptr;
}

// Hands a background picture kept by Read to the position's drawing. The drawing must be linked
// already, otherwise nothing happens. The pending entry stays after use, so a drawing linked to
// the position later can be given the same picture by another call.
void CKQTopicDataManager::RestoreTopicBGImage(IKQBranchPos* position)
{
    auto pending = m_pendingBackgrounds.find(position);
    if (pending == m_pendingBackgrounds.end())
        return;
    if (IKQTopicDrawing* drawing = GetTopicDrawingByBranchPos(position))
        drawing->iSetBGImageID(pending->second);
}

// --- Topic data ---------------------------------------------------------------------------

CVJMTopicData* CKQTopicDataManager::GetData(IKQBranch* topic)
{
    if (topic == nullptr)
        return nullptr;
    // Nearly always there already: one look-up finds it.
    auto const& data = Props().m_data;
    if (auto const found = data.find(topic); found != data.end())
        return found->second;
    // Add refuses only a null topic and one already filed. Both are ruled out by now, so the
    // look-up after it finds the new entry.
    Add(topic);
    return Props().m_data.at(topic);
}

bool CKQTopicDataManager::Add(IKQBranch* topic)
{
    if (topic == nullptr || Props().m_data.count(topic) != 0)
        return false;
    auto* data = new CVJMTopicData(GetUndoManager(), topic);
    // Data can end elsewhere than in this manager's destructor. The handler then takes it out of
    // the owned set, so that the destructor does not delete it a second time.
    data->SetGoneHandler([this](CVJMTopicData* gone) { m_ownedData.erase(gone); });
    // Ownership is kept apart from the undoable map: data that Remove takes out of the map stays
    // in this set, so undo can still bring it back.
    m_ownedData.insert(data);
    Edit()->m_data.Set(topic, data);
    return true;
}

bool CKQTopicDataManager::Remove(IKQBranch* topic)
{
    auto found = Props().m_data.find(topic);
    if (found == Props().m_data.end())
        return false;
    // Undo brings the data back with the map: it is marked, not destroyed.
    found->second->Delete();
    // Erased by topic and not by the iterator, which belongs to the map that Props returned for
    // reading.
    Edit()->m_data.erase(topic);
    return true;
}

QKLong CKQTopicDataManager::OnEventHandler(Event* event)
{
    if (event == nullptr)
        return 0;
    // An event of another class gives a null topic. Add refuses null, and Remove finds nothing
    // under it because null is never filed, so neither case needs a test of its own.
    auto topicOf = [event] {
        auto* topicEvent = dynamic_cast<CKQEventBranch*>(event);
        return topicEvent != nullptr ? topicEvent->m_pObject : nullptr;
    };
    switch (static_cast<QKLong>(event->GetClassID())) {
        case CKQEventBranchAdd::kCode:
            Add(topicOf());
            return 0;
        case CKQEventBranchDel::kCode:
            Remove(topicOf());
            return 1;
        case CKQEventBranchUpdate::kCode:
            return 0;
        default:
            return -1;
    }
}

// --- Sizes ---------------------------------------------------------------------------------

IQKRichTextService* CKQTopicDataManager::MeasuringService()
{
    // The flag is set before the attempt, so a service that could not be created is not tried
    // again at each measurement. Callers then get null every time and use their own fallbacks.
    if (!m_bServiceTried) {
        m_bServiceTried = true;
        m_pRichText.reset(IQKRichTextService::Create(nullptr, false, true, false));
    }
    return m_pRichText.get();
}

bool CKQTopicDataManager::GetRTFTextDim(TQKSize<double>& size, std::wstring const& rtf, double widthLimit)
{
    // The service keeps the process's one cache of sizes by text and width.
    IQKRichTextService* service = MeasuringService();
    if (service == nullptr)
        return false;
    // The service works on a copy, so a failed measurement cannot leave a half-written size with
    // the caller.
    TQKSize<double> measured = size;
    if (service->GetTextDim(measured, rtf, widthLimit) == 0)
        return false;
    size = measured;
    return true;
}

void CKQTopicDataManager::MeasureTextsAhead(std::vector<std::pair<std::wstring, double>> texts)
{
    if (IQKRichTextService* service = MeasuringService())
        service->MeasureAhead(std::move(texts));
}

void CKQTopicDataManager::CalcTextDim(TQKSize<double>& size, std::wstring const& rtf, double widthLimit)
{
    // Zero or a negative limit asks for the default width, which is why CalcTopicBounds can pass
    // -1.0.
    if (widthLimit <= 0.0)
        widthLimit = kDefaultTextWidth;
    // A text that cannot be measured still gets a usable box of 100 by 30. GetRTFTextDim called
    // directly gives no such fallback and leaves the size as it was.
    if (!GetRTFTextDim(size, rtf, widthLimit))
        size = TQKSize<double>(100.0, 30.0);
}

void CKQTopicDataManager::CalcAutoNumberDim(TQKSize<double>& size, std::wstring const& number)
{
    // The result is ignored on purpose of the contract: on failure the size keeps what the caller
    // put there, which in this file is the initial value of a fresh SKQTopicParts.
    GetRTFTextDim(size, number, kNumberWidth);
}

void CKQTopicDataManager::CalcIconsDim(TQKSize<double>& size, CKQTopicDrawing* drawing, IKQBranchPos* position)
{
    if (drawing == nullptr)
        return;
    // The position is optional. When it is null the link map supplies it, and a drawing without a
    // link ends with a null topic, which leaves the size untouched.
    if (position == nullptr)
        position = GetBranchPosByTopicDrawing(drawing);
    CalcTopicIconsDim(size, drawing, position != nullptr ? position->GetBranch() : nullptr);
}

void CKQTopicDataManager::CalcTopicIconsDim(TQKSize<double>& size, CKQTopicDrawing* drawing, IKQBranch* topic)
{
    if (drawing == nullptr || topic == nullptr)
        return;
    CKQTopicDrawingFields const& props = drawing->TopicProps();
    size = KQTopicLayout::IconRowSize(topic->GetSymbolCount(), props.m_nIconWidth, props.m_nIconHeight);
}

void CKQTopicDataManager::CalcEmbeddedImageDim(TQKSize<double>& size, CKQTopicDrawing* drawing)
{
    // Cleared first, so a missing drawing, manager or picture gives an empty size. A picture that
    // is found gets 4 units more in each direction: 96 by 64 becomes 100 by 68.
    size = TQKSize<double>(0.0, 0.0);
    CKQVozuDevDrawManager* manager = drawing != nullptr ? drawing->GetVozuDevDrawManager() : nullptr;
    GYBMContext* picture = manager != nullptr ? manager->GetEmbImageByID(drawing->iGetImageID()) : nullptr;
    if (picture != nullptr)
        size = TQKSize<double>(picture->GetWidth() + 4.0, picture->GetHeight() + 4.0);
}

// Follows position, topic and task in turn, and a gap anywhere along that chain gives an empty
// text instead of a failure.
std::wstring CKQTopicDataManager::TopicText(IKQBranchPos* position) const
{
    IKQBranch* topic = position != nullptr ? position->GetBranch() : nullptr;
    IKJTask* task = topic != nullptr ? topic->GetTask() : nullptr;
    return task != nullptr ? task->GetName() : std::wstring();
}

std::wstring CKQTopicDataManager::AutoNumber(IKQBranchPos* position) const
{
    CQKKernel* kernel = m_pDocument != nullptr ? m_pDocument->GetTopicKernel() : nullptr;
    if (position == nullptr || kernel == nullptr)
        return {};
    CQKObjectManager_RTTITyped* objects = kernel->GetObjectManager();
    auto* properties = objects != nullptr ? objects->GetManager<CQKKernelProperty>() : nullptr;
    CQKVariant* numbering = properties != nullptr ? properties->GetProperty(KQKernelPropertyID::AutoNumbering) : nullptr;
    // An absent property counts as numbering switched off. The empty string returned here is what
    // tells the callers to leave out the number part altogether.
    if (numbering == nullptr || !numbering->AsBoolean())
        return {};
    // The object manager needs no second null test: a numbering property was found, and that came
    // through it.
    auto* branches = objects->GetManager<CKQBranchManager>();
    return branches != nullptr ? branches->GetAutoNumber(position) : std::wstring();
}

// Measures the parts of a topic, arranges them by the style and returns the outer size. With a
// drawing the topic's picture and icons count, the drawing's preferred width wraps the text, and
// the layout is stored back. Without one the text wraps at the default width and nothing is
// stored.
TQKSize<double> CKQTopicDataManager::CalcTopicBounds(std::wstring const& text, CQKDStyle* style,
                                                      CKQTopicDrawing* drawing, IKQBranchPos* position)
{
    if (position == nullptr && drawing != nullptr)
        position = GetBranchPosByTopicDrawing(drawing);
    SKQTopicParts parts;
    std::wstring const number = AutoNumber(position);
    if (!number.empty())
        CalcAutoNumberDim(parts.number, number);
    if (drawing != nullptr) {
        GetRTFTextDim(parts.text, text, drawing->GetPreferredTextAZWidth());
        IKQBranch* topic = position != nullptr ? position->GetBranch() : nullptr;
        if (topic != nullptr)
            parts.picture = topic->GetImageSize();
        CalcTopicIconsDim(parts.icons, drawing, topic);
    } else {
        CalcTextDim(parts.text, text, -1.0);
    }
    SKQTopicLayout const layout = KQTopicLayout::Arrange(parts, KQTopicLayout::ReadStyle(style));
    if (drawing != nullptr)
        StoreLayout(drawing, parts, layout, number);
    return layout.outer;
}

// A topic read from a file holds the layout it is sized to already: only a
// value that differs is written, each write marking the drawing changed.
void CKQTopicDataManager::StoreLayout(CKQTopicDrawing* drawing, SKQTopicParts const& parts,
                                      SKQTopicLayout const& layout, std::wstring const& number) const
{
    // Pairs a field with its setter. The properties are fetched anew for each comparison, so a
    // setter called for an earlier field cannot leave a stale reference behind.
    auto keep = [drawing](auto CKQTopicDrawingFields::*field, auto const& value, auto set) {
        if (!SameBits(drawing->TopicProps().*field, value))
            (drawing->*set)(value);
    };
    keep(&CKQTopicDrawingFields::m_szIcons, parts.icons, &CKQTopicDrawing::SetIconsSize);
    keep(&CKQTopicDrawingFields::m_szANum, parts.number, &CKQTopicDrawing::SetANumSize);
    keep(&CKQTopicDrawingFields::m_szText, parts.text, &CKQTopicDrawing::SetTextSize);
    keep(&CKQTopicDrawingFields::m_rcInner, layout.content, &CKQTopicDrawing::SetInnerBound);
    keep(&CKQTopicDrawingFields::m_ptANum, layout.numberOrigin, &CKQTopicDrawing::SetANumOrigin);
    keep(&CKQTopicDrawingFields::m_ptIcons, layout.iconsOrigin, &CKQTopicDrawing::SetIconsOrigin);
    keep(&CKQTopicDrawingFields::m_ptImage, layout.pictureOrigin, &CKQTopicDrawing::SetImageOrigin);
    keep(&CKQTopicDrawingFields::m_ptText, layout.textOrigin, &CKQTopicDrawing::SetTextOrigin);
    // Compared by value, because a string is not trivially copyable and SameBits would not compile
    // for it.
    if (drawing->TopicProps().m_sAutoNumber != number)
        drawing->SetAutoNumber(number);
}

CQKDStyle* CKQTopicDataManager::GetDefaultStyleVisualAttrib(IKQBranchPos* /*position*/, int item) const
{
    CKQStylePresetManager* presets = m_pDocument != nullptr ? m_pDocument->GetTopicStylePresets() : nullptr;
    // The range test must come before the cast below, since the item arrives as a plain int. Null
    // means that there is no current preset or that the item is not one of its slots.
    if (presets == nullptr || presets->GetCurrentPreset() == nullptr || !IsKQPresetItem(item))
        return nullptr;
    return presets->GetCurrentPresetItemStyle(static_cast<EKQPresetItem>(item));
}

TQKSize<double> CKQTopicDataManager::CalcDefaultTopicBounds(IKQBranchPos* position)
{
    // The slot the map draws the topic with, not its tree level: floating
    // topics and deep topics have slots of their own.
    CQKDStyle* style = GetDefaultStyleVisualAttrib(position, KQPresetItemType::Of(position));
    // With neither drawing nor position passed on, the number, picture and icons all drop out, so
    // the default size rests on the text and the preset's style alone.
    return CalcTopicBounds(TopicText(position), style, nullptr, nullptr);
}

TQKSize<double> CKQTopicDataManager::CalcCurrentTopicBounds(IKQBranchPos* position)
{
    auto* drawing = dynamic_cast<CKQTopicDrawing*>(GetTopicDrawingByBranchPos(position));
    if (drawing == nullptr)
        return CalcUndrawnTopicBounds(position);
    // The position is left null because CalcTopicBounds finds it again through the drawing. That
    // works as long as the two link maps stay inverse.
    return CalcTopicBounds(TopicText(position), drawing->GetStyle(false), drawing, nullptr);
}

// Topics made and named in one bracket (paste, import) are drawn only when
// the bracket closes, yet the kernel lays each out before the next comes.
// Left unmeasured, a topic kept the size of its first name and the next
// sibling went over it. So it is measured as its drawing will be: a page
// draws a new topic in its default look, at the preferred text width, with
// icons of the usual size. A topic with no drawn ancestor has no page look
// to borrow and stays unmeasured.
TQKSize<double> CKQTopicDataManager::CalcUndrawnTopicBounds(IKQBranchPos* position)
{
    CQKDStyle* look = nullptr;
    // Climbs from the parent and stops at the nearest ancestor whose page yields a default style.
    // A drawn ancestor without a page or style is passed over, and a null position skips the loop.
    for (IKQBranchPos* up = position != nullptr ? position->GetParent() : nullptr; up != nullptr && look == nullptr;
         up = up->GetParent()) {
        auto* drawn = dynamic_cast<CKQTopicDrawing*>(GetTopicDrawingByBranchPos(up));
        CQKDDrawManager* page = drawn != nullptr ? drawn->GetDrawManager() : nullptr;
        CQKDStyleManager* styles = page != nullptr ? page->GetStyleManager() : nullptr;
        if (styles != nullptr)
            look = styles->GetDefaultStyle();
    }
    IKQBranch* topic = position != nullptr ? position->GetBranch() : nullptr;
    if (look == nullptr || topic == nullptr)
        return {0.0, 0.0};
    // Default-constructed fields supply the preferred text width and icon size of a new topic, so
    // these numbers follow the field defaults and are not repeated here.
    CKQTopicDrawingFields const fresh;
    SKQTopicParts parts;
    std::wstring const number = AutoNumber(position);
    if (!number.empty())
        CalcAutoNumberDim(parts.number, number);
    CalcTextDim(parts.text, TopicText(position), fresh.m_dPreferredTextWidth);
    parts.picture = topic->GetImageSize();
    parts.icons = KQTopicLayout::IconRowSize(topic->GetSymbolCount(), fresh.m_nIconWidth, fresh.m_nIconHeight);
    return KQTopicLayout::Arrange(parts, KQTopicLayout::ReadStyle(look)).outer;
}

QKLong CKQTopicDataManager::QKOnKernelMessage(CQKKernelMessageBase* message)
{
    auto* question = dynamic_cast<CVJBranchSizeKernelMessage*>(message);
    // Zero means that the message is not a size question and was left alone, while 1 means that
    // m_szSize has been filled in.
    if (question == nullptr || question->m_nCode != CVJBranchSizeKernelMessage::kCode)
        return 0;
    IKQBranchPos* position = question->m_pBranchPos;
    if (question->m_bUseDefaultSize) {
        question->m_szSize = CalcDefaultTopicBounds(position);
        return 1;
    }
    if (position != nullptr)
        GetData(position->GetBranch());
    question->m_szSize = CalcCurrentTopicBounds(position);
    return 1;
}

// --- Item 440 ---------------------------------------------------------------------------------

void CKQTopicDataManager::Serialize(CQKArch* archive)
{
    if (archive == nullptr)
        return;
    if (archive->IsStoring())
        Write(*archive);
    else
        Read(*archive);
}

namespace {

QKLong ObjectID(IQKObject const* object) { return object != nullptr ? object->GetID() : -1; }

// The object of the ID when it is a T; `Usual` is the class it nearly
// always has, which the cast takes without a dynamic_cast.
template <class T, class Usual>
T* ObjectByID(CQKKernel* kernel, QKLong id)
{
    CQKObjectManager_RTTITyped* objects = kernel != nullptr ? kernel->GetObjectManager() : nullptr;
    return objects != nullptr ? QKUsualCast<T, Usual>(objects->GetObjectByID(static_cast<int>(id))) : nullptr;
}

// Returns three kinds of answer: a usable count, 0 when there is nothing to read or the archive
// has an error, and -1 when the archive's check refuses the count. Callers test for the negative
// one to stop, and for the archive's error separately.
QKLong ReadCount(CQKArch& archive, QKULong bytesPerItem)
{
    QKLong count = 0;
    archive >> count;
    if (count <= 0 || archive.HasError())
        return 0;
    return archive.CheckCountBeforeRead(static_cast<QKULong>(count), bytesPerItem) ? count : -1;
}

}  // namespace

void CKQTopicDataManager::Write(CQKArch& archive)
{
    // Object-ID order, so two saves of one document are byte-identical.
    std::vector<std::pair<QKLong, QKLong>> entries;
    for (auto const& [topic, data] : Props().m_data)
        entries.emplace_back(ObjectID(topic), ObjectID(data->GetTopic()));
    std::sort(entries.begin(), entries.end());
    archive << static_cast<QKULong>(entries.size());
    for (auto const& [filed, owner] : entries)
        archive << filed << owner;
    // Topic pictures come before backgrounds, and Read takes the sections in this same order. The
    // records carry no mark of their kind, so swapping the calls would assign topic IDs as
    // positions.
    WritePictures(archive, CollectPictures(false));
    WritePictures(archive, CollectPictures(true));
}

std::vector<CKQTopicDataManager::PictureRecord> CKQTopicDataManager::CollectPictures(bool backgrounds) const
{
    std::vector<std::pair<QKLong, IKQTopicDrawing*>> drawings;
    // Positions deleted but kept for undo are passed over. The rest are sorted by ID below, since
    // the order of a hash table would vary the saved bytes.
    for (auto const& [drawing, position] : m_posByDrawing)
        if (position != nullptr && !position->IsDelete())
            drawings.emplace_back(ObjectID(position), drawing);
    std::sort(drawings.begin(), drawings.end(),
              [](auto const& a, auto const& b) { return a.first < b.first; });

    std::vector<PictureRecord> records;
    for (auto const& [positionID, drawing] : drawings) {
        auto* topicDrawing = dynamic_cast<CKQTopicDrawing*>(drawing);
        CKQVozuDevDrawManager* manager = topicDrawing != nullptr ? topicDrawing->GetVozuDevDrawManager() : nullptr;
        if (manager == nullptr)
            continue;
        GYBMContext const* picture = nullptr;
        QKLong id = -1;
        if (backgrounds) {
            if (drawing->iGetBGImageID() >= 0)
                picture = manager->GetBGImageByID(drawing->iGetBGImageID());
            id = positionID;
        } else {
            IKQBranch* topic = m_posByDrawing.at(drawing)->GetBranch();
            if (topic != nullptr && topic->GetImageID() >= 0)
                picture = manager->GetEmbImageByID(topic->GetImageID());
            id = ObjectID(topic);
        }
        if (picture == nullptr)
            continue;
        // Pictures are matched by address, so one shared by several topics is written once.
        // Backgrounds A, B, A on positions 5, 9 and 12 give two records: A with 5 and 12, then B
        // with 9.
        auto same = std::find_if(records.begin(), records.end(),
                                 [picture](PictureRecord const& r) { return r.picture == picture; });
        if (same == records.end())
            records.push_back({picture, {id}});
        else
            same->ids.push_back(id);
    }
    return records;
}

void CKQTopicDataManager::WritePictures(CQKArch& archive, std::vector<PictureRecord> const& records) const
{
    // The layout is a record count, then for each record the picture, its ID count and the IDs.
    // ReadPictureRecord relies on exactly this order.
    archive << static_cast<QKULong>(records.size());
    for (PictureRecord const& record : records) {
        GYBMContext::SaveToStream(record.picture, &archive);
        archive << static_cast<QKULong>(record.ids.size());
        for (QKLong id : record.ids)
            archive << id;
    }
}

// False means that the archive can no longer be followed. A picture that merely failed to decode
// still returns true with a null picture, and its IDs are consumed so that the next record starts
// in the right place.
bool CKQTopicDataManager::ReadPictureRecord(CQKArch& archive, std::unique_ptr<GYBMContext>& picture,
                                            std::vector<QKLong>& ids) const
{
    picture = GYBMContext::LoadFromStream(&archive, m_pDocument != nullptr && m_pDocument->IsOldPictureSaveFmt());
    QKLong const count = ReadCount(archive, 4);
    if (count < 0 || archive.HasError())
        return false;
    // The count has passed the check of 4 bytes for each ID before memory is set aside for it.
    ids.assign(static_cast<std::size_t>(count), -1);
    for (QKLong& id : ids)
        archive >> id;
    return !archive.HasError();
}

int CKQTopicDataManager::Adopt(CVJImageList& list, std::unique_ptr<GYBMContext> picture)
{
    int const id = list.AddNewImage(picture.get());
    // On refusal the picture is still owned by the parameter and is destroyed on return.
    if (id < 0)
        return id;
    // The list was given a bare pointer, so exactly one side must own the picture. A list that
    // owns its images takes it over, otherwise m_keptPictures keeps it alive for as long as the
    // list may show it.
    if (list.OwnsImages())
        picture.release();
    else
        m_keptPictures.push_back(std::move(picture));
    return id;
}

void CKQTopicDataManager::Read(CQKArch& archive)
{
    CQKKernel* kernel = m_pDocument != nullptr ? m_pDocument->GetTopicKernel() : nullptr;
    QKLong const entries = ReadCount(archive, kTopicDataEntryBytes);
    for (QKLong n = 0; n < entries; ++n) {
        QKLong filed = -1;
        QKLong owner = -1;
        archive >> filed >> owner;
        // Data filed under one topic but bound to another would let one
        // topic's editor rename the other: such entries are skipped.
        auto* topic = ObjectByID<IKQBranch, CKQBranch>(kernel, filed);
        if (topic != nullptr && filed == owner)
            Add(topic);
    }
    // A broken section ends the read here, because the start of the next one is unknown. Entries
    // already added stay.
    if (entries < 0 || archive.HasError())
        return;

    CVJImageList* topicPictures = m_pDocument != nullptr ? m_pDocument->GetTopicPictures() : nullptr;
    QKLong const pictures = ReadCount(archive, kTopicPictureRecordBytes);
    for (QKLong n = 0; n < pictures; ++n) {
        std::unique_ptr<GYBMContext> picture;
        std::vector<QKLong> ids;
        if (!ReadPictureRecord(archive, picture, ids))
            return;
        // A picture that did not decode names nothing: no topic gets an ID
        // that shows no picture.
        if (picture == nullptr || topicPictures == nullptr)
            continue;
        // The file stores no picture IDs: the list hands out a new one here, and the topics named
        // in the record are pointed at it.
        int const id = Adopt(*topicPictures, std::move(picture));
        if (id < 0)
            continue;
        for (QKLong topicID : ids)
            if (auto* topic = ObjectByID<IKQBranch, CKQBranch>(kernel, topicID))
                topic->SetImageID(id, true);
    }
    if (pictures < 0 || archive.HasError())
        return;

    // Assignments left from an earlier read are dropped before this archive's own are collected.
    m_pendingBackgrounds.clear();
    CVJImageList* backgrounds = m_pDocument != nullptr ? m_pDocument->GetBackgroundPictures() : nullptr;
    QKLong const backgroundCount = ReadCount(archive, kTopicPictureRecordBytes);
    for (QKLong n = 0; n < backgroundCount; ++n) {
        std::unique_ptr<GYBMContext> picture;
        std::vector<QKLong> ids;
        if (!ReadPictureRecord(archive, picture, ids))
            return;
        if (picture == nullptr || backgrounds == nullptr)
            continue;
        int const id = Adopt(*backgrounds, std::move(picture));
        if (id < 0)
            continue;
        // The picture cannot be set yet, as a position may have no drawing at this stage, so its
        // ID waits for RestoreTopicBGImage. If a position is named twice, emplace keeps the first
        // picture.
        for (QKLong positionID : ids)
            if (auto* position = ObjectByID<IKQBranchPos, CKQBranchPos>(kernel, positionID))
                m_pendingBackgrounds.emplace(position, id);
    }
}
