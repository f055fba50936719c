#pragma once
// The web export as one outline page (format code 13): the document's
// title, its author and address, then every page's topics as nested
// lists, each topic with an anchor that topic links reach, its number,
// its title (plain or in its own fonts and colours, in a link when it has
// one), its symbols as pictures in a folder beside the page, its task
// information and its note. Every text of the user's is escaped; the page
// is written whole or not at all.

#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "CVJExportHtmlOutlineData.h"
#include "KQHtmlFile.h"

class CKQDocument;
class CKQTempRTS;
class IKJTreeItem;

class CKQHtmlOutlineExport {
public:
    CKQHtmlOutlineExport(CKQDocument& document, CVJExportHtmlOutlineData const& options);

    // 0 written, 1 when the page could not be written (the file that was
    // at the path then stays).
    int Save(std::wstring const& path);

    // The page as it would be written; symbol pictures go into
    // `symbolFolder` (none when empty).
    std::string Build(std::wstring const& symbolFolder);

    // The outline number of a topic from its positions below its page's
    // top-level topic ("2.1"); empty for a top-level topic.
    static std::wstring NumberText(std::vector<int> const& positions);

private:
    void WriteHeading();
    void WriteBody();
    // A top-level topic and its whole subtree, on a stack of our own.
    void WriteTree(IKJTreeItem* topLevel, CKQTempRTS& service);
    void WriteTopic(IKJTreeItem* item, std::vector<int> const& positions, CKQTempRTS& service);
    int WriteNumber(std::vector<int> const& positions, CKQTempRTS& service);
    bool OpenLink(std::wstring const& stored);
    void WriteTitle(std::wstring const& stored, CKQTempRTS& service);
    void WriteSymbols(IKJTreeItem* item);
    void WriteTaskInformation(IKJTreeItem* item, int indent);
    void WriteNote(std::wstring const& stored, int indent, CKQTempRTS& service);
    std::wstring const& Date(double oleDate);

    CKQDocument& m_document;
    CVJExportHtmlOutlineData m_options;
    KQHtmlFile m_html;
    std::wstring m_symbolFolder;
    std::wstring m_author;
    std::set<int> m_savedSymbols;
    std::unordered_map<double, std::wstring> m_dates;
};
