/*
 * Keeps a document's style presets in an undoable data block, which is read through Props and
 * changed through Edit. Lookups by ID go through Resolve, where a negative ID means the first
 * preset. Presets hold plain pointers to styles of the kernel's style manager, so removing a
 * preset also has to decide which styles go with it. Loading takes two steps: Load reads the
 * records and notes style IDs in m_pendingStyleIDs, and AfterSerialize later turns these into
 * pointers.
 */
#include "CKQStylePresetManager.h"

#include "CKQDefaultPreset.h"
#include "CKQVozuDevDrawKernel.h"
#include "CQKArch.h"
#include "CQKArchException.h"
#include "CQKObjectManager_RTTIObject.h"
#include "CQKStateUndoManager.h"
#include "CVJImageList.h"
#include "GYBMContext.h"
#include "QKDStyle.h"
#include "QKDStyleManager.h"

#include <cstdint>
#include <limits>
#include <set>

namespace kq_preset_item {

// A preset record holds at least its ID, an empty name, the sub count, the
// picture flag and the style count.
constexpr QKULong kPresetRecordBytes = 4 + 4 + 4 + 1 + 4;
// An item and a style ID.
constexpr QKULong kStyleEntryBytes = 8;

}  // namespace kq_preset_item

CKQStylePresetManager::CKQStylePresetManager(CKQVozuDevDrawKernel* kernel, CVJImageList* pictures)
    : CQKStateUndoObject(kernel != nullptr ? kernel->GetUndoManager() : nullptr), m_pKernel(kernel)
{
    // The picture list goes into the fallback too, so Props offers it whether or not the data
    // block exists.
    m_empty.m_pPictures = pictures;
    if (CKQStylePresetManagerProp* data = Edit()) data->m_pPictures = pictures;
}

CKQStylePresetManager::~CKQStylePresetManager() = default;

const CKQStylePresetManagerProp& CKQStylePresetManager::Props() const
{
    // Readers need no null check: without a data block they see the fallback, which has no
    // presets.
    const auto* data = data_t<CKQStylePresetManagerProp>();
    return data != nullptr ? *data : m_empty;
}

CKQStylePresetManagerProp* CKQStylePresetManager::Edit()
{
    // May be null; the writers test for it and then change nothing.
    return data_t<CKQStylePresetManagerProp>();
}

bool CKQStylePresetManager::IsUndoRedoRunning() const
{
    const CQKStateUndoManager* undo = GetUndoManager();
    return undo != nullptr && (undo->IsUndoing() || undo->IsRedoing());
}

void CKQStylePresetManager::InitDefaultPreset(const std::wstring& selectedThemePath)
{
    if (!selectedThemePath.empty()) {
        const int loaded = LoadPresetFromFile(selectedThemePath);
        // A theme that does not load falls through to the built-in preset below, so a bad path
        // still leaves the map with a look.
        if (loaded != kNoPreset) {
            SetCurrentPresetID(loaded);
            return;
        }
    }
    CQKDStyleManager* styles = m_pKernel != nullptr ? m_pKernel->GetStyleManager() : nullptr;
    if (styles == nullptr) return;
    // CreateNewPreset makes the new preset current itself, so no SetCurrentPresetID is needed
    // here.
    CreateNewPreset(KQDefaultPreset::kName, KQDefaultPreset::kSubCount, KQDefaultPreset::CreateStyles(*styles));
}

// --- Presets -----------------------------------------------------------------

int CKQStylePresetManager::CreateNewPreset(const std::wstring& name, int subCount,
                                           const std::map<EKQPresetItem, CQKDStyle*>& styles, int /*unused*/)
{
    // Nothing is created while an undo or redo runs, since that would mix a new preset into the
    // state being restored.
    if (name.empty() || styles.empty() || IsUndoRedoRunning()) return kNoPreset;
    CKQStylePresetManagerProp* data = Edit();
    // At the largest int the next ID would overflow, so creation is refused.
    if (data == nullptr || data->m_nLastPresetID == std::numeric_limits<int>::max()) return kNoPreset;
    SKQStylePreset preset;
    preset.m_styles = styles;
    preset.m_strName = name;
    preset.m_nSubCount = subCount;
    // IDs go on from the last one given, even if that preset is gone: after 4 comes 5 although 4
    // was removed, so an old ID does not come to mean a new preset.
    const int id = data->m_nLastPresetID + 1;
    data->m_presets[id] = std::move(preset);
    data->m_nLastPresetID = id;
    data->m_nCurrentPresetID = id;
    return id;
}

bool CKQStylePresetManager::RemovePreset(int id)
{
    // Only a preset named exactly: "the first one" is no ID to remove.
    const int found = id < 0 ? kNoPreset : Resolve(id);
    CKQStylePresetManagerProp* data = found == kNoPreset ? nullptr : Edit();
    if (data == nullptr) return false;
    const auto removed = data->m_presets.find(found);
    // Presets may share styles. Those that another preset names are collected first, because
    // removing them would leave that preset with dangling pointers.
    std::set<CQKDStyle*> stillNamed;
    for (const auto& [otherID, other] : data->m_presets) {
        if (otherID == found) continue;
        for (const auto& [item, style] : other.m_styles) stillNamed.insert(style);
    }
    CQKDStyleManager* styles = m_pKernel != nullptr ? m_pKernel->GetStyleManager() : nullptr;
    for (const auto& [item, style] : removed->second.m_styles) {
        if (styles != nullptr && style != nullptr && !stillNamed.contains(style)) styles->RemoveStyle(style);
    }
    // The record goes after its styles, since the loop above still reads its map through this
    // iterator.
    data->m_presets.erase(removed);
    // Shape pictures are kept apart from the presets under the same ID, so they have to be erased
    // separately.
    data->m_shapePictures.erase(found);
    // If the current preset was removed, the one with the lowest remaining ID takes over.
    if (data->m_nCurrentPresetID == found)
        data->m_nCurrentPresetID = data->m_presets.empty() ? kNoPreset : data->m_presets.begin()->first;
    return true;
}

int CKQStylePresetManager::Resolve(int id) const
{
    const auto& presets = Props().m_presets;
    if (presets.empty()) return kNoPreset;
    // The map is ordered by ID, so the first preset is the one with the lowest. With presets 2 and
    // 5, -1 gives 2, 5 gives 5 and 3 gives kNoPreset.
    if (id < 0) return presets.begin()->first;
    return presets.contains(id) ? id : kNoPreset;
}

const SKQStylePreset* CKQStylePresetManager::Find(int id) const
{
    const int found = Resolve(id);
    // Resolve returned an existing key, so at() finds it. The pointer leads into the map and must
    // not be kept across RemovePreset or a load.
    return found == kNoPreset ? nullptr : &Props().m_presets.at(found);
}

SKQStylePreset* CKQStylePresetManager::FindToEdit(int id)
{
    // The ID is resolved first, so an unknown one returns null without asking for the writable
    // data.
    const int found = Resolve(id);
    CKQStylePresetManagerProp* data = found == kNoPreset ? nullptr : Edit();
    return data == nullptr ? nullptr : &data->m_presets.at(found);
}

const SKQStylePreset* CKQStylePresetManager::GetPreset(int id) const
{
    return Find(id);
}

int CKQStylePresetManager::GetCurrentPresetID() const
{
    const int current = Props().m_nCurrentPresetID;
    const int found = Resolve(current);
    // The stored ID may name no preset, for example after Load has replaced the presets without
    // touching it; the first preset then stands in.
    return found != kNoPreset ? found : Resolve(-1);
}

const SKQStylePreset* CKQStylePresetManager::GetCurrentPreset() const
{
    return Find(GetCurrentPresetID());
}

void CKQStylePresetManager::SetCurrentPresetID(int id)
{
    if (Find(id) == nullptr) return;
    // A negative ID passes the check when there is a preset and is stored as it is;
    // GetCurrentPresetID then resolves it to the first one.
    if (CKQStylePresetManagerProp* data = Edit()) data->m_nCurrentPresetID = id;
}

int CKQStylePresetManager::GetFirstPresetIndex() const
{
    return Resolve(-1);
}

int CKQStylePresetManager::GetNextPresetIndex(int id) const
{
    const auto& presets = Props().m_presets;
    // The ID must match exactly here; a negative one is not taken as the first. A walk starts at
    // GetFirstPresetIndex and ends at kNoPreset.
    const auto found = presets.find(id);
    if (found == presets.end()) return kNoPreset;
    const auto next = std::next(found);
    return next == presets.end() ? kNoPreset : next->first;
}

int CKQStylePresetManager::GetPresetsCount() const
{
    return static_cast<int>(Props().m_presets.size());
}

std::wstring CKQStylePresetManager::GetPresetNameByID(int id) const
{
    const SKQStylePreset* preset = Find(id);
    return preset != nullptr ? preset->m_strName : std::wstring();
}

int CKQStylePresetManager::GetPresetSubCnt(int id) const
{
    const SKQStylePreset* preset = Find(id);
    return preset != nullptr ? preset->m_nSubCount : -1;
}

void CKQStylePresetManager::SetPresetSubCnt(int id, int count)
{
    if (Find(id) == nullptr) return;
    if (SKQStylePreset* preset = FindToEdit(id)) preset->m_nSubCount = count;
}

int CKQStylePresetManager::GetPresetItemsCount(int id) const
{
    const SKQStylePreset* preset = Find(id);
    return preset != nullptr ? static_cast<int>(preset->m_styles.size()) : 0;
}

int CKQStylePresetManager::GetCurrentPresetItemsCount() const
{
    return GetPresetItemsCount(GetCurrentPresetID());
}

CQKDStyle* CKQStylePresetManager::GetPresetItemStyle(int id, EKQPresetItem item) const
{
    const SKQStylePreset* preset = Find(id);
    if (preset == nullptr) return nullptr;
    const auto found = preset->m_styles.find(item);
    return found == preset->m_styles.end() ? nullptr : found->second;
}

CQKDStyle* CKQStylePresetManager::GetCurrentPresetItemStyle(EKQPresetItem item) const
{
    return GetPresetItemStyle(GetCurrentPresetID(), item);
}

bool CKQStylePresetManager::SetPresetItemStyle(int id, EKQPresetItem item, CQKDStyle* style)
{
    if (Find(id) == nullptr) return false;
    SKQStylePreset* preset = FindToEdit(id);
    if (preset == nullptr) return false;
    // This changes just the pointer; the style it replaces stays in the style manager.
    preset->m_styles[item] = style;
    return true;
}

bool CKQStylePresetManager::SetCurrentPresetItemStyle(EKQPresetItem item, CQKDStyle* style)
{
    return SetPresetItemStyle(GetCurrentPresetID(), item, style);
}

int CKQStylePresetManager::GetTopicShapeImageID(int id, EKQPresetItem item) const
{
    const int found = Resolve(id);
    if (found == kNoPreset) return -1;
    const auto& pictures = Props().m_shapePictures;
    const auto preset = pictures.find(found);
    if (preset == pictures.end()) return -1;
    const auto picture = preset->second.find(item);
    return picture == preset->second.end() ? -1 : picture->second;
}

void CKQStylePresetManager::SetTopicShapeImageID(int id, EKQPresetItem item, int pictureID)
{
    const int found = Resolve(id);
    // Negative picture IDs are refused because GetTopicShapeImageID returns -1 for no picture.
    if (found == kNoPreset || pictureID < 0) return;
    if (CKQStylePresetManagerProp* data = Edit()) data->m_shapePictures[found][item] = pictureID;
}

// --- Item 460 ----------------------------------------------------------------

void CKQStylePresetManager::Serialize(CQKArch* archive)
{
    if (archive == nullptr) return;
    if (archive->IsStoring())
        Store(*archive);
    else
        Load(*archive);
}

void CKQStylePresetManager::Store(CQKArch& archive) const
{
    const auto& presets = Props().m_presets;
    archive << static_cast<std::uint32_t>(presets.size());
    for (const auto& [id, preset] : presets) {
        archive << static_cast<std::int32_t>(id) << preset.m_strName << static_cast<std::int32_t>(preset.m_nSubCount);
        // The flag is written from what is really there, so a reader does not expect picture data
        // that was not stored.
        const bool hasPicture = preset.m_bHasPicture && preset.m_pPicture != nullptr;
        archive << hasPicture;
        if (hasPicture) GYBMContext::SaveToStream(preset.m_pPicture.get(), &archive);
        // The count precedes the entries and null styles are left out, so the entries are gathered
        // first: 11 items with 2 null styles are stored as 9.
        std::vector<std::pair<std::int32_t, std::int32_t>> entries;
        for (const auto& [item, style] : preset.m_styles) {
            if (style != nullptr) entries.emplace_back(item, static_cast<std::int32_t>(style->GetID()));
        }
        archive << static_cast<std::int32_t>(entries.size());
        for (const auto& [item, styleID] : entries) archive << item << styleID;
    }
}

void CKQStylePresetManager::Load(CQKArch& archive)
{
    std::int32_t count = 0;
    archive >> count;
    // The count is checked against the smallest possible record before the loop trusts it: 10
    // presets need at least 10 * 17 = 170 bytes. A count of zero or less reads as no presets.
    if (count > 0 && !archive.CheckCountBeforeRead(static_cast<QKULong>(count), kq_preset_item::kPresetRecordBytes)) return;
    std::map<int, SKQStylePreset> presets;
    std::map<int, std::vector<std::pair<EKQPresetItem, int>>> pending;
    CQKObjectManager_RTTIObject* objects = m_pKernel != nullptr ? m_pKernel->GetObjectManager() : nullptr;
    for (std::int32_t i = 0; i < count && !archive.HasError(); ++i) {
        std::int32_t id = 0;
        SKQStylePreset preset;
        std::int32_t subCount = 0;
        archive >> id >> preset.m_strName >> subCount >> preset.m_bHasPicture;
        preset.m_nSubCount = subCount;
        if (preset.m_bHasPicture) {
            preset.m_pPicture = GYBMContext::LoadFromStream(&archive, false);
            // The flag follows the result, so it stays set only if a picture was really read.
            preset.m_bHasPicture = preset.m_pPicture != nullptr;
        }
        std::int32_t styleCount = 0;
        archive >> styleCount;
        if (styleCount > 0 && !archive.CheckCountBeforeRead(static_cast<QKULong>(styleCount), kq_preset_item::kStyleEntryBytes)) return;
        if (archive.HasError()) return;
        // A negative ID would clash with its meaning of "first" in Resolve, and a repeated one
        // would mix the style entries of two presets under one key.
        if (id < 0 || presets.contains(id)) {
            archive.SetError(EQKArchError::InvalidValue);
            return;
        }
        auto& styleIDs = pending[id];
        for (std::int32_t s = 0; s < styleCount; ++s) {
            std::int32_t item = 0;
            std::int32_t styleID = 0;
            archive >> item >> styleID;
            // Both numbers have been read by now, so skipping an unknown item leaves the archive
            // at the next entry.
            if (!IsKQPresetItem(item)) continue;
            // The draw kernel was read just before (item 450) and renumbered
            // its objects: its pairs still translate the stored IDs.
            CQKObjectManager_RTTIObject::Object* object = objects != nullptr ? objects->GetObjectByID(styleID, true) : nullptr;
            // A style that is not found is kept as -1 instead of being dropped, which leaves the
            // verdict to AfterSerialize.
            styleIDs.emplace_back(static_cast<EKQPresetItem>(item), object != nullptr ? static_cast<int>(object->GetID()) : -1);
        }
        presets.emplace(id, std::move(preset));
    }
    // Up to here only local maps were filled, so a failed read leaves the existing presets as they
    // were.
    if (archive.HasError()) return;
    CKQStylePresetManagerProp* data = Edit();
    if (data == nullptr) return;
    // The last ID is only ever raised, so later presets get unused ones: with a last ID of 3 and
    // loaded presets 2 and 7, the next is 8.
    for (const auto& [id, preset] : presets) data->m_nLastPresetID = std::max(data->m_nLastPresetID, id);
    data->m_presets = std::move(presets);
    // These pictures belong to the replaced presets and would otherwise attach to loaded ones with
    // the same ID.
    data->m_shapePictures.clear();
    // The loaded presets have no styles until AfterSerialize has run.
    m_pendingStyleIDs = std::move(pending);
}

void CKQStylePresetManager::AfterSerialize(CQKArch* archive)
{
    if (archive != nullptr && archive->IsStoring()) return;
    // The list is taken out of the member before anything can throw, so a later call does not work
    // through the same entries again.
    auto pending = std::move(m_pendingStyleIDs);
    m_pendingStyleIDs.clear();
    if (pending.empty()) return;
    CQKObjectManager_RTTIObject* objects = m_pKernel != nullptr ? m_pKernel->GetObjectManager() : nullptr;
    // Everything is resolved into this map first; if one style is bad, the exception leaves before
    // any preset has been given its styles.
    std::map<int, std::map<EKQPresetItem, CQKDStyle*>> resolved;
    for (const auto& [id, entries] : pending) {
        auto& styles = resolved[id];
        for (const auto& [item, styleID] : entries) {
            // Load already translated the stored IDs, so these are looked up as current ones.
            auto* style = objects != nullptr ? dynamic_cast<CQKDStyle*>(objects->GetObjectByID(styleID)) : nullptr;
            // A style the read replaced (one the new document made) still
            // answers to its ID until the load's bracket closes, and then goes.
            if (style == nullptr || style->IsDelete()) throw CQKArchException(EQKArchError::InvalidValue);
            // If an item was stored twice, its first entry wins, as emplace does not overwrite.
            styles.emplace(item, style);
        }
    }
    CKQStylePresetManagerProp* data = Edit();
    if (data == nullptr) return;
    for (auto& [id, styles] : resolved) {
        const auto preset = data->m_presets.find(id);
        if (preset != data->m_presets.end()) preset->second.m_styles = std::move(styles);
    }
}
