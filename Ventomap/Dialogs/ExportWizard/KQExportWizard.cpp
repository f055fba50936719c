/*
 * Runs the export sheet from its opening to the written file. DoModal fills the pages from the
 * document and the option data, a toolbar item picks the kind, and Next checks the page and either
 * finishes the export or asks for a file name. SaveExportToFile then copies the page's choices
 * into that kind's data, lets the host write and opens the result. m_sheet guards this order: a
 * file name is accepted only while the save panel is being asked, and the first answer uses that
 * up.
 */
#include "KQExportWizard.h"

#include <algorithm>
#include <array>
#include <cwchar>
#include <cwctype>
#include <filesystem>

#include "CKQExport2iPodDlgData.h"
#include "CKQExportMap2iPodDlgData.h"
#include "CKQHtmlExportDlgData.h"
#include "CKQImExportDlgData.h"
#include "CKQOutlineExportDlgData.h"
#include "ExportStrings.h"
#include "IKQExportWizardHost.h"
#include "QKURLEncoding.h"

namespace {

// The format codes of the document's save-in-format operation.
constexpr int kCodeMSProject = 9;
// Not handed to the save-in-format operation: SaveExportToFile takes this code as the sign to call
// the picture export instead.
constexpr int kCodeImage = 7;
constexpr int kCodeHTMLMap = 12;
constexpr int kCodeHTMLOutline = 13;
constexpr int kCodePDF = 14;
constexpr int kMinZoom = 1;
constexpr int kMaxZoom = 400;
constexpr int kDefaultZoom = 100;

constexpr int Hint(EExportString text)
{
    return static_cast<int>(text);
}

// A row's position is its kind number, so rows and kinds must keep the same order. A null
// extension marks a kind that asks for no file, the empty one of the pictures means that the
// chosen format supplies it, and the 0 of HTML is replaced by the code that SetHTMLPrefs returns.
constexpr std::array<KQExportWizard::KindRow, KQExportWizard::eKindCount> kKinds = {{
    {L"TBI_ExportMSProject", L"MS Project", Hint(EExportString::HintMSProject), L"ExportMSProject", L".xml",
     kCodeMSProject},
    {L"TBI_ExportPowerPoint", L"PowerPoint", Hint(EExportString::HintPowerPoint), L"ExportPowerPoint", L".pptx", 15},
    {L"TBI_ExportHTML", L"HTML", Hint(EExportString::HintHTML), L"ExportHTML", L".html", 0},
    {L"TBI_ExportImages", L"Image", Hint(EExportString::HintImage), L"ExportImage", L"", kCodeImage},
    {L"TBI_ExportTextOutline", L"Text", Hint(EExportString::HintText), L"ExportOutline", L".txt", 10},
    {L"TBI_ExportRTF", L"RTF", Hint(EExportString::HintRTF), L"ExportRTFOutline", L".rtf", 11},
    {L"TBI_ExportOPML", L"OPML", Hint(EExportString::HintOPML), L"ExportOPML", L".opml", 16},
    {L"TBI_ExportPDF", L"PDF", Hint(EExportString::HintPDF), L"ExportPDF", L".pdf", kCodePDF},
    {L"TBI_ExportICAL", L"iCal", Hint(EExportString::HintICal), L"ExportiCal", nullptr, 0},
    {L"TBI_ExportIPod", L"iPod", Hint(EExportString::HintIPod), L"ExportiPod", nullptr, 0},
}};

std::wstring Lower(std::wstring text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return std::towlower(c); });
    return text;
}

int IntegerOf(std::wstring const& text)
{
    // Text without a leading number counts as 0, which CheckZoom then treats as too small. The
    // clamp keeps the cast to int in range.
    long const value = std::wcstol(text.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long>(value, -1000000, 1000000));
}

std::wstring WithoutExtension(std::wstring const& name)
{
    // Only the last extension goes: "plan.v2.txt" becomes "plan.v2".
    return std::filesystem::path(name).stem().wstring();
}

}  // namespace

KQExportWizard::KindRow const& KQExportWizard::KindAt(int kind)
{
    // A number outside the table gives the nearest row instead of reading past the end.
    return kKinds[static_cast<std::size_t>(std::clamp(kind, 0, eKindCount - 1))];
}

std::wstring KQExportWizard::LabelOf(int kind)
{
    if (kind == eImage)
        return ExportString(EExportString::ImageLabel);
    return KindAt(kind).label;
}

std::wstring KQExportWizard::ToolTipOf(int kind)
{
    return ExportString(static_cast<EExportString>(KindAt(kind).toolTip));
}

std::vector<std::wstring> KQExportWizard::ToolbarDefaultItems()
{
    std::vector<std::wstring> items;
    // The flexible space goes between kinds only, so three kinds would make five entries.
    for (auto const& row : kKinds) {
        if (!items.empty())
            items.emplace_back(kFlexibleSpaceItem);
        items.emplace_back(row.identifier);
    }
    return items;
}

std::vector<std::wstring> KQExportWizard::ToolbarAllowedItems()
{
    std::vector<std::wstring> items{kSeparatorItem, kSpaceItem, kFlexibleSpaceItem};
    std::vector<std::wstring> const kinds = ToolbarSelectableItems();
    items.insert(items.end(), kinds.begin(), kinds.end());
    return items;
}

std::vector<std::wstring> KQExportWizard::ToolbarSelectableItems()
{
    std::vector<std::wstring> items;
    for (auto const& row : kKinds)
        items.emplace_back(row.identifier);
    return items;
}

std::optional<int> KQExportWizard::KindOfItem(std::wstring const& identifier)
{
    for (int kind = 0; kind < eKindCount; ++kind) {
        if (identifier == kKinds[static_cast<std::size_t>(kind)].identifier)
            return kind;
    }
    // The separator and space items end here too, so a click on one changes no page.
    return std::nullopt;
}

std::wstring KQExportWizard::HelpAnchorOf(int kind)
{
    if (kind < 0 || kind >= eKindCount)
        return L"Export";
    return kKinds[static_cast<std::size_t>(kind)].helpAnchor;
}

KQExportWizard::KQExportWizard(IKQExportWizardHost& host, OptionData data, int screenWidth, int screenHeight)
    : m_host(host), m_data(data), m_screenWidth(screenWidth), m_screenHeight(screenHeight)
{
    // A stand-by presenter for one page, so that m_image can be used before DoModal puts one with
    // the document's real page count in its place.
    m_image = std::make_unique<KQImExportPresenter>(m_data.image, m_screenWidth, m_screenHeight, 1);
    m_ipodOptions = std::make_unique<KQExportIpodPresenter>(m_data.map2iPod);
}

KQExportWizard::~KQExportWizard() = default;

void KQExportWizard::DoModal()
{
    int const pages = m_host.PageCount();
    // Must come before the image data is read below, since the host fills in the pages and the
    // selection here.
    m_host.PrepareExportGraphicFileData();
    m_image = std::make_unique<KQImExportPresenter>(m_data.image, m_screenWidth, m_screenHeight, pages);
    bool const currentPage = pages == 1 || m_data.image == nullptr || m_data.image->m_CurrentPageOnly.GetValue();
    m_image->CurrentPageClicked(currentPage);
    bool const selection = m_data.image != nullptr && m_data.image->m_EnableExportSelected.GetValue();
    int const objects = m_data.image != nullptr ? m_data.image->m_Objects.GetValue() : KQImExportPresenter::eAll;
    // "Selected" makes no sense without a selection and falls back to all. Passing false keeps the
    // current-page box as it was just set; a user's click would clear it for several pages.
    m_image->ObjectsClicked(!selection && objects == KQImExportPresenter::eSelected ? KQImExportPresenter::eAll
                                                                                   : objects,
                            false);
    m_host.PrepareRTFOutline();
    m_html.author = m_host.Author();
    m_html.email = m_host.Email();
    m_html.authorChecked = !m_html.author.empty();
    m_html.emailChecked = !m_html.email.empty();
    // A bar of thumbnails is offered only when there is more than one page to choose from.
    m_html.previewBar = m_html.previewBarEnabled = pages > 1;
    std::wstring const folder = WithoutExtension(m_host.DocumentDisplayName());
    m_ipodOptions->FolderEdited(folder);
    m_ipodOptions->Controls2DlgData();
    m_fileToBeOpened.clear();
    m_sheet = Sheet::Shown;
}

void KQExportWizard::ToolbarItemClicked(std::wstring const& identifier)
{
    if (auto const kind = KindOfItem(identifier))
        ShowKind(*kind);
}

void KQExportWizard::Cancel()
{
    m_sheet = Sheet::Hidden;
}

void KQExportWizard::SavePanelCancelled()
{
    // A cancel that comes after the panel has already been answered changes nothing.
    if (m_sheet == Sheet::AskingForFile)
        m_sheet = Sheet::Hidden;
}

void KQExportWizard::ShowKind(int kind)
{
    if (kind < 0 || kind >= eKindCount)
        return;
    m_kind = kind;
    if (kind == eImage && m_data.image != nullptr) {
        int const pages = m_host.PageCount();
        int const objects = m_data.image->m_Objects.GetValue();
        // One page or a selection forces the box on, otherwise it keeps its state. It is set
        // before the objects because the title chosen for "all" depends on it.
        m_image->CurrentPageClicked(pages <= 1 || objects == KQImExportPresenter::eSelected ||
                                    m_image->GetControls().currentPage);
        m_image->ObjectsClicked(objects, false);
    }
}

std::wstring KQExportWizard::BaseName() const
{
    std::wstring const path = m_host.DocumentPath();
    return path.empty() ? std::wstring(L"Untitled") : std::filesystem::path(path).stem().wstring();
}

bool KQExportWizard::ImageNeedsNoExtension() const
{
    auto const& controls = m_image->GetControls();
    // In both cases several pictures are written, and the name stands for their folder.
    return (m_host.PageCount() > 1 && !controls.currentPage) ||
           controls.objectsRow == KQImExportPresenter::eFolderOfPictures;
}

// A zoom outside 1 to 400 is put right and the page stays for another Next.
bool KQExportWizard::CheckZoom(std::wstring& zoom)
{
    // Empty text or "0" becomes "100" and "900" becomes "400"; both return false so that the user
    // sees the corrected value before going on. "250" passes unchanged.
    int const value = IntegerOf(zoom);
    if (value < kMinZoom)
        zoom = std::to_wstring(kDefaultZoom);
    else if (value > kMaxZoom)
        zoom = std::to_wstring(kMaxZoom);
    else
        return true;
    return false;
}

KQExportWizard::NextStep KQExportWizard::Next()
{
    // While the save panel is open a second Next must not start another export or change the
    // proposed name.
    if (m_sheet == Sheet::AskingForFile)
        return NextStep::StayOnPage;
    NextStep const step = NextOnPage();
    if (step == NextStep::AskForFile)
        m_sheet = Sheet::AskingForFile;
    else if (step == NextStep::Done)
        m_sheet = Sheet::Hidden;
    return step;
}

KQExportWizard::NextStep KQExportWizard::NextOnPage()
{
    std::wstring const base = BaseName();
    switch (m_kind) {
    case eHTML:
        m_proposedName = base + KindAt(eHTML).extension;
        // Handed to the document before the zoom check, so the author and e-mail are kept even
        // when the page stays for a corrected zoom.
        m_host.SetAuthorAndEmail(m_html.author, m_html.email);
        if (!CheckZoom(m_html.zoom))
            return NextStep::StayOnPage;
        break;
    case eImage: {
        auto const& controls = m_image->GetControls();
        m_proposedName = ImageNeedsNoExtension()
                             ? base
                             : base + L"." + Lower(CKQImExportDlgData::ImageExtensionName(controls.format));
        // The presenter's controls are read-only from here, so a copy is checked. A corrected
        // value goes back through ZoomStepped, which sets the field and its stepper together:
        // "900" leaves both at 400.
        std::wstring zoom = controls.zoom;
        if (!CheckZoom(zoom)) {
            m_image->ZoomStepped(IntegerOf(zoom));
            return NextStep::StayOnPage;
        }
        break;
    }
    case eCalendar:
        m_host.ExportToCalendar();
        return NextStep::Done;
    case eIPod:
        // Set before the export because the outline road of ExportToIpod takes its file name from
        // it.
        m_proposedName = base + L".txt";
        ExportToIpod();
        return NextStep::Done;
    default:
        m_proposedName = base + KindAt(m_kind).extension;
        break;
    }
    return NextStep::AskForFile;
}

void KQExportWizard::ExportToIpod()
{
    if (m_ipod.formatRow == 0) {
        // The folder road's folder is what the options page shows (its
        // "~/Documents" until a folder is chosen): one value, so the
        // pictures go where the user sees they go.
        m_ipodOptions->Controls2DlgData();
        auto const& options = m_ipodOptions->GetControls();
        // The folder is passed only for road 1; the picture library gets an empty one.
        m_host.ExportMap2iPod(options.syncRow, options.syncRow == 1 ? options.path : std::wstring());
        return;
    }
    if (m_data.export2iPod == nullptr)
        return;
    // Row 1 is the topics outline; any other row but 0, which returned above, gives the notes.
    m_data.export2iPod->m_nOutlineForm =
        m_ipod.formatRow == 1 ? CKQExport2iPodDlgData::kTopicsOutline : CKQExport2iPodDlgData::kNotesOutline;
    m_data.export2iPod->SetFileName(m_proposedName, eValueStateKeep);
    m_host.Export2iPod();
}

std::wstring KQExportWizard::WithExpectedExtension(std::wstring const& path) const
{
    std::wstring expected;
    if (m_kind == eImage) {
        auto const& controls = m_image->GetControls();
        // The extension is completed only for a single picture. A set keeps the name as typed,
        // since it names a folder.
        bool const single = controls.objectsRow == KQImExportPresenter::eSelected ||
                            (controls.objectsRow == KQImExportPresenter::eAll && controls.currentPage);
        if (!single)
            return path;
        expected = Lower(CKQImExportDlgData::ImageExtensionName(controls.format));
    } else if (KindAt(m_kind).extension != nullptr) {
        // The table's extensions start with a dot, which is dropped to compare with the typed one
        // and put back at the end.
        expected = std::wstring(KindAt(m_kind).extension).substr(1);
    }
    if (expected.empty())
        return path;
    std::wstring const typed = std::filesystem::path(path).extension().wstring();
    // Letter case is ignored, so "Map.PDF" stays for a PDF. Another ending is kept as part of the
    // name: "map.v2" becomes "map.v2.pdf".
    if (!typed.empty() && Lower(typed.substr(1)) == expected)
        return path;
    return path + L"." + expected;
}

int KQExportWizard::SaveExportToFile(std::wstring const& chosen)
{
    // A save panel's answer counts once, and only for the Next that asked:
    // a late or repeated answer must not export with another page's data.
    if (m_sheet != Sheet::AskingForFile)
        return 1;
    // Closed before anything else runs, so a refused replacement or a failed export also ends this
    // round, and the user has to start again with Next.
    m_sheet = Sheet::Hidden;
    std::wstring const path = WithExpectedExtension(chosen);
    std::wstring const target = WrittenFileOf(chosen, path);
    std::error_code error;
    // The panel has already asked about the name as typed, so the question is put only when
    // completing it led to another file: "plan" typed while "plan.pdf" exists. For a set of
    // pictures the target is empty and nothing is asked. The error code keeps a failed look-up
    // from throwing; it then counts as not existing.
    if (!target.empty() && target != chosen && std::filesystem::exists(target, error) && !m_host.AskReplace(target))
        return 1;
    int code = KindAt(m_kind).formatCode;
    switch (m_kind) {
    case eHTML:
        code = SetHTMLPrefs();
        break;
    case eImage: {
        // The picture export adds its own extension to the name as typed.
        std::filesystem::path const file(chosen);
        // The title is formatted twice just as in WrittenFileOf. The two must stay alike, or the
        // replace question would be about a different file from the one written.
        SetImagePrefs((file.parent_path() / QKStr::FormatFileTitle(QKStr::FormatFileTitle(file.stem().wstring()))).wstring());
        break;
    }
    case eTextOutline:
        SetOutlinePrefs();
        break;
    case eRTF:
        SetRTFPrefs();
        break;
    case ePDF:
        m_fileToBeOpened = path;
        break;
    default:
        break;
    }
    // Kinds without a format code have nothing to save this way.
    if (code == 0)
        return 1;
    // The pictures take their path from the dialog data set above, the other formats get it
    // directly.
    int const result = code == kCodeImage ? m_host.ExportGraphicFile() : m_host.SaveInFormat(path, code);
    if (result != 0) {
        // A stop by the user is still returned as a result other than 0, but without the failure
        // message.
        if (result != IKQExportWizardHost::kExportStopped)
            m_host.TellSaveFailed();
        return result;
    }
    if (code != kCodeImage)
        OpenAfterExport(path);
    else if (m_data.image != nullptr && m_data.image->m_ShowAfterExport.GetValue())
        OpenAfterExport(WrittenPicturesPath(*m_data.image));
    return 0;
}

// The one file the export writes for the confirmed name; empty for a set
// of pictures (a folder the picture export fills).
std::wstring KQExportWizard::WrittenFileOf(std::wstring const& chosen, std::wstring const& path) const
{
    if (m_kind != eImage)
        return path;
    auto const& controls = m_image->GetControls();
    // The same test as in WithExpectedExtension; a change to one belongs in the other.
    bool const single = controls.objectsRow == KQImExportPresenter::eSelected ||
                        (controls.objectsRow == KQImExportPresenter::eAll && controls.currentPage);
    if (!single)
        return std::wstring();
    std::filesystem::path const file(chosen);
    std::wstring const title = QKStr::FormatFileTitle(QKStr::FormatFileTitle(file.stem().wstring()));
    // The format's name keeps its own case here, unlike in the proposed name, because the picture
    // export writes it that way.
    return (file.parent_path() / title).wstring() + L"." + CKQImExportDlgData::ImageExtensionName(controls.format);
}

int KQExportWizard::SetHTMLPrefs()
{
    // Row 0 is the image map, any other row the outline. The code returned decides which of the
    // two the host writes, even when there is no data to fill.
    if (m_html.row == 0) {
        if (m_data.htmlMap != nullptr) {
            auto& map = m_data.htmlMap->m_MapData;
            map.m_nZoom = IntegerOf(m_html.zoom);
            map.m_nAuthor = m_html.authorChecked ? 1 : 0;
            map.m_nEmail = m_html.emailChecked ? 1 : 0;
            map.m_nPreviewBar = m_html.previewBar ? 1 : 0;
        }
        return kCodeHTMLMap;
    }
    if (m_data.htmlOutline != nullptr) {
        auto& outline = m_data.htmlOutline->m_OutlineData;
        outline.m_nSymbols = m_html.symbols;
        outline.m_nTextNotes = m_html.textNotes;
        outline.m_nTaskInfo = m_html.taskInfo;
        outline.m_nHyperLinks = m_html.hyperlinks;
        outline.m_nFormatting = m_html.formatting;
        outline.m_nNumbering = m_html.numbering;
        outline.m_nAuthor = m_html.authorChecked ? 1 : 0;
        outline.m_nEmail = m_html.emailChecked ? 1 : 0;
    }
    return kCodeHTMLOutline;
}

int KQExportWizard::SetImagePrefs(std::wstring const& path)
{
    auto const& controls = m_image->GetControls();
    if (CKQImExportDlgData* data = m_data.image) {
        data->SetObjects(controls.objectsRow, eValueStateKeep);
        data->SetWidth(controls.width, eValueStateKeep);
        data->SetHeight(controls.height, eValueStateKeep);
        data->SetImageSizeType(controls.sizeRow, eValueStateKeep);
        // Next lets the page go on only with a zoom from 1 to 400, so the text is a plain number
        // by now.
        data->SetZoom(IntegerOf(controls.zoom), eValueStateKeep);
        data->SetCurrentPageOnly(controls.currentPage, eValueStateKeep);
        data->SetShowAfterExport(controls.showAfterExport, eValueStateKeep);
        data->SetImageExtension(controls.format, eValueStateKeep);
        data->SetImagePath(path, eValueStateKeep);
    }
    return controls.objectsRow;
}

void KQExportWizard::SetOutlinePrefs()
{
    if (CKQOutlineExportDlgData* data = m_data.outline) {
        data->SetUseIndents(m_outline.indents.Indents() ? 1 : 0);
        data->SetIndentStyle(m_outline.indents.IndentRow());
        data->SetIncHyperLinks(m_outline.hyperlinks ? 1 : 0);
        data->SetIncTextNotes(m_outline.textNotes ? 1 : 0);
        data->SetUseNumeration(m_outline.numbering ? 1 : 0);
    }
}

void KQExportWizard::SetRTFPrefs()
{
    // The indent settings and the RTF presence are left as PrepareRTFOutline readied them when the
    // wizard opened.
    if (CKQOutlineExportDlgData* data = m_data.rtf) {
        data->SetIncHyperLinks(m_rtf.hyperlinks ? 1 : 0);
        data->SetIncTextNotes(m_rtf.textNotes ? 1 : 0);
        data->SetUseNumeration(m_rtf.numbering ? 1 : 0);
        data->SetUseFormatting(m_rtf.formatting ? 1 : 0);
    }
}

// What the picture export wrote, as it names it: one picture is the path
// with the format's name as its extension (in its own case, which a file
// system that tells cases apart keeps), several are the folder of the path.
std::wstring KQExportWizard::WrittenPicturesPath(CKQImExportDlgData const& data)
{
    // Read from the data rather than the controls, as the picture export does. With the
    // current-page flag off or the folder choice set, the path is the folder itself; otherwise
    // "plan" becomes "plan." followed by the format's name.
    bool const several = !data.m_CurrentPageOnly.GetValue() || data.m_Objects.GetValue() == KQImExportPresenter::eFolderOfPictures;
    std::wstring const base = data.m_ImagePath.GetValue();
    return several ? base : base + L"." + data.GetImageExtensionName();
}

// Every export's file is opened, the project file included: the
// exporters open nothing themselves. A file this program would open again
// is left alone.
void KQExportWizard::OpenAfterExport(std::wstring const& path)
{
    // Opening such a file would bring the export back into this program instead of showing it in
    // another.
    if (!m_host.OpensWithThisProgram(path))
        m_host.OpenFile(path);
}
