/*
 * Writes the whole document as one HTML outline: a heading, then a single list of the topics of
 * all pages. Build resets the object's state and fills m_html; Save prepares the symbol folder,
 * calls Build and puts the result on disk. For each topic, WriteTopic writes anchor, number,
 * linked title, symbols, task data and note in that order, and the number's width decides how far
 * the last two are indented. One text service is passed through the whole walk, so each use
 * replaces the text or font the last one left in it.
 */
#include "CKQHtmlOutlineExport.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdio>

#include "CKQApplication.h"
#include "CKQDocument.h"
#include "CKQPdfLinkTarget.h"
#include "CKQVozuDevViewController.h"
#include "CQKDate.h"
#include "DocumentStrings.h"
#include "FileSystemPath.h"
#include "IKJProject.h"
#include "IKJTask.h"
#include "IKJTreeItem.h"
#include "IKJTreeItemManager.h"
#include "IKQBranch.h"
#include "IQKRichTextService.h"
#include "KJTreeItemWalk.h"
#include "KQBranchManager.h"
#include "KQDocumentKernel.h"
#include "KQHtmlText.h"
#include "KQSingleHyperLink.h"
#include "KQTempRTS.h"
#include "QKRTFTextBlockFontInfo.h"
#include "QKURLEncoding.h"
#include "Utf16Text.h"
#include "VJStdTime.h"

namespace kq_html_outline {

// The number is measured in the outline's font, 10 points.
constexpr wchar_t kNumberFont[] = L"Arial";
// Counted in twentieths of a point: 200 / 20 is the 10 points written in the page's style.
constexpr int kNumberFontHeight = 200;
// Far wider than an outline number, so that the measured text does not wrap.
constexpr double kMeasureWidth = 10000.0;
// Added to the number's width for the task data and the note; without numbering it is the whole
// indent.
constexpr int kIndent = 20;

// A number with two decimals when it has a fraction, else none.
std::string Decimal(double value)
{
    // A fraction decides the format: 2.5 gives "2.50" and 3.0 gives "3".
    double const whole = std::trunc(value);
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", value - whole > 0.0 ? 2 : 0, value);
    return text;
}

// A unit outside the list gives null, and the caller then writes the duration without one.
wchar_t const* UnitText(EVJStdTime unit)
{
    switch (unit) {
    case eVJStdTimeMinute:
        return DocumentString(EDocumentString::UnitMinutes);
    case eVJStdTimeHour:
        return DocumentString(EDocumentString::UnitHours);
    case eVJStdTimeDay:
        return DocumentString(EDocumentString::UnitDays);
    case eVJStdTimeWeek:
        return DocumentString(EDocumentString::UnitWeeks);
    case eVJStdTimeMonth:
        return DocumentString(EDocumentString::UnitMonths);
    default:
        return nullptr;
    }
}


// The alpha part is left out, as rgb() takes three values.
std::string Rgb(GY_COLOR const& colour)
{
    GY_ARGB const argb = colour.GetConvertedARGB();
    return "rgb(" + std::to_string(argb.red) + "," + std::to_string(argb.green) + "," + std::to_string(argb.blue) + ")";
}

// A plain text with its line ends as "<BR>", everything else escaped.
std::string TextWithBreaks(std::wstring_view text)
{
    std::string html;
    std::size_t start = 0;
    // Runs one step past the last character, so that the piece after the last break is written
    // too. For "a", CR, LF, "b" it writes "a" and a break at index 1, resumes at 3, and writes "b"
    // at index 4, the end.
    for (std::size_t at = 0; at <= text.size(); ++at) {
        bool const end = at == text.size();
        bool const crlf = !end && text[at] == L'\r' && at + 1 < text.size() && text[at + 1] == L'\n';
        if (!end && !crlf && text[at] != L'\n')
            continue;
        html += kq_html::Escaped(text.substr(start, at - start));
        if (end)
            break;
        html += "<BR>";
        // Steps over the LF of a pair, so that CR and LF together give one break and not two.
        at += crlf ? 1 : 0;
        start = at + 1;
    }
    return html;
}

}  // namespace kq_html_outline

using namespace kq_html_outline;


CKQHtmlOutlineExport::CKQHtmlOutlineExport(CKQDocument& document, CVJExportHtmlOutlineData const& options)
    : m_document(document), m_options(options)
{
}

// Returns 0 when the page was written and 1 otherwise; trouble with the symbol pictures does not
// change the result.
int CKQHtmlOutlineExport::Save(std::wstring const& path)
{
    // Left empty when symbols are switched off, which WriteSymbols takes as the sign to write no
    // pictures.
    std::wstring folder;
    if (m_options.m_nSymbols != 0) {
        // The path has an extension (the web export's entry sees to it).
        folder = path.substr(0, path.rfind(L'.'));
        // A folder that cannot be made leaves the pictures out, as each
        // picture that cannot be saved is.
        if (std::optional<std::string> const where = platform::filesystem::ToFileSystem(folder))
            mkdir(where->c_str(), 0700);
    }
    // The returned copy is not needed here, since the text stays in m_html for saving.
    Build(folder);
    return m_html.SaveTo(path) ? 0 : 1;
}

// Clears what the last run left, so that it can be called again. The saved symbols must go because
// another folder needs its own pictures. The author is read before the heading and the notes use
// it.
std::string CKQHtmlOutlineExport::Build(std::wstring const& symbolFolder)
{
    m_html = KQHtmlFile();
    m_symbolFolder = symbolFolder;
    m_savedSymbols.clear();
    m_dates.clear();
    m_author = m_document.GetTextProperty(kq_html::kAuthorProperty);
    WriteHeading();
    WriteBody();
    // The link leads to the anchor TOP that WriteHeading sets above the title.
    m_html << "<HR>\r\n<A HREF=\"#TOP\"><CENTER>Back To Top</CENTER></A>\r\n</BODY>\r\n</HTML>";
    return m_html.Bytes();
}

void CKQHtmlOutlineExport::WriteHeading()
{
    std::wstring const title = m_document.GetDocumentTitle();
    m_html << "<HTML>\r\n\t<HEAD>\r\n"
           << "\t\t<META HTTP-EQUIV=\"CONTENT-TYPE\" CONTENT=\"TEXT/HTML; CHARSET=UTF-8\">\r\n";
    m_html << "\t\t<TITLE>" << title << "</TITLE>\r\n";
    m_html << "\t\t<META NAME=\"GENERATOR\" CONTENT=\"" << std::wstring_view(kq_html::kGenerator) << "\">\r\n";
    m_html << "\t</HEAD>\r\n<BODY>\r\n\r\n<A NAME=\"TOP\"></A><H1>\r\n<CENTER>\r\n"
           << title << "\r\n</CENTER>\r\n</H1>\r\n<P><BR>\r\n";
    bool const author = m_options.m_nAuthor != 0;
    bool const email = m_options.m_nEmail != 0;
    // Leaves before the DIV is opened, so no empty block appears when both options are off.
    if (!author && !email)
        return;
    m_html << "<DIV STYLE=\"FONT-FAMILY: Arial; FONT-SIZE: 10pt; TEXT-ALIGN: RIGHT;\">";
    if (author && !m_author.empty())
        m_html << m_author << "&nbsp;&nbsp;&nbsp;&nbsp;";
    std::wstring const address = m_document.GetTextProperty(kq_html::kEmailProperty);
    if (email && !address.empty()) {
        m_html << "<A HREF=\"" << kq_html::EscapedBytes(CKQPdfLinkTarget::MailLink(address).value_or("")) << "\">"
               << address << "</A>";
    }
    m_html << "</DIV>\r\n";
}

void CKQHtmlOutlineExport::WriteBody()
{
    CKQTempRTS service;
    // One list spans all pages; a page without a root item adds nothing to it, not even the line
    // break.
    m_html << "<OL>\r\n";
    int const pages = m_document.GetPageCount();
    for (int index = 0; index < pages; ++index) {
        IKJProject* page = m_document.GetPage(index);
        IKJTreeItemManager* items = page != nullptr ? page->GetTreeItemManager() : nullptr;
        IKJTreeItem* root = items != nullptr ? items->GetRoot() : nullptr;
        if (root == nullptr)
            continue;
        // The root item itself is not listed: the outline starts with the items directly below it.
        int const count = root->GetSubTreeItemCount();
        for (int n = 0; n < count; ++n)
            if (IKJTreeItem* topLevel = root->GetSubTreeItem(n))
                WriteTree(topLevel, service);
        m_html << "<BR>\r\n";
    }
    m_html << "</OL>";
}

void CKQHtmlOutlineExport::WriteTree(IKJTreeItem* topLevel, CKQTempRTS& service)
{
    // The positions of the topics open below the top-level one: the
    // outline number of the topic entered, built as the walk goes.
    std::vector<int> positions;
    KJWalkTreeFrom(
        topLevel,
        [&](IKJTreeItem* item, std::size_t depth, int position) {
            // Cuts the number back to the parent's before adding the item's own position. After
            // {1,2,1}, an item at depth 2 with position 3 keeps {1} and becomes {1,3}. The
            // top-level topic, at depth 0, leaves the list empty and so gets no number.
            positions.resize(depth > 0 ? depth - 1 : 0);
            if (depth > 0)
                positions.push_back(position);
            WriteTopic(item, positions, service);
            // The matching end tag is written on leaving the item under the same test, so the
            // number of sub-items must not change during the walk. The list is opened even if
            // WriteTopic skipped the item, which keeps its sub-items in place.
            if (item->GetSubTreeItemCount() > 0)
                m_html << "<UL>\r\n";
            return true;
        },
        [&](IKJTreeItem* item, std::size_t) {
            if (item->GetSubTreeItemCount() > 0)
                m_html << "</UL>\r\n";
        });
}

// {1,3} gives "1.3", and an empty list gives an empty text.
std::wstring CKQHtmlOutlineExport::NumberText(std::vector<int> const& positions)
{
    std::wstring text;
    for (int const position : positions) {
        if (!text.empty())
            text += L'.';
        text += std::to_wstring(position);
    }
    return text;
}

void CKQHtmlOutlineExport::WriteTopic(IKJTreeItem* item, std::vector<int> const& positions, CKQTempRTS& service)
{
    IKJTask* task = item->AsTask();
    if (task == nullptr)
        return;
    // The target of links between topics: OpenLink builds "#Task-" plus the same ID, so the two
    // forms must stay alike.
    m_html << "<A NAME=\"Task-" << static_cast<long long>(task->GetID()) << "\"></A>\r\n";
    int const indent = WriteNumber(positions, service) + kIndent;
    // OpenLink writes its tag only when it returns true, so this flag also decides whether the end
    // tag follows the title.
    bool const linked = m_options.m_nHyperLinks != 0 && OpenLink(task->GetHyperlink());
    WriteTitle(task->GetName(), service);
    if (linked)
        m_html << "</A>\r\n";
    WriteSymbols(item);
    WriteTaskInformation(item, indent);
    WriteNote(task->GetNote(), indent, service);
    m_html << "<BR>";
}

int CKQHtmlOutlineExport::WriteNumber(std::vector<int> const& positions, CKQTempRTS& service)
{
    // A width of 0 leaves the task data and the note with the fixed indent alone.
    if (m_options.m_nNumbering == 0 || positions.empty())
        return 0;
    std::wstring const number = NumberText(positions);
    service->SetFontName(kNumberFont);
    service->SetFontHeight(kNumberFontHeight);
    TQKSize<double> size;
    // The two dots stand for the two non-breaking spaces written after the number, so the width
    // includes the gap. The font has to be set before measuring.
    service->GetTextDim(size, number + L"..", kMeasureWidth);
    m_html << "<SPAN STYLE=\"font-size:10pt; font-family:Arial\">" << number << "&nbsp;&nbsp;</SPAN>\r\n";
    return static_cast<int>(size.x);
}

bool CKQHtmlOutlineExport::OpenLink(std::wstring const& stored)
{
    CKQSingleHyperLink links;
    // Only the first stored link counts; empty text, or text that does not load, means no link.
    CKQHyperLink const* link = !stored.empty() && links.LoadString(stored) ? links.GetByIdx(0) : nullptr;
    if (link == nullptr)
        return false;
    // A link to a topic stays inside this page, as in "#Task-17", because all topics are in the
    // one file.
    std::string address = link->GetType() == eKQHyperLinkTopic
                              ? "#Task-" + std::to_string(link->GetLinkToInt())
                              : kq_html::LinkAddress(*link, m_document.GetFileName());
    if (address.empty())
        return false;
    m_html << "<A HREF=\"" << kq_html::EscapedBytes(address) << "\">\t";
    return true;
}

void CKQHtmlOutlineExport::WriteTitle(std::wstring const& stored, CKQTempRTS& service)
{
    // The text must be loaded before the runs are asked for, since they describe what the service
    // currently holds.
    service.SetText(stored);
    std::wstring const title = service.GetText(false);
    if (m_options.m_nFormatting == 0 || title.empty()) {
        m_html << TextWithBreaks(title);
        return;
    }
    IQKRichTextService::FontInfoList runs;
    service->GetFontAndColorInfo(runs);
    // Start of the next run within the title. The runs carry only lengths here, so they are taken
    // to follow one another from the first character.
    std::size_t at = 0;
    for (QKRTFTextBlockFontInfo const* run : runs) {
        if (run == nullptr || at >= title.size())
            continue;
        // Keeps a run inside the title: with 10 characters, 7 of them written, a run of 5 is cut
        // to 3, and a negative length counts as 0.
        std::size_t const length = std::min<std::size_t>(std::max<QKLong>(run->m_Length, 0), title.size() - at);
        m_html << "<SPAN STYLE=\"background-color: " << Rgb(run->m_BackColor) << "; color:" << Rgb(run->m_TextColor)
               << "; font-size:" << static_cast<long long>(run->m_PointSize) << "pt; font-family:" << run->m_FontName
               << "; font-style:" << (run->m_Italic != 0 ? "italic" : "normal")
               << "; font-weight:" << (run->m_Bold != 0 ? "bold" : "normal") << "; text-decoration:";
        // Underline and strike-out can both apply and are then listed one after the other; "none"
        // is written only when neither is set.
        if (run->m_Underline != 0)
            m_html << " underline";
        if (run->m_StrikeOut != 0)
            m_html << " line-through";
        if (run->m_Underline == 0 && run->m_StrikeOut == 0)
            m_html << "none";
        m_html << ";\">" << TextWithBreaks(std::wstring_view(title).substr(at, length)) << "</SPAN>";
        at += length;
    }
    // Characters no run covered are not lost.
    if (at < title.size())
        m_html << TextWithBreaks(std::wstring_view(title).substr(at));
    // The runs are handed back to the service once the last has been read; a return added between
    // fetching them and this line would skip that.
    service->KillFontAndColorInfo(runs);
}

void CKQHtmlOutlineExport::WriteSymbols(IKJTreeItem* item)
{
    if (m_symbolFolder.empty())
        return;
    IKQBranch* branch = KQBranchManagerOf(m_document.GetKernel())->GetBranch(item->AsTask());
    if (branch == nullptr)
        return;
    CKQApplication* application = GetKQApplication();
    std::size_t const slash = m_symbolFolder.rfind(L'/');
    // The page lies beside the folder, so the picture's address needs only the folder's last name,
    // not its full path.
    std::wstring const folderName = slash == std::wstring::npos ? m_symbolFolder : m_symbolFolder.substr(slash + 1);
    int const count = branch->GetSymbolCount();
    for (int j = 0; j < count; ++j) {
        int const symbol = branch->GetSymbol(j);
        std::wstring const file = std::to_wstring(symbol) + L".png";
        // Each picture is written once an export, however many topics show it.
        if (!m_savedSymbols.contains(symbol)) {
            GYBMContext* picture = m_document.GetSymbolImage(symbol);
            // A picture that is missing or cannot be saved gets no IMG element. It is not recorded
            // either, so the next topic with this symbol tries again.
            if (picture == nullptr ||
                !CKQVozuDevViewController::SaveGraphicFile(m_symbolFolder + L"/" + file, picture, true))
                continue;
            m_savedSymbols.insert(symbol);
        }
        m_html << "\r\n<IMG SRC=\"" << kq_html::Escaped(QKStr::EncodeStr2UTF8URL(folderName)) << "/"
               << static_cast<long long>(symbol) << ".png\"";
        // Without an application object the picture is still shown, only without its text.
        std::wstring const text =
            application != nullptr ? application->GetSymbolManager().GetSymbolText(symbol) : std::wstring();
        if (!text.empty())
            m_html << " TITLE=\"" << text << "\" ALT=\"" << text << "\"";
        m_html << " HSPACE=2>\r\n";
    }
}

void CKQHtmlOutlineExport::WriteTaskInformation(IKJTreeItem* item, int indent)
{
    if (m_options.m_nTaskInfo == 0)
        return;
    IKJTask* task = item->AsTask();
    IKQBranch* branch = KQBranchManagerOf(m_document.GetKernel())->GetBranch(task);
    // A topic without a branch counts as having no flags and writes nothing.
    int const flags = branch != nullptr ? branch->GetTaskFlags() : 0;
    if (flags == 0)
        return;
    constexpr int kFinish = 2;
    constexpr int kDuration = 4;
    constexpr int kComplete = 16;
    m_html << "<BR>\r\n<SPAN STYLE=\"position: relative; left: " << indent
           << " px; font-size:10pt; font-family:Arial\">{";
    // The start date is written for any nonzero flags; the other parts each need their own bit.
    // Flags 6, for example, add finish and duration (2 + 4) but no percentage.
    m_html << DocumentString(EDocumentString::TaskStart) << ": " << Date(task->GetStartDate());
    if ((flags & kFinish) != 0)
        m_html << "; " << DocumentString(EDocumentString::TaskFinish) << ": " << Date(task->GetFinishDate());
    if ((flags & kDuration) != 0) {
        m_html << "; " << DocumentString(EDocumentString::TaskDuration) << ": " << Decimal(task->GetDurationByMod());
        if (wchar_t const* unit = UnitText(task->GetDurationStdTime()))
            m_html << " " << unit;
    }
    // Completion is stored as a fraction: 0.5 is written as "50%".
    if ((flags & kComplete) != 0)
        m_html << "; " << DocumentString(EDocumentString::TaskComplete) << ": " << Decimal(task->GetComplete() * 100.0)
               << "%";
    m_html << "}</SPAN>";
}

// Tasks share few dates, and a date's text costs a formatter of the
// user's locale: each date is formatted once an export.
std::wstring const& CKQHtmlOutlineExport::Date(double oleDate)
{
    // A new date enters with an empty text that is then filled in place; a known one is returned
    // as it stands. The reference points into m_dates, which Build empties.
    auto const [entry, added] = m_dates.try_emplace(oleDate);
    if (added)
        FormatDateBySystemSettings(entry->second, 0, oleDate);
    return entry->second;
}

void CKQHtmlOutlineExport::WriteNote(std::wstring const& stored, int indent, CKQTempRTS& service)
{
    if (m_options.m_nTextNotes == 0 || stored.empty())
        return;
    service.SetText(stored);
    std::wstring const note = service.GetText(false);
    // Tested again after conversion, because stored text that is not empty may hold formatting
    // without a single character to show.
    if (note.empty())
        return;
    m_html << "<BR>\r\n<SPAN STYLE=\"position: relative; left: " << indent << " px; font-size:10pt; font-family:Arial\">";
    if (!m_author.empty())
        m_html << m_author << ": ";
    m_html << kq_html::Markup(kq_html::PrepareTextToHTML(note)) << "</SPAN>\r\n";
}
