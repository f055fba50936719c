#pragma once
// One open map document on the desktop: the document object as opening
// and saving by format code keep it (CKQOpenDocument), its platform
// controller (path and unsaved mark), the canonical path of its file
// (empty while untitled) and its window. The window goes before the
// document object, so it unhooks from its page while the page is alive.

#include <memory>
#include <string>

#include "CKQOpenDocument.h"

class KQDocumentController;
class KQDocumentWindow;
class CKQDocument;
class IKQDlgProgress;

class KQPlatformDocument {
public:
    // A new map or an empty document to read a file into.
    KQPlatformDocument();
    ~KQPlatformDocument();
    KQPlatformDocument(KQPlatformDocument const&) = delete;
    KQPlatformDocument& operator=(KQPlatformDocument const&) = delete;

    CKQOpenDocument& Open() { return m_open; }
    CKQDocument& Document() const { return m_open.GetDocument(); }
    // The current document object's controller (a salvage makes a new one).
    KQDocumentController* Controller() const;

    // Gives the document its first page (a new map).
    bool MakeNewMap();
    // The file the document stands for; empty while untitled.
    std::wstring const& CanonicalPath() const { return m_canonicalPath; }
    void SetCanonicalPath(std::wstring path);
    // What the title shows: the file's name without its extension, or the
    // untitled name.
    std::wstring DisplayName() const;
    void SetUntitledName(std::wstring name) { m_untitledName = std::move(name); }

    // Writes the native document to the file (a wide canonical path). On
    // success the document stands for that file and is unmodified; on
    // failure nothing about it changed and reason says why.
    bool SaveAs(std::wstring const& path, std::wstring& reason);
    // Writes a copy as a template: the document keeps its own file (or
    // stays untitled) and is marked changed.
    bool SaveTemplate(std::wstring const& path, std::wstring& reason);
    // Reads the file into a fresh document; null (with the reason) when it
    // did not read whole.
    static std::unique_ptr<KQPlatformDocument> ReadAgain(std::wstring const& path, std::wstring& reason);

    // The progress every document made from now on reports to (the
    // application's progress window); null for none.
    static void SetSharedProgress(IKQDlgProgress* progress);

    KQDocumentWindow* Window() const { return m_window.get(); }
    KQDocumentWindow& MakeWindow();
    // Drops the window (the document object stays until this goes).
    void CloseWindow();

private:
    bool Write(std::wstring const& path, std::wstring& reason);

    CKQOpenDocument m_open;
    std::wstring m_canonicalPath;
    std::wstring m_untitledName;
    // Declared after the document object: destroyed first.
    std::unique_ptr<KQDocumentWindow> m_window;
};
