/*
 * Keeps shared bitmaps under integer IDs and moves them to and from an archive. The ID list does
 * the numbering and the map holds the references; one private entry step fills both, for new and
 * loaded bitmaps alike. Pictures have to register their IDs before storing, because the written
 * set starts from those registrations, not from what is held.
 */
#include "CKQVFRasterImageManager.h"

#include "CQKArch.h"
#include "GYBMContext.h"

#include <cstdint>
#include <set>

namespace kq_raster_store {

// An entry is at least its ID and an empty bitmap record (width, height,
// byte count).
constexpr QKULong kRasterEntryBytes = 16;

}  // namespace kq_raster_store

void CKQVFRasterImageManager::Serialize(CQKArch* archive)
{
    if (archive == nullptr) return;
    if (archive->IsStoring())
        Store(*archive);
    else
        Load(*archive);
}

void CKQVFRasterImageManager::Store(CQKArch& archive) const
{
    std::set<int> ids;
    GetSavingImageIDs(ids);
    // Dropped before the count is written, so that the count matches the entries that follow it.
    std::erase_if(ids, [this](int id) { return GetImageByID(id) == nullptr; });
    archive << static_cast<std::int32_t>(ids.size());
    for (const int id : ids) {
        archive << static_cast<std::int32_t>(id);
        GYBMContext::SaveToStream(GetImageByID(id), &archive);
    }
}

void CKQVFRasterImageManager::Load(CQKArch& archive)
{
    std::int32_t count = 0;
    archive >> count;
    // A claimed count of 5 needs at least 80 bytes left.
    if (count <= 0 || !archive.CheckCountBeforeRead(static_cast<QKULong>(count), kq_raster_store::kRasterEntryBytes)) return;
    for (std::int32_t i = 0; i < count && !archive.HasError(); ++i) {
        std::int32_t id = -1;
        archive >> id;
        // Read even when the ID is negative, which leaves the archive at the start of the next
        // entry.
        std::unique_ptr<GYBMContext> bitmap = GYBMContext::LoadFromStream(&archive);
        if (id < 0 || bitmap == nullptr || archive.HasError()) continue;
        Enter(id, std::move(bitmap));
    }
}

int CKQVFRasterImageManager::AddImage(std::shared_ptr<GYBMContext> bitmap)
{
    return Enter(CVJImageList::kNoID, std::move(bitmap));
}

int CKQVFRasterImageManager::Enter(int id, std::shared_ptr<GYBMContext> bitmap)
{
    if (bitmap == nullptr) return CVJImageList::kNoID;
    const int entered = id == CVJImageList::kNoID ? m_ids.AddNewImage(bitmap.get()) : m_ids.AddNewImage(id, bitmap.get());
    // A bitmap entered again gets its old ID back, and emplace then leaves the held reference as
    // it is.
    if (entered != CVJImageList::kNoID) m_held.emplace(entered, std::move(bitmap));
    return entered;
}

GYBMContext* CKQVFRasterImageManager::GetImageByID(int id) const
{
    const auto found = m_held.find(id);
    return found == m_held.end() ? nullptr : found->second.get();
}

std::set<int> CKQVFRasterImageManager::GetImageIDs() const
{
    std::set<int> ids;
    for (const auto& [id, bitmap] : m_held) ids.insert(id);
    return ids;
}
