#pragma once
// Writes every page of a document as one page of a PDF file, each as large
// as its drawings plus a border (scaled down to the largest page readers
// open), with a named destination at every topic (its task's ID) and a
// link over every topic whose hyperlink is a well-formed web address, a
// mail address or another topic. The file replaces the target only when it
// was written whole.

#include <optional>
#include <set>
#include <string>

class CKQHyperLink;
class CKQPdfPageFrame;
class IKJProject;
class IKQPdfDocument;
struct _cairo;

class CKQPdfExporter {
public:
    explicit CKQPdfExporter(IKQPdfDocument* document) : m_document(document) {}

    // False when the file could not be written; the previous file stays.
    bool ExportTo(std::wstring const& path);

    // A text as a Cairo tag attribute string: quoted, with quotes and
    // backslashes escaped.
    static std::string QuoteAttribute(std::string const& text);

private:
    // The structure element a page's links stand in.
    static constexpr char const* kLinksPart = "Part";

    void PutHyperlinksOn(IKJProject* page, _cairo* context, CKQPdfPageFrame const& frame);
    // The Cairo link attribute of a topic's hyperlink, or none when it
    // makes no link.
    std::optional<std::string> LinkTarget(CKQHyperLink const& link) const;

    IKQPdfDocument* m_document;
    // Every task with a destination in the file, and those already given
    // one: PDF names are unique, the first appearance in page order has it.
    std::set<int> m_destinations;
    std::set<int> m_named;
};
