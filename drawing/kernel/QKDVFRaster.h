#pragma once
// The raster record of a recorded vector picture: a bitmap drawn into a
// target rectangle, stretched or at its own size, optionally clipped and
// rotated. The bitmap is held by the record itself or, once a picture with
// a raster-image store has taken it, named by its image ID in that store.
//
// Ownership: a bitmap is shared (std::shared_ptr) by every record that
// holds it and by the store that took it, so copies of records, undo steps
// that keep records and the store may drop it in any order; nothing is
// counted by hand and no record deletes a bitmap another one still holds.

#include <memory>

#include "GYBMContext.h"
#include "QKDVFRecord.h"
#include "TQKRect.h"

using GYBMContextShared = std::shared_ptr<GYBMContext>;

class VF_RASTER : public TVFRecord<VF_RASTER, VF_TYPE::Raster> {
public:
    static constexpr QKLong kNoImage = -1;

    void Serialize(CQKArch& archive) override;
    QKULong MinArchiveBytes() const override { return 32 + 32 + 16 + 3 + 4; }
    void Scale(double sx, double sy) override;

    GYBMContext* GetBMContext() const { return m_bitmap.get(); }
    GYBMContextShared const& GetSharedBMContext() const { return m_bitmap; }
    // Holds the bitmap (null: holds none).
    void SetBMContext(GYBMContextShared bitmap) { m_bitmap = std::move(bitmap); }
    bool HasImageID() const { return m_imageID >= 0; }

    // The size the raster is drawn at: the target's when stretched, the
    // record's own otherwise, clipped when the clip flag is set.
    TQKRect<double> PlacedRect() const;

    double m_width = 0.0;
    double m_height = 0.0;
    TQKRect<double> m_target;
    TQKRect<double> m_clip;
    // Radians; not saved.
    double m_angle = 0.0;
    bool m_clipped = false;
    bool m_stretched = false;
    QKLong m_imageID = kNoImage;

private:
    GYBMContextShared m_bitmap;
};
