/*
 * Keeps two maps in step, ID to bitmap and bitmap to ID, so that a bitmap already stored is
 * recognised by its address. The AddNewImage overloads settle the ID first and then go through
 * Store. DeleteImage and Clear take entries out of both maps before Release decides whether the
 * bitmap is deleted.
 */
#include "CVJImageList.h"

#include "GYBMContext.h"
#include "GYImage.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>

CVJImageList::CVJImageList(bool owns, int firstId) : m_owns(owns), m_firstId(firstId), m_takenBelow(firstId) {}

CVJImageList::~CVJImageList()
{
    Clear();
}

GYBMContext* CVJImageList::GetImageByID(int id)
{
    const auto found = m_images.find(id);
    return found == m_images.end() ? nullptr : found->second;
}

const GYBMContext* CVJImageList::GetImageByID(int id) const
{
    const auto found = m_images.find(id);
    return found == m_images.end() ? nullptr : found->second;
}

int CVJImageList::AddNewImage(const std::wstring& path)
{
    // The ID is settled before the file is read, so a full list loads nothing.
    const int id = FindFreeID();
    if (id == kNoID) return kNoID;
    const std::unique_ptr<GYImage> image = GYImage::FromFile(path.c_str());
    if (!image) return kNoID;
    std::unique_ptr<GYBMContext> bitmap = GYBMContext::FromImage(image.get());
    if (!bitmap) return kNoID;
    // A list that does not own its bitmaps still owns the ones it made.
    if (!m_owns) m_made.insert(bitmap.get());
    Store(id, bitmap.release());
    return id;
}

int CVJImageList::AddNewImage(GYBMContext* bitmap)
{
    if (bitmap == nullptr) return kNoID;
    if (const auto stored = m_idOfImage.find(bitmap); stored != m_idOfImage.end()) return stored->second;
    const int id = FindFreeID();
    if (id == kNoID) return kNoID;
    Store(id, bitmap);
    return id;
}

int CVJImageList::AddNewImage(int id, GYBMContext* bitmap)
{
    if (bitmap == nullptr) return kNoID;
    if (const auto stored = m_idOfImage.find(bitmap); stored != m_idOfImage.end()) return stored->second;
    if (m_images.contains(id)) return kNoID;
    Store(id, bitmap);
    return id;
}

void CVJImageList::Store(int id, GYBMContext* bitmap)
{
    m_images.emplace(id, bitmap);
    m_idOfImage.emplace(bitmap, id);
}

void CVJImageList::Release(GYBMContext* bitmap)
{
    // Erasing from m_made both tests and forgets the bitmap, so a later bitmap at the same address
    // is not taken for one loaded here.
    if (m_owns || m_made.erase(bitmap) > 0) delete bitmap;
}

void CVJImageList::DeleteImage(int id)
{
    const auto found = m_images.find(id);
    if (found == m_images.end()) return;
    GYBMContext* bitmap = found->second;
    m_idOfImage.erase(bitmap);
    m_images.erase(found);
    // With first ID 1 and 1 to 5 taken, m_takenBelow may be 6; deleting 3 lowers it to 3, and 3 is
    // the next ID given.
    if (id >= m_firstId && id < m_takenBelow) m_takenBelow = id;
    Release(bitmap);
}

int CVJImageList::FindFreeID() const
{
    // 64-bit, so neither the first ID nor the last int can wrap around.
    std::int64_t previous = m_takenBelow - 1;
    // With first ID 1 and IDs 1, 2 and 4 stored, previous goes 0, 1, 2, the loop stops at 4 and
    // the result is 3.
    for (auto entry = m_images.lower_bound(static_cast<int>(std::min<std::int64_t>(m_takenBelow, INT_MAX)));
         entry != m_images.end(); ++entry) {
        if (entry->first - previous > 1) break;
        previous = entry->first;
    }
    m_takenBelow = previous + 1;
    return previous + 1 > INT_MAX ? kNoID : static_cast<int>(previous + 1);
}

void CVJImageList::Clear()
{
    // The entries are moved out first, so the list is already empty while its bitmaps are deleted.
    const std::map<int, GYBMContext*> images = std::move(m_images);
    m_images.clear();
    m_idOfImage.clear();
    m_takenBelow = m_firstId;
    for (const auto& [id, bitmap] : images) Release(bitmap);
}
