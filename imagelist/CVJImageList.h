#pragma once
// Bitmaps under integer IDs, in ascending ID order. Pictures are named by
// these IDs in documents and on the clipboard, so the rule for a new ID
// matters: the lowest free ID from the list's first ID on, filling a gap
// before extending the end. IDs below the first ID (added under a given
// ID) never draw the search below it.
//
// A list that owns its bitmaps deletes each exactly once (DeleteImage,
// Clear or the list's end); a bitmap the list refused stays the caller's.
// Bitmaps the list loaded from files are its own in either case.

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>

class GYBMContext;

class CVJImageList {
public:
    static constexpr int kNoID = -1;

    CVJImageList(bool owns, int firstId);
    ~CVJImageList();
    CVJImageList(const CVJImageList&) = delete;
    CVJImageList& operator=(const CVJImageList&) = delete;

    GYBMContext* GetImageByID(int id);
    const GYBMContext* GetImageByID(int id) const;

    // Loads a picture file under a new ID; kNoID when the file cannot be
    // read or no ID is free.
    int AddNewImage(const std::wstring& path);
    // The ID this same bitmap is already stored under; otherwise stores it
    // under a new ID. kNoID for a null bitmap or when no ID is free.
    int AddNewImage(GYBMContext* bitmap);
    // The ID this same bitmap is already stored under; otherwise stores it
    // under the given ID. kNoID when the ID holds another bitmap (which
    // stays) or for a null bitmap: the caller keeps the bitmap.
    int AddNewImage(int id, GYBMContext* bitmap);

    // Removes the entry (deleting an owned bitmap); an absent ID changes
    // nothing.
    void DeleteImage(int id);
    // The ID the next AddNewImage without an ID takes; kNoID when every ID
    // from the first one to the largest int is taken.
    int FindFreeID() const;
    void Clear();

    bool OwnsImages() const { return m_owns; }
    int GetFirstID() const { return m_firstId; }
    std::size_t GetCount() const { return m_images.size(); }
    const std::map<int, GYBMContext*>& GetImages() const { return m_images; }

private:
    void Store(int id, GYBMContext* bitmap);
    // Deletes the bitmap when it is the list's.
    void Release(GYBMContext* bitmap);

    std::map<int, GYBMContext*> m_images;
    std::unordered_map<const GYBMContext*, int> m_idOfImage;
    std::unordered_set<const GYBMContext*> m_made;  // loaded here, by a list that owns nothing else
    bool m_owns;
    int m_firstId;
    // Every ID from the first one up to this one is taken: the search for a
    // free ID starts here, so adding pictures one after another does not
    // walk every ID each time. Lowered when an ID below it is freed.
    mutable std::int64_t m_takenBelow;
};
