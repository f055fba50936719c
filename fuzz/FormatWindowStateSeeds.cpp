// Writes the seeds of FormatWindowStateFuzz with the Format window's own
// writer: FormatWindowStateSeeds <folder> makes preferences files in
// <folder>.

#include "KQFormatWindowState.h"
#include "PreferencesFileSupport.h"

#include <filesystem>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: FormatWindowStateSeeds <folder>\n";
        return 2;
    }
    std::filesystem::path const folder = argv[1];
    std::filesystem::create_directories(folder);
    fuzz::PreferencesFile const preferences;
    struct State {
        int pane;
        kq_format_window::Frame frame;
        bool visible;
    };
    // The second frame starts left of the origin, at x -140.5, and the third is only 1.0 high,
    // still within the positive height that the fuzz target checks after loading.
    State const states[] = {
        {kq_format_window::kSymbols, {0.0, 0.0, 280.0, 520.0}, true},
        {kq_format_window::kTaskInfo, {-140.5, 900.25, 280.0, 610.0}, false},
        {kq_format_window::kFormat, {1600.0, 22.0, 300.0, 1.0}, true},
    };
    int number = 0;
    for (State const& state : states) {
        // Each state gets its own Open and Close, and the file is copied only after the Close.
        fuzz::PreferencesFile::Open();
        bool const saved = kq_format_window::Save(state.pane, state.frame, state.visible);
        fuzz::PreferencesFile::Close();
        if (!saved) {
            std::cerr << "the state could not be saved\n";
            return 1;
        }
        // The number is raised before the name is built, giving state1 to state3. Without
        // overwrite_existing a second run into the same folder would throw.
        std::filesystem::copy_file(preferences.File(), folder / ("state" + std::to_string(++number)),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    return 0;
}
