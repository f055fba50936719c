#pragma once
// A raster-image store that keeps its bitmaps in memory, numbered from 0 in
// the order they come. Tools and tests use it where no document is at hand;
// its archive form is the count of saved IDs, then each ID with its bitmap
// in the stream form, in ID order.

#include <map>

#include <algorithm>

#include "IQKDVFRasterImagesManager.h"

class CQKDVFMemoryRasterImages : public IQKDVFRasterImagesManager {
public:
    void Serialize(CQKArch* archive) override;
    int AddImage(std::shared_ptr<GYBMContext> bitmap) override;
    GYBMContext* GetImageByID(int id) const override;

    std::size_t GetImageCount() const { return m_images.size(); }

private:
    std::map<int, std::shared_ptr<GYBMContext>> m_images;
    int m_nextID = 0;
};
