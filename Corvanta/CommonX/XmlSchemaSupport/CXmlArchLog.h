#pragma once
// The log of an XML archive: its entries go to "<name>.xlog" in the
// per-user state folder ($XDG_STATE_HOME/Brevanti/Logs), never beside the
// user's file. The folder and the file are made with the first entry, so a
// run without errors leaves nothing behind; an existing file of that name
// is never replaced (the next free "<name>-N.xlog" is taken instead).

#include <cstdio>
#include <string>
#include <string_view>

class CXmlArchLog {
public:
    CXmlArchLog() = default;
    ~CXmlArchLog();
    CXmlArchLog(CXmlArchLog const&) = delete;
    CXmlArchLog& operator=(CXmlArchLog const&) = delete;

    // Chooses the log's name from a document path (its file name without
    // the extension) or, for an empty path, from the local date and time.
    // Closes an earlier log. Nothing is made yet.
    void Begin(std::wstring const& documentPath);
    // Closes the log; a later entry needs Begin again.
    void End();
    bool IsBegun() const { return !m_name.empty(); }

    // Writes one line of UTF-8 text, making the folder and the file at the
    // first entry. False when the log is not begun or cannot be written.
    bool Write(std::string_view line);

    // The file the entries went to (empty before the first entry).
    std::string const& GetPath() const { return m_path; }
    static std::string Folder();

private:
    bool Make();

    std::string m_name;
    std::string m_path;
    std::FILE* m_file = nullptr;
};
