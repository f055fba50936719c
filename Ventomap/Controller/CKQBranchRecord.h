#pragma once
// The part of a branch clipboard record that follows its three object
// streams (kernel objects, drawing objects, outline rows): the relations
// between copied topics, the reference point, styles, attachments,
// offsets, picture sizes, the source's identity and the pictures, as
// plain values keyed by the IDs the objects had in the source.
//
// The record has no header, version or length of its own, so reading is
// where a damaged record must be caught: every count is checked against
// the bytes left before anything is allocated for it, every bitmap is read
// within the drawing library's limits and the archive's picture budget,
// and a read that fails anywhere answers false, leaving the caller free to
// drop everything it read before. All reading is done before the caller
// changes its page, so that a record that fails changes nothing.

#include <cstdint>
#include <memory>
#include <vector>

#include "GYBMContext.h"

class CQKArch;

class CKQBranchRecord {
public:
    struct Relation {
        int index = 0;
        int firstItem = 0;
        int secondItem = 0;
    };
    struct IDPair {
        int key = 0;
        int value = 0;
    };
    struct Attachment {
        int item = 0;
        std::vector<int> drawings;
    };
    struct ItemVector {
        int item = 0;
        double x = 0.0;
        double y = 0.0;
    };
    // A writer names the bitmaps it writes (they stay their lists'); a
    // reader owns the bitmaps it read until it hands them on.
    struct Picture {
        int id = 0;
        GYBMContext const* bitmap = nullptr;
        std::unique_ptr<GYBMContext> owned;
    };

    std::vector<Relation> relations;          // section 4
    double referenceX = 0.0;                  // section 5
    double referenceY = 0.0;
    std::vector<IDPair> topicStyles;          // section 6: tree item, style
    std::vector<int> plainTopics;             // section 7
    std::vector<IDPair> relationStyles;       // section 8: relation index, style
    std::vector<IDPair> shapeStyles;          // section 9: drawing, style
    std::vector<Attachment> attachments;      // section 10
    std::vector<ItemVector> offsets;          // section 11
    std::vector<ItemVector> imageSizes;       // section 12
    std::int32_t sourceIdentity = 0;          // section 13
    std::uint32_t sourceCopyCounter = 0;
    std::vector<Picture> topicPictures;       // section 14
    std::vector<Picture> backgroundPictures;  // section 15
    std::vector<IDPair> topicPictureIDs;      // section 16: tree item, picture
    std::vector<IDPair> backgroundPictureIDs; // section 17
    std::vector<int> pictureDrawings;         // section 18
    std::vector<Picture> rasterImages;        // section 19

    // Writes sections 4 to 19. A picture whose bitmap is null is left out
    // of its section and of the section's count.
    void Write(CQKArch* archive) const;
    // Reads sections 4 to 19 into this record (emptied first); false when
    // the record is cut short, a count passes the bytes left, a picture
    // cannot be decoded or the archive reports an error.
    bool Read(CQKArch* archive);

private:
    static bool ReadCount(CQKArch* archive, unsigned itemBytes, std::uint32_t& count);
    static bool ReadPairs(CQKArch* archive, std::vector<IDPair>& pairs);
    static bool ReadIDs(CQKArch* archive, std::vector<int>& ids);
    static bool ReadItemVectors(CQKArch* archive, std::vector<ItemVector>& vectors);
    static bool ReadPictures(CQKArch* archive, std::vector<Picture>& pictures);
    static void WritePairs(CQKArch* archive, std::vector<IDPair> const& pairs);
    static void WriteIDs(CQKArch* archive, std::vector<int> const& ids);
    static void WriteItemVectors(CQKArch* archive, std::vector<ItemVector> const& vectors);
    static void WritePictures(CQKArch* archive, std::vector<Picture> const& pictures);
};
