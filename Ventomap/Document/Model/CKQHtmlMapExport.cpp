/*
 * Turns a document into a set of linked HTML pages: Save names the pages, makes the folder, then
 * has WritePage produce each page's frameset, header, picture and image map, with the preview bar
 * last. NamePages fills m_pages and m_pageIndex, which the links, the preview test and the file
 * paths all read, so it has to run before any other step. The page builders only return bytes;
 * their callers put them on disk. Areas resolves topic links through a table of topic IDs that
 * PageOfTask builds on first use and NamePages throws away.
 */
#include "CKQHtmlMapExport.h"

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <fstream>
#include <iterator>
#include <set>

#include "CKQDocument.h"
#include "CKQPagePictures.h"
#include "CKQPdfLinkTarget.h"
#include "CKQTopicDrawing.h"
#include "CKQVozuDevDrawManager.h"
#include "CKQVozuDevViewController.h"
#include "FileSystemPath.h"
#include "IKJProject.h"
#include "IKJTask.h"
#include "IKJTreeItem.h"
#include "IKJTreeItemManager.h"
#include "IKQAppFunctions.h"
#include "IKQBranch.h"
#include "IKQBranchPos.h"
#include "KJTreeItemWalk.h"
#include "IQKStringManager.h"
#include "KQHtmlFile.h"
#include "KQHtmlText.h"
#include "KQPageCaption.h"
#include "KQSingleHyperLink.h"
#include "KQTempRTS.h"
#include "NumberedStrings.h"
#include "QKURLEncoding.h"
#include "Utf16Text.h"

namespace kq_html_map {

// Frameset spells this name out again in its FRAME element, so the two have to change together.
constexpr wchar_t kPreviewBarFile[] = L"Map_Preview_Bar.html";
// The margin is taken from the code that draws the pictures, so that the areas of the image map
// line up with the pixels.
constexpr double kPictureMargin = CKQPagePictures::kMargin;
constexpr double kSymbolSize = 20.0;
constexpr double kSymbolStep = 22.0;

constexpr char kContentType[] = "\t\t<META HTTP-EQUIV=\"CONTENT-TYPE\" CONTENT=\"TEXT/HTML; CHARSET=UTF-8\">\r\n";
// Opens two nested conditional comments and leaves them open. Whoever writes it must follow with
// its own style and both endif closers, as Header and PreviewBar do; otherwise browsers would take
// the rest of the page for a comment.
constexpr char kOldBrowserPng[] =
    "<!--[if lt IE 7]>\r\n<![if gte IE 5.5]>\r\n<script type=\"text/javascript\" src=\"fixpng.js\">\r\n</script>\r\n";

// A name as it stands in SRC or HREF: percent-encoded, so "#", "?" or a
// blank in a page's caption stays part of the file name.
std::string UrlPart(std::wstring const& name)
{
    // Percent-encoding comes first and HTML escaping second; the other way round, the encoder
    // would work on the text of the entities instead of on the name.
    return kq_html::Escaped(QKStr::EncodeStr2UTF8URL(name));
}

// Works on its own copy: "Plan(2)" becomes "Plan2". Only the thumbnails' file names go through
// this; the links to pages keep their parentheses.
std::wstring WithoutParentheses(std::wstring text)
{
    std::erase_if(text, [](wchar_t c) { return c == L'(' || c == L')'; });
    return text;
}

std::wstring PageCaption(IKJProject* page, std::size_t index)
{
    // The index counts the exported pages from 0, not the document's pages, because NamePages
    // passes the position in its own list.
    return KQPageCaption(page, static_cast<int>(index));
}

// Succeeds for a folder that already exists, so exporting again to the same path works, but fails
// when a plain file has that name. Only the last level is made; the parent must exist.
bool MakeFolder(std::wstring const& folder)
{
    std::optional<std::string> const path = platform::filesystem::ToFileSystem(folder);
    if (!path)
        return false;
    if (mkdir(path->c_str(), 0700) == 0)
        return true;
    struct stat status {};
    // errno is tested before stat runs, since stat may overwrite it. A symbolic link to a folder
    // counts as a folder, because stat follows links.
    return errno == EEXIST && stat(path->c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// A path without a file-system form, or a file that does not open, gives false; an empty file
// gives true with empty bytes.
bool ReadWhole(std::wstring const& file, std::string& bytes)
{
    std::optional<std::string> const path = platform::filesystem::ToFileSystem(file);
    if (!path)
        return false;
    std::ifstream in(*path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

std::string Coordinates(long long left, long long top, long long right, long long bottom)
{
    // The order left, top, right, bottom is the one a RECT area expects in COORDS.
    return std::to_string(left) + "," + std::to_string(top) + "," + std::to_string(right) + "," +
           std::to_string(bottom);
}

}  // namespace kq_html_map

using namespace kq_html_map;


std::vector<std::wstring> const& CKQHtmlMapExport::DecorationFiles()
{
    static std::vector<std::wstring> const files = {
        L"header_center.png", L"header_left.png",    L"header_right.png",         L"blank.gif",
        L"fixpng.js",         L"home.png",           L"forward.png",              L"forward_inactive.png",
        L"backward.png",      L"backward_inactive.png", L"pagenav_top.png",       L"pagenav_middle.png",
        L"pagenav_bottom.png",
    };
    return files;
}

// The document is held by reference and must outlive this object; the options are copied, so later
// changes by the caller have no effect.
CKQHtmlMapExport::CKQHtmlMapExport(CKQDocument& document, CVJExportHtmlMapData const& options)
    : m_document(document), m_options(options)
{
}

int CKQHtmlMapExport::Save(std::wstring const& path)
{
    // NamePages must come first, as it sets m_exportFolder and m_pages. A document that yields no
    // page fails here, before the folder is made.
    if (!NamePages(path) || m_pages.empty() || !MakeFolder(m_exportFolder))
        return 1;
    for (std::size_t index = 0; index < m_pages.size(); ++index) {
        if (!WritePage(index))
            return 1;
        // The decorations are shared by all pages and copied once, after the first page has been
        // written, so an export that fails on its first page copies none.
        if (index == 0 && !CopyDecorations())
            return 1;
    }
    // One bar file serves the framesets of all pages, so it is written once, outside the loop.
    if (PreviewShown()) {
        KQHtmlFile bar;
        bar << PreviewBar();
        if (!bar.SaveTo(m_exportFolder + L"/" + kPreviewBarFile))
            return 1;
    }
    return 0;
}

// D up to its last "/", N the file name up to its last "." (cut to 80
// characters), E the rest; a file name without "." gets ".html".
bool CKQHtmlMapExport::SplitPath(std::wstring path)
{
    // "/a/Plan.v2.html" gives the folder "/a/", the name "Plan.v2", the extension ".html" and the
    // export folder "/a/Plan.v2".
    std::size_t const slash = path.rfind(L'/');
    m_folder = slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
    std::wstring file = slash == std::wstring::npos ? path : path.substr(slash + 1);
    std::size_t dot = file.rfind(L'.');
    // A dot in first place does not start an extension: ".plan" keeps its whole text as name and
    // gets ".html". The position is set to the old end of the text before appending, so the cut
    // below falls exactly between the two.
    if (dot == std::wstring::npos || dot == 0) {
        dot = file.size();
        file += L".html";
    }
    // Only the name is shortened. The extension is cut at the uncut position, so a name of 100
    // characters loses 20 and still keeps its extension.
    m_name = file.substr(0, std::min(dot, kNameLimit));
    m_extension = file.substr(dot);
    m_exportFolder = m_folder + m_name;
    // A path that ends in "/" leaves an empty file name and fails here.
    return !m_name.empty();
}

// Rebuilds all naming from scratch, so one object can export to several paths in turn. A failed
// split returns before the old page list is touched.
bool CKQHtmlMapExport::NamePages(std::wstring const& path)
{
    if (!SplitPath(path))
        return false;
    m_pages.clear();
    m_pageIndex.clear();
    std::set<std::wstring> taken;
    int const count = m_document.GetPageCount();
    for (int index = 0; index < count; ++index) {
        IKJProject* project = m_document.GetPage(index);
        // Missing pages are skipped, so a position in m_pages may be lower than the document's
        // page index. Everything after this works with positions in m_pages.
        if (project == nullptr)
            continue;
        Page page;
        page.project = project;
        std::size_t const position = m_pages.size();
        std::wstring const caption = PageCaption(project, position);
        // The first page's files are named after the exported file, while its title stays the
        // caption; later pages use their file name for both.
        if (position == 0) {
            page.fileBase = kq_html::FileSafeName(m_name);
            page.title = caption;
        } else {
            page.fileBase = kq_html::FileSafeName(caption.substr(0, kNameLimit));
            // A caption that leaves nothing usable, or repeats an earlier name, gets its position
            // counted from 1: if the second and third page are both called "Notes", the third
            // becomes "Notes(3)". The first page's file name counts as taken too.
            if (page.fileBase.empty() || taken.contains(page.fileBase))
                page.fileBase += L"(" + std::to_wstring(position + 1) + L")";
            page.title = page.fileBase;
        }
        taken.insert(page.fileBase);
        // A prefix rather than a file: WritePage adds "-hdr.html" and "-pic.html" to it and hands
        // it to the picture export.
        page.basePath = m_exportFolder + L"/" + page.fileBase;
        page.framesetPath = position == 0 ? m_folder + m_name + m_extension : page.basePath + L".html";
        m_pageIndex[project] = position;
        m_pages.push_back(std::move(page));
    }
    // The table points to the pages of the previous naming; clearing the flag as well makes
    // PageOfTask walk the new ones.
    m_pageByTask.clear();
    m_tasksIndexed = false;
    return true;
}

// Writes the page's files in a fixed order. The picture has to be exported before the picture page
// is built, because the image map is made from the list of drawings that export fills.
bool CKQHtmlMapExport::WritePage(std::size_t index)
{
    Page const& page = m_pages[index];
    KQHtmlFile frameset;
    frameset << Frameset(index);
    KQHtmlFile header;
    header << Header(index);
    if (!frameset.SaveTo(page.framesetPath) || !header.SaveTo(page.basePath + L"-hdr.html"))
        return false;
    std::vector<IQKDDrawing*> drawings;
    // Here 0 means failure, the reverse of what Save returns.
    if (m_document.ExportGraphicContent(page.basePath, PreviewShown(), m_options.m_nZoom, page.project, drawings) == 0)
        return false;
    KQHtmlFile picture;
    picture << PicturePage(index, drawings);
    return picture.SaveTo(page.basePath + L"-pic.html");
}

std::string CKQHtmlMapExport::Frameset(std::size_t index) const
{
    Page const& page = m_pages[index];
    // The first frameset lies beside the folder and reaches its frames through it, as in
    // "Plan/Plan-hdr.html"; the other framesets lie inside the folder and need no prefix.
    std::string const prefix = index == 0 ? UrlPart(m_name) + "/" : std::string();
    std::wstring const title = m_document.GetDocumentTitle();
    KQHtmlFile html;
    html << "<HTML>\r\n<HEAD>\r\n" << kContentType;
    html << "\t\t<TITLE>" << title << " | " << page.title << "</TITLE>\r\n";
    html << "\t\t<META NAME=\"GENERATOR\" CONTENT=\"" << std::wstring_view(kq_html::kGenerator) << "\">\r\n";
    html << "\t\t<META NAME=\"KEYWORDS\" CONTENT=\"" << title << "\">\r\n";
    html << "</HEAD>\r\n<FRAMESET FRAMEBORDER=0 framespacing=\"0\" ROWS=\"90, *\">\r\n";
    html << "\t<FRAME SRC=\"" << prefix << UrlPart(page.fileBase) << "-hdr.html\" SCROLLING=\"NO\" NORESIZE></FRAME>\r\n";
    // The nested frameset puts the bar in a column of 178 pixels. It is closed below under the
    // same test; if the two tests differed, the tags would no longer balance.
    if (PreviewShown()) {
        html << "\t<FRAMESET FRAMEBORDER=0 framespacing=\"0\" COLS=\"178, *\">\r\n\t\t<FRAME SRC=\"" << prefix
             << "Map_Preview_Bar.html\" SCROLLING=\"AUTO\"></FRAME>\r\n";
    }
    html << "\t<FRAME SRC=\"" << prefix << UrlPart(page.fileBase) << "-pic.html\" ALIGN=CENTER></FRAME>\r\n";
    if (PreviewShown())
        html << "\t</FRAMESET>\r\n";
    html << "</FRAMESET>\r\n</HTML>";
    return html.Bytes();
}

// Every header lies in the folder, the first page's included, so pictures are named without a
// prefix and the exported file is reached through "../".
std::string CKQHtmlMapExport::Header(std::size_t index) const
{
    Page const& page = m_pages[index];
    bool const author = m_options.m_nAuthor != 0;
    bool const email = m_options.m_nEmail != 0;
    KQHtmlFile html;
    html << "<HTML>\r\n<HEAD>\r\n\t" << kContentType << "\t";
    html << "<TITLE>" << m_document.GetDocumentTitle() << "</TITLE>\r\n";
    html << "\t<STYLE TYPE=\"TEXT/CSS\">\r\n\tA:LINK{COLOR: #FFFFFF;}\r\n\tA:VISITED{COLOR: #FFFFFF;}\r\n"
            "\tA:HOVER{COLOR: #33FF00;}\r\n\t</STYLE>\r\n";
    html << kOldBrowserPng
         << "<style type=\"text/css\">\r\n.iePNG, IMG { filter:expression(fixPNG(this)); }\r\n"
            ".iePNG A { position: relative; }\r\n</style>\r\n<![endif]>\r\n<![endif]-->\r\n";
    html << "</HEAD>\r\n<BODY style=\"margin: 0px; padding: 3px 5px 0px;\">\r\n"
            "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" width=\"100%\">\r\n<tr>\r\n"
            "<td style=\"height: 87px; width: 152px; background: url(header_left.png) no-repeat;\">\r\n"
            "<img width=\"152px\" height=\"1px\">\r\n</td>\r\n"
            "<td style=\"background: url(header_center.png) repeat-x;\">\r\n";
    html << "<img width=\"400px\" height=\"1px\">\r\n"
            "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" width=\"100%\">\r\n<tr>\r\n<td align=\"left\" ";
    html << (author || email ? "valign=\"bottom\" " : "valign=\"center\" ");
    html << "height=\"40px\" style=\"padding-left: 20px;\">\r\n"
            "<span style=\"color: WHITE; font-size: 26px; font-family: 'Verdana';\" >\r\n"
         << m_document.GetDocumentTitle();
    if (Several() && !page.fileBase.empty())
        html << " - " << page.title;
    html << "</span>\r\n</td>\r\n</tr>\r\n";
    // The row appears as soon as either option is on; an empty property only leaves its own part
    // out.
    if (author || email) {
        html << "<tr>\r\n<td align=\"right\" valign=\"bottom\" height=\"20px\">\r\n";
        std::wstring const name = m_document.GetTextProperty(kq_html::kAuthorProperty);
        if (author && !name.empty()) {
            html << "<span style=\"color: WHITE; font-family: 'Verdana'; font-size: 14px;\">" << name
                 << "&nbsp;&nbsp;&nbsp;&nbsp;</span>";
        }
        std::wstring const address = m_document.GetTextProperty(kq_html::kEmailProperty);
        if (email && !address.empty()) {
            html << "<a href=\"" << kq_html::EscapedBytes(CKQPdfLinkTarget::MailLink(address).value_or(""))
                 << "\"><span style=\"font-family: 'Verdana'; font-size: 10px;\">" << address
                 << "</span></a>&nbsp;&nbsp;&nbsp;&nbsp;";
        }
        html << "</td>\r\n</tr>\r\n";
    }
    html << "</table>\r\n</td>\r\n"
            "<td style=\"height: 87px; width: 175px; background: url(header_right.png) no-repeat;\">";
    // Navigation makes sense only between several pages. The links aim at "_parent" so that they
    // replace the whole frameset; without it the next page would open inside the header's frame.
    if (Several()) {
        html << "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\">\r\n<tr>\r\n"
                "<td style=\"padding-left: 10px;\">\r\n<a title=\"Home\" href=\"../"
             << UrlPart(m_name)
             << ".html\" target=\"_parent\"><img src=\"home.png\" alt=\"Home\" border=\"0\"></a>\r\n</td>\r\n";
        html << "<td>\r\n";
        // The ends do not wrap around: the first page shows an inactive Back and the last an
        // inactive Next. From the second page, Back leads to the exported file outside the folder.
        if (index == 0) {
            html << "<img src=\"backward_inactive.png\" alt=\"Back\" border=\"0\">";
        } else {
            html << "<a title=\"Back\" href=\"" << PageHref(index - 1)
                 << ".html\" target=\"_parent\"><img src=\"backward.png\" alt=\"Back\" border=\"0\"></a>";
        }
        html << "</td>\r\n<td>\r\n";
        // With three pages the last has index 2, and 2 + 1 equals the size.
        if (index + 1 == m_pages.size()) {
            html << "<img src=\"forward_inactive.png\" alt=\"Next\" border=\"0\">";
        } else {
            html << "<a title=\"Next\" href=\"" << PageHref(index + 1)
                 << ".html\" target=\"_parent\"><img src=\"forward.png\" alt=\"Next\" border=\"0\"></a>";
        }
        html << "</td>\r\n</tr>\r\n</table>\r\n";
    }
    html << "</td>\r\n</tr>\r\n</table>\r\n</body>\r\n</html>";
    return html.Bytes();
}

// Not const, because a topic link found by Areas may make PageOfTask build its table.
std::string CKQHtmlMapExport::PicturePage(std::size_t index, std::vector<IQKDDrawing*> const& drawings)
{
    Page const& page = m_pages[index];
    CKQVozuDevViewController* controller = m_document.GetPageController(page.project);
    // A page without a controller gets a white background.
    GY_ARGB const background =
        controller != nullptr ? controller->GetBackgroundColor().GetConvertedARGB() : GY_ARGB::clWhite;
    KQHtmlFile html;
    html << "<HTML>\r\n<HEAD>\r\n\t" << kContentType << "\t";
    html << "<TITLE>" << page.title << "</TITLE>\r\n</HEAD>\r\n";
    html << "<BODY STYLE=\"MARGIN: 0\">\r\n\t<TABLE STYLE=\"PADDING: 0px 5px 5px 0px;\" HEIGHT=100% WIDTH=100% "
            "ALIGN=CENTER VALIGN=MIDDLE  CELLSPACING=0 CELLPADDING=0>\r\n"
            "\t<TR><TD STYLE=\"text-align: center; background-color: rgb("
         << static_cast<int>(background.red) << ", " << static_cast<int>(background.green) << ", "
         << static_cast<int>(background.blue) << ");\">";
    // The name in USEMAP must match the MAP element written next; otherwise the picture shows but
    // none of its areas respond.
    html << "<IMG ALIGN=CENTER SRC=\"" << UrlPart(page.fileBase)
         << ".png\" USEMAP=\"#VentomapMap\" BORDER=0></TD></TR>\r\n\t</TABLE>\r\n";
    html << "<MAP NAME=\"VentomapMap\">\r\n" << Areas(m_options.m_nZoom, page.project, drawings)
         << "</MAP>\r\n</BODY>\r\n</HTML>";
    return html.Bytes();
}

std::string CKQHtmlMapExport::PreviewBar() const
{
    KQHtmlFile html;
    html << "<HTML>\r\n<HEAD>\r\n"
         << "\t<META HTTP-EQUIV=\"CONTENT-TYPE\" CONTENT=\"TEXT/HTML; CHARSET=UTF-8\">\r\n";
    html << "\t<STYLE TYPE=\"TEXT/CSS\">\r\n\t.preview{width: 120px; height: 76px; text-align: center; "
            "font-family: Arial; font-size: 8pt; vertical-align: top;}\r\n\tA:LINK{COLOR: #000000;}\r\n"
            "\tA:VISITED{COLOR: #000000;}\r\n\tA:HOVER{COLOR: #008000;}\r\n\t</STYLE>\r\n";
    html << kOldBrowserPng
         << "<style type=\"text/css\">.iePNG, IMG { filter:expression(fixPNG(this)); }</style>\r\n"
            "<![endif]>\r\n<![endif]-->\r\n";
    html << "\t<TITLE>Map Preview Bar</TITLE>\r\n</HEAD>\r\n<BODY style=\"margin: 0px; padding: 0px 5px 5px;\">\r\n";
    html << "<TABLE height=\"100%\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\">\r\n<TR>\r\n"
            "<TD class=\"iePNG\" style=\"height: 13px; width: 151px; background: url(pagenav_top.png) "
            "no-repeat;\">\r\n</TD>\r\n<TR>\r\n"
            "<TD style=\"background: url(pagenav_middle.png) repeat-y; vertical-align: top;\">\r\n";
    html << "<TABLE CELLSPACING=0 CELLPADDING=3 BORDER=0 ALIGN=CENTER>\r\n";
    // Gives one row to each exported page, in the order of the Back and Next links. The bar lies
    // in the folder, so PageHref's relative addresses hold here too.
    for (std::size_t index = 0; index < m_pages.size(); ++index) {
        Page const& page = m_pages[index];
        html << "<TR>\r\n<TD class=\"preview\">\r\n<A HREF=\"";
        html << PageHref(index);
        html << ".html\" TARGET=\"_parent\" TITLE=\"" << page.title << "\">";
        html << "<IMG SRC=\"" << UrlPart(WithoutParentheses(page.fileBase)) << "-thumb.png\" ";
        html << "ALT=\"" << page.title << "\" STYLE=\"BORDER: 0px OUTSET RGB(238,238,238);\"><br>";
        html << page.title << "</A></TD>\r\n</TR>\r\n";
    }
    html << "</TABLE>\r\n</TD>\r\n</TR>\r\n<TR>\r\n"
            "<TD style=\"height: 14px; background: url(pagenav_bottom.png) no-repeat;\">\r\n</TD>\r\n</TR>\r\n"
            "</TABLE>\r\n</BODY>\r\n</HTML>";
    return html.Bytes();
}

// Every decoration the pages name must be there: a page whose pictures
// are missing is a broken export, not a finished one.
bool CKQHtmlMapExport::CopyDecorations() const
{
    // Joined without a separator, so the application path has to end with one.
    std::wstring const source = IKQAppFunctions::GetKQAppFunctions()->GetAppPath() + L"Web Export/";
    std::vector<std::wstring> const& files = DecorationFiles();
    // Several pages take all thirteen files, the bar's pictures included, even when the preview
    // bar is switched off.
    std::size_t const count = Several() ? files.size() : kSinglePageDecorations;
    for (std::size_t index = 0; index < count; ++index) {
        // Copying through KQHtmlFile gives the decorations the same writing rule as the pages. A
        // fresh object for each file keeps the bytes of one out of the next.
        KQHtmlFile copy;
        std::string bytes;
        if (!ReadWhole(source + files[index], bytes))
            return false;
        copy << bytes;
        if (!copy.SaveTo(m_exportFolder + L"/" + files[index]))
            return false;
    }
    return true;
}

std::string CKQHtmlMapExport::PageHref(std::size_t index) const
{
    // The result has no extension; callers add ".html". For an export named "Plan", index 0 gives
    // "../Plan", which is right only from a file inside the folder.
    return index == 0 ? "../" + UrlPart(m_name) : UrlPart(m_pages[index].fileBase);
}

// Returns null for an ID that no exported page holds; Areas then writes no link.
IKJProject* CKQHtmlMapExport::PageOfTask(int taskID)
{
    // The flag, not an empty table, tells whether the walk was done, so a document without topics
    // is not walked again for each link.
    if (!m_tasksIndexed) {
        // One walk over every page's topics: a link resolves in constant
        // time, however many topics link. The first page holding an ID wins.
        m_tasksIndexed = true;
        for (Page const& page : m_pages) {
            // A page's own task is entered before its topics, so a link to the page itself
            // resolves as well.
            if (IKJTask* own = page.project->AsTask())
                m_pageByTask.try_emplace(static_cast<int>(own->GetID()), page.project);
            IKJTreeItemManager* items = page.project->GetTreeItemManager();
            // A page without an item manager passes a null root, which the walk has to accept.
            KJForEachTreeItemBelow(items != nullptr ? items->GetRoot() : nullptr, [&](IKJTreeItem* item) {
                if (IKJTask* task = item->AsTask())
                    m_pageByTask.try_emplace(static_cast<int>(task->GetID()), page.project);
            });
        }
    }
    auto const found = m_pageByTask.find(taskID);
    return found != m_pageByTask.end() ? found->second : nullptr;
}

std::string CKQHtmlMapExport::Areas(int zoomPercent, IKJProject* page, std::vector<IQKDDrawing*> const& drawings)
{
    CKQVozuDevViewController* controller = m_document.GetPageController(page);
    // Without a controller or a draw manager there is nothing to measure against; the map stays
    // empty and the page is still written.
    if (controller == nullptr || controller->GetVozuDevDrawManager() == nullptr)
        return {};
    // A drawing position becomes a pixel by subtracting the corner of these bounds, multiplying by
    // the zoom and adding the picture margin. The bounds must be those the picture was drawn with.
    TQKRect<double> const bounds = controller->GetVozuDevDrawManager()->GetAllDrawingsBoundRect(false);
    double const zoom = zoomPercent / 100.0;
    IQKStringManager& strings = IQKStringManager::GetInstance();
    KQHtmlFile html;
    for (IQKDDrawing* drawing : drawings) {
        auto* topic = dynamic_cast<CKQTopicDrawing*>(drawing);
        // Each step of this chain may give null, and the test on the task below catches them all:
        // drawings that are no topics, or have no branch or task, get no area.
        IKQBranchPos* position = topic != nullptr ? controller->FindBranchPosByDrawing(drawing) : nullptr;
        IKQBranch* branch = position != nullptr ? position->GetBranch() : nullptr;
        IKJTask* task = branch != nullptr ? branch->GetTask() : nullptr;
        if (task == nullptr)
            continue;
        TQKPoint<double> const origin = topic->iGetOrigin();
        TQKSize<double> const size = topic->iGetSize();
        TQKRect<double> const margins = topic->GetTopicMargins();
        // The symbols stand in a row just above the topic's bottom margin. With origin 100, height
        // 60, bottom margin 5 and bounds starting at 40, the row begins at 100 + 60 - 5 - 20 - 40
        // = 95, before zoom and picture margin.
        auto const symbolTop = static_cast<long long>(
            std::ceil((origin.y + size.y - margins.bottom - kSymbolSize - bounds.top) * zoom + kPictureMargin));
        int const symbols = branch->GetSymbolCount();
        for (int j = 0; j < symbols; ++j) {
            wchar_t const* name = strings.GetStringByID(kFirstSymbolNameString + branch->GetSymbol(j));
            // A symbol without a name gets no area, but j still advances, so the symbols after it
            // keep their places in the row.
            if (name == nullptr || *name == L'\0')
                continue;
            // Each symbol starts 22 units after the one before: the third, with j = 2, is 44 units
            // from the first, or 66 pixels at 150 percent before rounding up.
            auto const left = static_cast<long long>(
                std::ceil((origin.x + margins.left - bounds.left + kSymbolStep * j) * zoom + kPictureMargin));
            // The symbols' areas come before the topic's own. Where areas overlap, browsers use
            // the first, so the symbol's name wins over the topic's note.
            html << "<AREA SHAPE=\"RECT\" COORDS=\""
                 << Coordinates(left, symbolTop, left + static_cast<long long>(kSymbolSize),
                                symbolTop + static_cast<long long>(kSymbolSize))
                 << "\" TITLE=\"" << std::wstring_view(name) << "\">";
        }
        std::wstring const hyperlink = task->GetHyperlink();
        std::wstring const note = task->GetNote();
        if (hyperlink.empty() && note.empty())
            continue;
        double const left = (origin.x - bounds.left) * zoom;
        double const top = (origin.y - bounds.top) * zoom;
        // Cuts the fraction off before adding the margin, so 10.7 becomes 10 plus the margin,
        // while the symbols above round up.
        auto pixel = [](double value) { return static_cast<long long>(value) + static_cast<long long>(kPictureMargin); };
        html << "<AREA SHAPE=\"RECT\" COORDS=\""
             << Coordinates(pixel(left), pixel(top), pixel(left + size.x * zoom), pixel(top + size.y * zoom)) << "\"";
        CKQSingleHyperLink links;
        // Only the first stored link is used. Text that does not load leaves the link null, and
        // the area can still carry the note.
        CKQHyperLink const* link =
            !hyperlink.empty() && links.LoadString(hyperlink) ? links.GetByIdx(0) : nullptr;
        // A link to a topic opens the page that holds it, not the topic itself. An unknown ID
        // gives a null page, which m_pageIndex never contains, so no HREF is written.
        if (link != nullptr && link->GetType() == eKQHyperLinkTopic) {
            auto const target = m_pageIndex.find(PageOfTask(link->GetLinkToInt()));
            if (target != m_pageIndex.end())
                html << " TARGET=\"_parent\" HREF=\"" << PageHref(target->second) << ".html\"";
        } else if (link != nullptr) {
            std::string const address = kq_html::LinkAddress(*link, m_document.GetFileName());
            // An empty address leaves the area without HREF. Web addresses open in a new window,
            // other links in the picture's frame.
            if (!address.empty()) {
                html << (link->GetType() == eKQHyperLinkURL ? " TARGET=\"_blank\" HREF=\"" : " HREF=\"")
                     << kq_html::EscapedBytes(address) << "\"";
            }
        }
        if (!note.empty())
            html << " TITLE=\"" << kq_html::Markup(kq_html::PrepareTextToHTML(CKQTempRTS::PlainText(note))) << "\"";
        html << ">\r\n";
    }
    return html.Bytes();
}
