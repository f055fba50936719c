#pragma once
// Writes every page of a document as one page of a PDF file, each as large
// as its drawings plus a border, with a named destination at every topic
// (its task's ID) and a link over every topic whose hyperlink is a web
// address, a mail address or another topic. The file replaces the target
// only when it was written whole.

#include <set>
#include <string>

class IKJProject;
class IKQPdfDocument;
struct _cairo;

class CKQPdfExporter {
public:
    static constexpr double kPageBorder = 15.0;

    explicit CKQPdfExporter(IKQPdfDocument* document) : m_document(document) {}

    // False when the file could not be written; the previous file stays.
    bool ExportTo(std::wstring const& path);

    // A text as a Cairo tag attribute string: quoted, with quotes and
    // backslashes escaped.
    static std::string QuoteAttribute(std::string const& text);
    // The mail link of an address: "mailto:" and the address, its
    // characters outside the unreserved and "@" percent-encoded. A text
    // that already begins with "mailto:" keeps its address.
    static std::string MailLink(std::wstring const& address);

private:
    void PutHyperlinksOn(IKJProject* page, _cairo* context, double left, double top);

    IKQPdfDocument* m_document;
    // Every task with a destination in the file, and those already given
    // one: PDF names are unique, the first appearance in page order has it.
    std::set<int> m_destinations;
    std::set<int> m_named;
};
