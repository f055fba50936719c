#include "CKQClipartManager.h"

#include "CVJImageList.h"
#include "IKQAppFunctions.h"

CKQClipartManager::CKQClipartManager()
    : m_pUserImages(std::make_unique<CVJImageList>(true, 0)), m_pEmbImages(std::make_unique<CVJImageList>(true, 0))
{
}

CKQClipartManager::~CKQClipartManager() = default;

void CKQClipartManager::Initialize() {}

GYBMContext* CKQClipartManager::GetImageByID(int id) const
{
    if (id < 0) return nullptr;
    if (id >= kFirstEmbeddedID) return m_pEmbImages->GetImageByID(id - kFirstEmbeddedID);
    // No collection is loaded, so IDs below N have no picture.
    if (id < GetCollectionCount()) return nullptr;
    return m_pUserImages->GetImageByID(id - GetCollectionCount());
}

void CKQClipartManager::AddImagesFromFolder(const std::wstring& folder)
{
    std::vector<std::wstring> paths;
    IKQAppFunctions::GetKQAppFunctions()->GetPicturePaths(paths, folder);
    m_pUserImages = std::make_unique<CVJImageList>(true, 0);
    m_vecUserPaths.clear();
    for (const std::wstring& path : paths) {
        // Past this many the IDs would name embedded pictures.
        if (GetCollectionCount() + GetMyPicturesCount() >= kFirstEmbeddedID) break;
        if (m_pUserImages->AddNewImage(path) >= 0) m_vecUserPaths.push_back(path);
    }
    m_strUserFolder = folder;
}

int CKQClipartManager::GetMyPicturesCount() const
{
    return static_cast<int>(m_pUserImages->GetCount());
}

int CKQClipartManager::AddEmbImage(const std::wstring& path)
{
    const int id = m_pEmbImages->AddNewImage(path);
    return id >= 0 ? id + kFirstEmbeddedID : CVJImageList::kNoID;
}
