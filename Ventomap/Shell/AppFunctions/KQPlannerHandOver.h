#pragma once
// Opening the map in a project planner: there is no planner of ours on
// Linux, so the plan is written as Microsoft Project XML (format code 9),
// named after the map, into a new folder of its own (mode 0700) inside the
// private temporary folder, and handed to the desktop's default handler
// for the file, whatever planner the user has. A copy not written, or no
// program to open it, is reported with its reason and nothing is opened.
// The copies stay for the planner to read and are cleared at a later start.

#include <chrono>
#include <filesystem>
#include <string>

class IKQDocumentFileOperations;
namespace platform::desktop {
class DesktopLauncher;
}

enum class EKQPlannerHandOver {
    Opened,
    // No private folder could be made for the copy.
    NoFolder,
    // The document's Project XML writer failed.
    NotWritten,
    // No program took the copy.
    NoProgram,
};

struct SKQPlannerHandOver {
    EKQPlannerHandOver result = EKQPlannerHandOver::NoFolder;
    // The copy written (kept when no program took it).
    std::filesystem::path copy;
};

// The file name of the copy: the map's name with characters a file name
// cannot hold replaced, and ".xml"; "Untitled.xml" for an empty name.
std::string KQPlannerCopyName(std::wstring const& mapName);

// Writes the copy into a new folder under `temporary` and opens it.
SKQPlannerHandOver KQHandOverToPlanner(IKQDocumentFileOperations& document, std::wstring const& mapName,
                                       std::filesystem::path const& temporary,
                                       platform::desktop::DesktopLauncher& launcher);

// Removes the copies' folders older than the age from the private
// temporary folder; answers how many went.
int KQClearOldPlannerCopies(std::chrono::hours age = std::chrono::hours(24));
