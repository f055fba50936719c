#pragma once
// The open and save panels: GTK's own file chooser (FileChooserNative,
// which needs no portal) run modally in a nested loop, so the file
// commands ask and get an answer as the framework's panels answer. The
// folder the panel showed when it ended is kept whatever the user did,
// as the file commands remember it.

#include <string>
#include <vector>

namespace Gtk {
class Window;
}

struct SKQPanelRequest {
    std::wstring title;
    // Starting folder, a wide path; empty leaves the toolkit's choice.
    std::wstring folder;
    // Save panels: the proposed name.
    std::wstring name;
    // The filter's name and its patterns ("*.wqzv").
    std::wstring filterName;
    std::vector<std::string> patterns;
    bool save = false;
    bool several = false;
    // Open panels: a folder is chosen instead of a file.
    bool folders = false;
    // The accept button's text; empty for Save or Open.
    std::wstring accept;
};

struct SKQPanelAnswer {
    // The chosen files as bytes; empty when the panel was cancelled.
    std::vector<std::string> files;
    // The folder of the first chosen file, or the folder shown when the
    // panel was cancelled: a wide path with its trailing "/"; empty when
    // unknown.
    std::wstring folder;
};

// parent may be null.
SKQPanelAnswer RunFilePanel(Gtk::Window* parent, SKQPanelRequest const& request);
