#pragma once
// The application's picture library: the clipart collections (one
// sub-folder of the clipart folder each, with a shown name that may be
// translated), the user's picture folder and the embedded pictures, under
// one range of picture IDs:
//   0 to N-1      the collections' pictures, collections in folder order,
//                 each picture at its place in the folder's listing;
//   N to 4999     the user's pictures, ID - N in the folder's listing;
//   5000 and up   the embedded pictures, ID - 5000 in their list.
// IDs follow the listings, not the decoding: a file that does not decode
// keeps its ID, shows as a blank cell and gives no picture to insert.
//
// Pictures are decoded on one worker thread, one job after another: a
// collection's pictures whole, the user's folder as 64 x 64 thumbnails
// (that job shares its files out among helpers, one per processor up to
// a few, and reads and fills the desktop's shared thumbnail cache). A job
// decodes into lists of its own and hands them over under a short lock,
// so the main thread (the map's painting among its readers) never waits
// for a load. A load's end is queued and told to the listeners on
// the main thread: the shell's waker posts DeliverLoadNotifications to the
// main loop, and a listener gone meanwhile hears nothing.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "CQKBroadcaster.h"

class CQKPreferencesArch;
class CVJImageList;
class GYBMContext;

class CKQClipartManager : public CQKBroadcaster {
public:
    static constexpr int kFirstEmbeddedID = 5000;
    static constexpr int kThumbnailSize = 64;
    // Called on the worker thread after a load's end was queued.
    using Waker = std::function<void()>;

    // Reads the user's picture folder ("CurrentPicturePath"): the user's
    // pictures folder when the key is missing, empty without the block.
    CKQClipartManager();
    // Stops the worker; the folder is stored with the other preferences.
    ~CKQClipartManager() override;
    CKQClipartManager(const CKQClipartManager&) = delete;
    CKQClipartManager& operator=(const CKQClipartManager&) = delete;

    // Lists the collections and their pictures; decodes nothing. A
    // collection without pictures is left out.
    void Initialize();
    void SetMainLoopWaker(Waker waker);
    // Tells the listeners, on the calling thread, of every load that ended
    // since the last call; how many were told.
    int DeliverLoadNotifications();
    // Until the worker has nothing left to do (tests and measurements).
    void WaitUntilIdle();

    // ---- collections
    void GetClipartNames(std::vector<std::wstring>& folders, std::vector<std::wstring>* displayNames = nullptr) const;
    std::wstring GetClipartFolderPathByClipartFolderName(const std::wstring& displayName) const;
    std::wstring GetClipartFolderNameByClipartFolderPath(const std::wstring& folder) const;
    int GetCollectionCount() const { return m_nCollectionPictures; }
    // Queues the collection's load on the worker; a collection loaded
    // already is told as loaded again, one in load is left to its load.
    void LoadClipartImages(const std::wstring& displayName);
    // Loads it on the calling thread unless it is loaded, without waiting
    // for a load on the worker (whose lists then go unused).
    void LoadCliparts_MainThread(const std::wstring& displayName);
    // 1 for the empty name (the user's pictures) too; 0 for a name that is
    // no collection's.
    int IsClipartLoad(const std::wstring& displayName) const;
    int IsClipartInLoad(const std::wstring& displayName) const;
    // Adds the collection's pictures to the target under their places,
    // loading it here first when needed.
    void GetClipartImages(const std::wstring& displayName, CVJImageList* target);

    // ---- picture IDs
    // A collection picture's ID; for the empty name the user's picture at
    // that place, embedded (once per file) so that a document keeps it:
    // -1 when it does not decode.
    int GetImageID(int index, const std::wstring& displayName);
    bool GetImageOffset(int id, int& offset, const std::wstring& displayName) const;
    // The whole picture, the manager's; null for -1, an ID outside every
    // range, a collection not loaded yet and a file that does not decode.
    // A user picture is decoded here, on first use.
    GYBMContext* GetImageByID(int id);
    std::wstring GetImagePathByID(int id) const;

    // ---- the user's folder
    // Replaces the user's pictures by the folder's picture files at once
    // (their IDs are fixed by the listing) and queues their thumbnails;
    // the folder becomes the current one. The listeners hear at once, as
    // a load of the empty name, that the old thumbnails are gone.
    void AddImagesFromFolder(const std::wstring& folder);
    int GetMyPicturesCount() const { return static_cast<int>(m_vecUserPaths.size()); }
    const std::wstring& GetMyPicturesFolder() const { return m_strUserFolder; }
    // The thumbnails that came in, under their places (blank for a file
    // that does not decode); how many places have theirs.
    int GetPictures(CVJImageList* target) const;
    bool IsThumbnailMissing(int index) const;

    // ---- embedded pictures
    // The same bitmap keeps its ID; the list takes a new one.
    int AddEmbImage(GYBMContext* bitmap);
    // -1 when the file does not decode.
    int AddEmbImage(const std::wstring& path);

    // Writes "CurrentPicturePath" into the "Preferences" block.
    bool StorePreferences(CQKPreferencesArch& archive) const;

private:
    struct Collection {
        std::wstring name;
        std::vector<std::wstring> paths;
        int firstID = 0;
        // Guarded by m_lock.
        std::unique_ptr<CVJImageList> images;
        std::vector<bool> failed;
        bool loaded = false;
        bool loading = false;
    };
    struct Job {
        std::wstring folder;  // a collection's, else the user's thumbnails
        std::vector<std::wstring> paths;
        std::uint64_t generation = 0;
        // The desktop's thumbnail cache, read from the environment on the
        // main thread; empty for none.
        std::string thumbnailCache;
    };
    struct Thumbnail {
        std::unique_ptr<GYBMContext> bitmap;
        bool failed = false;
    };

    const Collection* Find(const std::wstring& displayName) const;
    Collection* Find(const std::wstring& displayName);
    void Queue(Job job);
    void Run();
    void LoadCollection(const std::wstring& folder);
    void LoadThumbnails(const Job& job);
    void Told(const std::wstring& name);
    // Decodes the collection into lists of its own.
    static void Decode(const Collection& collection, std::unique_ptr<CVJImageList>& images,
                       std::vector<bool>& failed);

    // Fixed by Initialize; read by both threads afterwards.
    std::map<std::wstring, Collection> m_collections;
    int m_nCollectionPictures = 0;

    // The user's folder: the main thread's.
    std::wstring m_strUserFolder;
    std::vector<std::wstring> m_vecUserPaths;
    std::map<int, std::unique_ptr<GYBMContext>> m_userPictures;
    std::map<std::wstring, int> m_embeddedOfPath;
    std::unique_ptr<CVJImageList> m_pEmbImages;

    mutable std::mutex m_lock;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<Job> m_jobs;
    bool m_busy = false;
    bool m_stop = false;
    std::uint64_t m_generation = 0;
    std::vector<Thumbnail> m_thumbnails;
    std::deque<std::wstring> m_told;
    Waker m_waker;
    std::thread m_worker;
};
