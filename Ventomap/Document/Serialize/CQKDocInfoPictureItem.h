#pragma once
// A picture entry of the document information (type 1): it owns its
// bitmap, always a format-11 copy of what it was given. An entry read from
// a picture that did not decode has no bitmap and writes the empty record.
// A read keeps the picture's PNG and decodes it when the bitmap is first
// asked for (or written): opening a map reads its preview, which nothing
// shows, and a save puts a new one in its place.

#include "CQKDocInfoBitmapRecord.h"
#include "CQKDocInfoCustomItem.h"

class CQKDocInfoPictureItem : public CQKDocInfoCustomItem {
public:
    static constexpr QKLong kType = 1;

    void Serialize(CQKArch* archive) override;
    QKLong GetType() const override { return kType; }

    // Keeps a format-11 copy of the source, stretched over a bitmap of its
    // size; the caller keeps the source. Null leaves the entry without one.
    void SetContext(GYBMContext const* source);
    // The entry's own bitmap, or null.
    GYBMContext* GetContext() const;
    // Hands the bitmap over, leaving the entry without one.
    CQKDocInfoBitmapRecord::Bitmap TakeContext();
    // Whether the bitmap read is still an undecoded PNG.
    bool IsDecodePending() const { return !m_kept.png.empty(); }

private:
    // Decodes the PNG kept by a read, once.
    void DecodeKept() const;

    mutable CQKDocInfoBitmapRecord::Bitmap m_bitmap;
    mutable CQKDocInfoBitmapRecord::Kept m_kept;
};
