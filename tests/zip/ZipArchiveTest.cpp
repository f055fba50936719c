// Zip archives made, rewritten and unpacked, checked with outside readers
// (Info-ZIP's unzip and Python's zipfile) where they are installed, and
// unpacked safely whatever the archive's names and sizes claim.

#include <gtest/gtest.h>
#include <minizip/zip.h>
#include <sys/stat.h>
#include <utime.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "CZIPCompression.h"
#include "FileBytes.h"
#include "TempFolder.h"
#include "ZipEntryName.h"

namespace {

namespace fs = std::filesystem;

// The standard output of a command, and whether it exited with 0.
bool RunCommand(std::string const& command, std::string* output = nullptr)
{
    // Standard error is joined to the output, so a tool's complaint ends up in the text that a
    // failing test prints. The pointer closes the pipe on an early exit and does nothing when
    // popen gave null.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>&1").c_str(), "r"), pclose);
    if (!pipe)
        return false;
    std::string text;
    std::array<char, 4096> buffer{};
    // Reads until fread returns 0, before the pipe is closed, so the command can write all it has
    // without being cut off.
    while (std::size_t const count = fread(buffer.data(), 1, buffer.size(), pipe.get()))
        text.append(buffer.data(), count);
    if (output != nullptr)
        *output = text;
    // release() gives up ownership first, otherwise the pointer would close the same pipe a second
    // time. pclose returns the command's wait status, which is 0 only when it ended normally with
    // exit code 0.
    return pclose(pipe.release()) == 0;
}

bool Have(char const* tool)
{
    // The shell's own "command -v" succeeds when the tool can be found. Only its status matters
    // here, so the path it prints is thrown away.
    return RunCommand(std::string("command -v ") + tool + " >/dev/null");
}

// Single quotes keep a path with spaces as one shell argument. The path itself must not contain a
// single quote, which would end the quoting early.
std::string Quoted(fs::path const& path)
{
    return "'" + path.string() + "'";
}

// Python's zipfile: per entry its name, flag bits, size and a digest of
// the compressed bytes as they stand in the file.
std::string PythonListing(fs::path const& archive)
{
    // The script stands inside double quotes for the shell, so it uses single quotes throughout.
    // It reads the name and extra-field lengths at offset 26 of the local header, because the
    // extra field there may differ in length from the one in the central directory. For "a.txt"
    // without an extra field the data starts 30 + 5 + 0 = 35 bytes after the header's start. The
    // exit status is not looked at: if testzip finds a bad entry, the assertion's traceback
    // becomes the returned text.
    std::string output;
    RunCommand("python3 -c \"import sys, zipfile, hashlib\n"
        "with zipfile.ZipFile(sys.argv[1]) as z, open(sys.argv[1], 'rb') as f:\n"
        "  assert z.testzip() is None\n"
        "  for i in z.infolist():\n"
        "    f.seek(i.header_offset + 26); n = int.from_bytes(f.read(2), 'little'); e = int.from_bytes(f.read(2), 'little')\n"
        "    f.seek(i.header_offset + 30 + n + e)\n"
        "    print(i.filename, hex(i.flag_bits & 0x800), i.file_size, hashlib.sha1(f.read(i.compress_size)).hexdigest()[:8])\n"
        "\" " + Quoted(archive),
        &output);
    return output;
}

std::string RawEntryDigest(std::string const& listing, std::string const& name)
{
    // Returns the whole line from the name on, so a comparison covers the flag and the size as
    // well as the digest; a name that is not listed gives an empty string. The first match counts,
    // so the name must not also be the ending of a name listed earlier.
    std::size_t const at = listing.find(name + " ");
    return at == std::string::npos ? "" : listing.substr(at, listing.find('\n', at) - at);
}

// After a rewrite that replaced one entry: the entries copied keep their
// compressed bytes as they stood, the replaced one does not, and Info-ZIP's
// unzip tests the archive.
void ExpectCopiedRaw(std::string const& before, fs::path const& archive, std::vector<std::string> const& copied,
                     std::string const& replaced)
{
    // The listing from before the rewrite has to be taken under the same condition, since without
    // Python the callers pass an empty string.
    if (Have("python3")) {
        std::string const after = PythonListing(archive);
        for (std::string const& name : copied)
            EXPECT_EQ(RawEntryDigest(after, name), RawEntryDigest(before, name)) << name;
        // The callers replace "old b" by "new b", both five bytes long, so it is the digest and
        // not the size that shows the change.
        EXPECT_NE(RawEntryDigest(after, replaced), RawEntryDigest(before, replaced));
    }
    if (Have("unzip")) {
        std::string output;
        EXPECT_TRUE(RunCommand("unzip -t " + Quoted(archive), &output)) << output;
    }
}

// Makes an entry whose content comes from memory. Its file member stays as constructed; tests that
// want the content read from disk set that member instead of bytes.
CZipEntry Bytes(std::wstring name, std::string bytes)
{
    CZipEntry entry;
    entry.name = std::move(name);
    entry.bytes = std::move(bytes);
    return entry;
}

// An archive written by minizip directly, its names stored as given and
// without the language-encoding flag, as older writers stored them.
void WriteRawArchive(fs::path const& path, std::vector<std::pair<std::string, std::string>> const& entries)
{
    // The assertions in this helper leave only the helper: a caller goes on after a failure,
    // though the test is already marked as failed.
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    for (auto const& [name, bytes] : entries) {
        zip_fileinfo info{};
        // The zeroed info gives no time or attributes. Each entry has to be opened, written and
        // closed before the next one is opened.
        ASSERT_EQ(zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                        Z_DEFAULT_COMPRESSION, 0),
                  ZIP_OK);
        ASSERT_EQ(zipWriteInFileInZip(zip, bytes.data(), static_cast<unsigned>(bytes.size())), ZIP_OK);
        ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
    }
    // Closing writes the central directory and the end record, so the file can be read as an
    // archive only after this call.
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}

void ReplaceAll(std::string& bytes, std::string const& from, std::string const& to)
{
    // The search goes on behind the inserted text, so a replacement that contains the searched
    // text is not replaced again and the loop ends.
    for (std::size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + to.size()))
        bytes.replace(at, from.size(), to);
}

// A stored name and the result its extraction must give. The name ends at its first NUL, so a name
// with a NUL inside cannot be written here directly and is patched in by ArchiveWithName.
struct NameCase {
    char const* name;
    EZipResult result;
};

// Names no extraction takes; the "X" of "evilXname" is written as a NUL.
constexpr NameCase kUnsafeNames[] = {
    {"/tmp/evil.txt", EZipResult::UnsafeName},    {"../evil.txt", EZipResult::UnsafeName},
    {"a/../../evil.txt", EZipResult::UnsafeName}, {"a\\..\\evil.txt", EZipResult::UnsafeName},
    {"evilXname", EZipResult::UnsafeName},        {"./fine/../x", EZipResult::UnsafeName},
};

// The bytes of an archive of "first.txt" and an entry of the name, as an
// older writer stored it.
std::string ArchiveWithName(fs::path const& path, char const* name)
{
    // The harmless entry comes first, so a refusal of the second one shows what happens to an
    // archive that began well.
    WriteRawArchive(path, {{"first.txt", "1"}, {name, "evil"}});
    std::string bytes = ReadFile(path);
    // A name stands in both the local header and the central directory, and both copies are
    // changed. The new text has the same nine bytes, so the lengths and offsets in the archive
    // stay right; the explicit 9 is needed because a plain literal would end at the NUL after
    // "evil". Only the returned bytes are patched, not the file at the path.
    ReplaceAll(bytes, "evilXname", std::string("evil\0name", 9));
    return bytes;
}

// GoogleTest builds a new fixture for each test, so archives and output folders of one test are
// not seen by another. File() only forms a path in the folder and creates nothing.
class ZipArchive : public testing::Test {
protected:
    TempFolder m_folder;
    CZIPCompression m_zip;
    fs::path File(char const* name) const { return m_folder.Path() / name; }
};

TEST_F(ZipArchive, AnEmptyCollectionMakesAValidArchive)
{
    ASSERT_EQ(m_zip.CreateArchive(File("empty.zip"), {}), EZipResult::Ok);
    std::vector<SZipListedEntry> entries;
    EXPECT_EQ(m_zip.ListArchive(File("empty.zip"), entries), EZipResult::Ok);
    EXPECT_TRUE(entries.empty());
    if (Have("python3")) {
        // Since errors are part of the output too, an empty listing also means that Python opened
        // the archive without complaint.
        EXPECT_EQ(PythonListing(File("empty.zip")), "");
    }
    std::string output;
    if (Have("unzip")) {
        // The exit status is not checked here; the message is what shows that unzip understood the
        // archive.
        RunCommand("unzip -l " + Quoted(File("empty.zip")), &output);
        EXPECT_NE(output.find("zipfile is empty"), std::string::npos) << output;
    }
}

TEST_F(ZipArchive, NamesAreUtf8WithTheFlagAndTimesAreKept)
{
    // The literal is split before the "e" because a hex escape takes in all hex digits that
    // follow: "\x9Fe" would be read as one character.
    fs::path const document = m_folder.Write("Plan Gr\xC3\xBC\xC3\x9F" "e.wqzv", std::string(5000, 'x') + "end");
    // The seconds are even on purpose of the format: a zip's DOS time counts in steps of two
    // seconds, and an odd value could not come back exactly from it.
    std::time_t const when = 1588748890;  // 2020-05-06 07:08:10 UTC
    utimbuf const times{when, when};
    ASSERT_EQ(utime(document.c_str(), &times), 0);
    CZipEntry file;
    file.name = L"Plan Gr\u00FC\u00DFe.wqzv";
    file.file = document;
    ASSERT_EQ(m_zip.CreateArchive(File("plan.zip"), {file, Bytes(L"notes/a.txt", "note")}), EZipResult::Ok);

    std::vector<SZipListedEntry> entries;
    ASSERT_EQ(m_zip.ListArchive(File("plan.zip"), entries), EZipResult::Ok);
    ASSERT_EQ(entries.size(), 2U);
    EXPECT_EQ(entries[0].name, L"Plan Gr\u00FC\u00DFe.wqzv");
    EXPECT_EQ(entries[0].storedName, "Plan Gr\xC3\xBC\xC3\x9F" "e.wqzv");
    EXPECT_TRUE(entries[0].utf8Flag);
    EXPECT_EQ(entries[0].modified, when);
    EXPECT_EQ(entries[0].size, 5003U);
    EXPECT_LT(entries[0].compressedSize, 5003U) << "deflated";
    EXPECT_EQ(entries[1].name, L"notes/a.txt");
    SZipListedEntry const* entry = nullptr;
    // Two entries have the indexes 0 and 1, so 2 is the first one out of range.
    EXPECT_EQ(CZIPCompression::EntryAt(entries, 2, entry), EZipResult::IndexOutOfRange);
    EXPECT_EQ(entry, nullptr);

    if (Have("python3")) {
        std::string const listing = PythonListing(File("plan.zip"));
        // The listing puts the flag before the size: 0x800 is the bit that marks a name as UTF-8,
        // and 5003 is 5000 times "x" plus "end".
        EXPECT_NE(listing.find("Plan Gr\xC3\xBC\xC3\x9F" "e.wqzv 0x800 5003"), std::string::npos) << listing;
    }
    if (Have("unzip")) {
        std::string output;
        EXPECT_TRUE(RunCommand("unzip -t " + Quoted(File("plan.zip")), &output)) << output;
        // The UTF-8 locale holds for this one command and lets unzip print the umlauts as they
        // are, whatever locale the test runs in.
        ASSERT_TRUE(RunCommand("LC_ALL=C.UTF-8 unzip -l " + Quoted(File("plan.zip")), &output)) << output;
        EXPECT_NE(output.find("Plan Gr\xC3\xBC\xC3\x9F" "e.wqzv"), std::string::npos) << output;
    }
    std::vector<fs::path> written;
    // Neither "out" nor "notes" exists yet, so the extraction has to create both folders.
    ASSERT_EQ(m_zip.ExtractArchive(File("plan.zip"), File("out"), &written), EZipResult::Ok);
    ASSERT_EQ(written.size(), 2U);
    EXPECT_EQ(ReadFile(File("out") / "Plan Gr\xC3\xBC\xC3\x9F" "e.wqzv"), std::string(5000, 'x') + "end");
    EXPECT_EQ(ReadFile(File("out") / "notes" / "a.txt"), "note");
}

TEST_F(ZipArchive, ARewriteReplacesTheNamedEntryAndCopiesTheRestByteForByte)
{
    fs::path const archive = File("set.zip");
    ASSERT_EQ(m_zip.CreateArchive(archive, {Bytes(L"a.txt", std::string(3000, 'a')), Bytes(L"b.txt", "old b"),
                                            Bytes(L"c.gz", "stored as it is")}),
              EZipResult::Ok);
    // Taken before ModifyArchive, which changes the archive in place; afterwards the old
    // compressed bytes could no longer be compared.
    std::string const before = Have("python3") ? PythonListing(archive) : "";
    ASSERT_EQ(m_zip.ModifyArchive(archive, {Bytes(L"d.txt", "new d"), Bytes(L"b.txt", "new b")}), EZipResult::Ok);
    std::vector<SZipListedEntry> entries;
    ASSERT_EQ(m_zip.ListArchive(archive, entries), EZipResult::Ok);
    std::vector<std::wstring> names;
    for (SZipListedEntry const& entry : entries)
        names.push_back(entry.name);
    // "d.txt" was given before "b.txt", yet the replaced entry keeps its old place and the new one
    // goes to the end.
    EXPECT_EQ(names, (std::vector<std::wstring>{L"a.txt", L"b.txt", L"c.gz", L"d.txt"}));
    ASSERT_EQ(m_zip.ExtractArchive(archive, File("out")), EZipResult::Ok);
    EXPECT_EQ(ReadFile(File("out") / "b.txt"), "new b");
    EXPECT_EQ(ReadFile(File("out") / "a.txt"), std::string(3000, 'a'));
    EXPECT_EQ(ReadFile(File("out") / "d.txt"), "new d");
    ExpectCopiedRaw(before, archive, {"a.txt", "c.gz"}, "b.txt");
    // Nothing of the rewrite's own stays in the folder.
    for (auto const& item : fs::directory_iterator(m_folder.Path()))
        EXPECT_TRUE(item.path() == archive || item.path() == File("out")) << item.path();
}

TEST_F(ZipArchive, AFailedRewriteLeavesTheArchiveAsItWas)
{
    fs::path const archive = File("set.zip");
    ASSERT_EQ(m_zip.CreateArchive(archive, {Bytes(L"a.txt", "a")}), EZipResult::Ok);
    std::string const bytes = ReadFile(archive);
    CZipEntry missing;
    missing.name = L"b.txt";
    missing.file = File("no such file");
    // The source file does not exist, so the rewrite fails while it gathers the new entry.
    EXPECT_EQ(m_zip.ModifyArchive(archive, {missing}), EZipResult::CannotReadSource);
    EXPECT_EQ(ReadFile(archive), bytes);
    // The archive is the only item in the folder, so the failed rewrite left no working file
    // behind. The count has to come before the test makes further files.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_folder.Path()), fs::directory_iterator()), 1);
    EXPECT_EQ(m_zip.CreateArchive(File("missing/folder/x.zip"), {}), EZipResult::CannotCreate);
    // A rewrite needs an existing archive and does not create one, even when there is nothing to
    // add.
    EXPECT_EQ(m_zip.ModifyArchive(File("none.zip"), {}), EZipResult::CannotOpen);
    // An archive without entries takes new ones.
    ASSERT_EQ(m_zip.CreateArchive(File("empty.zip"), {}), EZipResult::Ok);
    EXPECT_EQ(m_zip.ModifyArchive(File("empty.zip"), {Bytes(L"a.txt", "a")}), EZipResult::Ok);
    std::vector<SZipListedEntry> entries;
    EXPECT_EQ(m_zip.ListArchive(File("empty.zip"), entries), EZipResult::Ok);
    EXPECT_EQ(entries.size(), 1U);
    // The text begins with the signature of a local header but has no end record, so it cannot be
    // opened as an archive.
    m_folder.Write("not.zip", "PK\x03\x04 but nothing more");
    EXPECT_EQ(m_zip.ExtractArchive(File("not.zip"), File("out")), EZipResult::CannotOpen);
}

TEST_F(ZipArchive, AnOldMarkedNameStillRestores)
{
    // The marks enclose the name without its extension: "!Name!.wqzv" restores to "Name.wqzv", and
    // "!Notiz!", which has no extension, to "Notiz".
    WriteRawArchive(File("old.zip"), {{"!Plan Gr\xC3\xBC\xC3\x9F" "e!.wqzv", "map"}, {"!Notiz!", "n"}, {"!plain.txt", "p"}});
    std::vector<SZipListedEntry> entries;
    ASSERT_EQ(m_zip.ListArchive(File("old.zip"), entries), EZipResult::Ok);
    ASSERT_EQ(entries.size(), 3U);
    EXPECT_FALSE(entries[0].utf8Flag);
    EXPECT_EQ(entries[0].name, L"Plan Gr\u00FC\u00DFe.wqzv");
    EXPECT_EQ(entries[1].name, L"Notiz");
    EXPECT_EQ(entries[2].name, L"!plain.txt") << "no second mark: an ordinary name";
    ASSERT_EQ(m_zip.ExtractArchive(File("old.zip"), File("out")), EZipResult::Ok);
    EXPECT_EQ(ReadFile(File("out") / "Plan Gr\xC3\xBC\xC3\x9F" "e.wqzv"), "map");
    // A rewrite replaces the old entry by the name it restores to.
    ASSERT_EQ(m_zip.ModifyArchive(File("old.zip"), {Bytes(L"Plan Gr\u00FC\u00DFe.wqzv", "new map")}), EZipResult::Ok);
    ASSERT_EQ(m_zip.ListArchive(File("old.zip"), entries), EZipResult::Ok);
    // Still three entries: the new map took the place of the marked one and was not added beside
    // it. Its name is now stored as flagged UTF-8, while the untouched second entry keeps its
    // marked name as stored.
    ASSERT_EQ(entries.size(), 3U);
    EXPECT_TRUE(entries[0].utf8Flag);
    EXPECT_EQ(entries[1].storedName, "!Notiz!");
}

TEST_F(ZipArchive, ExtractionRefusesNamesThatLeaveTheBase)
{
    fs::create_directories(File("outside"));
    fs::create_directories(File("base"));
    // The link lies inside the base but points out of it, so a name can look harmless as text and
    // still lead outside.
    fs::create_symlink(File("outside"), File("base") / "link");
    // The shared names are refused for their text alone: absolute paths, ".." parts with either
    // kind of slash, and a NUL. "./fine/../x" would end up inside the base and is refused all the
    // same. The two names added here depend on the link on disk, one going through it and one
    // landing on it.
    std::vector<NameCase> cases(std::begin(kUnsafeNames), std::end(kUnsafeNames));
    cases.push_back({"link/evil.txt", EZipResult::UnsafeName});
    cases.push_back({"link", EZipResult::UnsafeName});
    for (NameCase const& test : cases) {
        SCOPED_TRACE(test.name);
        fs::path const archive = File("evil.zip");
        // ArchiveWithName leaves the unpatched archive at this path, so the patched bytes have to
        // be written over it before the extraction.
        m_folder.Write("evil.zip", ArchiveWithName(archive, test.name));
        EXPECT_EQ(m_zip.ExtractArchive(archive, File("base")), test.result);
        for (auto const& item : fs::recursive_directory_iterator(File("outside")))
            ADD_FAILURE() << "written outside: " << item.path();
        // This is where "../evil.txt" would land, one level above the base.
        EXPECT_FALSE(fs::exists(m_folder.Path() / "evil.txt"));
        // The folder /tmp is shared with other programs, so a file of that name counts as a
        // failure only when it holds this test's content.
        EXPECT_FALSE(fs::exists("/tmp/evil.txt") && ReadFile("/tmp/evil.txt") == "evil");
        EXPECT_TRUE(fs::is_symlink(File("base") / "link"));
    }
}

TEST_F(ZipArchive, AnEntryThatInflatesPastItsSizeOrTheLimitStops)
{
    fs::path const archive = File("bomb.zip");
    std::string const zeros(1 << 20, '\0');
    ASSERT_EQ(m_zip.CreateArchive(archive, {Bytes(L"zeros.bin", zeros)}), EZipResult::Ok);
    // The limit applies to the unpacked bytes: 1048576 zeros go far beyond 4096, however small the
    // archive is on disk.
    EXPECT_EQ(m_zip.ExtractArchive(archive, File("small"), nullptr, 4096), EZipResult::TooLarge);
    EXPECT_FALSE(fs::exists(File("small") / "zeros.bin")) << "the part written is removed";

    // The central directory states 100 bytes for a megabyte of zeros.
    std::string bytes = ReadFile(archive);
    // Finds the first central directory record by its signature. The uncompressed size is the
    // four-byte little-endian field at offset 24, so 64 00 00 00 states 100. The length 4 is
    // passed because the literal contains NULs. The local header keeps the true size.
    std::size_t const central = bytes.find("PK\x01\x02");
    ASSERT_NE(central, std::string::npos);
    bytes.replace(central + 24, 4, std::string("\x64\0\0\0", 4));
    m_folder.Write("bomb.zip", bytes);
    // The reader stops at the stated size, and the checksum then fails.
    EXPECT_NE(m_zip.ExtractArchive(archive, File("lied")), EZipResult::Ok);
    EXPECT_FALSE(fs::exists(File("lied") / "zeros.bin"));

    // A flipped byte in the compressed data: the checksum or the inflater
    // refuses it.
    bytes = ReadFile(archive);
    ASSERT_EQ(m_zip.CreateArchive(archive, {Bytes(L"text.txt", std::string(100000, 'q') + "x")}), EZipResult::Ok);
    bytes = ReadFile(archive);
    // The local header takes 30 bytes and the name "text.txt" 8, so without an extra field the
    // data starts at 38 and byte 60 lies within it. An XOR with a mask other than zero is sure to
    // change the byte.
    bytes[60] = static_cast<char>(bytes[60] ^ 0x5A);
    m_folder.Write("bomb.zip", bytes);
    EXPECT_NE(m_zip.ExtractArchive(archive, File("flipped")), EZipResult::Ok);
    EXPECT_FALSE(fs::exists(File("flipped") / "text.txt"));
}

TEST(ZQKMemoryFile, GrowsByWhatAWriteNeedsAndWholeSteps)
{
    CZQKMemoryFile stream(100);
    ASSERT_TRUE(stream.Seek(90, CZQKMemoryFile::eBegin));
    std::string const twenty(20, 't');
    EXPECT_EQ(stream.Write(twenty.data(), twenty.size()), 20U);
    // The write ends at 90 + 20 = 110, past the first 100 bytes. The buffer then grows by the full
    // length of the write and one step of 4096, to 4216, and not just by the 10 bytes that were
    // lacking.
    EXPECT_EQ(stream.Capacity(), 100U + 20U + 4096U);
    EXPECT_EQ(stream.Tell(), 110U);
    // What counts as written runs from the start of the buffer to the furthest write, so the 90
    // bytes skipped by the seek are included.
    EXPECT_EQ(stream.Written().size(), 110U);
    // A write that fits leaves the capacity.
    EXPECT_EQ(stream.Write("abc", 3), 3U);
    EXPECT_EQ(stream.Capacity(), 4216U);
    // Seeks stay inside the buffer; the end is the end of what was written.
    EXPECT_TRUE(stream.Seek(-1000, CZQKMemoryFile::eCurrent));
    EXPECT_EQ(stream.Tell(), 0U);
    // The three letters moved the written end to 113, and three back from there is 110. The
    // earlier seek to the start did not shorten what was written.
    EXPECT_TRUE(stream.Seek(-3, CZQKMemoryFile::eEnd));
    EXPECT_EQ(stream.Tell(), 110U);
    // A seek too far is not an error: it stops at the capacity, 4216, and still returns true.
    EXPECT_TRUE(stream.Seek(1 << 20, CZQKMemoryFile::eBegin));
    EXPECT_EQ(stream.Tell(), 4216U);
    EXPECT_TRUE(stream.IsEOF());
    // After closing, a write reports 0 bytes and a seek reports false, so a caller can notice it
    // from the results.
    stream.Close();
    EXPECT_FALSE(stream.IsOpen());
    EXPECT_EQ(stream.Write("x", 1), 0U);
    EXPECT_FALSE(stream.Seek(0, CZQKMemoryFile::eBegin));
}

TEST_F(ZipArchive, AnArchiveInMemoryStartsWithATenthMoreThanItsBlocks)
{
    std::vector<CZipEntry> const entries = {Bytes(L"a.txt", std::string(600, 'a')), Bytes(L"b.txt", std::string(400, 'b'))};
    // The blocks hold 600 + 400 = 1000 bytes, and a tenth more makes 1100.
    ASSERT_EQ(CZIPCompression::InitialMemoryCapacity(entries), 1100U);
    CZQKMemoryFile archive(CZIPCompression::InitialMemoryCapacity(entries));
    ASSERT_EQ(m_zip.CreateArchive(archive, entries), EZipResult::Ok);
    EXPECT_EQ(archive.Capacity(), 1100U) << "two deflated runs fit in the first buffer";
    // Written() gives only the bytes of the archive; the unused rest of the buffer must not end up
    // in the file.
    fs::path const written = m_folder.Write("memory.zip", std::string(archive.Written()));
    std::vector<SZipListedEntry> listed;
    ASSERT_EQ(m_zip.ListArchive(written, listed), EZipResult::Ok);
    ASSERT_EQ(listed.size(), 2U);
    EXPECT_EQ(listed[1].size, 400U);
    if (Have("unzip")) {
        std::string output;
        EXPECT_TRUE(RunCommand("unzip -t " + Quoted(written), &output)) << output;
    }
    // Entries that do not compress grow the stream as they go.
    std::string noise;
    // A simple generator with a fixed start, so the noise is the same in each run. The unsigned
    // arithmetic wraps around by definition, and the shift by 16 skips the lowest bits, which
    // repeat after short periods.
    for (unsigned n = 0, x = 1; n < 5000; ++n, x = x * 1103515245u + 12345u)
        noise += static_cast<char>(x >> 16);
    // For 5000 bytes the usual start would be 5500. A quarter of that, 1375, is too small for
    // noise that does not shrink, so the stream has to grow while the archive is written.
    CZQKMemoryFile small(CZIPCompression::InitialMemoryCapacity({Bytes(L"n.bin", noise)}) / 4);
    ASSERT_EQ(m_zip.CreateArchive(small, {Bytes(L"n.bin", noise)}), EZipResult::Ok);
    fs::path const grown = m_folder.Write("grown.zip", std::string(small.Written()));
    ASSERT_EQ(m_zip.ExtractArchive(grown, File("grown")), EZipResult::Ok);
    EXPECT_EQ(ReadFile(File("grown") / "n.bin"), noise);
}

std::string MemoryArchive(std::vector<CZipEntry> const& entries)
{
    // Uses EXPECT because the ASSERT macros cannot be used in a function that returns a value. The
    // result is a copy of the written part, so it outlives the stream and carries no unused bytes
    // at its end.
    CZQKMemoryFile stream(CZIPCompression::InitialMemoryCapacity(entries));
    EXPECT_EQ(CZIPCompression().CreateArchive(stream, entries), EZipResult::Ok);
    return std::string(stream.Written());
}

// Keeps the order of the blocks, so one comparison checks both the names and their sequence.
std::vector<std::wstring> BlockNames(std::vector<SZipMemoryBlock> const& blocks)
{
    std::vector<std::wstring> names;
    for (SZipMemoryBlock const& block : blocks)
        names.push_back(block.name);
    return names;
}

TEST_F(ZipArchive, AnEmptyCollectionInMemoryIsAValidArchiveThatTakesEntries)
{
    std::string archive = MemoryArchive({});
    std::vector<SZipListedEntry> entries;
    EXPECT_EQ(m_zip.ListArchive(archive, entries), EZipResult::Ok);
    EXPECT_TRUE(entries.empty());
    // The stale block shows that an extraction replaces the content of the vector and does not add
    // to it, even when the archive has no entries.
    std::vector<SZipMemoryBlock> blocks = {{L"stale", "x"}};
    EXPECT_EQ(m_zip.ExtractArchive(archive, blocks), EZipResult::Ok);
    EXPECT_TRUE(blocks.empty());
    if (Have("unzip")) {
        std::string output;
        RunCommand("unzip -l " + Quoted(m_folder.Write("empty.zip", archive)), &output);
        EXPECT_NE(output.find("zipfile is empty"), std::string::npos) << output;
    }
    // The string is both input and result: after success it holds the new archive.
    ASSERT_EQ(m_zip.ModifyArchive(archive, {Bytes(L"a.txt", "a")}), EZipResult::Ok);
    ASSERT_EQ(m_zip.ExtractArchive(archive, blocks), EZipResult::Ok);
    EXPECT_EQ(BlockNames(blocks), std::vector<std::wstring>{L"a.txt"});
}

TEST_F(ZipArchive, ARewriteInMemoryReplacesTheNamedEntryAndCopiesTheRestByteForByte)
{
    std::string archive = MemoryArchive({Bytes(L"a.txt", std::string(3000, 'a')), Bytes(L"b.txt", "old b"),
                                         Bytes(L"notes/c.gz", "stored as it is")});
    // Python and unzip read files, so the archive in memory is written to disk for them before and
    // after the rewrite.
    std::string const before = Have("python3") ? PythonListing(m_folder.Write("before.zip", archive)) : "";
    ASSERT_EQ(m_zip.ModifyArchive(archive, {Bytes(L"d.txt", "new d"), Bytes(L"b.txt", "new b")}), EZipResult::Ok);
    ExpectCopiedRaw(before, m_folder.Write("after.zip", archive), {"a.txt", "notes/c.gz"}, "b.txt");
    std::vector<SZipMemoryBlock> blocks;
    ASSERT_EQ(m_zip.ExtractArchive(archive, blocks), EZipResult::Ok);
    EXPECT_EQ(BlockNames(blocks), (std::vector<std::wstring>{L"a.txt", L"b.txt", L"notes/c.gz", L"d.txt"}));
    ASSERT_EQ(blocks.size(), 4U);
    EXPECT_EQ(blocks[0].bytes, std::string(3000, 'a'));
    EXPECT_EQ(blocks[1].bytes, "new b");
    SZipMemoryBlock const* block = nullptr;
    EXPECT_EQ(CZIPCompression::EntryAt(blocks, 3, block), EZipResult::Ok);
    EXPECT_EQ(block->bytes, "new d");
    // The pointer still refers to the fourth block from the call above, so null here proves that a
    // failed lookup resets it.
    EXPECT_EQ(CZIPCompression::EntryAt(blocks, 4, block), EZipResult::IndexOutOfRange);
    EXPECT_EQ(block, nullptr);

    // A failed rewrite leaves the bytes as they were.
    std::string const kept = archive;
    CZipEntry missing;
    missing.name = L"e.txt";
    missing.file = File("no such file");
    EXPECT_EQ(m_zip.ModifyArchive(archive, {missing}), EZipResult::CannotReadSource);
    EXPECT_EQ(archive, kept);
    std::string notAnArchive = "PK\x03\x04 but nothing more";
    EXPECT_EQ(m_zip.ModifyArchive(notAnArchive, {Bytes(L"a.txt", "a")}), EZipResult::CannotOpen);
    EXPECT_EQ(notAnArchive, "PK\x03\x04 but nothing more");
    EXPECT_EQ(m_zip.ExtractArchive(notAnArchive, blocks), EZipResult::CannotOpen);
    // The vector held four blocks before this call; a failed extraction leaves none of them
    // behind.
    EXPECT_TRUE(blocks.empty());
}

TEST_F(ZipArchive, UnpackingIntoMemoryRefusesWhatUnpackingToDiskRefuses)
{
    std::vector<NameCase> cases(std::begin(kUnsafeNames), std::end(kUnsafeNames));
    // An entry whose name ends in a slash stands for a folder. It has to pass the same check on
    // its name as a file does.
    cases.push_back({"../folder/", EZipResult::UnsafeName});
    cases.push_back({"!Plan Gr\xC3\xBC\xC3\x9F" "e!.wqzv", EZipResult::Ok});
    cases.push_back({"./a//b.txt", EZipResult::Ok});
    for (NameCase const& test : cases) {
        SCOPED_TRACE(test.name);
        std::string const archive = ArchiveWithName(File("evil.zip"), test.name);
        std::vector<SZipMemoryBlock> blocks;
        EXPECT_EQ(m_zip.ExtractArchive(archive, blocks), test.result);
        // An archive is unpacked as a whole or not at all: when the second name is refused, the
        // harmless "first.txt" is not handed over either.
        EXPECT_EQ(blocks.size(), test.result == EZipResult::Ok ? 2U : 0U);
    }
    std::vector<SZipMemoryBlock> blocks;
    // Reads the archive that the last case left on disk. That case has to be one that unpacks and
    // whose name needs no patching, since the patched bytes were not written back. The "." part
    // and the empty part of "./a//b.txt" drop out of the name.
    ASSERT_EQ(m_zip.ExtractArchive(ReadFile(File("evil.zip")), blocks), EZipResult::Ok);
    EXPECT_EQ(BlockNames(blocks), (std::vector<std::wstring>{L"first.txt", L"a/b.txt"}));
    WriteRawArchive(File("old.zip"), {{"!Plan Gr\xC3\xBC\xC3\x9F" "e!.wqzv", "map"}});
    ASSERT_EQ(m_zip.ExtractArchive(ReadFile(File("old.zip")), blocks), EZipResult::Ok);
    EXPECT_EQ(BlockNames(blocks), std::vector<std::wstring>{L"Plan Gr\u00FC\u00DFe.wqzv"});
}

TEST_F(ZipArchive, AnEntryInflatingIntoMemoryStopsAtItsSizeOrTheLimit)
{
    std::string const zeros(1 << 20, '\0');
    std::string archive = MemoryArchive({Bytes(L"zeros.bin", zeros)});
    std::vector<SZipMemoryBlock> blocks;
    EXPECT_EQ(m_zip.ExtractArchive(archive, blocks, 4096), EZipResult::TooLarge);
    EXPECT_TRUE(blocks.empty());
    // The limit holds for all blocks together.
    std::string const two = MemoryArchive({Bytes(L"a", std::string(3000, 'a')), Bytes(L"b", std::string(3000, 'b'))});
    // Each block of 3000 bytes would fit in 5000 alone, but the two together need 6000. The next
    // call shows that a total exactly at the limit is still allowed.
    EXPECT_EQ(m_zip.ExtractArchive(two, blocks, 5000), EZipResult::TooLarge);
    EXPECT_TRUE(blocks.empty());
    EXPECT_EQ(m_zip.ExtractArchive(two, blocks, 6000), EZipResult::Ok);
    // The central directory states 100 bytes for a megabyte of zeros.
    std::size_t const central = archive.find("PK\x01\x02");
    ASSERT_NE(central, std::string::npos);
    // The same change as in the test on disk: the size field at offset 24 of the central record
    // now states 100.
    archive.replace(central + 24, 4, std::string("\x64\0\0\0", 4));
    EXPECT_NE(m_zip.ExtractArchive(archive, blocks), EZipResult::Ok);
    EXPECT_TRUE(blocks.empty());
    // A flipped byte in the compressed data.
    archive = MemoryArchive({Bytes(L"text.txt", std::string(100000, 'q') + "x")});
    archive[60] = static_cast<char>(archive[60] ^ 0x5A);
    EXPECT_NE(m_zip.ExtractArchive(archive, blocks), EZipResult::Ok);
    EXPECT_TRUE(blocks.empty());
    // Cut anywhere, the archive is refused or read to its end, never past it.
    std::string const whole = MemoryArchive({Bytes(L"a.txt", std::string(500, 'a')), Bytes(L"b.txt", "b")});
    // Cut within its end record it once read as an archive without entries.
    for (std::size_t size = 0; size < whole.size(); ++size)
        EXPECT_NE(m_zip.ExtractArchive(whole.substr(0, size), blocks), EZipResult::Ok) << size;
    // An end record without a comment has 22 bytes. Cutting 15 leaves its first 7, with the
    // signature still there, so finding the signature alone must not be enough to open the
    // archive.
    fs::path const cut = m_folder.Write("cut.zip", whole.substr(0, whole.size() - 15));
    std::vector<SZipListedEntry> entries;
    EXPECT_EQ(m_zip.ListArchive(cut, entries), EZipResult::CannotOpen);
    EXPECT_EQ(m_zip.ExtractArchive(cut, File("cut")), EZipResult::CannotOpen);
}

TEST(ZipEntryName, MarkedNamesAndPlainOnes)
{
    using zip_entry_name::Restored;
    EXPECT_EQ(Restored("!Gr\xC3\xBC\xC3\x9F" "e!.txt", false), L"Gr\u00FC\u00DFe.txt");
    EXPECT_EQ(Restored("!Name!", false), L"Name");
    // A dot between the marks belongs to the name; only the two marks go, and what follows the
    // second one is kept.
    EXPECT_EQ(Restored("!a.b!.c", false), L"a.b.c");
    EXPECT_EQ(Restored("!no mark.txt", false), L"!no mark.txt");
    // One character cannot be both the first and the second mark, so the name stays as it is.
    EXPECT_EQ(Restored("!", false), L"!");
    EXPECT_EQ(Restored("!x!.txt", true), L"!x!.txt") << "a flagged name is UTF-8 as it stands";
    EXPECT_EQ(Restored("caf\xE9", false), L"caf\u00E9") << "bytes that are no UTF-8 read one to a character";
    // New names are written as plain UTF-8 without marks; the marked form is only read.
    EXPECT_EQ(zip_entry_name::Stored(L"Gr\u00FC\u00DFe"), "Gr\xC3\xBC\xC3\x9F" "e");
}

}  // namespace
