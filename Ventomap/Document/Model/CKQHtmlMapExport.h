#pragma once
// The web export as linked pages (format code 12): for every page a
// frameset (a header bar over the page's picture, with a bar of page
// thumbnails at its left when there are several pages), the header, the
// picture page with an image map whose areas carry the topics' symbols,
// links and notes, and the picture itself. The first page's frameset is
// the exported file; everything else goes into a folder beside it named
// like it. Every file is written whole or not at all, and any file that
// cannot be written fails the export.

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "CVJExportHtmlMapData.h"

class CKQDocument;
class IKJProject;
class IQKDDrawing;

class CKQHtmlMapExport {
public:
    // The decoration files the pages use, in the order they are copied;
    // a single page needs the first five.
    static std::vector<std::wstring> const& DecorationFiles();
    static constexpr std::size_t kSinglePageDecorations = 5;
    // Longest base name, of the file and of each page's caption.
    static constexpr std::size_t kNameLimit = 80;

    CKQHtmlMapExport(CKQDocument& document, CVJExportHtmlMapData const& options);

    // 0 when every file was written, 1 otherwise (files written before
    // the failure stay).
    int Save(std::wstring const& path);


    // Names the pages and their files for an export to the path, writing
    // nothing; Save does it first. False for a path without a file name.
    bool NamePages(std::wstring const& path);

    // The AREA elements of one page's picture at the zoom, for the
    // drawings drawn into it, in drawing order: each topic's named
    // symbols, then the topic itself when it has a link or a note.
    std::string Areas(int zoomPercent, IKJProject* page, std::vector<IQKDDrawing*> const& drawings);

private:
    struct Page {
        IKJProject* project = nullptr;
        std::wstring fileBase;      // its files' name in the folder
        std::wstring basePath;      // folder + "/" + fileBase
        std::wstring framesetPath;  // the page a link opens
        std::wstring title;
    };

    bool SplitPath(std::wstring path);
    bool WritePage(std::size_t index);
    std::string Frameset(std::size_t index) const;
    std::string Header(std::size_t index) const;
    std::string PicturePage(std::size_t index, std::vector<IQKDDrawing*> const& drawings);
    std::string PreviewBar() const;
    bool CopyDecorations() const;
    // How a page in the folder links to the page: the first page is the
    // exported file beside the folder.
    std::string PageHref(std::size_t index) const;
    bool Several() const { return m_pages.size() >= 2; }
    bool PreviewShown() const { return Several() && m_options.m_nPreviewBar != 0; }
    // The page whose topic (or own task) has the ID, for topic links.
    IKJProject* PageOfTask(int taskID);

    CKQDocument& m_document;
    CVJExportHtmlMapData m_options;
    std::wstring m_folder;       // D
    std::wstring m_name;         // N
    std::wstring m_extension;    // E
    std::wstring m_exportFolder; // F
    std::vector<Page> m_pages;
    std::map<IKJProject*, std::size_t> m_pageIndex;
    std::unordered_map<int, IKJProject*> m_pageByTask;
    bool m_tasksIndexed = false;
};
