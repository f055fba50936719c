/*
 * Exercises CQKFile on real files: temporary files and their folder, SaveAs, positions, gathered
 * writes, and text in UTF-8. Tests of temporary files run with XDG_RUNTIME_DIR and TMPDIR
 * redirected for their duration, so the files land in a scratch folder; the others create their
 * input through Fixture or write into a scratch folder. Results are mostly checked from outside
 * the object, by reading the whole file back or asking the file system, often after a scope has
 * closed the file, since closing is part of what is tested.
 */
#include "CQKFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "QKFileOps.h"
#include "StreamTestSupport.h"

namespace {

constexpr auto kReadBinary = IQKBaseFileStream::omRead | IQKBaseFileStream::omBinary;
// With omCreate, so that a path that does not exist yet can be opened.
constexpr auto kNewReadWrite =
    IQKBaseFileStream::omRead | IQKBaseFileStream::omWrite | IQKBaseFileStream::omBinary | IQKBaseFileStream::omCreate;

// Sets an environment variable for one scope.
class ScopedEnvironment {
public:
    // An empty optional removes the variable instead of setting it. Only the pointer to the name
    // is kept, so the name must outlive the object; a string literal does.
    ScopedEnvironment(const char* name, const std::optional<std::string>& value) : m_name(name)
    {
        // Copied into a string before the change, because setenv and unsetenv may invalidate what
        // getenv returned.
        if (const char* old = std::getenv(name)) m_old = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    // A variable that was not set before is removed again, not set to empty. Objects for the same
    // variable may be nested, since scopes end in reverse order and each puts back what it found.
    ~ScopedEnvironment()
    {
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

// Temporary files go below the scratch folder for the test's duration.
class TemporaryFileTest : public ::testing::Test {
protected:
    // Must be declared before the variables: m_runtime takes its value from this folder, and on
    // the way out the environment is restored before the folder goes.
    ScratchFolder m_folder;
    ScopedEnvironment m_runtime{"XDG_RUNTIME_DIR", m_folder.Root().string()};
    ScopedEnvironment m_tmp{"TMPDIR", std::nullopt};
};

TEST_F(TemporaryFileTest, CreatedPrivatelyAndDeletedWithTheObject)
{
    // Kept outside the scope, to look for the file after its object is gone.
    std::wstring name;
    {
        CQKFile file;
        // A null name asks for a temporary file.
        ASSERT_TRUE(file.Open(nullptr, IQKBaseFileStream::omRead | IQKBaseFileStream::omWrite | IQKBaseFileStream::omBinary));
        // More bits come back than the three flags passed in. Bits 8 and 16 are gone again once
        // SaveAs has given the file a lasting name.
        EXPECT_EQ(file.GetOpenMode(), 1u | 2u | 4u | 8u | 16u);
        name = file.GetFileName();
        const std::filesystem::path path(name);
        EXPECT_EQ(path.parent_path(), m_folder.Path("ventomap-" + std::to_string(geteuid())));
        struct stat info {};
        ASSERT_EQ(stat(path.parent_path().c_str(), &info), 0);
        // The folder must be open to its owner alone, with exactly these rights.
        EXPECT_EQ(info.st_mode & 0777, 0700u);
        ASSERT_EQ(stat(path.c_str(), &info), 0);
        // For the file only the group's and others' rights are checked; 077 masks out the owner's.
        EXPECT_EQ(info.st_mode & 077, 0u);
        file << 42;
        file.Seek(0, IQKBaseFile::spBegin);
        int value = 0;
        file >> value;
        EXPECT_EQ(value, 42);
    }
    EXPECT_FALSE(std::filesystem::exists(name));
}

TEST_F(TemporaryFileTest, SurvivesSaveAsUnderTheNewName)
{
    // SaveAs turns the temporary file into a lasting one: it closes the file, takes over the new
    // name and clears mode bits 8 and 16. The object's end must then leave the target in place,
    // while nothing may remain under the temporary name.
    const auto target = m_folder.WidePath("kept.bin");
    std::wstring temporaryName;
    {
        CQKFile file;
        ASSERT_TRUE(file.Open(nullptr, kNewReadWrite));
        temporaryName = file.GetFileName();
        file << std::string("kept");
        ASSERT_TRUE(file.SaveAs(target.c_str()));
        EXPECT_FALSE(file.IsOpen());
        EXPECT_EQ(file.GetFileName(), target);
        EXPECT_EQ(file.GetOpenMode() & (8u | 16u), 0u);
    }
    EXPECT_FALSE(std::filesystem::exists(temporaryName));
    // A string is stored as a 4-byte length, low byte first, followed by its bytes. Nothing was
    // flushed by hand, so SaveAs itself has to bring out what was written.
    EXPECT_EQ(ReadWholeFile(target), (Bytes{4, 0, 0, 0, 'k', 'e', 'p', 't'}));
}

TEST_F(TemporaryFileTest, ReopeningElsewhereDropsTheTemporaryFile)
{
    CQKFile file;
    ASSERT_TRUE(file.Open(nullptr, kNewReadWrite));
    const std::wstring temporaryName = file.GetFileName();
    ASSERT_TRUE(file.Open(m_folder.WidePath("other").c_str(), kNewReadWrite));
    // The object is still alive here: opening another file is enough to delete the temporary one.
    EXPECT_FALSE(std::filesystem::exists(temporaryName));
}

TEST_F(TemporaryFileTest, FolderOthersCanEnterIsNotUsed)
{
    // Takes the place of the private folder under the name the class would use, but with rights
    // for others. The function must then turn to TMPDIR and not use or adjust this folder.
    const auto shared = m_folder.Path("ventomap-" + std::to_string(geteuid()));
    ASSERT_EQ(mkdir(shared.c_str(), 0755), 0);
    ScratchFolder fallback;
    ScopedEnvironment tmp("TMPDIR", fallback.Root().string());
    const auto folder = QKPrivateTemporaryFolder();
    ASSERT_TRUE(folder);
    EXPECT_EQ(std::filesystem::path(*folder).parent_path(), fallback.Root());

    // A symbolic link in its place is refused too.
    const auto fallbackFolder = std::filesystem::path(*folder);
    // The folder has to go first, as a link cannot be created over an existing name.
    std::filesystem::remove(fallbackFolder);
    std::filesystem::create_directory_symlink(m_folder.Root(), fallbackFolder);
    // With no runtime folder given, the link below TMPDIR is the next candidate. Where the
    // function goes after refusing it is left open; it must only be somewhere else.
    ScopedEnvironment noRuntime("XDG_RUNTIME_DIR", std::nullopt);
    const auto refused = QKPrivateTemporaryFolder();
    ASSERT_TRUE(refused);
    EXPECT_NE(std::filesystem::path(*refused).parent_path(), fallback.Root());
}

TEST_F(TemporaryFileTest, SaveAsAcrossDevicesCopies)
{
    struct stat shm {}, scratch {};
    // A rename cannot cross file systems, so this case needs two of them; the device numbers tell
    // whether /dev/shm is one apart from the scratch folder.
    if (stat("/dev/shm", &shm) != 0 || stat(m_folder.Root().c_str(), &scratch) != 0 || shm.st_dev == scratch.st_dev)
        GTEST_SKIP() << "no second device at hand";
    ScopedEnvironment runtime("XDG_RUNTIME_DIR", std::string("/dev/shm"));
    const auto target = m_folder.WidePath("moved.bin");
    // Longer than the 4 bytes saved over it, so that any old content left behind the new would
    // show.
    WriteWholeFile(target, Bytes{9, 9, 9, 9, 9, 9, 9, 9, 9});
    CQKFile file;
    ASSERT_TRUE(file.Open(nullptr, kNewReadWrite));
    const std::wstring temporaryName = file.GetFileName();
    file << 7;
    ASSERT_TRUE(file.SaveAs(target.c_str()));
    EXPECT_EQ(ReadWholeFile(target), (Bytes{7, 0, 0, 0}));
    // After a copy the source has to be deleted separately; a rename would have done that by
    // itself.
    EXPECT_FALSE(std::filesystem::exists(temporaryName));
}

class CQKFileTest : public ::testing::Test {
protected:
    std::wstring Fixture(const std::string& name, const Bytes& bytes)
    {
        WriteWholeFile(m_folder.Path(name), bytes);
        return m_folder.WidePath(name);
    }
    ScratchFolder m_folder;
};

TEST_F(CQKFileTest, SaveAsReplacesAnExistingFile)
{
    // The target is the longer of the two, so a mere overwrite would leave three bytes of 9 at its
    // end. The source disappears because SaveAs moves the file, even one opened only for reading.
    const auto source = Fixture("source", Bytes{1, 2, 3});
    const auto target = Fixture("target", Bytes{9, 9, 9, 9, 9, 9});
    CQKFile file(source.c_str(), kReadBinary);
    ASSERT_TRUE(file.SaveAs(target.c_str()));
    EXPECT_EQ(ReadWholeFile(target), (Bytes{1, 2, 3}));
    EXPECT_FALSE(std::filesystem::exists(source));
}

TEST_F(CQKFileTest, FailedSaveAsKeepsBothFiles)
{
    const auto source = Fixture("source", Bytes{1, 2, 3});
    CQKFile file(source.c_str(), kReadBinary);
    // The target's folder does not exist, so the file cannot be moved there, and the source must
    // not be lost in the attempt.
    EXPECT_FALSE(file.SaveAs(m_folder.WidePath("missing/target").c_str()));
    EXPECT_EQ(ReadWholeFile(source), (Bytes{1, 2, 3}));
    EXPECT_FALSE(file.SaveAs(nullptr));
}

TEST_F(CQKFileTest, ShortReadOfValuesReturnsZeroUnconverted)
{
    const auto path = Fixture("short", Bytes{0xAA, 0xBB, 0xCC});
    CQKFile file(path.c_str(), kReadBinary);
    // The last byte is a marker: only three bytes can arrive, so it must keep its value.
    unsigned char value[4] = {0, 0, 0, 0x11};
    // A value cut short counts as nothing read, yet the bytes that did arrive are in the buffer in
    // file order.
    EXPECT_EQ(file.Read(value, 4, IQKBaseFile::dt32Bit), 0u);
    EXPECT_EQ(value[0], 0xAA);
    EXPECT_EQ(value[2], 0xCC);
    EXPECT_EQ(value[3], 0x11);
    EXPECT_TRUE(file.IsEOF());
}

TEST_F(CQKFileTest, ClosedFileAnswersNothing)
{
    CQKFile file;
    char buffer[4];
    EXPECT_FALSE(file.IsOpen());
    // The failure value of Tell has all bits set, since 0 would be a valid position.
    EXPECT_EQ(file.Tell(), 0xFFFFFFFFu);
    EXPECT_EQ(file.Read(buffer, 4, IQKBaseFile::dtBytes), 0u);
    EXPECT_EQ(file.Write(buffer, 4, IQKBaseFile::dtBytes), 0u);
    EXPECT_EQ(file.GetLength(), 0u);
    // A closed file answers 0 here, whereas an open one at its end answers WEOF.
    EXPECT_EQ(file.GetChar(), 0u);
    EXPECT_FALSE(file.Seek(0, IQKBaseFile::spBegin));
    EXPECT_FALSE(file.Remove());
    // A failed open leaves no name behind.
    EXPECT_FALSE(file.Open(m_folder.WidePath("absent").c_str(), kReadBinary));
    EXPECT_EQ(file.GetFileName(), nullptr);
}

TEST_F(CQKFileTest, GetLengthKeepsThePosition)
{
    const auto path = Fixture("data", Bytes{1, 2, 3, 4, 5});
    CQKFile file(path.c_str(), kReadBinary);
    unsigned char first = 0;
    // Moves the position off 0, so that a GetLength that went back to the start and not to where
    // it was would be noticed.
    file >> first;
    EXPECT_EQ(file.GetLength(), 5u);
    EXPECT_EQ(file.Tell(), 1u);
    EXPECT_EQ(file.GetRemainingLength(), 4u);
    // 3 is no valid origin and must be refused, not treated as one of the others.
    EXPECT_FALSE(file.Seek(0, static_cast<IQKBaseFile::EQKSeekPosition>(3)));
    EXPECT_TRUE(file.Seek(-1, IQKBaseFile::spEnd));
    EXPECT_EQ(file.Tell(), 4u);
}

// Typed writes gather before they reach the file; whatever comes next (a
// position asked, a seek back to patch a header, characters, a read, a
// write larger than the gathering, the close) sees every byte in order.
TEST_F(CQKFileTest, GatheredWritesReachTheFileBeforeAnythingElse)
{
    const auto path = m_folder.WidePath("gathered");
    const std::string large(100 * 1024, 'L');
    {
        CQKFile file(path.c_str(), kNewReadWrite);
        ASSERT_TRUE(file.IsOpen());
        const std::int32_t header = 0;
        file.Write(&header, 4, IQKBaseFile::dt32Bit);
        for (unsigned char value = 1; value <= 3; ++value)
            file.Write(&value, 1, IQKBaseFile::dtBytes);
        // Four header bytes and three single ones. Both position and length must count bytes that
        // may not have reached the file yet.
        EXPECT_EQ(file.Tell(), 7u);
        EXPECT_EQ(file.GetLength(), 7u);
        file.Write(large.data(), static_cast<QKULong>(large.size()), IQKBaseFile::dtBytes);
        const std::int32_t length = static_cast<std::int32_t>(file.Tell());
        // The header is patched in place, and the seek to the end is needed afterwards, or the
        // character would overwrite the bytes behind the header.
        ASSERT_TRUE(file.Seek(0, IQKBaseFile::spBegin));
        file.Write(&length, 4, IQKBaseFile::dt32Bit);
        ASSERT_TRUE(file.Seek(0, IQKBaseFile::spEnd));
        file.PutChar(L'\u00E9');
        const char tail[] = "end";
        file.Write(tail, 3, IQKBaseFile::dtBytes);
        ASSERT_TRUE(file.Seek(4, IQKBaseFile::spBegin));
        unsigned char first = 0;
        EXPECT_EQ(file.Read(&first, 1, IQKBaseFile::dtBytes), 1u);
        EXPECT_EQ(first, 1);
        EXPECT_FALSE(file.HasWriteFailed());
    }
    const Bytes bytes = ReadWholeFile(path);
    // The character takes two bytes in UTF-8 and the tail three: 7 + 102400 + 5 = 102412.
    ASSERT_EQ(bytes.size(), 7 + large.size() + 2 + 3);
    // 102407 is 0x19007, so the file must start with 07 90 01 00. The fourth byte can be written
    // as 0 because the length stays below 2 to the 24th.
    const std::int32_t expected = static_cast<std::int32_t>(7 + large.size());
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 7),
              (Bytes{static_cast<unsigned char>(expected & 0xFF), static_cast<unsigned char>(expected >> 8),
                     static_cast<unsigned char>(expected >> 16), 0, 1, 2, 3}));
    EXPECT_EQ(std::string(bytes.begin() + 7, bytes.begin() + 7 + static_cast<std::ptrdiff_t>(large.size())), large);
    EXPECT_EQ(Bytes(bytes.end() - 5, bytes.end()), (Bytes{0xC3, 0xA9, 'e', 'n', 'd'}));
}

// A full disk shows, at the latest, when the gathered writes go out.
TEST_F(CQKFileTest, GatheredWritesToAFullDiskFail)
{
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    CQKFile file("/dev/full", IQKBaseFileStream::omWrite | IQKBaseFileStream::omBinary);
    ASSERT_TRUE(file.IsOpen());
    // Forty bytes in all. The results of the single writes are not checked, as they may only be
    // gathered; the flush has to report the failure.
    const std::int32_t value = 7;
    for (int i = 0; i < 10; ++i)
        file.Write(&value, 4, IQKBaseFile::dt32Bit);
    EXPECT_FALSE(file.Flush());
    EXPECT_TRUE(file.HasWriteFailed());
}

TEST_F(CQKFileTest, RemoveDeletesByName)
{
    const auto path = Fixture("doomed", Bytes{1});
    CQKFile file(path.c_str(), kReadBinary);
    // Closes the object as well as deleting the file. The static functions below answer false for
    // a null name.
    EXPECT_TRUE(file.Remove());
    EXPECT_FALSE(file.IsOpen());
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(IQKFile::Remove(nullptr));
    EXPECT_FALSE(IQKFile::Rename(nullptr, path.c_str()));
}

TEST_F(CQKFileTest, NarrowPathIsUtf8)
{
    CQKFile file((m_folder.Path("caf\xC3\xA9").string()).c_str(), kNewReadWrite);
    ASSERT_TRUE(file.IsOpen());
    EXPECT_EQ(std::wstring(file.GetFileName()), m_folder.WidePath("caf\xC3\xA9"));
    // The two bytes C3 A9 must become one character, not two.
    EXPECT_EQ(std::wstring(file.GetFileName()).back(), L'\u00E9');
}

struct LineCase {
    const char* text;
    std::vector<std::wstring> lines;
};

TEST_F(CQKFileTest, ReadStringEndsLinesAtCrLfOrBoth)
{
    // CR LF counts as one line end. A line end at the very end of the text does not start another,
    // empty line, while empty lines before other text are kept.
    const LineCase cases[] = {
        {"ab\r\nc", {L"ab", L"c"}},
        {"ab\rc", {L"ab", L"c"}},
        {"ab\nc\n", {L"ab", L"c"}},
        {"\n\nx", {L"", L"", L"x"}},
        {"caf\xC3\xA9 \xF0\x9F\x98\x80", {L"caf\u00E9 \xD83D\xDE00"}},
    };
    for (const auto& lineCase : cases) {
        SCOPED_TRACE(lineCase.text);
        const std::string text = lineCase.text;
        const auto path = Fixture("lines", Bytes(text.begin(), text.end()));
        CQKFile file(path.c_str(), kReadBinary);
        for (const auto& expected : lineCase.lines) {
            // The count includes the closing zero, so an empty line answers 1, and 0 is left to
            // mean the end of the file, as checked after the loop.
            EXPECT_EQ(file.ReadString(nullptr, 0), expected.size() + 1);  // measuring does not move
            wchar_t buffer[32];
            EXPECT_EQ(file.ReadString(buffer, 32), expected.size() + 1);
            EXPECT_EQ(std::wstring(buffer), expected);
        }
        wchar_t buffer[4];
        EXPECT_EQ(file.ReadString(buffer, 4), 0u);
    }
}

TEST_F(CQKFileTest, ReadStringLeavesTheFileAtTheNextLine)
{
    const auto path = Fixture("crlf", Bytes{'a', 'b', '\r', '\n', 'c'});
    CQKFile file(path.c_str(), kReadBinary);
    wchar_t buffer[8];
    EXPECT_EQ(file.ReadString(buffer, 8), 3u);
    // Both bytes of the line end were consumed; the next character is neither CR nor LF.
    EXPECT_EQ(file.GetChar(), static_cast<wint_t>(L'c'));
}

TEST_F(CQKFileTest, ReadStringKeepsWhatDidNotFit)
{
    const auto path = Fixture("long", Bytes{'a', 'b', 'c', 'd', '\n'});
    CQKFile file(path.c_str(), kReadBinary);
    wchar_t buffer[3];
    // Room for two characters and the zero. The rest of the line stays in the file for the next
    // call, so a return equal to the buffer size does not prove that the line was complete.
    EXPECT_EQ(file.ReadString(buffer, 3), 3u);
    EXPECT_EQ(std::wstring(buffer), L"ab");
    EXPECT_EQ(file.ReadString(buffer, 3), 3u);
    EXPECT_EQ(std::wstring(buffer), L"cd");
}

TEST_F(CQKFileTest, CharactersTravelAsUtf8)
{
    const auto path = m_folder.WidePath("chars");
    {
        CQKFile file(path.c_str(), kNewReadWrite);
        // Counts UTF-16 units, not bytes: the pair counts as two, which makes 4, while the file
        // gets 1 + 2 + 4 = 7 bytes.
        EXPECT_EQ(file.WriteString(L"a\u00E9\xD83D\xDE00"), 4u);
        EXPECT_TRUE(file.PutChar(L'\n'));
    }
    EXPECT_EQ(ReadWholeFile(path), (Bytes{'a', 0xC3, 0xA9, 0xF0, 0x9F, 0x98, 0x80, '\n'}));
    CQKFile file(path.c_str(), kReadBinary);
    EXPECT_EQ(file.GetChar(), static_cast<wint_t>(L'a'));
    EXPECT_EQ(file.GetChar(), 0xE9u);
    // One 4-byte sequence yields two units, so the second has to be held back for the next call.
    const wint_t high = file.GetChar();
    EXPECT_EQ(high, 0xD83Du);
    EXPECT_EQ(file.GetChar(), 0xDE00u);
    // Putting a whole pair back restores its bytes.
    EXPECT_TRUE(file.UngetChar(static_cast<wchar_t>(0xDE00)));
    // The halves go back in reverse order, the last one read first. Only with both returned is the
    // position before the 4-byte sequence again, at 1 + 2 = 3.
    EXPECT_TRUE(file.UngetChar(static_cast<wchar_t>(0xD83D)));
    EXPECT_EQ(file.Tell(), 3u);
    EXPECT_EQ(file.GetChar(), 0xD83Du);
}

TEST_F(CQKFileTest, InvalidUtf8ReadsAsReplacementCharacters)
{
    const auto path = Fixture("bad", Bytes{0xC3, 'x', 0xFF, 0xED, 0xA0, 0x80});
    CQKFile file(path.c_str(), kReadBinary);
    // The lead byte C3 lacks its second byte. It alone is replaced; the x behind it must not be
    // swallowed.
    EXPECT_EQ(file.GetChar(), 0xFFFDu);
    EXPECT_EQ(file.GetChar(), static_cast<wint_t>(L'x'));
    EXPECT_EQ(file.GetChar(), 0xFFFDu);
    // The three bytes ED A0 80 give a single replacement character, as the end of the file follows
    // at once.
    EXPECT_EQ(file.GetChar(), 0xFFFDu);  // an encoded surrogate
    EXPECT_EQ(file.GetChar(), WEOF);
}

TEST_F(CQKFileTest, WideTextReadStopsAtTheFirstZeroUnit)
{
    // Three whole 2-byte units and one byte more. Sizes passed to Read are in memory, where a
    // wchar_t takes 4 bytes: 16 asks for four characters, and the 7 file bytes count double, as
    // 14.
    const auto path = Fixture("wide", Bytes{'A', 0, 0, 0, 'B', 0, 'C'});
    CQKFile file(path.c_str(), kReadBinary);
    wchar_t buffer[5] = {L'x', L'x', L'x', L'x', L'x'};
    // Four characters wanted, three whole units and a half remain.
    EXPECT_EQ(file.Read(buffer, 16, IQKBaseFile::dtWideText), 14u);
    EXPECT_EQ(std::wstring(buffer), L"A");
}

}  // namespace
