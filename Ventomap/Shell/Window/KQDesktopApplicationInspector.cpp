// The format inspector of the application: one floating window for all
// documents, made on first use, its panes bound to the palettes of the
// application's dialog factory; its state is kept when the application
// quits.

#include "KQDesktopApplication.h"

#include <gtkmm/colorbutton.h>

#include "CKQApplication.h"
#include "CQKPreferencesArch.h"
#include "FileSystemPath.h"
#include "FormatWindowStrings.h"
#include "KQDlgFormatTopic.h"
#include "KQDlgLineStyleFloat.h"
#include "KQFilePanel.h"
#include "KQFormatInspectorWindow.h"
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

// Whether the inspector was left open at the last quit; a run that never
// stored it shows none.
bool WasLeftOpen()
{
    CQKPreferencesArch archive(CQKArch::smLoad);
    QKLong visible = 0;
    return archive.OpenBlock(L"Preferences") && archive.ReadValue(L"FI_IsVisible", visible) && visible > 0;
}

}  // namespace kq_desktop_application_inspector

KQFormatInspectorWindow& KQDesktopApplication::Inspector()
{
    if (!m_inspector) {
        m_inspector = std::make_unique<KQFormatInspectorWindow>(m_model.GetDialogFactory());
        m_application->add_window(*m_inspector);
        m_inspector->Panes().FormatPane().SetPictureChooser(
            [this] { return kq_desktop_application_inspector::ChoosePicture(m_inspector.get()); });
        // The palettes show the selection of the page in front.
        if (KQDocumentWindow* main = MainDocumentWindow())
            main->ReportSelection();
    }
    return *m_inspector;
}

void KQDesktopApplication::ShowInspector(int pane)
{
    KQFormatInspectorWindow& inspector = Inspector();
    if (pane < 0)
        inspector.Toggle();
    else
        inspector.ShowPane(pane);
}

void KQDesktopApplication::OpenColourWell(bool fill)
{
    KQFormatInspectorWindow& inspector = Inspector();
    inspector.ShowPane(1);
    KQDlgLineStyleFloat& pane = inspector.Panes().FillLinePane();
    if (Gtk::ColorButton* well = fill ? pane.getFGColorWell() : pane.getLineColorWell())
        well->activate();
}

void KQDesktopApplication::SaveInspectorState()
{
    if (m_inspector)
        m_inspector->SaveCurrentState();
}

void KQDesktopApplication::RestoreInspector()
{
    if (m_inspectorRestored)
        return;
    m_inspectorRestored = true;
    if (kq_desktop_application_inspector::WasLeftOpen())
        Inspector().present();
}
