#pragma once
// The XML parser binding. libxml2 is linked at build time and initialised
// once for the process; it is never cleaned up while anything may use it.
// Parses run with no network access, no external entities and no DTD
// loading; CDATA is delivered as text; a parse that is not well formed is
// reported to the caller. libxml2's own headers stay inside the binding.

#include "QKTypes.h"

#include <memory>
#include <string>
#include <string_view>

class CSAXInterface;
class IQKFile;

enum class EXMLParseStatus : QKLong {
    Parsed = 0,     // a complete, well-formed document went through the handler
    NotOpened = 1,  // the file could not be opened: no events
    Empty = 2,      // no bytes at all: no events
    NoParser = 3,   // no parser context could be made: no events
    Malformed = 4,  // the parser (or the handler) reported an error
};

struct CXMLParseResult {
    EXMLParseStatus status = EXMLParseStatus::NoParser;
    std::string message;  // the first error, for Malformed
    int line = 0;         // the line the parser stopped on, for Malformed (0 unknown)

    bool Succeeded() const { return status == EXMLParseStatus::Parsed; }
};

// One push parse: owns the parser context, frees it when destroyed.
class CXMLPushParser
{
public:
    ~CXMLPushParser();
    CXMLPushParser(const CXMLPushParser&) = delete;
    CXMLPushParser& operator=(const CXMLPushParser&) = delete;

    // Feeds the next bytes; `terminate` ends the document. False once the
    // document is known not to be well formed (feeding more is pointless).
    bool ParseChunk(const char* bytes, int size, bool terminate);
    // Stops the parse: no further events.
    void Stop();
    bool IsWellFormed() const;
    // The line of the first error, else the line the parser has reached.
    int Line() const;
    // The column the parser has reached on its line (1 first), 0 unknown.
    int Column() const;

private:
    friend class CXMLParserInterface;
    explicit CXMLPushParser(void* context);

    void* m_context;
};

class CXMLParserInterface
{
public:
    // The bytes fed to the parser at a time by the file procedure.
    static constexpr int kChunkSize = 256;

    CXMLParserInterface() = default;
    ~CXMLParserInterface() = default;
    CXMLParserInterface(const CXMLParserInterface&) = delete;
    CXMLParserInterface& operator=(const CXMLParserInterface&) = delete;

    // Initialises libxml2 (once per process); false only when called again
    // on this object.
    bool Initialize();
    bool IsInitialized() const { return m_initialized; }

    // A push parser that reports to `handler` (the handler is not owned);
    // null for a null handler or when libxml2 cannot make a context.
    std::unique_ptr<CXMLPushParser> CreatePushParserCtxt(CSAXInterface* handler, const char* chunk, int size);

    // The push-parse procedure of every reader: initialise the handler,
    // feed the input in chunks of kChunkSize bytes, end the document and
    // report how it went.
    CXMLParseResult ParseFile(CSAXInterface& handler, IQKFile& file);
    CXMLParseResult ParseFile(CSAXInterface& handler, const wchar_t* path);
    CXMLParseResult ParseMemory(CSAXInterface& handler, std::string_view bytes);

    // libxml2's ASCII case-insensitive comparison.
    static int StrCaseCmp(const unsigned char* a, const unsigned char* b);

private:
    template <typename ReadChunk>
    CXMLParseResult Parse(CSAXInterface& handler, ReadChunk readChunk);

    bool m_initialized = false;
};

// A scoped handle on the process's single binding: the first handle makes
// it, the last one releases it; nested handles only count. Main thread only.
class CXMLParserInterfacePTR
{
public:
    CXMLParserInterfacePTR();
    ~CXMLParserInterfacePTR();
    CXMLParserInterfacePTR(const CXMLParserInterfacePTR&) = delete;
    CXMLParserInterfacePTR& operator=(const CXMLParserInterfacePTR&) = delete;

    CXMLParserInterface* operator->() const { return m_gpParser; }
    CXMLParserInterface& operator*() const { return *m_gpParser; }

    static CXMLParserInterface* GetParser() { return m_gpParser; }
    static QKLong GetCount() { return m_gnCount; }

private:
    static CXMLParserInterface* m_gpParser;
    static QKLong m_gnCount;
};
