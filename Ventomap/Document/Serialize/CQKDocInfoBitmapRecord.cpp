#include "CQKDocInfoBitmapRecord.h"

#include <algorithm>

#include "CQKArch.h"

// Without the drawing library no bitmap is ever made here: records are
// framed and checked exactly as with it, their pictures read as none.

void CQKDocInfoBitmapRecord::Deleter::operator()(GYBMContext* /*bitmap*/) const {}

CQKDocInfoBitmapRecord::Bitmap CQKDocInfoBitmapRecord::Copy(GYBMContext const* /*source*/)
{
    return nullptr;
}

void CQKDocInfoBitmapRecord::Write(GYBMContext const* /*bitmap*/, CQKArch* archive)
{
    *archive << QKLong{0} << QKLong{0} << QKULong{0};
}

CQKDocInfoBitmapRecord::Bitmap CQKDocInfoBitmapRecord::Read(CQKArch* archive)
{
    if (!archive->CheckCountBeforeRead(3, sizeof(QKLong)))
        return nullptr;
    QKLong width = 0;
    QKLong height = 0;
    QKULong byteCount = 0;
    *archive >> width >> height >> byteCount;
    if (!archive->CheckCountBeforeRead(byteCount, 1))
        return nullptr;
    unsigned char scratch[4096];
    for (QKULong left = byteCount; left > 0;) {
        QKULong const piece = std::min<QKULong>(left, sizeof scratch);
        if (archive->Read(scratch, piece, IQKBaseFile::dtBytes) != piece) {
            archive->SetError(EQKArchError::CountTooLarge);
            return nullptr;
        }
        left -= piece;
    }
    return nullptr;
}
