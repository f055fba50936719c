/*
 * Keeps bitmaps under integer IDs from a rising counter, which loading also moves past every ID it
 * stores, so that an image added later does not replace a loaded one.
 */
#include "QKDVFMemoryRasterImages.h"

#include "CQKArch.h"
#include "GYBMContext.h"

void CQKDVFMemoryRasterImages::Serialize(CQKArch* archive)
{
    if (archive == nullptr)
        return;
    if (archive->IsStoring()) {
        std::set<int> ids;
        GetSavingImageIDs(ids);
        // IDs without a bitmap go before the count is written, so the count matches the entries
        // that follow.
        std::erase_if(ids, [this](int id) { return GetImageByID(id) == nullptr; });
        *archive << static_cast<QKULong>(ids.size());
        for (int const id : ids) {
            *archive << static_cast<QKLong>(id);
            GYBMContext::SaveToStream(GetImageByID(id), archive);
        }
        return;
    }
    QKULong count = 0;
    *archive >> count;
    // Each entry holds at least its ID and an empty stream record.
    if (!archive->CheckCountBeforeRead(count, 16))
        return;
    for (QKULong i = 0; i < count && !archive->HasError(); ++i) {
        QKLong id = -1;
        *archive >> id;
        std::shared_ptr<GYBMContext> bitmap = GYBMContext::LoadFromStream(archive);
        // An entry without a bitmap is read past but not stored. Loading IDs 0 and 5 into an empty
        // store makes the next ID 6.
        if (id >= 0 && bitmap != nullptr) {
            m_images[id] = std::move(bitmap);
            m_nextID = std::max(m_nextID, id + 1);
        }
    }
}

int CQKDVFMemoryRasterImages::AddImage(std::shared_ptr<GYBMContext> bitmap)
{
    if (bitmap == nullptr)
        return -1;
    int const id = m_nextID++;
    m_images[id] = std::move(bitmap);
    return id;
}

GYBMContext* CQKDVFMemoryRasterImages::GetImageByID(int id) const
{
    auto const found = m_images.find(id);
    return found == m_images.end() ? nullptr : found->second.get();
}
