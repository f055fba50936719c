// A write that does not complete is a failed save: the archive's error
// state says so, and a save through CQKSafeFileSave leaves the previous
// file as it was. Proved on a full device and under a file-size limit.

#include "CQKArch.h"
#include "CQKFile.h"
#include "CQKSafeFileSave.h"
#include "CQKXMLArch.h"
#include "StreamTestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr QKULong kLarge = 300 * 1024;

void WriteBytes(CQKArch& archive, QKULong count)
{
    std::string const chunk(4096, 'x');
    for (QKULong done = 0; done < count; done += chunk.size())
        archive.Write(chunk.data(), static_cast<QKULong>(chunk.size()), IQKBaseFile::dtBytes);
}

TEST(CQKArchWriteFailure, AFullDeviceFailsTheArchiveWhateverTheSize)
{
    // Small writes stay in the C library's buffer until the close; large
    // ones fail on the way.
    for (QKULong const size : {QKULong{16}, kLarge}) {
        CQKArch archive(L"/dev/full", CQKArch::smStore);
        ASSERT_TRUE(archive.IsOpen());
        WriteBytes(archive, size);
        EXPECT_FALSE(archive.Flush()) << size;
        archive.Close();
        EXPECT_EQ(archive.GetError(), EQKArchError::WriteFailed) << size;
        EXPECT_TRUE(archive.HasWriteFailed()) << size;
    }
}

TEST(CQKArchWriteFailure, AFileClosedOnAFullDeviceReportsIt)
{
    CQKFile file(L"/dev/full", IQKBaseFileStream::omWrite | IQKBaseFileStream::omBinary);
    ASSERT_TRUE(file.IsOpen());
    file << std::string("short enough to sit in the buffer");
    EXPECT_FALSE(file.HasWriteFailed());
    file.Close();
    EXPECT_TRUE(file.HasWriteFailed());
}

TEST(CQKArchWriteFailure, AnArchiveOverACallersBufferFailsWhenItIsFull)
{
    unsigned char buffer[8] = {};
    CQKArch archive(buffer, sizeof buffer, CQKArch::smStore);
    archive << 1 << 2;
    EXPECT_FALSE(archive.HasError());
    archive << 3;
    EXPECT_EQ(archive.GetError(), EQKArchError::WriteFailed);
}

// Runs `save` in a child process whose files may not pass 64 KB, with
// SIGXFSZ ignored as the application ignores it; answers the child's exit
// code (0: the save reported failure).
template <class Save>
int UnderFileSizeLimit(Save save)
{
    pid_t const child = ::fork();
    if (child == 0) {
        rlimit const limit{64 * 1024, 64 * 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, SIG_IGN);
        ::_exit(save() ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

TEST(CQKArchWriteFailure, ASaveBeyondTheFileSizeLimitFailsAndKeepsTheOriginal)
{
    ScratchFolder folder;
    Bytes const original = {'o', 'l', 'd'};
    WriteWholeFile(folder.Path("document"), original);
    std::wstring const target = folder.WidePath("document");

    // As a document saves: an archive over the temporary file, closed and
    // checked before the commit.
    EXPECT_EQ(UnderFileSizeLimit([&] {
                  CQKSafeFileSave save(target);
                  CQKArch archive(save.GetTemporaryPath().c_str(), CQKArch::smStore);
                  WriteBytes(archive, kLarge);
                  archive.Close();
                  return save.IsReady() && !archive.HasError() && save.Commit();
              }),
              0);
    EXPECT_EQ(ReadWholeFile(folder.Path("document")), original);

    // An XML file written in one piece.
    EXPECT_EQ(UnderFileSizeLimit([&] {
                  CQKXMLArch xml;
                  xml.GetRootNode()->SetText(std::wstring(kLarge, L'x'));
                  return xml.WriteXML(target);
              }),
              0);
    EXPECT_EQ(ReadWholeFile(folder.Path("document")), original);

    // Nothing is left beside the document.
    int entries = 0;
    for ([[maybe_unused]] auto const& entry : std::filesystem::directory_iterator(folder.Root()))
        ++entries;
    EXPECT_EQ(entries, 1);
}

TEST(CQKSafeFileSaveLinks, ASaveThroughASymbolicLinkReplacesTheFileItPointsTo)
{
    ScratchFolder folder;
    std::filesystem::create_directory(folder.Path("real"));
    WriteWholeFile(folder.Path("real/document"), {'o', 'l', 'd'});
    // A link to a link, the second one relative.
    std::filesystem::create_symlink("real/document", folder.Path("first"));
    std::filesystem::create_symlink(folder.Path("first"), folder.Path("link"));

    CQKSafeFileSave save(folder.WidePath("link"));
    ASSERT_TRUE(save.IsReady());
    ASSERT_TRUE(save.Write("new"));
    ASSERT_TRUE(save.Commit());

    EXPECT_TRUE(std::filesystem::is_symlink(folder.Path("link")));
    EXPECT_TRUE(std::filesystem::is_symlink(folder.Path("first")));
    EXPECT_EQ(ReadWholeFile(folder.Path("real/document")), (Bytes{'n', 'e', 'w'}));
    EXPECT_EQ(ReadWholeFile(folder.Path("link")), (Bytes{'n', 'e', 'w'}));
}

TEST(CQKSafeFileSaveLinks, OnlyAFileIsReplacedNeverAFolderAPipeOrADeviceBehindALink)
{
    ScratchFolder folder;
    std::filesystem::create_directory(folder.Path("folder"));
    ASSERT_EQ(::mkfifo(folder.Path("pipe").c_str(), 0600), 0);
    // A link to a device must not lead the rename to the device's place.
    std::filesystem::create_symlink("/dev/null", folder.Path("device"));
    for (char const* name : {"folder", "pipe", "device"}) {
        CQKSafeFileSave save(folder.WidePath(name));
        EXPECT_FALSE(save.IsReady()) << name;
        EXPECT_FALSE(save.Commit()) << name;
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path("folder")));
    EXPECT_TRUE(std::filesystem::is_fifo(folder.Path("pipe")));
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

}  // namespace
