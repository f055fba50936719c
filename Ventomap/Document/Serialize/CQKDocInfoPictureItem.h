#pragma once
// A picture entry of the document information (type 1): it owns its
// bitmap, always a format-11 copy of what it was given. An entry read from
// a picture that did not decode has no bitmap and writes the empty record.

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
    GYBMContext* GetContext() const { return m_bitmap.get(); }
    // Hands the bitmap over, leaving the entry without one.
    CQKDocInfoBitmapRecord::Bitmap TakeContext() { return std::move(m_bitmap); }

private:
    CQKDocInfoBitmapRecord::Bitmap m_bitmap;
};
