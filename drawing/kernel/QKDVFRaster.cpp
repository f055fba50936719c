/*
 * Reads and writes a raster record, scales it and works out the rectangle it covers; a flag in the
 * archive tells whether an image ID or the bitmap itself follows.
 */
#include "QKDVFRaster.h"

#include "QKDVFRecordField.h"

void VF_RASTER::Serialize(CQKArch& archive)
{
    m_clip.Serialize(archive);
    m_target.Serialize(archive);
    VFField(archive, m_width);
    VFField(archive, m_height);
    VFField(archive, m_clipped);
    VFField(archive, m_stretched);
    // This value matters only when storing; reading replaces it with the archived flag.
    bool hasID = HasImageID();
    VFField(archive, hasID);
    if (archive.IsStoring()) {
        if (hasID) {
            archive << m_imageID;
        } else if (!GYBMContext::SaveToStream(m_bitmap.get(), &archive) && m_bitmap == nullptr) {
            // A raster that lost its bitmap (no store when it was copied)
            // still writes an empty stream record, so the archive keeps in
            // step; it reads back without a bitmap.
            archive << QKLong(0) << QKLong(0) << QKULong(0);
        }
        return;
    }
    // Both are cleared first, so a record that is read again keeps nothing of its earlier image.
    m_bitmap.reset();
    m_imageID = kNoImage;
    if (hasID) {
        QKLong id = kNoImage;
        archive >> id;
        m_imageID = id < 0 ? kNoImage : id;
    } else {
        m_bitmap = GYBMContext::LoadFromStream(&archive);
    }
}

void VF_RASTER::Scale(double sx, double sy)
{
    // Own size and target are both scaled, so PlacedRect follows whichever of them m_stretched
    // selects.
    m_width *= sx;
    m_height *= sy;
    m_target.left *= sx;
    m_target.right *= sx;
    m_target.top *= sy;
    m_target.bottom *= sy;
    m_clip.left *= sx;
    m_clip.right *= sx;
    m_clip.top *= sy;
    m_clip.bottom *= sy;
}

TQKRect<double> VF_RASTER::PlacedRect() const
{
    // With a target of (10,10)-(110,60) and an own size of 40 by 20, the unstretched result is
    // (10,10)-(50,30).
    double const w = m_stretched ? m_target.Width() : m_width;
    double const h = m_stretched ? m_target.Height() : m_height;
    TQKRect<double> placed(m_target.left, m_target.top, m_target.left + w, m_target.top + h);
    if (m_clipped && !placed.IntersectWithRect(m_clip))
        placed.SetRect(placed.left, placed.top, placed.left, placed.top);
    return placed;
}
