/*
 * Lets tests run documents and the application without a platform layer and without touching the
 * user's own files. TextDocument passes its own Write to the base class's save and autosave
 * helpers and counts the attempts, while StandInBridge owns the documents it opens. The fixture
 * creates a temporary root, redirects the user folders into it and only then adds the property
 * store; teardown undoes this in reverse.
 */
#pragma once
// Stand-ins for the platform half of documents and the application, and a
// fixture that gives each test its own home, configuration and state
// folders.

#include "CQKAppProperty.h"
#include "CQKAutosaveStore.h"
#include "CQKDocument.h"
#include "FileSystemPath.h"
#include "IQKApplicationBridge.h"
#include "RedirectedUserFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace apptest {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, just as an empty file does, so check
// existence separately where the difference matters.
inline std::string ReadAll(fs::path const& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline bool WriteAll(fs::path const& path, std::string const& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    // Flushes before judging: a write error may show only when the buffered bytes reach the file.
    return static_cast<bool>(out.flush());
}

// What the platform's document keeps: the path and the unsaved mark.
class StandInController : public IQKDocumentController {
public:
    IQKDocument* GetDocument() override { return nullptr; }
    IQKUndoManager* CreateUndoManager() override { return nullptr; }
    bool CloseWithAsk() override { return true; }
    bool IsModified() const override { return mark; }
    void SetModified(bool modified) override { mark = modified; }
    // Null clears the path, which is then reported as null again and stays distinct from an empty
    // string.
    void SetPathFileName(wchar_t const* p) override { path = p ? std::optional<std::wstring>(p) : std::nullopt; }
    wchar_t const* GetPathFileName() const override { return path ? path->c_str() : nullptr; }

    bool mark = false;
    std::optional<std::wstring> path;
};

// A document of the application as the document model writes it: its
// contents are one text, saved and autosaved through the base's helpers.
class TextDocument : public CQKDocument {
public:
    TextDocument() : CQKDocument(new StandInController()) {}

    // The cast holds because the constructor always hands the base a StandInController.
    StandInController& Controller() { return static_cast<StandInController&>(*GetController()); }

    void Edit(std::string text)
    {
        contents = std::move(text);
        SetModified(true);
    }

    bool Open(wchar_t const* path, EQKDocumentFileType type) override
    {
        auto bytes = platform::filesystem::ToFileSystem(path);
        // Fails before any member changes, so a bad path leaves the contents and names as they
        // were.
        if (!bytes || !fs::exists(*bytes))
            return false;
        contents = ReadAll(*bytes);
        SetFileName(path);
        SetFileType(type);
        SetPathFileName(path);
        return true;
    }

    bool Save() override
    {
        // Write uses the path it is handed and not the file name, which leaves the base helper in
        // charge of where the bytes go.
        return WriteDocumentFile(GetFileName(), [this](wchar_t const* path) { return Write(path); });
    }

    void Autosave() override
    {
        // Counted before the outcome is known. The base Autosave runs only after a successful
        // copy, so a failed one leaves the document due for another try.
        ++autosaveCalls;
        if (WriteAutosaveCopy([this](wchar_t const* path) { return Write(path); }))
            CQKDocument::Autosave();
    }

    // Open's own saved location is forgotten: the copy is not the file.
    void Restore(wchar_t const* path) override
    {
        SetFileName(nullptr);
        CQKDocument::Restore(path);
    }

    // Gives the document a name and type without reading a file or setting the controller's path;
    // a test that needs that path sets it itself.
    void SetName(wchar_t const* path, EQKDocumentFileType type)
    {
        SetFileName(path);
        SetFileType(type);
    }

    bool Write(wchar_t const* path)
    {
        // Counts attempts of saves and autosaves together, including those that failWrites turns
        // down.
        ++writes;
        if (failWrites)
            return false;
        auto bytes = platform::filesystem::ToFileSystem(path);
        return bytes && WriteAll(*bytes, contents);
    }

    std::string contents;
    int writes = 0;
    int autosaveCalls = 0;
    bool failWrites = false;
};

// The platform's document list: opens text documents.
class StandInBridge : public IQKApplicationBridge {
public:
    IQKDocument* NewDocument() override { return Keep(std::make_unique<TextDocument>()); }
    IQKDocument* OpenDocument(wchar_t const* path) override
    {
        if (failOpen)
            return nullptr;
        auto document = std::make_unique<TextDocument>();
        // A document that fails to open is destroyed here and never enters the list.
        if (!document->Open(path, static_cast<EQKDocumentFileType>(1)))
            return nullptr;
        return Keep(std::move(document));
    }
    IQKDocument* GetDocument(unsigned index) override
    {
        return index < documents.size() ? documents[index].get() : nullptr;
    }
    IQKDocument* GetDocument(wchar_t const*) override { return nullptr; }
    // The document added last counts as the active one.
    IQKDocument* GetActiveDocument() override { return documents.empty() ? nullptr : documents.back().get(); }
    bool SaveAll() override { return true; }
    bool CloseAll() override
    {
        // Destroys the documents, so pointers handed out earlier are invalid afterwards.
        documents.clear();
        return true;
    }
    void OnAppAbout() override { ++aboutCalls; }

    TextDocument* Keep(std::unique_ptr<TextDocument> document)
    {
        documents.push_back(std::move(document));
        // The argument has been moved from, so the pointer is taken from the list. It survives
        // growth of the vector, which moves the owning pointers and not the documents.
        return documents.back().get();
    }

    std::vector<std::unique_ptr<TextDocument>> documents;
    bool failOpen = false;
    int aboutCalls = 0;
};

// Private home, configuration and state folders, and the application's
// property store named for the test.
class IsolatedUserFolders : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "appbaseXXXXXX").string();
        // mkdtemp replaces the X characters in the buffer itself, so the root is taken from the
        // string only after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        m_userFolders.emplace(m_root);
        IQKAppProperty::AddPropertyType(aptApplication, L"Appbase Test");
    }

    void TearDown() override
    {
        // Dropping the store saves it, so this comes while the folders are still redirected;
        // otherwise the save could land outside the test's root.
        IQKAppProperty::RemovePropertyType(aptApplication);
        m_userFolders.reset();
        std::error_code ignored;
        // The error code overload keeps a failed clean-up from throwing out of the teardown.
        fs::remove_all(m_root, ignored);
    }

    // The next session: the store is dropped (and saved) and read again.
    void Relaunch()
    {
        IQKAppProperty::RemovePropertyType(aptApplication);
        IQKAppProperty::AddPropertyType(aptApplication, L"Appbase Test");
    }

    fs::path Root() const { return m_root; }
    fs::path AutosaveFolder() const { return m_root / "state" / "Brevanti" / "Autosave"; }
    fs::path PreferencesFile() const { return m_root / "config" / "Brevanti" / "Appbase Test.plist"; }

    static fs::path Bytes(std::wstring const& path) { return *platform::filesystem::ToFileSystem(path); }
    static std::wstring Wide(fs::path const& path) { return *platform::filesystem::FromFileSystem(path.string()); }

    std::vector<fs::path> Copies() const
    {
        std::vector<fs::path> files;
        // Before the first autosave the folder may not exist, and iterating a missing folder would
        // throw. The order of the result is unspecified.
        if (fs::exists(AutosaveFolder()))
            for (auto const& entry : fs::directory_iterator(AutosaveFolder()))
                files.push_back(entry.path());
        return files;
    }

private:
    fs::path m_root;
    // Optional so that it can start once the root is known and end before the root is deleted.
    std::optional<RedirectedUserFolders> m_userFolders;
};

}  // namespace apptest
