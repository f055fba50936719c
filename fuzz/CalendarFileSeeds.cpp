// Writes the seeds of the calendar file fuzz target with our own writer:
// a calendar made by an export (titles with commas, semicolons, a line
// break, a backslash and characters beyond ASCII), then added to, and the
// same calendar emptied by an overwrite.
// Usage: CalendarFileSeeds FOLDER

#include <filesystem>
#include <string>
#include <vector>

#include "CQKiCalExporter.h"
#include "MarchEvent.h"

namespace fs = std::filesystem;

namespace {

void CopySeeds(fs::path const& store, fs::path const& seeds, std::string const& prefix)
{
    for (auto const& file : fs::directory_iterator(store))
        fs::copy_file(file.path(), seeds / (prefix + file.path().filename().string()),
                      fs::copy_options::overwrite_existing);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    fs::path const seeds = argv[1];
    fs::path const store = seeds / "store";
    fs::create_directories(store);
    std::vector<CQKiTaskEventInfo> const items{MarchEvent("Gr\u00FC\u00DFe, Plan; Teil\nzwei \\ \U0001F600", 3, 1),
                                               MarchEvent("", 10, 1), MarchEvent("Plain", 20, 1)};
    ExportPrefs prefs;
    prefs.newCalendarTitle = "Map, one; two";
    if (CQKiCalExporter(store.string(), items, prefs).ExportToCalendar("") != eCalendarExportDone)
        return 1;
    CopySeeds(store, seeds, "new-");
    std::string const uid = CQKiCalStore(store.string()).Calendars().at(0).m_sUID;
    CQKiCalExporter(store.string(), items, prefs).ExportToCalendar(uid);
    CopySeeds(store, seeds, "added-");
    prefs.overWriteMode = true;
    CQKiCalExporter(store.string(), {MarchEvent("Only", 5, 1)}, prefs).ExportToCalendar(uid);
    CopySeeds(store, seeds, "replaced-");
    fs::remove_all(store);
    return 0;
}
