/*
 * Walks a map archive from its header to the named picture in the document information and hands
 * that picture over. The numbers and entries are read strictly in order, because each entry begins
 * where the one before it ended; the first failed read gives null.
 */
#include "KQMapPreviewReader.h"

#include <cwchar>

#include "CQKArch.h"
#include "CQKDocInfoPictureItem.h"
#include "CQKDocInfoStringItem.h"
#include "CQKSerializationManager.h"

namespace kq_map_preview {

constexpr QKLong kDocumentInformationCode = 1;

// The room left is checked before the read, so a short archive fails with the value untouched.
bool ReadNumber(CQKArch& archive, QKLong& value)
{
    if (!archive.CheckCountBeforeRead(1, sizeof(QKLong)))
        return false;
    archive >> value;
    return !archive.HasError();
}

}  // namespace kq_map_preview

std::unique_ptr<GYBMContext> KQMapPreviewReader::Read(CQKArch& archive)
{
    using kq_map_preview::ReadNumber;
    CQKSerializationManager header;
    header.SetApplicationFileType(CQKSerializationManager::kMapDocumentFileType);
    header.SetWriteVersion(CQKSerializationManager::kMapDocumentVersion);
    int newer = 0;
    QKLong items = 0;
    QKLong code = 0;
    // Read only to bring the archive to the entry count; its value decides nothing.
    QKLong marker = 0;
    QKLong entries = 0;
    if (!header.ReadHeader(&archive, &newer, items) || items <= 0 || !ReadNumber(archive, code) ||
        code != kq_map_preview::kDocumentInformationCode || !ReadNumber(archive, marker) ||
        !ReadNumber(archive, entries))
        return nullptr;
    for (QKLong index = 0; index < entries; ++index) {
        QKLong type = 0;
        if (!ReadNumber(archive, type))
            return nullptr;
        if (type == CQKDocInfoStringItem::kType) {
            // The text itself is dropped: reading it is the way to reach the next entry's type.
            CQKDocInfoStringItem text;
            text.Serialize(&archive);
            if (archive.HasError())
                return nullptr;
            continue;
        }
        // A kind of entry we do not know has no length to step over.
        if (type != CQKDocInfoPictureItem::kType)
            return nullptr;
        CQKDocInfoPictureItem picture;
        picture.Serialize(&archive);
        if (archive.HasError())
            return nullptr;
        // A picture of another name is dropped and the search goes on; the first match wins.
        if (std::wcscmp(picture.GetName(), kPreviewName) == 0)
            return picture.TakeContext();
    }
    return nullptr;
}
