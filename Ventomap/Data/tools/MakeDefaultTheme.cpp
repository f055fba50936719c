// Writes the default theme, Themes/Default.zvsp: the built-in preset of a
// new document, saved by the style preset manager as any theme is saved.
// Run it (target update_default_theme) whenever the built-in preset or the
// theme file's layout changes; a test compares the shipped file with what
// the manager writes now.
// Usage: MakeDefaultTheme PATH

#include "CKQStylePresetManager.h"
#include "CKQVozuDevDrawKernel.h"
#include "CQKStateUndoManager.h"
#include "CVJImageList.h"
#include "FileSystemPath.h"
#include "FrameworkClassRecords.h"

#include <iostream>
#include <optional>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: MakeDefaultTheme <path of Default.zvsp>\n";
        return 2;
    }
    const std::optional<std::wstring> path = platform::filesystem::FromFileSystem(argv[1]);
    if (!path) {
        std::cerr << "MakeDefaultTheme: the path is not valid UTF-8\n";
        return 2;
    }
    RegisterFrameworkClassRecords();
    CQKStateUndoManager undo;
    CKQVozuDevDrawKernel kernel(&undo);
    kernel.InitDrawKernel();
    CVJImageList pictures(true, 0);
    undo.BeginGroup(nullptr);
    CKQStylePresetManager presets(&kernel, &pictures);
    presets.InitDefaultPreset();
    undo.EndGroup();
    if (!presets.SavePresetToFile(presets.GetCurrentPresetID(), *path)) {
        std::cerr << "MakeDefaultTheme: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
