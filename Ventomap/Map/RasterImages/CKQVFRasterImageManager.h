#pragma once
// The document's store of the bitmaps that raster records of vector
// pictures name by ID (item 430 of the native document). Pictures enter
// their bitmaps here and keep the IDs; saving writes exactly the IDs that
// the pictures saved before it registered, and reading takes the bitmaps
// back under their saved IDs.
//
// The store holds a reference to every bitmap it lists, whether a picture
// entered it or a document brought it, so nothing it lists is freed under
// it and nothing leaks when it goes.

#include "CVJImageList.h"
#include "IQKDVFRasterImagesManager.h"

#include <map>
#include <memory>
#include <set>

class CKQVFRasterImageManager : public IQKDVFRasterImagesManager {
public:
    CKQVFRasterImageManager() = default;

    // Storing: the count of registered IDs that have a bitmap, then each
    // such ID with its bitmap record, in ascending ID. Loading: entries with
    // a negative ID, an ID already holding a bitmap or a record that does not
    // decode are skipped; a count beyond the bytes left fails the archive.
    void Serialize(CQKArch* archive) override;

    // The ID the bitmap already has here, else the lowest free ID from 0;
    // -1 for a null bitmap or when no ID is free.
    int AddImage(std::shared_ptr<GYBMContext> bitmap) override;
    GYBMContext* GetImageByID(int id) const override;

    std::size_t GetImageCount() const { return m_held.size(); }
    std::set<int> GetImageIDs() const;

private:
    void Load(CQKArch& archive);
    void Store(CQKArch& archive) const;
    // Enters a bitmap under an ID (or a new one for -1); the ID, or -1.
    int Enter(int id, std::shared_ptr<GYBMContext> bitmap);

    // The numbering: lowest free ID, one ID per bitmap.
    CVJImageList m_ids{false, 0};
    std::map<int, std::shared_ptr<GYBMContext>> m_held;
};
