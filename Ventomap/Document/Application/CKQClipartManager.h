#pragma once
// The clipart collections, the user's picture folder and the embedded
// pictures. For now it holds no collection: nothing is loaded and every
// picture ID is unknown.

class CKQClipartManager {
public:
    CKQClipartManager() = default;
    CKQClipartManager(const CKQClipartManager&) = delete;
    CKQClipartManager& operator=(const CKQClipartManager&) = delete;

    void Initialize();
    int GetCollectionCount() const { return 0; }
};
