#pragma once
// One pass of the foreign-map reader over an XML document: the archive
// feeds the document to a push parser of the framework's binding in
// pieces of kPieceSize bytes, its SAX layer dispatches the elements through
// the schema's tag table, and the archive collects errors and warnings as
// lines with an error code. The document is a file opened by path or bytes
// held in memory by the caller (which must outlive the archive).
//
// Everything of a parse (parser context, SAX layer) belongs to the
// archive, so archives on different threads parse independently; the
// binding never resets the parser library's global state. Errors never
// throw. Only loading is built: this library writes no XML.

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

class CMM5NewParamCell;
class CMM5NewSaxInterface;
class CMM5TagTable;
class CXMLPushParser;

class CMM5NewXmlArch {
public:
    enum StoreMode { eNone = -1, eStoring = 0, eLoading = 1 };
    enum ErrCode {
        errNone = 0,
        errTerminated = 1,
        errCreateObject = 2,
        errAllocate = 3,
        errLoadLibrary = 4,
        errInitialization = 5,
        errOpenFile = 6,
        errProcessCommand = 7,
        errParsing = 8,
        errTypeMismatch = 9,
        errDuplicate = 10,
        errMisplaced = 11,
        errMissingAttribute = 12,
        errUnknown = 13,
    };
    static constexpr std::size_t kPieceSize = 64 * 1024;
    // The first bytes, from which the parser learns the encoding.
    static constexpr std::size_t kFirstPiece = 8;
    // Longest error or warning line, line end included.
    static constexpr std::size_t kLineSize = 256;

    CMM5NewXmlArch();
    CMM5NewXmlArch(char const* path, StoreMode mode, bool log);
    // Loading from memory; `name` only names the document in the log.
    CMM5NewXmlArch(std::string_view bytes, char const* name);
    virtual ~CMM5NewXmlArch();
    CMM5NewXmlArch(CMM5NewXmlArch const&) = delete;
    CMM5NewXmlArch& operator=(CMM5NewXmlArch const&) = delete;

    bool Init();
    // Storing is refused (error 7): nothing here writes.
    bool Open(char const* path, StoreMode mode, bool log);
    bool OpenMemory(std::string_view bytes, char const* name);
    void Abort();
    void Close();
    bool CreateLog(char const* name);
    void CloseLog();

    // Only when loading; also hands the schema this archive.
    void SetSchema(CMM5TagTable* schema);
    int StartParser();
    void StopParser();

    bool IsOpen() const;
    bool IsLoading() const { return m_storeMode == eLoading; }
    bool IsStoring() const { return m_storeMode == eStoring; }
    bool IsParsing() const { return m_parser != nullptr && m_sax != nullptr; }
    int GetSchema() const;
    CMM5TagTable* GetSchemaTable() const { return m_schema; }
    std::string const& GetFileName() const { return m_fileName; }
    int GetErrorCode() const { return m_errorCode; }
    std::string const& GetErrors() const { return m_errors; }
    std::string const& GetWarnings() const { return m_warnings; }

    // A code above 13 counts as 13; 0 clears the code and records nothing.
    int AddError(int code);
    // Records the line and sets code 13; a null text does nothing.
    int AddError(char const* text);
    void AddWarning(int code);
    void AddWarning(char const* text);
    // Sets the code without recording anything that could fail: for
    // callers that are handling a failure (memory running out).
    void Fail(int code) noexcept;
    static char const* ErrorText(int code);

    char const* GetPublicID() const { return nullptr; }
    char const* GetSystemID() const { return nullptr; }
    int GetLineNumber() const;
    int GetColumnNumber() const;
    int GetLevel() const;

    // The current data of the element while parsing with a schema.
    CMM5NewParamCell* LoadTag(char const* name);
    // From an element's start handler: drops the element's data and skips
    // its subtree (its end handler then does not run).
    bool UnloadTag(char const* name);

private:
    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    using File = std::unique_ptr<std::FILE, FileCloser>;

    std::size_t Read(char* buffer, std::size_t size);
    std::string_view NextPiece(std::string& buffer, std::size_t size);
    void Feed(CXMLPushParser& parser);
    std::string Line(char const* kind, char const* text) const;
    void Record(std::string& lines, std::string const& line);

    int m_errorCode = 0;
    std::string m_errors;
    std::string m_warnings;
    StoreMode m_storeMode = eNone;
    std::unique_ptr<CMM5NewSaxInterface> m_sax;
    std::unique_ptr<CXMLPushParser> m_parser;
    CMM5TagTable* m_schema = nullptr;
    std::string m_fileName;
    File m_file;
    bool m_fromMemory = false;
    bool m_memoryOpen = false;
    std::string_view m_memory;
    std::size_t m_memoryPosition = 0;
    File m_logFile;
    std::string m_logName;
    bool m_log = false;
    int m_level = 0;
};
