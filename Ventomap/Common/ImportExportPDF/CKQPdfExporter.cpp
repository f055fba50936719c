#include "CKQPdfExporter.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <array>
#include <cerrno>
#include <charconv>
#include <optional>
#include <vector>

#include "CGYQuartzDraw.h"
#include "CKQPdfLinkTarget.h"
#include "CKQPdfPageFrame.h"
#include "CKQVozuDevDrawManager.h"
#include "CQKSafeFileSave.h"
#include "IKJProject.h"
#include "IKJTask.h"
#include "IKQBranch.h"
#include "IKQBranchManager.h"
#include "IKQBranchPos.h"
#include "IKQPdfDocument.h"
#include "KQSingleHyperLink.h"
#include "Utf16Text.h"

namespace {

using platform::text::WideToUtf8;

// Cairo's output on its way into the safe save: gathered into chunks of
// 64 KB (Cairo writes a few bytes at a time), with a failed write kept here
// because Cairo 1.16 does not report its stream's failures in the
// surface's status.
class PdfFileStream {
public:
    explicit PdfFileStream(CQKSafeFileSave& save) : m_save(save) {}

    static cairo_status_t Write(void* closure, unsigned char const* data, unsigned int length)
    {
        auto* stream = static_cast<PdfFileStream*>(closure);
        stream->m_pending.append(reinterpret_cast<char const*>(data), length);
        if (stream->m_pending.size() >= kChunk)
            stream->Flush();
        return stream->m_failed ? CAIRO_STATUS_WRITE_ERROR : CAIRO_STATUS_SUCCESS;
    }
    bool Flush()
    {
        if (!m_failed && !m_save.Write(m_pending))
            m_failed = true;
        m_pending.clear();
        return !m_failed;
    }

private:
    static constexpr std::size_t kChunk = 1 << 16;
    CQKSafeFileSave& m_save;
    std::string m_pending;
    bool m_failed = false;
};

// A coordinate for a tag attribute, whatever the user's locale.
std::string PdfNumber(double value)
{
    std::array<char, 64> text{};
    auto const end = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, 3).ptr;
    return std::string(text.data(), end);
}

// The appearances of a page that carry a topic with a task: the ones a
// destination or a link can stand on.
std::vector<std::pair<IKQBranchPos*, IKJTask*>> PageTopics(IKQBranchManager* branches, IKJProject* page)
{
    std::vector<std::pair<IKQBranchPos*, IKJTask*>> topics;
    if (branches == nullptr || page == nullptr)
        return topics;
    for (IKQBranchPos* position : branches->GetAllPageBranches(page)) {
        IKQBranch* branch = position != nullptr ? position->GetBranch() : nullptr;
        IKJTask* task = branch != nullptr ? branch->GetTask() : nullptr;
        // A topic under a collapsed parent is not on the page.
        if (task != nullptr && position->IsVisible())
            topics.emplace_back(position, task);
    }
    return topics;
}

}  // namespace

std::string CKQPdfExporter::QuoteAttribute(std::string const& text)
{
    std::string quoted = "'";
    for (char const c : text) {
        if (c == '\'' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "'";
}

bool CKQPdfExporter::ExportTo(std::wstring const& path)
{
    if (m_document == nullptr)
        return false;
    CQKSafeFileSave save(path);
    if (!save.IsReady())
        return false;
    m_destinations.clear();
    m_named.clear();
    IKQBranchManager* branches = m_document->GetBranchManager();
    std::vector<IKJProject*> pages;
    for (auto page = m_document->CreatePageIterator(); !page.IsEnd(); ++page) {
        pages.push_back(*page);
        for (auto const& [position, task] : PageTopics(branches, *page))
            m_destinations.insert(static_cast<int>(task->GetID()));
    }
    PdfFileStream stream(save);
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(&PdfFileStream::Write, &stream, 1.0, 1.0);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_AUTHOR, WideToUtf8(m_document->GetAuthor()).c_str());
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, program_invocation_short_name);
    cairo_t* context = cairo_create(surface);
    for (IKJProject* page : pages) {
        CKQVozuDevDrawManager* drawing = m_document->GetPageDrawManager(page);
        CKQPdfPageFrame const frame(drawing != nullptr ? drawing->GetAllDrawingsBoundRect(false) : TQKRect<double>());
        cairo_pdf_surface_set_size(surface, frame.PageWidth(), frame.PageHeight());
        // Paper first: Cairo writes the links and destinations of a page
        // only when something was drawn on it, and a page whose map draws
        // nothing still carries its topics' destinations.
        cairo_save(context);
        cairo_set_source_rgb(context, 1.0, 1.0, 1.0);
        cairo_paint(context);
        cairo_restore(context);
        if (drawing != nullptr) {
            // Cairo's page grows downwards as the map does: the map's
            // top-left corner moves to the page's, and a map too large for
            // a page shrinks there as vectors, its text still text.
            TQKRect<double> const& area = frame.MapArea();
            cairo_save(context);
            cairo_scale(context, frame.Scale(), frame.Scale());
            cairo_translate(context, -area.left, -area.top);
            {
                CGYQuartzDraw device(context, nullptr, true);
                device.SetPrintingFlag(true);
                drawing->ExportToPDF(&device, area);
            }
            cairo_restore(context);
        }
        PutHyperlinksOn(page, context, frame);
        cairo_show_page(context);
    }
    cairo_destroy(context);
    cairo_surface_finish(surface);
    bool const drawn = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return drawn && stream.Flush() && save.Commit();
}

void CKQPdfExporter::PutHyperlinksOn(IKJProject* page, cairo_t* context, CKQPdfPageFrame const& frame)
{
    CKQSingleHyperLink hyperlinks;
    bool linked = false;
    for (auto const& [position, task] : PageTopics(m_document->GetBranchManager(), page)) {
        TQKPoint<double> const corner = frame.ToPage(position->GetPos());
        int const id = static_cast<int>(task->GetID());
        if (m_named.insert(id).second) {
            std::string const attributes = "name=" + QuoteAttribute(std::to_string(id)) + " x=" + PdfNumber(corner.x) +
                                           " y=" + PdfNumber(corner.y);
            cairo_tag_begin(context, CAIRO_TAG_DEST, attributes.c_str());
            cairo_tag_end(context, CAIRO_TAG_DEST);
        }
        std::wstring const stored = task->GetHyperlink();
        if (stored.empty() || !hyperlinks.LoadString(stored) || hyperlinks.GetByIdx(0) == nullptr)
            continue;
        std::optional<std::string> const target = LinkTarget(*hyperlinks.GetByIdx(0));
        if (!target)
            continue;
        // Cairo 1.16 makes every link an element of the document's
        // structure, but writes the structure only when it holds more than
        // links: on its own a link leaves the page pointing at elements
        // the file never holds. So a page's links stand in a part of their
        // own, opened after the map is drawn (a drawing that covers the
        // page would drop an open tag from Cairo's record of the page).
        if (!linked) {
            cairo_tag_begin(context, kLinksPart, nullptr);
            linked = true;
        }
        TQKSize<double> const size = frame.ToPage(position->GetBranch()->GetSize());
        std::string const attributes = *target + " rect=[" + PdfNumber(corner.x) + " " + PdfNumber(corner.y) + " " +
                                       PdfNumber(size.Width()) + " " + PdfNumber(size.Height()) + "]";
        cairo_tag_begin(context, CAIRO_TAG_LINK, attributes.c_str());
        cairo_tag_end(context, CAIRO_TAG_LINK);
    }
    if (linked)
        cairo_tag_end(context, kLinksPart);
}

std::optional<std::string> CKQPdfExporter::LinkTarget(CKQHyperLink const& link) const
{
    std::optional<std::string> uri;
    switch (link.GetType()) {
    case eKQHyperLinkURL:
        uri = CKQPdfLinkTarget::WebLink(link.GetLink());
        break;
    case eKQHyperLinkEMail:
        uri = CKQPdfLinkTarget::MailLink(link.GetLink());
        break;
    case eKQHyperLinkTopic:
        // Only to a destination the file holds: a link to a topic that
        // is on no page would lead nowhere.
        if (m_destinations.count(link.GetLinkToInt()) != 0)
            return "dest=" + QuoteAttribute(std::to_string(link.GetLinkToInt()));
        return std::nullopt;
    default:
        return std::nullopt;
    }
    if (!uri)
        return std::nullopt;
    return "uri=" + QuoteAttribute(*uri);
}
