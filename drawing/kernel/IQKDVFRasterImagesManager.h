#pragma once
// The document's store of the bitmaps of vector pictures, by image ID: an
// item of the native document (code 430). Pictures hand it the bitmaps they
// record or copy and keep the IDs; when a picture is written, each ID it
// names is registered for saving, so the store writes exactly the bitmaps
// the saved pictures use.
//
// Bitmaps are shared: the store keeps its own reference to what AddImage
// is given, so records and store may let go in any order.

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "IQKSerializationItem.h"

class CQKDVectorFormat;
class GYBMContext;

class IQKDVFRasterImagesManager : public IQKSerializationItem {
public:
    static constexpr QKLong kItemCode = 430;

    // Storing: empties the set of IDs to save (loading: nothing).
    void BeforeSerialize(CQKArch* archive) override;
    void AfterSerialize(CQKArch* archive) override;
    QKLong GetCode() const override { return kItemCode; }

    // Keeps the bitmap and answers its new image ID (0 or more); -1 for a
    // null bitmap.
    virtual int AddImage(std::shared_ptr<GYBMContext> bitmap) = 0;
    // The bitmap of an ID, or null; it stays the store's.
    virtual GYBMContext* GetImageByID(int id) const = 0;
    void AddSavingImage(int id) { m_saving.insert(id); }
    void GetSavingImageIDs(std::set<int>& ids) const { ids.insert(m_saving.begin(), m_saving.end()); }

    // After a paste: the first raster of each object of the pictures whose
    // image ID the map names gets the mapped ID.
    static void AfterPaste(std::map<int, int> const& oldToNew, std::vector<CQKDVectorFormat*> const& pictures);

private:
    std::set<int> m_saving;
};
