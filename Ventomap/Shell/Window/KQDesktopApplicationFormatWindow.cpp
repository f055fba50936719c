// The format inspector of the application: its panes, bound to the
// palettes of the application's dialog factory, fill the shared inspector
// palette's window, whose title follows the pane shown. The palette keeps
// its visibility; the pane and the height are kept here when the
// application quits.

#include "KQDesktopApplication.h"

#include <gtkmm/colorbutton.h>

#include "CKQApplication.h"
#include "CQKPreferencesArch.h"
#include "FileSystemPath.h"
#include "FormatWindowStrings.h"
#include "KQDlgFormatTopic.h"
#include "KQDlgInsertHyperlink.h"
#include "KQDlgLineStyleFloat.h"
#include "KQFilePanel.h"
#include "KQFormatWindowState.h"
#include "KQFormatWindowPanes.h"
#include "KQPaletteWindow.h"
#include "KQPalettes.h"
#include "KQDocumentWindow.h"

namespace kq_desktop_application_inspector {

std::optional<std::wstring> ChoosePicture(Gtk::Window* parent)
{
    SKQPanelRequest request;
    request.title = FormatString(EFormatString::ChoosePicture);
    request.filterName = FormatString(EFormatString::Pictures);
    request.patterns = {"*.png", "*.jpg", "*.jpeg", "*.bmp", "*.emf", "*.wmf", "*.gif", "*.ico", "*.icon",
                        "*.PNG", "*.JPG", "*.JPEG", "*.BMP", "*.GIF"};
    SKQPanelAnswer const answer = RunFilePanel(parent, request);
    if (answer.files.empty())
        return std::nullopt;
    return platform::filesystem::FromFileSystem(answer.files.front());
}

// One file or folder for a link.
std::optional<std::wstring> ChooseLinkTarget(Gtk::Window* parent, bool folders)
{
    SKQPanelRequest request;
    request.folders = folders;
    SKQPanelAnswer const answer = RunFilePanel(parent, request);
    if (answer.files.size() != 1)
        return std::nullopt;
    return platform::filesystem::FromFileSystem(answer.files.front());
}

}  // namespace kq_desktop_application_inspector

namespace kq_desktop_application_inspector {

constexpr int kDefaultWidth = 300;
constexpr int kDefaultHeight = 480;

}  // namespace kq_desktop_application_inspector

KQFormatWindowPanes* KQDesktopApplication::FormatWindowPanes()
{
    using namespace kq_desktop_application_inspector;
    if (m_palettes == nullptr)
        return nullptr;
    if (!m_formatWindowPanes) {
        KQPaletteWindow& window = m_palettes->Window(EKQPalette::Inspector);
        m_formatWindowPanes = std::make_unique<KQFormatWindowPanes>(m_model.GetDialogFactory());
        KQFormatWindowPanes& panes = *m_formatWindowPanes;
        panes.FormatPane().SetPictureChooser([&window] { return ChoosePicture(&window); });
        panes.LinkPane().SetPathChooser([&window](bool folders) { return ChooseLinkTarget(&window, folders); });
        panes.SignalPaneChanged().connect([&window, &panes](int pane) { window.set_title(panes.Title(pane)); });
        // GTK places no top-level window itself: only the pane and the
        // height come back.
        kq_format_window::Saved const saved =
            kq_format_window::Load(kq_format_window::Frame{0.0, 0.0, kDefaultWidth, kDefaultHeight});
        window.set_default_size(kDefaultWidth, static_cast<int>(saved.frame.height));
        window.set_resizable(true);
        panes.OnChange(saved.pane);
        window.set_title(panes.Title(panes.GetSelected()));
        window.SetContent(&panes.widget());
        // The palettes show the selection of the page in front.
        if (KQDocumentWindow* main = MainDocumentWindow())
            main->ReportSelection();
    }
    return m_formatWindowPanes.get();
}

void KQDesktopApplication::ShowInspector(int pane)
{
    KQFormatWindowPanes* panes = FormatWindowPanes();
    if (panes == nullptr)
        return;
    KQPalette& palette = m_palettes->Set().Palette(EKQPalette::Inspector);
    if (pane < 0) {
        palette.Toggle();
        return;
    }
    panes->OnChange(pane);
    // A pane asked for is the user's wish to see the inspector.
    palette.SetVisible(true);
    palette.Show();
    m_palettes->Window(EKQPalette::Inspector).present();
    panes->FocusFirstControl();
}

void KQDesktopApplication::OpenColourWell(bool fill)
{
    ShowInspector(1);
    if (m_formatWindowPanes == nullptr)
        return;
    KQDlgLineStyleFloat& pane = m_formatWindowPanes->FillLinePane();
    if (Gtk::ColorButton* well = fill ? pane.getFGColorWell() : pane.getLineColorWell())
        well->activate();
}

void KQDesktopApplication::SaveInspectorState()
{
    if (m_formatWindowPanes == nullptr || m_palettes == nullptr)
        return;
    KQPaletteWindow& window = m_palettes->Window(EKQPalette::Inspector);
    int width = 0;
    int height = 0;
    window.get_default_size(width, height);
    if (window.get_height() > 0)
        height = window.get_height();
    kq_format_window::Save(m_formatWindowPanes->GetSelected(),
                              kq_format_window::Frame{0.0, 0.0, double(width), double(height)},
                              m_palettes->Set().Palette(EKQPalette::Inspector).IsVisible());
}

void KQDesktopApplication::RestoreInspector()
{
    // The panes fill the palette before the palette first shows, which it
    // does when the inspector was left open at the last quit.
    FormatWindowPanes();
}

void KQDesktopApplication::ReleaseInspector()
{
    if (m_palettes != nullptr)
        m_palettes->Window(EKQPalette::Inspector).SetContent(nullptr);
    m_formatWindowPanes.reset();
}
