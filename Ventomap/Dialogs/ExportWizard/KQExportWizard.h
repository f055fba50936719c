#pragma once
// The export wizard's logic without its window: ten export kinds, each
// with a page whose controls are held here as values; Next proposes a file
// name (or exports at once for the calendar and the iPod); the confirmed
// path is corrected to the kind's extension, the page is copied into its
// option data, the export runs through the host and its file is opened
// unless this program is its default application.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "KQExportIpodPresenter.h"
#include "KQImExportPresenter.h"
#include "KQOutlineIndentSwitch.h"

class CKQExport2iPodDlgData;
class CKQExportMap2iPodDlgData;
class CKQHtmlExportDlgData;
class CKQImExportDlgData;
class CKQOutlineExportDlgData;
class IKQExportWizardHost;

class KQExportWizard {
public:
    enum Kind {
        eMSProject = 0, ePowerPoint, eHTML, eImage, eTextOutline, eRTF, eOPML, ePDF, eCalendar, eIPod, eKindCount
    };
    struct KindRow {
        wchar_t const* identifier;
        wchar_t const* label;      // the picture kind's is a UI string (LabelOf)
        int toolTip;               // EExportString (ToolTipOf)
        wchar_t const* helpAnchor;
        wchar_t const* extension;  // null: the kind asks for no file
        int formatCode;            // 0: none of its own
    };
    static KindRow const& KindAt(int kind);
    // The toolbar item's label and tool tip in the interface language.
    static std::wstring LabelOf(int kind);
    static std::wstring ToolTipOf(int kind);

    // The toolbar: its identifier (its layout is kept under it), the items
    // it shows by default (the ten kinds with a flexible space between each
    // two), the items it allows and those that stay lit when chosen.
    static constexpr wchar_t const* kToolbarIdentifier = L"VozuDevExportToolBar";
    static constexpr wchar_t const* kSeparatorItem = L"Separator";
    static constexpr wchar_t const* kSpaceItem = L"Space";
    static constexpr wchar_t const* kFlexibleSpaceItem = L"FlexibleSpace";
    static std::vector<std::wstring> ToolbarDefaultItems();
    static std::vector<std::wstring> ToolbarAllowedItems();
    static std::vector<std::wstring> ToolbarSelectableItems();
    // The kind of a toolbar item; nullopt for a space or an unknown item.
    static std::optional<int> KindOfItem(std::wstring const& identifier);
    // The help anchor of a page; "Export" for any other index.
    static std::wstring HelpAnchorOf(int kind);

    // The option data of the application's dialog factory; not owned.
    struct OptionData {
        CKQImExportDlgData* image = nullptr;           // 4
        CKQHtmlExportDlgData* htmlOutline = nullptr;   // 6
        CKQHtmlExportDlgData* htmlMap = nullptr;       // 7
        CKQOutlineExportDlgData* outline = nullptr;    // 13
        CKQOutlineExportDlgData* rtf = nullptr;        // 14
        CKQExportMap2iPodDlgData* map2iPod = nullptr;  // 21
        CKQExport2iPodDlgData* export2iPod = nullptr;  // 22
    };

    struct HtmlPage {
        int row = 0;  // 0 image map, 1 outline
        std::wstring zoom = L"100";
        bool previewBar = true;
        bool previewBarEnabled = true;
        bool symbols = true, textNotes = true, taskInfo = true, hyperlinks = true, formatting = true,
             numbering = false;
        bool authorChecked = false, emailChecked = false;
        std::wstring author, email;
    };
    struct OutlinePage {
        KQOutlineIndentSwitch indents;
        bool hyperlinks = true, textNotes = true, numbering = false;
    };
    struct RtfPage {
        bool formatting = false, hyperlinks = true, textNotes = true, numbering = false;
    };
    struct IpodPage {
        int formatRow = 0;  // 0 map pictures, 1 topics outline, 2 notes outline
    };

    // What Next asks for.
    enum class NextStep { AskForFile, StayOnPage, Done };
    // Where a showing is: the sheet with a page, the save panel (the sheet
    // ended), or nothing shown.
    enum class Sheet { Hidden, Shown, AskingForFile };

    KQExportWizard(IKQExportWizardHost& host, OptionData data, int screenWidth, int screenHeight);
    ~KQExportWizard();

    // Prepares every page for the host's document, as each showing does.
    void DoModal();
    void ShowKind(int kind);
    // A toolbar item was clicked: its page is shown.
    void ToolbarItemClicked(std::wstring const& identifier);
    int CurrentKind() const { return m_kind; }
    // The lit toolbar item: the shown page's.
    std::wstring SelectedToolbarItem() const { return KindAt(m_kind).identifier; }
    std::wstring HelpAnchor() const { return HelpAnchorOf(m_kind); }
    Sheet GetSheet() const { return m_sheet; }
    // Off while the save panel is up: the sheet has ended.
    bool NextEnabled() const { return m_sheet != Sheet::AskingForFile; }
    // Cancel in the wizard, Escape or the window's close: nothing is
    // exported and no option data is filled.
    void Cancel();

    HtmlPage& Html() { return m_html; }
    KQImExportPresenter& Image() { return *m_image; }
    OutlinePage& Outline() { return m_outline; }
    RtfPage& Rtf() { return m_rtf; }
    IpodPage& Ipod() { return m_ipod; }
    KQExportIpodPresenter& IpodOptions() { return *m_ipodOptions; }

    // Nothing happens (StayOnPage) while the save panel is up.
    NextStep Next();
    // The name proposed by the last Next that asked for a file.
    std::wstring const& ProposedName() const { return m_proposedName; }
    // The save panel confirmed the path: exports; 0 when written. Only
    // once after a Next that asked for a file; otherwise 1 and nothing.
    int SaveExportToFile(std::wstring const& path);
    // The save panel was cancelled: nothing is exported.
    void SavePanelCancelled();
    // The path of the last PDF export; empty after DoModal.
    std::wstring const& FileToBeOpened() const { return m_fileToBeOpened; }

    // What a picture export with the data wrote: its one file, or the
    // folder of several.
    static std::wstring WrittenPicturesPath(CKQImExportDlgData const& data);

    // The path with the kind's extension appended when the typed one
    // differs (the typed one stays in front).
    std::wstring WithExpectedExtension(std::wstring const& path) const;

private:
    NextStep NextOnPage();
    std::wstring BaseName() const;
    bool ImageNeedsNoExtension() const;
    static bool CheckZoom(std::wstring& zoom);
    std::wstring WrittenFileOf(std::wstring const& chosen, std::wstring const& path) const;
    int SetHTMLPrefs();
    int SetImagePrefs(std::wstring const& path);
    void SetOutlinePrefs();
    void SetRTFPrefs();
    void ExportToIpod();
    void OpenAfterExport(std::wstring const& path);

    IKQExportWizardHost& m_host;
    OptionData m_data;
    int m_kind = eMSProject;
    Sheet m_sheet = Sheet::Hidden;
    HtmlPage m_html;
    std::unique_ptr<KQImExportPresenter> m_image;
    OutlinePage m_outline;
    RtfPage m_rtf;
    IpodPage m_ipod;
    std::unique_ptr<KQExportIpodPresenter> m_ipodOptions;
    std::wstring m_proposedName;
    std::wstring m_fileToBeOpened;
    int m_screenWidth;
    int m_screenHeight;
};
