/*
 * Writes the map as Project XML into a fresh folder and hands the file to the launcher. The
 * outcome starts as NoFolder and is changed only as later steps are reached, so the early return
 * needs no assignment. Folders of copies that were written stay until KQClearOldPlannerCopies
 * removes them by age.
 */
#include "KQPlannerHandOver.h"

#include <stdlib.h>

#include <optional>
#include <system_error>
#include <vector>

#include "DesktopLauncher.h"
#include "EKQFormatCode.h"
#include "FileSystemPath.h"
#include "FileUri.h"
#include "KQDocumentFormats.h"
#include "QKFileOps.h"
#include "Utf16Text.h"

namespace kq_planner_hand_over {

namespace fs = std::filesystem;

// Shared by NewFolder and the clearing, so that old copies are looked for under the name they were
// made with.
constexpr char kFolderPrefix[] = "planner.";

std::optional<fs::path> NewFolder(fs::path const& temporary)
{
    // mkdtemp needs the six X at the end and overwrites them in place, hence a modifiable string
    // that holds the final path afterwards.
    std::string pattern = (temporary / (std::string(kFolderPrefix) + "XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr)
        return std::nullopt;
    return fs::path(pattern);
}

}  // namespace kq_planner_hand_over

std::string KQPlannerCopyName(std::wstring const& mapName)
{
    std::string name = platform::text::WideToUtf8(mapName);
    // "Q1/Q2" becomes "Q1_Q2"; a "/" left in would name a subfolder that does not exist.
    for (char& c : name)
        if (c == '/' || c == '\0')
            c = '_';
    if (name.empty() || name == "." || name == "..")
        name = "Untitled";
    return name + ".xml";
}

SKQPlannerHandOver KQHandOverToPlanner(IKQDocumentFileOperations& document, std::wstring const& mapName,
                                       std::filesystem::path const& temporary,
                                       platform::desktop::DesktopLauncher& launcher)
{
    namespace fs = std::filesystem;
    SKQPlannerHandOver outcome;
    std::optional<fs::path> const folder = kq_planner_hand_over::NewFolder(temporary);
    if (!folder)
        return outcome;
    fs::path const copy = *folder / KQPlannerCopyName(mapName);
    std::optional<std::wstring> const path = platform::filesystem::FromFileSystem(copy.string());
    std::error_code error;
    // A result of 0 alone is not enough: the file must also be there.
    if (!path || SaveDocumentOfFormat(&document, *path, eFormatMSProjectXml, L"").result != 0 ||
        !fs::is_regular_file(copy, error)) {
        // Takes a partly written copy away with its folder.
        fs::remove_all(*folder, error);
        outcome.result = EKQPlannerHandOver::NotWritten;
        return outcome;
    }
    outcome.copy = copy;
    std::optional<std::string> const uri = platform::desktop::FileUriOfPath(copy.string());
    outcome.result = uri && launcher.OpenUri(*uri) ? EKQPlannerHandOver::Opened : EKQPlannerHandOver::NoProgram;
    return outcome;
}

int KQClearOldPlannerCopies(std::chrono::hours age)
{
    return QKClearOldPrivateFolders(kq_planner_hand_over::kFolderPrefix, age);
}
