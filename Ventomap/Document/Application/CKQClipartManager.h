#pragma once
// The clipart collections, the user's picture folder and the embedded
// pictures, under one range of picture IDs:
//   0 to N-1      the collections' pictures (N = GetCollectionCount());
//   N to 4999     the user's pictures, ID - N in their list;
//   5000 and up   the embedded pictures, ID - 5000 in their list.
// For now it holds no collection, so N is 0.

#include <memory>
#include <string>
#include <vector>

class CVJImageList;
class GYBMContext;

class CKQClipartManager {
public:
    static constexpr int kFirstEmbeddedID = 5000;

    CKQClipartManager();
    ~CKQClipartManager();
    CKQClipartManager(const CKQClipartManager&) = delete;
    CKQClipartManager& operator=(const CKQClipartManager&) = delete;

    void Initialize();
    int GetCollectionCount() const { return 0; }

    // The bitmap of a picture ID; null for -1, an ID without a picture and
    // a collection that is not loaded. The bitmap stays the manager's.
    GYBMContext* GetImageByID(int id) const;

    // Replaces the user's pictures by the picture files of the folder (those
    // that load, as many as fit below the embedded IDs) and remembers the
    // folder.
    void AddImagesFromFolder(const std::wstring& folder);
    int GetMyPicturesCount() const;
    const std::wstring& GetMyPicturesFolder() const { return m_strUserFolder; }
    // Loads a picture file into the embedded pictures: its picture ID, or -1
    // when the file does not load.
    int AddEmbImage(const std::wstring& path);

private:
    std::unique_ptr<CVJImageList> m_pUserImages;
    std::vector<std::wstring> m_vecUserPaths;
    std::unique_ptr<CVJImageList> m_pEmbImages;
    std::wstring m_strUserFolder;
};
