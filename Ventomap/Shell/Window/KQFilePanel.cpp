/*
 * Runs GTK's native file chooser as a blocking call. RunFilePanel sets the chooser up from the
 * request, shows it and spins a nested loop until its response handler has filled the answer. The
 * helpers convert between the program's wide paths and the file system's bytes, and collect the
 * chosen files through GIO's C interface.
 */
#include "KQFilePanel.h"

#include <giomm/file.h>
#include <gtkmm/filechoosernative.h>
#include <gtkmm/dialog.h>
#include <gtkmm/filefilter.h>

#include "FileSystemPath.h"
#include "NestedLoop.h"
#include "Utf16Text.h"
#include "WindowStrings.h"

namespace kq_file_panel {

// Adds the final slash only where it is missing: "/home/a" becomes "/home/a/", while "/" stays as
// it is. No folder, or a path that does not convert, gives an empty string.
std::wstring FolderWithSlash(Glib::RefPtr<Gio::File> const& folder)
{
    if (!folder)
        return {};
    std::optional<std::wstring> wide = platform::filesystem::FromFileSystem(folder->get_path());
    if (!wide || wide->empty())
        return {};
    if (wide->back() != L'/')
        wide->push_back(L'/');
    return *wide;
}

// An empty or unconvertible folder leaves the chooser where the toolkit starts it.
void StartIn(Gtk::FileChooserNative& panel, std::wstring const& folder)
{
    std::optional<std::string> const bytes = platform::filesystem::ToFileSystem(folder);
    if (!bytes || bytes->empty())
        return;
    try {
        panel.set_current_folder(Gio::File::create_for_path(*bytes));
    } catch (Glib::Error const&) {
        // A folder that no longer exists leaves the toolkit's choice.
    }
}

// The chosen files' paths as bytes. The list is read through GIO's own
// interface: its items are plain GFile objects that the C++ list model
// does not wrap.
std::vector<std::string> ChosenFiles(Gtk::FileChooserNative& panel)
{
    std::vector<std::string> paths;
    // GTK hands over a reference to this list, which is released at the end.
    GListModel* const files = gtk_file_chooser_get_files(GTK_FILE_CHOOSER(panel.gobj()));
    if (files == nullptr)
        return paths;
    for (guint index = 0; index < g_list_model_get_n_items(files); ++index) {
        // Each item also comes with its own reference, and the path is a separate allocation, so
        // both are released. A file without a local path is skipped, so an accepted panel can
        // still give no files.
        auto* const file = static_cast<GFile*>(g_list_model_get_item(files, index));
        if (char* const path = file != nullptr ? g_file_get_path(file) : nullptr) {
            paths.emplace_back(path);
            g_free(path);
        }
        if (file != nullptr)
            g_object_unref(file);
    }
    g_object_unref(files);
    return paths;
}

}  // namespace kq_file_panel

// Other events are dispatched while this waits, so a caller must check again afterwards whatever
// may have changed, as the theme commands do with m_page.
SKQPanelAnswer RunFilePanel(Gtk::Window* parent, SKQPanelRequest const& request)
{
    // save wins over folders when both are set.
    auto const action = request.save      ? Gtk::FileChooser::Action::SAVE
                        : request.folders ? Gtk::FileChooser::Action::SELECT_FOLDER
                                          : Gtk::FileChooser::Action::OPEN;
    std::wstring const accept = !request.accept.empty() ? request.accept
                                : request.save          ? WindowString(EWindowString::ButtonSave)
                                                        : WindowString(EWindowString::ButtonOpen);
    auto panel = Gtk::FileChooserNative::create(platform::text::WideToUtf8(request.title), action,
                                                platform::text::WideToUtf8(accept),
                                                platform::text::WideToUtf8(WindowString(EWindowString::ButtonCancel)));
    if (parent != nullptr)
        panel->set_transient_for(*parent);
    panel->set_modal(true);
    panel->set_select_multiple(request.several);
    // Without patterns no filter is added.
    if (!request.patterns.empty()) {
        auto filter = Gtk::FileFilter::create();
        filter->set_name(platform::text::WideToUtf8(request.filterName));
        for (std::string const& pattern : request.patterns)
            filter->add_pattern(pattern);
        panel->add_filter(filter);
    }
    kq_file_panel::StartIn(*panel, request.folder);
    if (request.save && !request.name.empty())
        panel->set_current_name(platform::text::WideToUtf8(request.name));

    bool ended = false;
    SKQPanelAnswer answer;
    // The handler captures locals by reference, which works because the function does not return
    // until the loop has seen ended.
    panel->signal_response().connect([&](int response) {
        // Read for every response, so a cancelled panel still reports its folder.
        answer.folder = kq_file_panel::FolderWithSlash(panel->get_current_folder());
        if (response == static_cast<int>(Gtk::ResponseType::ACCEPT)) {
            // The folder is cut after the last slash: "/home/a/x.zvsp" has it at index 7, so eight
            // characters, "/home/a/", are kept.
            answer.files = kq_file_panel::ChosenFiles(*panel);
            // The folder the chosen file is in, wherever the panel was.
            if (!answer.files.empty())
                if (std::optional<std::wstring> const wide = platform::filesystem::FromFileSystem(answer.files.front()))
                    answer.folder = wide->substr(0, wide->find_last_of(L'/') + 1);
        }
        ended = true;
    });
    panel->show();
    platform::gtk::NestedLoop::Run([&] { return ended; });
    panel->hide();
    return answer;
}
