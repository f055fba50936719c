// A saved document sent by mail: the mail client gets one attachment,
// "<file name>.zip", holding the saved file, made in a folder of its own
// inside the private temporary folder; a send that fails leaves nothing.

#include <sys/stat.h>

#include <cstdlib>

#include "DocumentModelFixture.h"

#include "CZIPCompression.h"
#include "IKQMailClient.h"
#include "KQMailArchive.h"

namespace document_model_test {

namespace {

// Records what it was given and, while it has it, what the attachment's
// folder and archive hold (the sender may remove them afterwards).
class RecordingMailClient : public IKQMailClient {
public:
    bool available = true;
    bool opens = true;
    std::vector<SKQMailMessage> messages;
    std::vector<SZipListedEntry> entries;
    std::string packed;
    fs::perms folderPermissions = fs::perms::unknown;

    bool IsAvailable() const override { return available; }
    bool Open(SKQMailMessage const& message) override
    {
        messages.push_back(message);
        if (message.attachments.size() == 1) {
            fs::path const archive = message.attachments[0].file;
            folderPermissions = fs::status(archive.parent_path()).permissions();
            CZIPCompression zip;
            zip.ListArchive(archive, entries);
            if (zip.ExtractArchive(archive, archive.parent_path() / "check") == EZipResult::Ok && !entries.empty())
                packed = ReadFile(archive.parent_path() / "check" / fs::path(entries[0].storedName));
        }
        return opens;
    }
};

// The private temporary folder under the test's own, for one scope.
class RuntimeFolder {
public:
    explicit RuntimeFolder(fs::path const& folder)
    {
        if (char const* previous = std::getenv("XDG_RUNTIME_DIR"))
            m_previous = previous;
        fs::create_directories(folder);
        fs::permissions(folder, fs::perms::owner_all);
        setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    }
    ~RuntimeFolder()
    {
        if (m_previous)
            setenv("XDG_RUNTIME_DIR", m_previous->c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
    }

private:
    std::optional<std::string> m_previous;
};

std::size_t FilesBelow(fs::path const& folder)
{
    std::size_t count = 0;
    for (auto const& item : fs::recursive_directory_iterator(folder))
        count += item.is_regular_file() ? 1 : 0;
    return count;
}

}  // namespace

using MailTest = DocumentModelTest;

TEST_F(MailTest, TheSavedFileGoesZippedAsTheOneAttachment)
{
    RuntimeFolder const runtime(m_folder.Path() / "runtime");
    auto document = NewMap();
    Rename(*document, L"Harvest");
    std::string const saved = SaveToFile(*document, "Plan Gr\xC3\xBC\xC3\x9F" "e.wqzv", L"");
    RecordingMailClient client;
    ASSERT_EQ(document->SendViaEmail(WidePath(File("")), L"Plan Gr\u00FC\u00DFe.wqzv", &client), 0);
    ASSERT_EQ(client.messages.size(), 1U);
    SKQMailMessage const& message = client.messages[0];
    EXPECT_EQ(message.subject, document->GetDocumentTitle());
    EXPECT_TRUE(message.text.empty());
    ASSERT_EQ(message.attachments.size(), 1U);
    EXPECT_EQ(message.attachments[0].shownName, L"Plan Gr\u00FC\u00DFe.wqzv.zip");
    EXPECT_EQ(message.attachments[0].file.filename(), "Plan Gr\xC3\xBC\xC3\x9F" "e.wqzv.zip");
    // In a folder of its own in the private temporary folder, which only
    // this user may enter.
    fs::path const folder = message.attachments[0].file.parent_path();
    EXPECT_EQ(folder.parent_path().parent_path(), m_folder.Path() / "runtime");
    EXPECT_EQ(client.folderPermissions & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
    ASSERT_EQ(client.entries.size(), 1U);
    EXPECT_EQ(client.entries[0].name, L"Plan Gr\u00FC\u00DFe.wqzv");
    EXPECT_EQ(client.packed, saved);
    EXPECT_TRUE(fs::exists(message.attachments[0].file)) << "the mail program reads it after the call";
}

TEST_F(MailTest, ASendThatFailsLeavesNothing)
{
    RuntimeFolder const runtime(m_folder.Path() / "runtime");
    auto document = NewMap();
    SaveToFile(*document, "Plan.wqzv", L"");
    fs::path const privateFolder = m_folder.Path() / "runtime" / ("ventomap-" + std::to_string(getuid()));

    RecordingMailClient refusing;
    refusing.opens = false;
    EXPECT_EQ(document->SendViaEmail(WidePath(File("")), L"Plan.wqzv", &refusing), -1);
    ASSERT_EQ(refusing.messages.size(), 1U);
    EXPECT_FALSE(fs::exists(refusing.messages[0].attachments[0].file.parent_path()));

    RecordingMailClient unavailable;
    unavailable.available = false;
    EXPECT_EQ(document->SendViaEmail(WidePath(File("")), L"Plan.wqzv", &unavailable), -1);
    EXPECT_TRUE(unavailable.messages.empty());
    RecordingMailClient client;
    EXPECT_EQ(document->SendViaEmail(WidePath(File("")), L"Missing.wqzv", &client), -1);
    EXPECT_EQ(document->SendViaEmail(WidePath(File("")), L"Plan.wqzv", nullptr), -1);
    EXPECT_TRUE(client.messages.empty());
    EXPECT_EQ(fs::exists(privateFolder) ? FilesBelow(privateFolder) : 0U, 0U);
}

// A send's attachment folder stays for the mail program; a later start
// clears the ones older than a day, and only those.
TEST_F(MailTest, ALaterStartClearsOldAttachmentFolders)
{
    RuntimeFolder const runtime(m_folder.Path() / "runtime");
    fs::path const root = m_folder.Path() / "runtime" / ("ventomap-" + std::to_string(getuid()));
    fs::create_directories(root / "mail.old123" / "inner");
    fs::create_directories(root / "mail.new456");
    fs::create_directories(root / "other.old");
    fs::permissions(root, fs::perms::owner_all);
    auto const longAgo = fs::file_time_type::clock::now() - std::chrono::hours(48);
    fs::last_write_time(root / "mail.old123", longAgo);
    fs::last_write_time(root / "other.old", longAgo);

    EXPECT_EQ(KQClearOldMailFolders(), 1);
    EXPECT_FALSE(fs::exists(root / "mail.old123"));
    EXPECT_TRUE(fs::exists(root / "mail.new456"));
    EXPECT_TRUE(fs::exists(root / "other.old"));
}

}  // namespace document_model_test
