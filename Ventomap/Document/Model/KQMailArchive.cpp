/*
 * Packs a saved file into a zip inside a new private folder and passes that archive to a mail
 * client. The folder belongs to a guard object from the moment it is made, so each failing return
 * after that deletes it, and only the last step before success lets it stay. The clean-up function
 * finds the kept folders by the same name prefix.
 */
#include "KQMailArchive.h"

#include <stdlib.h>

#include <optional>
#include <vector>
#include <system_error>

#include "CZIPCompression.h"
#include "FileSystemPath.h"
#include "IKQMailClient.h"
#include "QKFileOps.h"

namespace {

namespace fs = std::filesystem;

constexpr char kMailFolderPrefix[] = "mail.";

std::optional<fs::path> NewPrivateFolder()
{
    std::optional<std::string> const temporary = QKPrivateTemporaryFolder();
    if (!temporary)
        return std::nullopt;
    // mkdtemp needs the six X at the very end and overwrites them in the string's own buffer, so
    // pattern holds the real path afterwards.
    std::string pattern = (fs::path(*temporary) / (std::string(kMailFolderPrefix) + "XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr)
        return std::nullopt;
    return fs::path(pattern);
}

// The folder and all it holds go unless the send succeeded.
class SendFolder {
public:
    explicit SendFolder(fs::path folder) : m_folder(std::move(folder)) {}
    ~SendFolder()
    {
        // This overload reports a file-system failure through the code instead of throwing, which
        // a destructor must not do.
        std::error_code ignored;
        if (!m_kept)
            fs::remove_all(m_folder, ignored);
    }
    SendFolder(SendFolder const&) = delete;
    SendFolder& operator=(SendFolder const&) = delete;

    fs::path const& Path() const { return m_folder; }
    void Keep() { m_kept = true; }

private:
    fs::path m_folder;
    bool m_kept = false;
};

}  // namespace

int KQSendFileByMail(fs::path const& file, std::wstring const& subject, IKQMailClient* client)
{
    std::error_code error;
    if (client == nullptr || !client->IsAvailable() || !fs::is_regular_file(file, error))
        return -1;
    std::optional<fs::path> const folder = NewPrivateFolder();
    if (!folder)
        return -1;
    SendFolder sending(*folder);
    std::optional<std::wstring> const fileName = platform::filesystem::FromFileSystem(file.filename().string());
    if (!fileName)
        return -1;
    // The extension is added, not swapped: "plan.dat" becomes "plan.dat.zip".
    fs::path const archive = sending.Path() / (file.filename().string() + ".zip");
    CZipEntry entry;
    entry.name = *fileName;
    entry.file = file;
    if (CZIPCompression().CreateArchive(archive, {entry}) != EZipResult::Ok)
        return -1;
    SKQMailMessage message;
    message.subject = subject;
    message.attachments.push_back({archive, *fileName + L".zip"});
    if (!client->Open(message))
        return -1;
    sending.Keep();
    return 0;
}

int KQClearOldMailFolders(std::chrono::hours age)
{
    return QKClearOldPrivateFolders(kMailFolderPrefix, age);
}
