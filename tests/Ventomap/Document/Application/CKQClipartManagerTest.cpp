// The clipart manager over a clipart folder of the test's own: picture IDs
// across collections, the user's folder and embedded pictures; loads on
// the worker that never hold the main thread up, told on the main thread;
// the user's folder as thumbnails; the folder kept with the preferences.

#include "CKQApplication.h"
#include "CKQClipartLoadNotificationMessage.h"
#include "CKQClipartManager.h"
#include "CQKAppProperty.h"
#include "CQKListener.h"
#include "CQKPreferencesArch.h"
#include "CKQThumbnailCache.h"
#include "CVJImageList.h"
#include "GYBMContext.h"
#include "IKQAppFunctions.h"
#include "KQAppFunctions.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace clipart_manager_test {

namespace fs = std::filesystem;

const std::wstring kStore = L"Clipart Manager Test";

// Hears the loads' ends, and on which thread.
class LoadListener : public CQKListener {
public:
    QKLong OnNotify(CQKBroadcaster const*, CQKNotification* n) override
    {
        if (auto* loaded = dynamic_cast<CKQClipartLoadNotificationMessage*>(n)) {
            names.push_back(loaded->GetName());
            onOtherThread = onOtherThread || std::this_thread::get_id() != m_thread;
        }
        return 0;
    }
    std::vector<std::wstring> names;
    bool onOtherThread = false;

private:
    std::thread::id m_thread = std::this_thread::get_id();
};

// A clipart folder with collections "A" (3 pictures) and "B" (2), and an
// empty one, "Empty"; the preferences in a folder of their own.
class ClipartManagerTest : public ::testing::Test {
protected:
    ClipartManagerTest()
    {
        const char* previous = std::getenv("XDG_CONFIG_HOME");
        if (previous != nullptr)
            m_savedConfig = previous;
        setenv("XDG_CONFIG_HOME", (m_config.Path() / "config").c_str(), 1);
        // The thumbnails go into a cache of the test's own.
        if (const char* cache = std::getenv("XDG_CACHE_HOME"))
            m_savedCache = cache;
        setenv("XDG_CACHE_HOME", (m_config.Path() / "cache").c_str(), 1);
        IQKAppProperty::AddPropertyType(aptApplication, kStore);
        IKQAppFunctions::ReleaseKQAppFunctions();
        m_icons = fs::path(IKQAppFunctions::GetKQAppFunctions()->GetIconsPath());
        dynamic_cast<KQAppFunctions*>(IKQAppFunctions::GetKQAppFunctions())->SetAppPath(m_data.Wide());
        Pictures("Clipart/A", {"green_dot", "plus", "hyperlink"});
        Pictures("Clipart/B", {"task_note", "hyperlink"});
        fs::create_directories(m_data.Path() / "Clipart" / "Empty");
    }
    ~ClipartManagerTest() override
    {
        IQKAppProperty::RemovePropertyType(aptApplication);
        IKQAppFunctions::ReleaseKQAppFunctions();
        if (m_savedConfig)
            setenv("XDG_CONFIG_HOME", m_savedConfig->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        if (m_savedCache)
            setenv("XDG_CACHE_HOME", m_savedCache->c_str(), 1);
        else
            unsetenv("XDG_CACHE_HOME");
    }

    // Copies of the data folder's icons, named 1.png, 2.png, ... in order.
    fs::path Pictures(const std::string& folder, const std::vector<std::string>& icons)
    {
        const fs::path into = m_data.Path() / folder;
        fs::create_directories(into);
        int number = 0;
        for (const std::string& icon : icons)
            fs::copy_file(m_icons / (icon + ".png"), into / (std::to_string(++number) + ".png"));
        return into;
    }
    static std::optional<std::wstring> StoredFolder()
    {
        IQKAppProperty::RemovePropertyType(aptApplication);
        IQKAppProperty::AddPropertyType(aptApplication, kStore);
        CQKPreferencesArch archive(CQKArch::smLoad);
        std::wstring folder;
        if (!archive.OpenBlock(L"Preferences") || !archive.ReadValue(L"CurrentPicturePath", folder))
            return std::nullopt;
        return folder;
    }

    TempFolder m_config;
    TempFolder m_data;
    fs::path m_icons;
    std::optional<std::string> m_savedConfig;
    std::optional<std::string> m_savedCache;
};

// IDs run across the collections in folder order, then the user's
// pictures; an empty folder is no collection.
TEST_F(ClipartManagerTest, PictureIDsRunThroughTheCollectionsThenTheUsersPictures)
{
    const fs::path mine = Pictures("Mine", {"yellow_dot"});
    CKQClipartManager clipart;
    clipart.Initialize();
    clipart.AddImagesFromFolder(mine.wstring());

    std::vector<std::wstring> folders;
    std::vector<std::wstring> names;
    clipart.GetClipartNames(folders, &names);
    EXPECT_EQ(folders, (std::vector<std::wstring>{L"A", L"B"})) << "the empty folder is not listed";
    EXPECT_EQ(clipart.GetCollectionCount(), 5);
    EXPECT_EQ(clipart.GetImageID(1, L"B"), 4);
    int offset = -1;
    EXPECT_TRUE(clipart.GetImageOffset(4, offset, L"B"));
    EXPECT_EQ(offset, 1);
    EXPECT_TRUE(clipart.GetImageOffset(5, offset, L""));
    EXPECT_EQ(offset, 0);
    EXPECT_FALSE(clipart.GetImageOffset(4, offset, L"A")) << "not one of A's";
    EXPECT_FALSE(clipart.GetImageOffset(6, offset, L"")) << "past the user's pictures";
    EXPECT_EQ(clipart.GetImageID(0, L"Nothing"), -1);
    EXPECT_EQ(clipart.IsClipartLoad(L""), 1);
    EXPECT_EQ(clipart.IsClipartLoad(L"Nothing"), 0);

    EXPECT_EQ(clipart.GetImageByID(4), nullptr) << "B is not loaded, and reading starts no load";
    EXPECT_EQ(clipart.IsClipartInLoad(L"B"), 0);
    GYBMContext* user = clipart.GetImageByID(5);
    ASSERT_NE(user, nullptr) << "the user's first picture";
    EXPECT_EQ(user->GetWidth(), 8);
    EXPECT_EQ(clipart.GetImagePathByID(5), (mine / "1.png").wstring());
    EXPECT_EQ(clipart.GetImagePathByID(1), (m_data.Path() / "Clipart" / "A" / "2.png").wstring());
}

// A load runs on the worker, and its end is told on the main thread when
// the main loop delivers it; a collection loaded already is told again
// without being read again.
TEST_F(ClipartManagerTest, ALoadEndsOnTheMainThreadAndALoadedCollectionIsToldAgainWithoutAReload)
{
    CKQClipartManager clipart;
    clipart.Initialize();
    LoadListener listener;
    clipart.AddListener(&listener);
    int wakes = 0;
    clipart.SetMainLoopWaker([&wakes] { ++wakes; });

    clipart.LoadClipartImages(L"A");
    clipart.WaitUntilIdle();
    EXPECT_TRUE(listener.names.empty()) << "nothing is told on the worker";
    EXPECT_EQ(wakes, 1);
    EXPECT_EQ(clipart.DeliverLoadNotifications(), 1);
    EXPECT_EQ(listener.names, std::vector<std::wstring>{L"A"});
    EXPECT_FALSE(listener.onOtherThread);
    EXPECT_EQ(clipart.IsClipartLoad(L"A"), 1);
    GYBMContext* first = clipart.GetImageByID(0);
    ASSERT_NE(first, nullptr);

    clipart.LoadClipartImages(L"A");
    clipart.WaitUntilIdle();
    EXPECT_EQ(clipart.DeliverLoadNotifications(), 1);
    EXPECT_EQ(listener.names, (std::vector<std::wstring>{L"A", L"A"}));
    EXPECT_EQ(clipart.GetImageByID(0), first) << "not read again";

    // A listener gone before the delivery hears nothing.
    clipart.LoadClipartImages(L"B");
    clipart.WaitUntilIdle();
    clipart.RemoveListener(&listener);
    EXPECT_EQ(clipart.DeliverLoadNotifications(), 1);
    EXPECT_EQ(listener.names.size(), 2u);

    CVJImageList shown(false, 0);
    clipart.GetClipartImages(L"B", &shown);
    EXPECT_EQ(shown.GetCount(), 2u);
    EXPECT_EQ(shown.GetImageByID(1), clipart.GetImageByID(4));
}

// The worker stuck on a file (a pipe nobody writes yet) holds none of the
// main thread's calls up, and queues the next load behind it; the file
// that does not decode keeps its place, so the pictures after it keep
// their IDs.
TEST_F(ClipartManagerTest, AWorkerStuckOnAFileHoldsNoReaderUp)
{
    const fs::path slow = m_data.Path() / "Clipart" / "A" / "2.png";
    fs::remove(slow);
    ASSERT_EQ(mkfifo(slow.c_str(), 0600), 0);
    CKQClipartManager clipart;
    clipart.Initialize();
    clipart.LoadClipartImages(L"A");
    clipart.LoadClipartImages(L"B");
    EXPECT_EQ(clipart.IsClipartInLoad(L"A"), 1);
    EXPECT_EQ(clipart.IsClipartLoad(L"A"), 0);
    EXPECT_EQ(clipart.GetImageByID(0), nullptr);
    int offset = -1;
    EXPECT_TRUE(clipart.GetImageOffset(4, offset, L"B"));
    EXPECT_EQ(clipart.GetImageID(2, L"A"), 2);
    clipart.LoadCliparts_MainThread(L"B");
    EXPECT_NE(clipart.GetImageByID(3), nullptr) << "loaded here while the worker waits";

    // The pipe opened for writing lets the worker on.
    const int writer = ::open(slow.c_str(), O_WRONLY);
    ASSERT_GE(writer, 0);
    ::close(writer);
    clipart.WaitUntilIdle();
    EXPECT_EQ(clipart.IsClipartLoad(L"A"), 1);
    EXPECT_NE(clipart.GetImageByID(0), nullptr);
    EXPECT_EQ(clipart.GetImageByID(1), nullptr) << "the pipe is no picture";
    ASSERT_NE(clipart.GetImageByID(2), nullptr);
    EXPECT_EQ(clipart.GetImageByID(2)->GetWidth(), 16) << "the third picture, at its own place";
    EXPECT_EQ(clipart.DeliverLoadNotifications(), 2);
}

// The user's folder: every file has its ID at once, thumbnails come from
// the worker (a blank one for a file that does not decode, which inserts
// nothing); a picture inserted twice is embedded once.
TEST_F(ClipartManagerTest, TheUsersFolderComesAsThumbnailsAndAPictureIsEmbeddedOnce)
{
    const fs::path mine = Pictures("Mine", {"green_dot", "html_page_preview"});
    { std::ofstream(mine / "3.png") << "damaged"; }
    CKQClipartManager clipart;
    clipart.Initialize();
    clipart.AddImagesFromFolder(mine.wstring());
    EXPECT_EQ(clipart.GetMyPicturesCount(), 3);
    EXPECT_EQ(clipart.GetMyPicturesFolder(), mine.wstring());
    clipart.WaitUntilIdle();
    EXPECT_EQ(clipart.DeliverLoadNotifications(), 1);

    CVJImageList thumbnails(false, 0);
    EXPECT_EQ(clipart.GetPictures(&thumbnails), 3);
    for (int index = 0; index < 3; ++index) {
        ASSERT_NE(thumbnails.GetImageByID(index), nullptr) << index;
        EXPECT_EQ(thumbnails.GetImageByID(index)->GetWidth(), CKQClipartManager::kThumbnailSize);
    }
    EXPECT_EQ(clipart.GetImageByID(7), nullptr) << "the damaged file has no picture";
    EXPECT_EQ(clipart.GetImageID(2, L""), -1);

    int const embedded = clipart.GetImageID(1, L"");
    EXPECT_GE(embedded, CKQClipartManager::kFirstEmbeddedID);
    EXPECT_EQ(clipart.GetImageID(1, L""), embedded) << "embedded once";
    ASSERT_NE(clipart.GetImageByID(embedded), nullptr);
    EXPECT_GT(clipart.GetImageByID(embedded)->GetWidth(), CKQClipartManager::kThumbnailSize)
        << "the whole picture, not its thumbnail";

    // Another folder replaces the pictures; the old one's thumbnails stop.
    const fs::path other = Pictures("Other", {"plus"});
    clipart.AddImagesFromFolder(other.wstring());
    EXPECT_EQ(clipart.GetMyPicturesCount(), 1);
    clipart.WaitUntilIdle();
    CVJImageList again(false, 0);
    EXPECT_EQ(clipart.GetPictures(&again), 1);
}

// A thumbnail made once is kept in the desktop's shared cache and read
// from there the next time (here a cached one of another colour shows it
// is not decoded again); a file changed since is decoded again.
TEST_F(ClipartManagerTest, ThumbnailsAreKeptInTheDesktopsCacheForNextTime)
{
    const fs::path mine = Pictures("Mine", {"html_page_preview", "green_dot"});
    const fs::path thumbnails = m_config.Path() / "cache" / "thumbnails" / "normal";
    {
        CKQClipartManager clipart;
        clipart.AddImagesFromFolder(mine.wstring());
        clipart.WaitUntilIdle();
    }
    std::vector<fs::path> cached;
    for (const auto& entry : fs::directory_iterator(thumbnails))
        cached.push_back(entry.path());
    ASSERT_EQ(cached.size(), 2u);

    // Each cached thumbnail replaced by a black one of the same file.
    const CKQThumbnailCache cache((m_config.Path() / "cache" / "thumbnails").string());
    GYSurfacePtr black = GYNewWorkingSurface(8, 8);
    cairo_t* cr = cairo_create(black.get());
    cairo_paint(cr);
    cairo_destroy(cr);
    for (const char* name : {"1.png", "2.png"}) {
        struct stat info {};
        ASSERT_EQ(::stat((mine / name).c_str(), &info), 0);
        const auto key = CKQThumbnailCache::KeyOf((mine / name).string(), info.st_mtim.tv_sec, info.st_size);
        ASSERT_TRUE(cache.Store(*key, black.get(), 8, 8));
    }
    // The second file changes: its thumbnail is stale.
    fs::last_write_time(mine / "2.png", fs::last_write_time(mine / "2.png") + std::chrono::hours(1));

    CKQClipartManager clipart;
    clipart.AddImagesFromFolder(mine.wstring());
    clipart.WaitUntilIdle();
    CVJImageList shown(false, 0);
    ASSERT_EQ(clipart.GetPictures(&shown), 2);
    const auto centre = [&shown](int index) {
        cairo_surface_t* surface = shown.GetImageByID(index)->GetSurface();
        std::uint32_t pixel = 0;
        std::memcpy(&pixel, cairo_image_surface_get_data(surface) + 32 * cairo_image_surface_get_stride(surface) + 32 * 4, 4);
        return pixel;
    };
    EXPECT_EQ(centre(0), 0xFF000000u) << "the cached thumbnail";
    EXPECT_NE(centre(1), 0xFF000000u) << "decoded again";
}

// A file that does not decode is noted in the desktop's cache and shown
// blank from the note the next time (here a picture put in its place
// with the old time shows it is not decoded again), until it changes.
TEST_F(ClipartManagerTest, AFileThatDoesNotDecodeIsNotDecodedAgainUntilItChanges)
{
    const fs::path mine = m_data.Path() / "Mine";
    fs::create_directories(mine);
    { std::ofstream(mine / "1.png") << "damaged"; }
    const fs::path notes = m_config.Path() / "cache" / "thumbnails" / "fail" / "ventomap";
    const auto centreOfFirst = [&mine]() {
        CKQClipartManager clipart;
        clipart.AddImagesFromFolder(mine.wstring());
        clipart.WaitUntilIdle();
        CVJImageList shown(false, 0);
        EXPECT_EQ(clipart.GetPictures(&shown), 1);
        cairo_surface_t* surface = shown.GetImageByID(0)->GetSurface();
        std::uint32_t pixel = 0;
        std::memcpy(&pixel, cairo_image_surface_get_data(surface) + 32 * cairo_image_surface_get_stride(surface) + 32 * 4, 4);
        return pixel;
    };
    EXPECT_EQ(centreOfFirst(), 0u) << "blank";
    int noted = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(notes))
        ++noted;
    EXPECT_EQ(noted, 1);

    const auto time = fs::last_write_time(mine / "1.png");
    fs::copy_file(m_icons / "green_dot.png", mine / "1.png", fs::copy_options::overwrite_existing);
    fs::last_write_time(mine / "1.png", time);
    EXPECT_EQ(centreOfFirst(), 0u) << "the note holds";

    fs::last_write_time(mine / "1.png", time + std::chrono::hours(1));
    EXPECT_NE(centreOfFirst(), 0u) << "decoded again";
}

// The picture folder is kept with the other preferences when they are
// stored at quit, and read at the next start; the manager's end stores
// nothing.
TEST_F(ClipartManagerTest, ThePictureFolderIsStoredWithThePreferencesAtQuit)
{
    const fs::path mine = Pictures("Mine", {"plus"});
    {
        CKQClipartManager alone;
        alone.AddImagesFromFolder(mine.wstring());
    }
    EXPECT_FALSE(StoredFolder().has_value()) << "not by the destructor";
    {
        CKQApplication application;
        application.GetClipartManager().AddImagesFromFolder(mine.wstring());
        ASSERT_TRUE(application.StorePreferences());
    }
    EXPECT_EQ(StoredFolder(), mine.wstring());
    CKQClipartManager next;
    EXPECT_EQ(next.GetMyPicturesFolder(), mine.wstring());
}

}  // namespace clipart_manager_test
