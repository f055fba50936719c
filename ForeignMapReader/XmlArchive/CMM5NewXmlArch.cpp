/*
 * Runs a parse from opening the document to the returned error code. The order is Open or
 * OpenMemory, then SetSchema, then StartParser, because closing releases the schema and opening
 * over an open document closes it first. StartParser builds the SAX layer and the parser, Feed
 * pushes the pieces through them, and handlers call back into LoadTag, UnloadTag and the error
 * methods while this runs. m_errorCode connects the parts: whoever sets it ends the feeding. The
 * collected lines and the code survive Close, so the caller can read them after the parse.
 */
#include "CMM5NewXmlArch.h"

#include "CMM5NewParamCell.h"
#include "CMM5NewSaxInterface.h"
#include "CMM5TagItem.h"
#include "CMM5TagTable.h"
#include "CXMLParserInterface.h"
#include "MM5Text.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <new>

namespace {

// Indexed by ErrCode, so the order must follow the enum. The text of code 10 is two adjacent
// literals that form one entry.
constexpr std::array<char const*, 14> kErrorTexts = {
    "",
    "The parser is terminated.",
    "Can't create object.",
    "Can't allocate memory block.",
    "Can't load parser's library.",
    "Initialization error.",
    "Can't open file.",
    "Can't process command.",
    "Parsing error occures.",
    "Type mismatch.",
    "This file contains a duplicate of an element that can exist only once. Plenvaro has ignored the duplicate "
    "element.",
    "This file contains an element that exists not on it's place. Plenvaro has ignored the missplaced element.",
    "Required attribute is missing",
    "An unknown error occures.",
};

// Ends the lines kept in memory; Record ends those in the log file with a bare line feed.
constexpr char kLineEnd[] = "\r\n";

// The log's name when none is given: the document's name without its
// extension, else the local time; then ".xlog".
std::string LogName(std::string const& fileName)
{
    std::string name = fileName;
    if (name.empty()) {
        std::time_t const now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        char stamp[64];
        // tm_year counts from 1900 and tm_mon from 0. 5 March 2024 at 14:07:09 gives
        // "24_3_5_h14_m7_s9".
        std::snprintf(stamp, sizeof stamp, "%2d_%d_%d_h%d_m%d_s%d", local.tm_year % 100, local.tm_mon + 1,
                      local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
        name = stamp;
    }
    std::size_t const dot = name.rfind('.');
    std::size_t const slash = name.rfind('/');
    // Only a dot inside the last path component, and not at its start, begins an extension:
    // "maps/a.xml" becomes "maps/a", while "v1.2/map" and "maps/.map" stay whole.
    if (dot != std::string::npos && dot != 0 && (slash == std::string::npos || dot > slash + 1))
        name.erase(dot);
    return name + ".xlog";
}

}  // namespace

CMM5NewXmlArch::CMM5NewXmlArch()
{
    Init();
}

CMM5NewXmlArch::CMM5NewXmlArch(char const* path, StoreMode mode, bool log)
{
    Init();
    Open(path, mode, log);
}

CMM5NewXmlArch::CMM5NewXmlArch(std::string_view bytes, char const* name)
{
    Init();
    OpenMemory(bytes, name);
}

CMM5NewXmlArch::~CMM5NewXmlArch()
{
    Close();
}

bool CMM5NewXmlArch::Init()
{
    // Runs before the members are reset, as Close still needs m_schema to detach this archive from
    // it.
    Close();
    m_errorCode = 0;
    m_errors.clear();
    m_warnings.clear();
    m_storeMode = eNone;
    m_schema = nullptr;
    m_fileName.clear();
    m_fromMemory = false;
    m_memoryOpen = false;
    m_memory = {};
    m_log = false;
    m_level = 0;
    return true;
}

bool CMM5NewXmlArch::Open(char const* path, StoreMode mode, bool log)
{
    if (IsOpen())
        Close();
    m_fileName = path != nullptr ? path : "";
    // Name, mode and log flag are stored even if opening then fails, so that SetSchema still
    // accepts a schema and StartParser can try the same file again.
    m_storeMode = mode;
    m_fromMemory = false;
    m_log = log;
    // The code alone: StartParser records the line when it cannot go on.
    if (mode != eLoading) {
        m_errorCode = errProcessCommand;
        return false;
    }
    m_file.reset(m_fileName.empty() ? nullptr : std::fopen(m_fileName.c_str(), "rb"));
    if (!m_file) {
        m_errorCode = errOpenFile;
        return false;
    }
    // A log that can't be created does not make Open fail.
    if (log)
        CreateLog(nullptr);
    return IsOpen();
}

bool CMM5NewXmlArch::OpenMemory(std::string_view bytes, char const* name)
{
    if (IsOpen())
        Close();
    m_fileName = name != nullptr ? name : "";
    m_storeMode = eLoading;
    m_fromMemory = true;
    m_memoryOpen = true;
    m_memory = bytes;
    m_memoryPosition = 0;
    m_log = false;
    return true;
}

bool CMM5NewXmlArch::IsOpen() const
{
    return m_fromMemory ? m_memoryOpen : m_file != nullptr;
}

void CMM5NewXmlArch::Abort()
{
    // Set directly because AddWarning leaves the code alone. The parse ends once the running
    // handler returns; StartParser resets the code, so an abort before it has no effect.
    m_errorCode = errTerminated;
    AddWarning(errTerminated);
}

void CMM5NewXmlArch::Close()
{
    // The parser was created on the SAX layer, so it is destroyed first.
    m_parser.reset();
    m_sax.reset();
    // Another archive may have taken over the schema through its own SetSchema; its link must then
    // stay.
    if (m_schema != nullptr && m_schema->GetArch() == this)
        m_schema->SetArch(nullptr);
    m_schema = nullptr;
    m_file.reset();
    m_memoryOpen = false;
    m_memoryPosition = 0;
    m_level = 0;
    CloseLog();
}

bool CMM5NewXmlArch::CreateLog(char const* name)
{
    // Must come before m_logName changes, because CloseLog removes an empty log by that name.
    CloseLog();
    m_logName = name != nullptr && name[0] != '\0' ? std::string(name) : LogName(m_fileName);
    m_logFile.reset(std::fopen(m_logName.c_str(), "wb"));
    return m_logFile != nullptr;
}

void CMM5NewXmlArch::CloseLog()
{
    if (!m_logFile)
        return;
    // The log is written from the start without seeking, so the position is its length. An empty
    // log is deleted after it is closed.
    long const length = std::ftell(m_logFile.get());
    m_logFile.reset();
    if (length == 0)
        std::remove(m_logName.c_str());
}

void CMM5NewXmlArch::SetSchema(CMM5TagTable* schema)
{
    if (!IsLoading())
        return;
    m_schema = schema;
    if (schema != nullptr)
        schema->SetArch(this);
}

int CMM5NewXmlArch::GetSchema() const
{
    return m_schema != nullptr ? m_schema->GetSchema() : 0;
}

std::size_t CMM5NewXmlArch::Read(char* buffer, std::size_t size)
{
    return m_file ? std::fread(buffer, 1, size, m_file.get()) : 0;
}

// A piece of the memory in place, or of the file read into the buffer.
std::string_view CMM5NewXmlArch::NextPiece(std::string& buffer, std::size_t size)
{
    if (m_fromMemory) {
        // The position is clamped because substr throws beyond the end. 100000 bytes come as 8,
        // 65536 and 34456, then as an empty piece that ends the loop in Feed.
        std::string_view const piece = m_memory.substr(std::min(m_memoryPosition, m_memory.size()), size);
        m_memoryPosition += piece.size();
        return piece;
    }
    buffer.resize(size);
    // The view points into the caller's buffer and holds until the next call refills it.
    return std::string_view(buffer.data(), Read(buffer.data(), size));
}

int CMM5NewXmlArch::StartParser()
{
    // Clears the code but not the lines, so messages of earlier parses remain until Init.
    m_errorCode = errNone;
    // A handler that calls this during a parse gets error 7, which also ends the running parse.
    if (!IsLoading() || IsParsing())
        return AddError(errProcessCommand);
    // Reached after a failed Open or after Close; the stored name or bytes are opened again.
    if (!IsOpen()) {
        bool const opened = m_fromMemory ? OpenMemory(m_memory, m_fileName.c_str())
                                         : Open(m_fileName.c_str(), m_storeMode, m_log);
        if (!opened)
            return AddError(errOpenFile);
    }
    // This return leaves the document open, so the caller can set a schema and start again.
    if (m_schema == nullptr || m_schema->GetDocManager() == nullptr || m_schema->GetArch() == nullptr)
        return AddError(errInitialization);
    try {
        m_sax = std::make_unique<CMM5NewSaxInterface>(*this);
    } catch (std::bad_alloc const&) {
        return AddError(errAllocate);
    }
    m_sax->SetSchema(m_schema);
    m_sax->Initialize();
    try {
        std::string buffer;
        std::string_view const first = NextPiece(buffer, kFirstPiece);
        if (!first.empty()) {
            CXMLParserInterface binding;
            // Storing the parser in m_parser makes IsParsing true, which LoadTag and UnloadTag
            // require. SetParser comes before Feed so that messages carry positions and errors can
            // stop the parser.
            m_parser = binding.CreatePushParserCtxt(m_sax.get(), first.data(), static_cast<int>(first.size()));
            if (m_parser != nullptr) {
                m_sax->SetParser(m_parser.get());
                Feed(*m_parser);
            }
        }
    } catch (std::bad_alloc const&) {
        Fail(errAllocate);
    }
    int const code = m_errorCode;
    // Also releases the schema, so another parse needs SetSchema again.
    Close();
    return code;
}

// Every piece, until the first error; then the end of the document. A
// document cut short fails even where its end fell inside a skipped
// subtree (whose parser messages the SAX layer drops).
void CMM5NewXmlArch::Feed(CXMLPushParser& parser)
{
    std::string buffer;
    for (std::string_view piece = NextPiece(buffer, kPieceSize); !piece.empty(); piece = NextPiece(buffer, kPieceSize)) {
        // A code set by a handler or by the SAX layer is more precise and is kept; errParsing
        // fills in only where none was recorded.
        if (!parser.ParseChunk(piece.data(), static_cast<int>(piece.size()), false) && m_errorCode == 0)
            AddError(errParsing);
        if (m_errorCode != 0) {
            parser.Stop();
            return;
        }
    }
    // An empty piece means either the end or a failed read. After a read error the parser is not
    // told that the document ended; the failure is reported as error 6.
    if (m_fromMemory || !m_file || !std::ferror(m_file.get())) {
        if (!parser.ParseChunk(nullptr, 0, true) && m_errorCode == 0)
            AddError(errParsing);
    } else if (m_errorCode == 0) {
        AddError(errOpenFile);
    }
}

void CMM5NewXmlArch::StopParser()
{
    if (m_parser != nullptr)
        m_parser->Stop();
}

char const* CMM5NewXmlArch::ErrorText(int code)
{
    return code >= 0 && code < static_cast<int>(kErrorTexts.size()) ? kErrorTexts[static_cast<std::size_t>(code)]
                                                                      : kErrorTexts[errUnknown];
}

int CMM5NewXmlArch::AddError(int code)
{
    if (code == errNone) {
        m_errorCode = errNone;
        return m_errorCode;
    }
    // Zero or negative codes other than errNone can't index a message: -5 becomes 1 and 20 becomes
    // 13.
    code = std::clamp(code, 1, static_cast<int>(errUnknown));
    // The text overload sets code 13, so the real code is assigned after it.
    AddError(ErrorText(code));
    m_errorCode = code;
    return m_errorCode;
}

// "Kind [line n]: text" or "Kind: text", cut at a character boundary so
// that the line with its line end fits in kLineSize bytes.
std::string CMM5NewXmlArch::Line(char const* kind, char const* text) const
{
    int const line = GetLineNumber();
    std::string prefix = kind;
    if (line >= 1)
        prefix += (std::string(kind) == "Error" ? " [Line " : " [line ") + std::to_string(line) + "]";
    prefix += ": ";
    std::string whole = prefix + text;
    // 256 less the two bytes of the line end, so 254 bytes for the prefix and the text together.
    std::size_t const budget = kLineSize - (sizeof kLineEnd - 1);
    whole.resize(mm5::Utf8Prefix(whole, budget).size());
    return whole;
}

void CMM5NewXmlArch::Record(std::string& lines, std::string const& line)
{
    lines += line;
    lines += kLineEnd;
    if (m_logFile) {
        std::fwrite(line.data(), 1, line.size(), m_logFile.get());
        std::fputc('\n', m_logFile.get());
    }
}

int CMM5NewXmlArch::AddError(char const* text)
{
    if (text == nullptr)
        return m_errorCode;
    Record(m_errors, Line("Error", text));
    m_errorCode = errUnknown;
    return m_errorCode;
}

void CMM5NewXmlArch::AddWarning(int code)
{
    // Codes out of range are dropped here, whereas AddError clamps them.
    if (code >= 1 && code <= errUnknown)
        AddWarning(ErrorText(code));
}

void CMM5NewXmlArch::AddWarning(char const* text)
{
    if (text != nullptr)
        Record(m_warnings, Line("Warning", text));
}

void CMM5NewXmlArch::Fail(int code) noexcept
{
    // Set before the line is built, so the code stands even if recording it throws.
    m_errorCode = code;
    try {
        Record(m_errors, Line("Error", ErrorText(code)));
    } catch (...) {
        // The code alone tells the caller; the line could not be kept.
    }
}

int CMM5NewXmlArch::GetLineNumber() const
{
    return IsLoading() && m_sax != nullptr ? m_sax->GetLineNumber() : -1;
}

int CMM5NewXmlArch::GetColumnNumber() const
{
    return IsLoading() && m_sax != nullptr ? m_sax->GetColumnNumber() : -1;
}

int CMM5NewXmlArch::GetLevel() const
{
    if (IsLoading())
        return m_sax != nullptr ? m_sax->GetLevel() : 0;
    return m_level;
}

CMM5NewParamCell* CMM5NewXmlArch::LoadTag(char const* name)
{
    // The cell belongs to the tag item and is replaced when the element next starts, so the
    // pointer must not be kept beyond that.
    return IsLoading() && IsParsing() && m_schema != nullptr ? m_schema->GetData(name) : nullptr;
}

bool CMM5NewXmlArch::UnloadTag(char const* name)
{
    if (!IsLoading() || !IsParsing() || m_schema == nullptr)
        return false;
    CMM5TagItem* item = m_schema->Find(name);
    if (item == nullptr)
        return false;
    // The data is dropped even if the element is not open; the result then is false because
    // SkipTag finds nothing to skip.
    item->ClearData();
    return m_sax->SkipTag(name);
}
