#pragma once
// Writes the topics of every page of a document as the lines of a text
// outline: one line per topic, indented or numbered by its depth, an
// optional note and link line under it, and a ">>New Map" line between
// pages. The concrete writer owns the output and encodes the lines.

#include <memory>
#include <string>

#include "KQOutlineWriteOptions.h"

class CKQSingleHyperLink;
class IKJTreeItem;
class IKQOutlineDocument;

class CKQExportOutline {
public:
    enum ExportOutlineType { eKQExportOutlineTextOnly = 0 };

    // The writer of the type; none for a type without one.
    static std::unique_ptr<CKQExportOutline> Create(int type);

    CKQExportOutline();
    virtual ~CKQExportOutline();
    CKQExportOutline(CKQExportOutline const&) = delete;
    CKQExportOutline& operator=(CKQExportOutline const&) = delete;

    // Not owned; set before writing.
    void SetDocument(IKQOutlineDocument* document) { m_document = document; }

    // Writes the whole outline of the document to the path. False when the
    // file could not be made or a line could not be written; the file that
    // was at the path then stays as it was.
    bool WriteTopicsOutline(std::wstring const& path, KQOutlineWriteOptions const& options);

    // The lines of a top-level topic (the index-th of its page) and of its
    // whole subtree, depth first. Walks with a stack of its own, so a chain
    // of any depth costs no call depth. False when a line was refused.
    bool ExportTreeTopicsOutline(IKJTreeItem* topLevel, KQOutlineWriteOptions const& options, int index);

protected:
    virtual bool Write(std::wstring const& line) = 0;
    virtual bool Open(std::wstring const& path) = 0;
    // True when everything written is in the file.
    virtual bool Close() = 0;
    virtual std::wstring NewLine() const = 0;

private:
    bool WriteTopic(IKJTreeItem* item, std::wstring const& lineStart, KQOutlineWriteOptions const& options);
    std::wstring PlainText(std::wstring const& stored) const;

    IKQOutlineDocument* m_document = nullptr;
    std::unique_ptr<CKQSingleHyperLink> m_hyperlinks;
};
