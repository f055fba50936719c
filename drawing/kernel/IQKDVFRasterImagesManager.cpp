/*
 * Brackets a save with an empty set of image IDs and renumbers the images of pasted pictures.
 */
#include "IQKDVFRasterImagesManager.h"

#include "CQKArch.h"
#include "QKDVFRaster.h"
#include "QKDVectorFormat.h"

void IQKDVFRasterImagesManager::BeforeSerialize(CQKArch* archive)
{
    // Must run before pictures register their IDs, or those would be lost.
    if (archive != nullptr && archive->IsStoring())
        m_saving.clear();
}

void IQKDVFRasterImagesManager::AfterSerialize(CQKArch* archive)
{
    if (archive != nullptr && archive->IsStoring())
        m_saving.clear();
}

void IQKDVFRasterImagesManager::AfterPaste(std::map<int, int> const& oldToNew,
                                           std::vector<CQKDVectorFormat*> const& pictures)
{
    for (CQKDVectorFormat* picture : pictures) {
        if (picture == nullptr)
            continue;
        CQKDVectorFormat::ShapeRange shape;
        for (bool more = picture->getFirstShape(shape); more; more = picture->getNextShape(shape)) {
            VF_RASTER* raster = picture->FindRaster(shape);
            if (raster == nullptr || !raster->HasImageID())
                continue;
            // One lookup per raster, without following chains: with 3→5 and 5→9, ID 3 becomes 5. A
            // picture listed twice would go on to 9.
            auto const mapped = oldToNew.find(raster->m_imageID);
            if (mapped != oldToNew.end())
                raster->m_imageID = mapped->second;
        }
    }
}
