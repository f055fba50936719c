/*
 * Saves a branch record to an archive and restores it as a flat run of numbers, counted lists and
 * bitmaps. Nothing in the stream names a field, so Read and Write must agree on the order and
 * width of every value, and a change to one needs the same change in the other. Reading asks the
 * archive for the bytes before taking them and stops at the first failure; writing reports no
 * result.
 */
#include "CKQBranchRecord.h"

#include "CQKArch.h"

namespace {

constexpr unsigned kIntBytes = 4;
constexpr unsigned kDoubleBytes = 8;
// A bitmap is at least its width, height and byte count.
constexpr unsigned kMinBitmapBytes = 3 * kIntBytes;

// Makes no check of its own: the callers ask for the bytes first, for a single value or for a
// whole list at once.
int ReadInt(CQKArch* archive)
{
    int value = 0;
    *archive >> value;
    return value;
}

double ReadDouble(CQKArch* archive)
{
    double value = 0.0;
    *archive >> value;
    return value;
}

bool HasBytes(CQKArch* archive, unsigned bytes)
{
    return archive->CheckCountBeforeRead(1, bytes);
}

std::uint32_t CountOf(std::size_t size)
{
    return static_cast<std::uint32_t>(size);
}

}  // namespace

// A count is written unsigned and read signed: a negative one is damage.
bool CKQBranchRecord::ReadCount(CQKArch* archive, unsigned itemBytes, std::uint32_t& count)
{
    if (!HasBytes(archive, kIntBytes))
        return false;
    int const read = ReadInt(archive);
    if (read < 0)
        return false;
    count = static_cast<std::uint32_t>(read);
    // The callers size their vectors by this count, so it is tested against the archive before any
    // memory is taken. For 1000 pairs the question is about 1000 items of 8 bytes.
    return archive->CheckCountBeforeRead(count, itemBytes);
}

bool CKQBranchRecord::ReadPairs(CQKArch* archive, std::vector<IDPair>& pairs)
{
    std::uint32_t count = 0;
    if (!ReadCount(archive, 2 * kIntBytes, count))
        return false;
    pairs.resize(count);
    for (IDPair& pair : pairs) {
        pair.key = ReadInt(archive);
        pair.value = ReadInt(archive);
    }
    return true;
}

bool CKQBranchRecord::ReadIDs(CQKArch* archive, std::vector<int>& ids)
{
    std::uint32_t count = 0;
    if (!ReadCount(archive, kIntBytes, count))
        return false;
    ids.resize(count);
    for (int& id : ids)
        id = ReadInt(archive);
    return true;
}

bool CKQBranchRecord::ReadItemVectors(CQKArch* archive, std::vector<ItemVector>& vectors)
{
    std::uint32_t count = 0;
    // One entry is an int and two doubles, 4 + 16 = 20 bytes, just as WriteItemVectors puts them.
    if (!ReadCount(archive, kIntBytes + 2 * kDoubleBytes, count))
        return false;
    vectors.resize(count);
    for (ItemVector& vector : vectors) {
        vector.item = ReadInt(archive);
        vector.x = ReadDouble(archive);
        vector.y = ReadDouble(archive);
    }
    return true;
}

// Each picture is decoded as it comes; one that cannot be (damaged data, a
// size beyond the library's limits or the paste's picture budget) fails
// the record rather than leaving a topic without its picture.
bool CKQBranchRecord::ReadPictures(CQKArch* archive, std::vector<Picture>& pictures)
{
    std::uint32_t count = 0;
    // Only a lower bound, 4 + 12 = 16 bytes a picture, since the pixel data varies in length.
    if (!ReadCount(archive, kIntBytes + kMinBitmapBytes, count))
        return false;
    pictures.reserve(count);
    for (std::uint32_t n = 0; n < count; ++n) {
        // Asked again for each picture, because those before it may have used more than the
        // minimum the count was tested with.
        if (!HasBytes(archive, kIntBytes + kMinBitmapBytes))
            return false;
        int const id = ReadInt(archive);
        std::unique_ptr<GYBMContext> bitmap = GYBMContext::LoadFromStream(archive);
        if (bitmap == nullptr || archive->HasError())
            return false;
        // The entry is added only after the bitmap has decoded, so a failure leaves no half-filled
        // picture in the list.
        Picture& picture = pictures.emplace_back();
        picture.id = id;
        // The raw pointer is taken before the move, which empties the local one; both then refer
        // to the same bitmap, and `owned` keeps it alive.
        picture.bitmap = bitmap.get();
        picture.owned = std::move(bitmap);
    }
    return true;
}

// Starts from an empty record, so nothing of an earlier read survives. A false result can leave
// the lists read so far filled in, so the record is complete only after true.
bool CKQBranchRecord::Read(CQKArch* archive)
{
    *this = CKQBranchRecord();
    if (archive == nullptr || archive->IsStoring())
        return false;
    std::uint32_t count = 0;
    if (!ReadCount(archive, 3 * kIntBytes, count))
        return false;
    relations.resize(count);
    for (Relation& relation : relations) {
        relation.index = ReadInt(archive);
        relation.firstItem = ReadInt(archive);
        relation.secondItem = ReadInt(archive);
    }
    if (!HasBytes(archive, 2 * kDoubleBytes))
        return false;
    referenceX = ReadDouble(archive);
    referenceY = ReadDouble(archive);
    // The first list that fails ends the chain, so no later list is read from a wrong position.
    if (!ReadPairs(archive, topicStyles) || !ReadIDs(archive, plainTopics) || !ReadPairs(archive, relationStyles) ||
        !ReadPairs(archive, shapeStyles))
        return false;
    // The least an attachment takes is its item and the count of an empty drawing list, 8 bytes.
    if (!ReadCount(archive, 2 * kIntBytes, count))
        return false;
    attachments.resize(count);
    for (Attachment& attachment : attachments) {
        // Earlier drawing lists may have used up the bytes the count was tested with, so each
        // attachment asks anew.
        if (!HasBytes(archive, 2 * kIntBytes))
            return false;
        attachment.item = ReadInt(archive);
        if (!ReadIDs(archive, attachment.drawings))
            return false;
    }
    if (!ReadItemVectors(archive, offsets) || !ReadItemVectors(archive, imageSizes))
        return false;
    if (!HasBytes(archive, 2 * kIntBytes))
        return false;
    sourceIdentity = ReadInt(archive);
    unsigned int counter = 0;
    *archive >> counter;
    sourceCopyCounter = counter;
    // The operands run from left to right, so their order here is the order in the stream. The
    // closing error test catches a failure the single reads did not report.
    return ReadPictures(archive, topicPictures) && ReadPictures(archive, backgroundPictures) &&
           ReadPairs(archive, topicPictureIDs) && ReadPairs(archive, backgroundPictureIDs) &&
           ReadIDs(archive, pictureDrawings) && ReadPictures(archive, rasterImages) && !archive->HasError();
}

// An empty list is written as a lone zero count and reads back as empty.
void CKQBranchRecord::WritePairs(CQKArch* archive, std::vector<IDPair> const& pairs)
{
    *archive << static_cast<unsigned int>(CountOf(pairs.size()));
    for (IDPair const& pair : pairs)
        *archive << pair.key << pair.value;
}

void CKQBranchRecord::WriteIDs(CQKArch* archive, std::vector<int> const& ids)
{
    *archive << static_cast<unsigned int>(CountOf(ids.size()));
    for (int id : ids)
        *archive << id;
}

void CKQBranchRecord::WriteItemVectors(CQKArch* archive, std::vector<ItemVector> const& vectors)
{
    *archive << static_cast<unsigned int>(CountOf(vectors.size()));
    for (ItemVector const& vector : vectors)
        *archive << vector.item << vector.x << vector.y;
}

void CKQBranchRecord::WritePictures(CQKArch* archive, std::vector<Picture> const& pictures)
{
    std::uint32_t count = 0;
    // Pictures without a bitmap are left out, and the count must leave them out by the same test
    // as the loop below: of three pictures with one null, the count is 2. Counting all three would
    // make the reader take the next list's bytes for a picture.
    for (Picture const& picture : pictures)
        count += picture.bitmap != nullptr ? 1 : 0;
    *archive << static_cast<unsigned int>(count);
    for (Picture const& picture : pictures) {
        if (picture.bitmap == nullptr)
            continue;
        *archive << picture.id;
        GYBMContext::SaveToStream(picture.bitmap, archive);
    }
}

void CKQBranchRecord::Write(CQKArch* archive) const
{
    *archive << static_cast<unsigned int>(CountOf(relations.size()));
    for (Relation const& relation : relations)
        *archive << relation.index << relation.firstItem << relation.secondItem;
    *archive << referenceX << referenceY;
    WritePairs(archive, topicStyles);
    WriteIDs(archive, plainTopics);
    WritePairs(archive, relationStyles);
    WritePairs(archive, shapeStyles);
    *archive << static_cast<unsigned int>(CountOf(attachments.size()));
    for (Attachment const& attachment : attachments) {
        *archive << attachment.item;
        WriteIDs(archive, attachment.drawings);
    }
    WriteItemVectors(archive, offsets);
    WriteItemVectors(archive, imageSizes);
    *archive << static_cast<int>(sourceIdentity) << static_cast<unsigned int>(sourceCopyCounter);
    WritePictures(archive, topicPictures);
    WritePictures(archive, backgroundPictures);
    WritePairs(archive, topicPictureIDs);
    WritePairs(archive, backgroundPictureIDs);
    WriteIDs(archive, pictureDrawings);
    WritePictures(archive, rasterImages);
}
