/*
 * Numbers the pictures of the clipart collections, the user's folder and the embedded list, and
 * decodes them partly on a worker thread. Initialize comes first, since it fixes the collections
 * that the worker later looks up without the lock. Requests become jobs in Queue; Run takes them
 * one at a time and passes them to LoadCollection or LoadThumbnails, which decode unlocked and
 * store their results under m_lock. Told then queues a name and calls the waker, and
 * DeliverLoadNotifications passes the names on to the listeners. A generation counter keeps
 * thumbnails of a replaced folder out of the current one's places.
 */
#include "CKQClipartManager.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <cstring>
#include <optional>

#include <cairo.h>

#include "CKQClipartLoadNotificationMessage.h"
#include "CKQThumbnailCache.h"
#include "CQKPreferencesArch.h"
#include "CVJImageList.h"
#include "GYBMContext.h"
#include "FileSystemPath.h"
#include "GYImage.h"
#include "GYPngThumbnail.h"
#include "IKQAppFunctions.h"

namespace {

constexpr const wchar_t* kBlock = L"Preferences";
constexpr const wchar_t* kFolderKey = L"CurrentPicturePath";
// The user's name for their pictures, in the notification and the lists.
const std::wstring kUserPictures;
// Thumbnails come in batches: the grid is told at most this often.
constexpr auto kThumbnailReport = std::chrono::milliseconds(100);
// The worker's niceness: well below the main thread's.
constexpr int kWorkerNice = 10;

// The processors this process may run on, a few at most: a photo's
// decoding is nearly all of a thumbnail's cost, and each decoder takes a
// processor and holds a photo's inflated rows (beyond a few, the disk and
// the memory they share are what waits).
constexpr int kMaxDecoders = 4;

// Counts the processors in this process's affinity mask and clamps the count: 16 allowed give 4, 2
// give 2. When the mask can't be read the answer is 1, so the worker decodes alone.
std::size_t Decoders()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0)
        return 1;
    return static_cast<std::size_t>(std::clamp(CPU_COUNT(&set), 1, kMaxDecoders));
}

std::unique_ptr<GYBMContext> Blank(int size)
{
    auto bitmap = std::make_unique<GYBMContext>();
    if (!bitmap->Create(size, size, GYPF_ARGB_PREMULTIPLIED))
        return nullptr;
    return bitmap;
}

std::unique_ptr<GYBMContext> Decoded(const std::wstring& path)
{
    const std::unique_ptr<GYImage> image = GYImage::FromFile(path.c_str());
    return image != nullptr ? GYBMContext::FromImage(image.get()) : nullptr;
}

// A whole file's bytes, read only from a plain file (a pipe or a device
// is no picture).
std::optional<std::string> ReadWhole(int file)
{
    // The check is made on the open descriptor, so it holds for the very file that is read below,
    // even if the path is replaced meanwhile.
    struct stat info {};
    if (::fstat(file, &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    std::string bytes;
    char chunk[65536];
    for (;;) {
        const ssize_t read = ::read(file, chunk, sizeof chunk);
        // A signal can interrupt a read before any byte has come; that is no error, and the read
        // is tried again.
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            return std::nullopt;
        if (read == 0)
            break;
        bytes.append(chunk, static_cast<std::size_t>(read));
    }
    return bytes;
}

// Compares the first eight bytes with the PNG signature, whatever the file's extension says. pread
// leaves the file position at 0, so the reader that Small picks next still starts at the first
// byte. A file shorter than eight bytes is not a PNG.
bool IsPng(int file)
{
    static constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    unsigned char start[sizeof kSignature] = {};
    return ::pread(file, start, sizeof start, 0) == static_cast<ssize_t>(sizeof start) &&
           std::memcmp(start, kSignature, sizeof kSignature) == 0;
}

// Draws the picture into the surface fitted into a box of maxSide,
// proportions kept, centred in a square of that side when asked.
bool DrawFitted(cairo_surface_t* picture, cairo_surface_t* into, int maxSide, bool centred)
{
    // A null picture gets the size 0 x 0 and is turned away with the empty ones, which also keeps
    // zero out of the divisions below.
    const int width = picture != nullptr ? cairo_image_surface_get_width(picture) : 0;
    const int height = picture != nullptr ? cairo_image_surface_get_height(picture) : 0;
    if (width <= 0 || height <= 0 || into == nullptr)
        return false;
    const auto [fittedWidth, fittedHeight] = GYPngThumbnail::FittedSize(width, height, maxSide);
    cairo_t* cr = cairo_create(into);
    // The shift comes before the scale, so it counts in pixels of the target. A picture fitted to
    // 64 x 32 in a cell of 64 moves by 0 and (64 - 32) / 2 = 16. The integer division keeps the
    // shift on whole pixels.
    if (centred)
        cairo_translate(cr, (maxSide - fittedWidth) / 2, (maxSide - fittedHeight) / 2);
    cairo_scale(cr, static_cast<double>(fittedWidth) / width, static_cast<double>(fittedHeight) / height);
    cairo_set_source_surface(cr, picture, 0, 0);
    // The filter belongs to the source pattern, so it can be set only once the source is in place;
    // a new source would bring its own filter.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);
    // Finishes pending drawing, so that code reading the surface's pixels directly sees the
    // picture.
    cairo_surface_flush(into);
    return true;
}

// Makes a square cell with the picture centred in it; what the picture does not cover stays as
// Blank made it. Null when the bitmap can't be created or the picture has no size.
std::unique_ptr<GYBMContext> Cell(cairo_surface_t* picture, int size)
{
    std::unique_ptr<GYBMContext> bitmap = Blank(size);
    if (bitmap == nullptr || !DrawFitted(picture, bitmap->GetSurface(), size, true))
        return nullptr;
    return bitmap;
}

// The picture at the cache's size: a PNG, nearly every photo folder's
// format, averaged down as its rows are inflated; any other format decoded
// whole by the general decoder and scaled.
std::optional<GYPngThumbnail::SPicture> Small(int file)
{
    if (IsPng(file))
        return GYPngThumbnail::ReadFile(file, CKQThumbnailCache::kNormalSize);
    const std::optional<std::string> bytes = ReadWhole(file);
    if (!bytes || bytes->empty())
        return std::nullopt;
    const std::unique_ptr<GYImage> image =
        GYImage::FromMemory(reinterpret_cast<const unsigned char*>(bytes->data()), bytes->size());
    cairo_surface_t* const whole = image != nullptr ? image->GetPicture() : nullptr;
    if (whole == nullptr || cairo_image_surface_get_width(whole) <= 0 || cairo_image_surface_get_height(whole) <= 0)
        return std::nullopt;
    // The surface gets exactly the fitted size, so DrawFitted is told not to centre: there is no
    // margin to share out.
    const auto [width, height] = GYPngThumbnail::FittedSize(
        cairo_image_surface_get_width(whole), cairo_image_surface_get_height(whole), CKQThumbnailCache::kNormalSize);
    GYSurfacePtr small = GYNewWorkingSurface(width, height);
    if (small == nullptr || !DrawFitted(whole, small.get(), CKQThumbnailCache::kNormalSize, false))
        return std::nullopt;
    GYPngThumbnail::SPicture picture;
    // The size recorded is that of the file's own picture, not of the reduced one; MakeThumbnail
    // passes it to the cache along with the pixels.
    picture.fileWidth = cairo_image_surface_get_width(whole);
    picture.fileHeight = cairo_image_surface_get_height(whole);
    picture.picture = std::move(small);
    return picture;
}

// One cell of the user's grid: the desktop's thumbnail when the cache
// holds a current one, else made from the file and cached for next time
// (and for the other programs that share the cache). A file that does not
// decode is noted in the cache and not decoded again until it changes.
std::unique_ptr<GYBMContext> MakeThumbnail(const std::wstring& path, int size, const CKQThumbnailCache& cache)
{
    const std::optional<std::string> narrow = platform::filesystem::ToFileSystem(path);
    if (!narrow)
        return nullptr;
    const int file = ::open(narrow->c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return nullptr;
    struct stat info {};
    std::optional<CKQThumbnailCache::SKey> key;
    std::optional<GYPngThumbnail::SPicture> small;
    // Status and pixels both come from the one open descriptor, so the key's time and size belong
    // to the file being decoded. Anything but a regular file gets neither a key nor a decode and
    // ends as a null result.
    if (::fstat(file, &info) == 0 && S_ISREG(info.st_mode)) {
        if (cache.IsEnabled())
            key = CKQThumbnailCache::KeyOf(*narrow, info.st_mtim.tv_sec, info.st_size);
        // A finished thumbnail is looked for first, then a noted failure; both spare the decoding.
        // Without a key the file is decoded each time and nothing is stored.
        if (key) {
            if (GYSurfacePtr cached = cache.Find(*key, size)) {
                ::close(file);
                return Cell(cached.get(), size);
            }
            if (cache.HasFailed(*key)) {
                ::close(file);
                return nullptr;
            }
        }
        small = Small(file);
    }
    ::close(file);
    if (!small) {
        // A key exists here only for a regular file that was opened, so a file that could not be
        // opened is never noted as a failure.
        if (key)
            cache.StoreFailure(*key);
        return nullptr;
    }
    if (key)
        cache.Store(*key, small->picture.get(), small->fileWidth, small->fileHeight);
    // The cache gets the picture at its own size, while the grid's cell is scaled from that same
    // reduced picture, not from the whole file.
    return Cell(small->picture.get(), size);
}

}  // namespace

CKQClipartManager::CKQClipartManager() : m_pEmbImages(std::make_unique<CVJImageList>(true, 0))
{
    CQKPreferencesArch archive(CQKArch::smLoad);
    if (!archive.OpenBlock(kBlock))
        return;
    if (!archive.ReadValue(kFolderKey, m_strUserFolder))
        m_strUserFolder = IKQAppFunctions::GetKQAppFunctions()->GetMyPicturesFolder();
    archive.CloseBlock();
}

// The flag is set under the lock, so the worker can't miss it between testing its condition and
// going to sleep. The join must come after the lock is released, because Run needs it to leave.
// Thumbnail decoders stop at their next picture, but a collection being decoded is finished first,
// and the waker may still be called until the join returns.
CKQClipartManager::~CKQClipartManager()
{
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_stop = true;
        m_jobs.clear();
    }
    m_wake.notify_all();
    if (m_worker.joinable())
        m_worker.join();
}

// Gives each collection a consecutive block of IDs in the map's folder order. With collections of
// 3 and 2 pictures the first IDs are 0 and 3, the total is 5, and the user's pictures start at 5.
// Run it before any load is queued: it clears the map without the lock, and a load holds a
// reference to its entry.
void CKQClipartManager::Initialize()
{
    std::map<std::wstring, std::wstring> names;
    IKQAppFunctions::GetClipartNames(names);
    m_collections.clear();
    m_nCollectionPictures = 0;
    for (const auto& [folder, name] : names) {
        std::vector<std::wstring> paths;
        IKQAppFunctions::GetClipartPaths(paths, folder);
        // Past the user's range the IDs would name embedded pictures.
        const int room = kFirstEmbeddedID - m_nCollectionPictures;
        if (paths.empty() || room <= 0)
            continue;
        // With 4990 pictures numbered already, the room is 10, and a folder of 25 keeps its first
        // 10. Later collections then find no room and are left out.
        if (static_cast<int>(paths.size()) > room)
            paths.resize(static_cast<std::size_t>(room));
        Collection& collection = m_collections[folder];
        collection.name = name;
        collection.paths = std::move(paths);
        collection.firstID = m_nCollectionPictures;
        m_nCollectionPictures += static_cast<int>(collection.paths.size());
    }
}

void CKQClipartManager::SetMainLoopWaker(Waker waker)
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_waker = std::move(waker);
}

int CKQClipartManager::DeliverLoadNotifications()
{
    std::deque<std::wstring> told;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        // The names are taken out in one swap and told without the lock, since a listener may call
        // back into methods that take m_lock, such as GetPictures. Names queued meanwhile wait for
        // the next call.
        told.swap(m_told);
    }
    for (const std::wstring& name : told) {
        CKQClipartLoadNotificationMessage message(name, 0, 0, 0);
        NotifyAll(&message);
    }
    return static_cast<int>(told.size());
}

void CKQClipartManager::WaitUntilIdle()
{
    std::unique_lock<std::mutex> hold(m_lock);
    // An empty queue is not enough: Run takes a job off the queue before working on it. It sets
    // m_busy under the same lock, so no moment between the two looks idle.
    m_idle.wait(hold, [this] { return m_jobs.empty() && !m_busy; });
}

// ---- collections -------------------------------------------------------------

const CKQClipartManager::Collection* CKQClipartManager::Find(const std::wstring& displayName) const
{
    // Shown names are not the map's key, so this is a linear search. If two collections share a
    // name, the first in folder order wins, here as in GetClipartFolderPathByClipartFolderName.
    for (const auto& [folder, collection] : m_collections)
        if (collection.name == displayName)
            return &collection;
    return nullptr;
}

CKQClipartManager::Collection* CKQClipartManager::Find(const std::wstring& displayName)
{
    return const_cast<Collection*>(static_cast<const CKQClipartManager*>(this)->Find(displayName));
}

void CKQClipartManager::GetClipartNames(std::vector<std::wstring>& folders, std::vector<std::wstring>* displayNames) const
{
    // Both lists are appended to, not cleared. They match place by place if the caller passes them
    // with equal lengths.
    for (const auto& [folder, collection] : m_collections) {
        folders.push_back(folder);
        if (displayNames != nullptr)
            displayNames->push_back(collection.name);
    }
}

std::wstring CKQClipartManager::GetClipartFolderPathByClipartFolderName(const std::wstring& displayName) const
{
    for (const auto& [folder, collection] : m_collections)
        if (collection.name == displayName)
            return folder;
    return std::wstring();
}

std::wstring CKQClipartManager::GetClipartFolderNameByClipartFolderPath(const std::wstring& folder) const
{
    const auto found = m_collections.find(folder);
    return found != m_collections.end() ? found->second.name : std::wstring();
}

// The loading flag is set under the lock before the job is queued, so repeated requests queue one
// load. A collection that the main thread loaded while the worker was still on it also returns
// early, because the worker tells its end in any case.
void CKQClipartManager::LoadClipartImages(const std::wstring& displayName)
{
    Collection* collection = Find(displayName);
    if (collection == nullptr)
        return;
    bool loaded = false;
    Waker waker;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        if (collection->loading)
            return;
        loaded = collection->loaded;
        if (loaded) {
            // Told again, so a browser that asked hears the answer.
            m_told.push_back(displayName);
            waker = m_waker;
        } else {
            collection->loading = true;
        }
    }
    if (loaded) {
        // Called without the lock, on a copy, so a waker that comes back into the manager does not
        // block on m_lock.
        if (waker)
            waker();
        return;
    }
    Job job;
    job.folder = GetClipartFolderPathByClipartFolderName(displayName);
    Queue(std::move(job));
}

// Decodes without the lock and looks at the flag again before storing. Whichever thread stores
// first wins and the other's lists are dropped, so a bitmap already given out by GetImageByID is
// not replaced. No listener is told, and the loading flag is left for the worker to clear.
void CKQClipartManager::LoadCliparts_MainThread(const std::wstring& displayName)
{
    Collection* collection = Find(displayName);
    if (collection == nullptr)
        return;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        if (collection->loaded)
            return;
    }
    std::unique_ptr<CVJImageList> images;
    std::vector<bool> failed;
    Decode(*collection, images, failed);
    std::lock_guard<std::mutex> hold(m_lock);
    if (collection->loaded)
        return;
    collection->images = std::move(images);
    collection->failed = std::move(failed);
    collection->loaded = true;
}

int CKQClipartManager::IsClipartLoad(const std::wstring& displayName) const
{
    if (displayName.empty())
        return 1;
    const Collection* collection = Find(displayName);
    if (collection == nullptr)
        return 0;
    std::lock_guard<std::mutex> hold(m_lock);
    return collection->loaded ? 1 : 0;
}

int CKQClipartManager::IsClipartInLoad(const std::wstring& displayName) const
{
    if (displayName.empty())
        return 1;
    const Collection* collection = Find(displayName);
    if (collection == nullptr)
        return 0;
    std::lock_guard<std::mutex> hold(m_lock);
    // A collection loaded on the main thread while its job still runs has both flags set; it
    // counts as loaded, not as in load.
    return collection->loading && !collection->loaded ? 1 : 0;
}

void CKQClipartManager::GetClipartImages(const std::wstring& displayName, CVJImageList* target)
{
    const Collection* collection = Find(displayName);
    if (target == nullptr || collection == nullptr)
        return;
    // This must come before the lock is taken: the call locks m_lock itself, and the mutex is not
    // recursive.
    LoadCliparts_MainThread(displayName);
    std::lock_guard<std::mutex> hold(m_lock);
    if (collection->images == nullptr)
        return;
    for (const auto& [index, bitmap] : collection->images->GetImages())
        target->AddNewImage(index, bitmap);
}

// Reads nothing but the collection's paths and writes nothing but the caller's lists, which is why
// either thread may run it without m_lock. Afterwards the failed list has one entry per path, and
// each image is stored under the index of its path.
void CKQClipartManager::Decode(const Collection& collection, std::unique_ptr<CVJImageList>& images,
                               std::vector<bool>& failed)
{
    images = std::make_unique<CVJImageList>(true, 0);
    failed.assign(collection.paths.size(), false);
    for (std::size_t index = 0; index < collection.paths.size(); ++index) {
        std::unique_ptr<GYBMContext> bitmap = Decoded(collection.paths[index]);
        // A cell of its own keeps the later pictures at their places.
        if (bitmap == nullptr) {
            failed[index] = true;
            bitmap = Blank(kThumbnailSize);
        }
        // The bitmap is let go only when the list has accepted it; otherwise the unique_ptr still
        // frees it.
        if (bitmap != nullptr && images->AddNewImage(static_cast<int>(index), bitmap.get()) >= 0)
            bitmap.release();
    }
}

// ---- picture IDs -------------------------------------------------------------

int CKQClipartManager::GetImageID(int index, const std::wstring& displayName)
{
    if (index < 0)
        return -1;
    if (!displayName.empty()) {
        const Collection* collection = Find(displayName);
        // The ID is pure arithmetic and needs no load: index 1 in a collection whose first ID is 3
        // gives 4.
        return collection != nullptr ? collection->firstID + index : -1;
    }
    if (index >= GetMyPicturesCount())
        return -1;
    const std::wstring& path = m_vecUserPaths[static_cast<std::size_t>(index)];
    // Inserted again it is the same embedded picture, not another copy.
    const auto known = m_embeddedOfPath.find(path);
    // The map is keyed by path and outlives a change of folder, so returning to a folder finds the
    // same embedded IDs.
    if (known != m_embeddedOfPath.end())
        return known->second;
    const int id = AddEmbImage(path);
    // Failures are not remembered, so a file that did not decode is tried again at the next call.
    if (id >= 0)
        m_embeddedOfPath.emplace(path, id);
    return id;
}

// The reverse of the ID arithmetic, checked against the named range. With collections of 3 and 2
// pictures, ID 4 gives offset 1 under the second one's name and false under the first's or the
// empty name; ID 5 with the empty name gives offset 0 if the user has a picture. The offset is
// left untouched when the answer is false.
bool CKQClipartManager::GetImageOffset(int id, int& offset, const std::wstring& displayName) const
{
    const Collection* collection = displayName.empty() ? nullptr : Find(displayName);
    if (!displayName.empty() && collection == nullptr)
        return false;
    if (id < 0 || id >= m_nCollectionPictures + GetMyPicturesCount())
        return false;
    if (collection != nullptr) {
        if (id < collection->firstID || id >= collection->firstID + static_cast<int>(collection->paths.size()))
            return false;
        offset = id - collection->firstID;
        return true;
    }
    if (id < m_nCollectionPictures)
        return false;
    offset = id - m_nCollectionPictures;
    return true;
}

GYBMContext* CKQClipartManager::GetImageByID(int id)
{
    if (id < 0)
        return nullptr;
    // Embedded IDs are sorted out first, as the tests below know only the two listed ranges: 5002
    // becomes 2 in the embedded list.
    if (id >= kFirstEmbeddedID)
        return m_pEmbImages->GetImageByID(id - kFirstEmbeddedID);
    if (id < m_nCollectionPictures) {
        for (const auto& [folder, collection] : m_collections) {
            const int index = id - collection.firstID;
            if (index < 0 || index >= static_cast<int>(collection.paths.size()))
                continue;
            std::lock_guard<std::mutex> hold(m_lock);
            // A failed picture has a blank cell in the list for display. Returning null here keeps
            // that blank from being taken for the picture itself.
            if (!collection.loaded || collection.failed[static_cast<std::size_t>(index)])
                return nullptr;
            return collection.images->GetImageByID(index);
        }
        return nullptr;
    }
    const int index = id - m_nCollectionPictures;
    if (index >= GetMyPicturesCount())
        return nullptr;
    // No lock is needed because the worker does not touch this map. The bitmap stays owned here
    // until AddImagesFromFolder clears the map, which ends the pointers given out. A failed decode
    // leaves a null entry, so the next call tries again.
    auto& picture = m_userPictures[index];
    if (picture == nullptr)
        picture = Decoded(m_vecUserPaths[static_cast<std::size_t>(index)]);
    return picture.get();
}

// Works from the listings alone, so it answers before a load and for files that do not decode.
// Embedded IDs give an empty string.
std::wstring CKQClipartManager::GetImagePathByID(int id) const
{
    if (id < 0 || id >= m_nCollectionPictures + GetMyPicturesCount())
        return std::wstring();
    if (id >= m_nCollectionPictures)
        return m_vecUserPaths[static_cast<std::size_t>(id - m_nCollectionPictures)];
    for (const auto& [folder, collection] : m_collections) {
        const int index = id - collection.firstID;
        if (index >= 0 && index < static_cast<int>(collection.paths.size()))
            return collection.paths[static_cast<std::size_t>(index)];
    }
    return std::wstring();
}

// ---- the user's folder -------------------------------------------------------

void CKQClipartManager::AddImagesFromFolder(const std::wstring& folder)
{
    std::vector<std::wstring> paths;
    IKQAppFunctions::GetKQAppFunctions()->GetPicturePaths(paths, folder);
    // The user's pictures share the range below 5000 with the collections: after 1200 collection
    // pictures, at most 3800 files are kept.
    const int room = std::max(0, kFirstEmbeddedID - m_nCollectionPictures);
    if (static_cast<int>(paths.size()) > room)
        paths.resize(static_cast<std::size_t>(room));
    // A copy stays for the main thread while the list itself moves into the job, so the worker
    // reads its paths without locking.
    m_vecUserPaths = paths;
    m_userPictures.clear();
    m_strUserFolder = folder;
    Job job;
    job.paths = std::move(paths);
    {
        std::lock_guard<std::mutex> hold(m_lock);
        // A job of the folder before stops at its next picture.
        job.generation = ++m_generation;
        job.thumbnailCache = CKQThumbnailCache::UserFolder();
        // Clearing and resizing happen in the same locked section as the new generation. A decoder
        // of the old job compares generations under this lock before storing, so it can't put its
        // picture into a place of the new folder.
        m_thumbnails.clear();
        m_thumbnails.resize(job.paths.size());
        // Thumbnail jobs are known by their empty folder. Those still waiting are for a replaced
        // listing and are dropped, while queued collection loads stay.
        m_jobs.erase(std::remove_if(m_jobs.begin(), m_jobs.end(), [](const Job& queued) { return queued.folder.empty(); }),
                     m_jobs.end());
    }
    // An empty folder needs no job; the raised generation has already stopped the old one.
    if (!job.paths.empty())
        Queue(std::move(job));
    // The old thumbnails are gone: a browser showing the user's pictures
    // stages the new ones (blanks until they come) before it draws again.
    CKQClipartLoadNotificationMessage replaced(std::wstring(), 0, 0, 0);
    NotifyAll(&replaced);
}

int CKQClipartManager::GetPictures(CVJImageList* target) const
{
    if (target == nullptr)
        return 0;
    int count = 0;
    std::lock_guard<std::mutex> hold(m_lock);
    for (std::size_t index = 0; index < m_thumbnails.size(); ++index) {
        // Null means not decoded yet. Failed files hold a blank bitmap and are counted: of 10
        // places with 7 done, one of them a failure, the answer is 7.
        if (m_thumbnails[index].bitmap == nullptr)
            continue;
        target->AddNewImage(static_cast<int>(index), m_thumbnails[index].bitmap.get());
        ++count;
    }
    return count;
}

bool CKQClipartManager::IsThumbnailMissing(int index) const
{
    std::lock_guard<std::mutex> hold(m_lock);
    // A place outside the listing counts as missing, a failed file with its blank cell does not.
    return index < 0 || index >= static_cast<int>(m_thumbnails.size()) ||
           m_thumbnails[static_cast<std::size_t>(index)].bitmap == nullptr;
}

// ---- embedded pictures -------------------------------------------------------

int CKQClipartManager::AddEmbImage(GYBMContext* bitmap)
{
    const int id = m_pEmbImages->AddNewImage(bitmap);
    // Shifts the list's own ID into the embedded range, so 2 becomes 5002; GetImageByID takes the
    // shift off again.
    return id >= 0 ? id + kFirstEmbeddedID : CVJImageList::kNoID;
}

int CKQClipartManager::AddEmbImage(const std::wstring& path)
{
    const int id = m_pEmbImages->AddNewImage(path);
    return id >= 0 ? id + kFirstEmbeddedID : CVJImageList::kNoID;
}

bool CKQClipartManager::StorePreferences(CQKPreferencesArch& archive) const
{
    if (!archive.OpenBlock(kBlock))
        return false;
    const bool written = archive.WriteValue(kFolderKey, m_strUserFolder);
    // Closed whether or not the write succeeded, so the archive is not left inside this block.
    archive.CloseBlock();
    return written;
}

// ---- the worker --------------------------------------------------------------

void CKQClipartManager::Queue(Job job)
{
    {
        std::lock_guard<std::mutex> hold(m_lock);
        if (m_stop)
            return;
        m_jobs.push_back(std::move(job));
        // The thread starts with the first job, so a manager that loads nothing has none. Testing
        // and starting under the lock keeps it to one worker; the new thread waits at m_lock until
        // this section ends.
        if (!m_worker.joinable())
            m_worker = std::thread([this] { Run(); });
    }
    m_wake.notify_one();
}

void CKQClipartManager::Run()
{
    // Loads are background work: the main thread, which draws and answers
    // the user, goes first when both want a processor (the decoders the
    // worker starts take its priority).
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), kWorkerNice);
    for (;;) {
        Job job;
        {
            // Each pass first marks the job before as done and wakes WaitUntilIdle if nothing is
            // queued. It then sleeps until there is a job or a stop, and the stop is tested first
            // so that no new job begins.
            std::unique_lock<std::mutex> hold(m_lock);
            m_busy = false;
            if (m_jobs.empty())
                m_idle.notify_all();
            m_wake.wait(hold, [this] { return m_stop || !m_jobs.empty(); });
            if (m_stop)
                break;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
            m_busy = true;
        }
        // The job runs with the lock released, so the main thread can queue more work or read
        // finished pictures meanwhile.
        if (!job.folder.empty())
            LoadCollection(job.folder);
        else
            LoadThumbnails(job);
    }
    // Leaving on a stop skips the idle report at the top of the loop, so it is made here for a
    // thread still in WaitUntilIdle.
    std::lock_guard<std::mutex> hold(m_lock);
    m_busy = false;
    m_idle.notify_all();
}

void CKQClipartManager::LoadCollection(const std::wstring& folder)
{
    const auto found = m_collections.find(folder);
    if (found == m_collections.end())
        return;
    Collection& collection = found->second;
    std::unique_ptr<CVJImageList> images;
    std::vector<bool> failed;
    bool loadedMeanwhile = false;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        // If the main thread has loaded the collection since the job was queued, the decoding is
        // skipped.
        loadedMeanwhile = collection.loaded;
    }
    if (!loadedMeanwhile)
        Decode(collection, images, failed);
    {
        std::lock_guard<std::mutex> hold(m_lock);
        // Tested again, since the main thread may have loaded it during the decoding; its lists
        // then stay. Both flags change in one locked section, so no reader sees the collection as
        // neither loading nor loaded.
        if (!collection.loaded) {
            collection.images = std::move(images);
            collection.failed = std::move(failed);
            collection.loaded = true;
        }
        collection.loading = false;
    }
    Told(collection.name);
}

// Each decoder draws the next index from a shared atomic counter, so no file is done twice and a
// slow photo does not hold up the others. The generation is tested before each picture, to stop
// early, and again before storing, because the folder may have changed during the decoding.
void CKQClipartManager::LoadThumbnails(const Job& job)
{
    // Decoding a photo is nearly all of a thumbnail's cost: the job's
    // files are shared out among the processors this process may use, the
    // worker being one of the decoders.
    const CKQThumbnailCache cache(job.thumbnailCache);
    std::atomic<std::size_t> next{0};
    std::mutex reportLock;
    auto reported = std::chrono::steady_clock::now();
    bool unreported = false;
    auto decode = [&] {
        for (std::size_t index = next++; index < job.paths.size(); index = next++) {
            {
                std::lock_guard<std::mutex> hold(m_lock);
                if (m_stop || job.generation != m_generation)
                    return;
            }
            std::unique_ptr<GYBMContext> bitmap = MakeThumbnail(job.paths[index], kThumbnailSize, cache);
            const bool failed = bitmap == nullptr;
            if (failed)
                bitmap = Blank(kThumbnailSize);
            {
                std::lock_guard<std::mutex> hold(m_lock);
                if (job.generation != m_generation || index >= m_thumbnails.size())
                    return;
                m_thumbnails[index].bitmap = std::move(bitmap);
                m_thumbnails[index].failed = failed;
            }
            // Taken only after m_lock has been released. Told takes m_lock while this lock is
            // held, so taking the two in the opposite order elsewhere could deadlock.
            std::lock_guard<std::mutex> hold(reportLock);
            unreported = true;
            const auto now = std::chrono::steady_clock::now();
            // Pictures ready 30, 80 and 120 ms after the start cause one report, at 120 ms, which
            // covers all three; the next can come from 220 ms on.
            if (now - reported >= kThumbnailReport) {
                Told(kUserPictures);
                reported = now;
                unreported = false;
            }
        }
    };
    std::vector<std::thread> helpers;
    // Never more decoders than files: with 4 processors and 3 paths, two helpers start and the
    // worker is the third.
    const std::size_t decoders = std::min<std::size_t>(Decoders(), job.paths.size());
    for (std::size_t k = 1; k < decoders; ++k)
        helpers.emplace_back(decode);
    decode();
    // The helpers' memory goes with them; the worker's is given back too.
    GYPngThumbnail::ReleaseThreadScratch();
    // The helpers use this function's locals by reference, so they must end before it returns.
    // After the joins, unreported can be read without its lock.
    for (std::thread& helper : helpers)
        helper.join();
    bool current = false;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        current = job.generation == m_generation;
    }
    // Tells of the last pictures, which came too soon after the previous report. Nothing is told
    // for a replaced folder, whose thumbnails are gone.
    if (unreported && current)
        Told(kUserPictures);
}

void CKQClipartManager::Told(const std::wstring& name)
{
    Waker waker;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        // One report of a name waiting is enough: the reader reads all.
        if (std::find(m_told.begin(), m_told.end(), name) == m_told.end())
            m_told.push_back(name);
        waker = m_waker;
    }
    // The waker is called even when the name was waiting already, and always outside m_lock.
    if (waker)
        waker();
}
