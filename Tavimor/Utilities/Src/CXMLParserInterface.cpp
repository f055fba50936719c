#include "CXMLParserInterface.h"

#include "CSAXInterface.h"
#include "IQKFile.h"

#include "FileSystemPath.h"

#include <libxml/SAX2.h>
#include <libxml/entities.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlstring.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace {

// The parser's user data is its own context (so libxml2's entity
// functions can be handed it); the handler rides in the context's private
// field, which the contexts that parse entity contents inherit.
CSAXInterface* HandlerOf(void* userData)
{
    return static_cast<CSAXInterface*>(static_cast<xmlParserCtxtPtr>(userData)->_private);
}

// Only messages can come before the handler is attached: an encoding error
// in the first chunk, met while the context is made. The context is then
// not well-formed, and the parse fails without the message.
template <class Report>
void ToHandler(void* userData, Report&& report)
{
    if (CSAXInterface* handler = HandlerOf(userData))
        report(*handler);
}

// Entity declarations of the document's own internal subset are kept (in a
// document the context owns, as libxml2 keeps them) so that references to
// them are replaced; external entities and parameter entities are not, so
// nothing outside the document is ever read. libxml2 bounds how far the
// replacements may grow the text (entity amplification) and fails the parse
// beyond it.
void OnInternalSubset(void* userData, const xmlChar* name, const xmlChar* externalID, const xmlChar* systemID)
{
    auto context = static_cast<xmlParserCtxtPtr>(userData);
    if (context->myDoc == nullptr)
        context->myDoc = xmlNewDoc(BAD_CAST "1.0");
    if (context->myDoc != nullptr)
        xmlSAX2InternalSubset(userData, name, externalID, systemID);
}

void OnEntityDecl(void* userData, const xmlChar* name, int type, const xmlChar* publicID, const xmlChar* systemID,
                  xmlChar* content)
{
    auto context = static_cast<xmlParserCtxtPtr>(userData);
    if (type == XML_INTERNAL_GENERAL_ENTITY && context->myDoc != nullptr)
        xmlSAX2EntityDecl(userData, name, type, publicID, systemID, content);
}

xmlEntityPtr OnGetEntity(void* userData, const xmlChar* name)
{
    return xmlSAX2GetEntity(userData, name);
}

void OnSetDocLocator(void* userData, xmlSAXLocatorPtr locator)
{
    HandlerOf(userData)->OnSetDocLocator(locator);
}

void OnStartDocument(void* userData)
{
    HandlerOf(userData)->OnStartDocument();
}

void OnEndDocument(void* userData)
{
    HandlerOf(userData)->OnEndDocument();
}

void OnStartElement(void* userData, const xmlChar* name, const xmlChar** attributes)
{
    HandlerOf(userData)->OnStartElement(name, attributes);
}

void OnEndElement(void* userData, const xmlChar* name)
{
    HandlerOf(userData)->OnEndElement(name);
}

void OnCharacters(void* userData, const xmlChar* chars, int length)
{
    HandlerOf(userData)->OnCharacters(chars, length);
}

void OnCdataBlock(void* userData, const xmlChar* chars, int length)
{
    HandlerOf(userData)->OnCdataBlock(chars, length);
}

// Parser messages are printf-style; longer ones are cut to the buffer.
constexpr std::size_t kMessageSize = 1024;

struct ParserMessage {
    char text[kMessageSize];

    ParserMessage(const char* format, va_list arguments)
    {
        std::vsnprintf(text, sizeof text, format, arguments);
    }

    bool Empty() const { return text[0] == '\0'; }
};

// An empty warning is not passed on; an error always is, so a parse never
// fails without a message.
void ReportParserMessage(void* userData, ParserMessage const& message, bool fatal)
{
    if (!fatal && message.Empty())
        return;
    ToHandler(userData, [&](CSAXInterface& handler) {
        if (fatal)
            handler.ReportParserError(message.Empty() ? "XML error" : message.text);
        else
            handler.ReportParserWarning(message.text);
    });
}

void OnWarning(void* userData, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const ParserMessage message(format, arguments);
    va_end(arguments);
    ReportParserMessage(userData, message, false);
}

void OnError(void* userData, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const ParserMessage message(format, arguments);
    va_end(arguments);
    ReportParserMessage(userData, message, true);
}

// libxml2 reports well-formedness errors through the error entry too; the
// level it records before calling tells a fatal one from one it recovers
// from, which is a warning.
void OnParserError(void* userData, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const ParserMessage message(format, arguments);
    va_end(arguments);
    ReportParserMessage(userData, message, static_cast<xmlParserCtxtPtr>(userData)->lastError.level != XML_ERR_ERROR);
}

// The handler record of every parse: the version-1 form (element events
// with the qualified name and the flat attribute list). Nothing here
// resolves or loads external entities, subsets or DTDs, so a document can
// reach neither the network nor a file through the parser.
xmlSAXHandler MakeHandlerRecord()
{
    xmlSAXHandler record{};
    record.setDocumentLocator = &OnSetDocLocator;
    record.startDocument = &OnStartDocument;
    record.endDocument = &OnEndDocument;
    record.startElement = &OnStartElement;
    record.endElement = &OnEndElement;
    record.characters = &OnCharacters;
    // White space between elements is text like any other.
    record.ignorableWhitespace = &OnCharacters;
    record.cdataBlock = &OnCdataBlock;
    record.internalSubset = &OnInternalSubset;
    record.entityDecl = &OnEntityDecl;
    record.getEntity = &OnGetEntity;
    // Errors libxml2 recovers from are warnings; only a fatal one fails.
    record.warning = &OnWarning;
    record.error = &OnParserError;
    record.fatalError = &OnError;
    record.initialized = 1;
    return record;
}

const xmlSAXHandler kHandlerRecord = MakeHandlerRecord();

constexpr int kParseOptions = XML_PARSE_NONET;

xmlParserCtxtPtr ContextOf(void* context)
{
    return static_cast<xmlParserCtxtPtr>(context);
}

}  // namespace

CXMLPushParser::CXMLPushParser(void* context) : m_context(context) {}

CXMLPushParser::~CXMLPushParser()
{
    // A document type declaration makes the parser keep a document of its
    // own for the declarations it saw (never used for lookups here); it is
    // the caller's to free.
    xmlParserCtxtPtr context = ContextOf(m_context);
    if (context->myDoc != nullptr) {
        xmlFreeDoc(context->myDoc);
        context->myDoc = nullptr;
    }
    xmlFreeParserCtxt(context);
}

bool CXMLPushParser::ParseChunk(const char* bytes, int size, bool terminate)
{
    xmlParseChunk(ContextOf(m_context), bytes, size, terminate ? 1 : 0);
    return IsWellFormed();
}

void CXMLPushParser::Stop()
{
    xmlStopParser(ContextOf(m_context));
}

bool CXMLPushParser::IsWellFormed() const
{
    return ContextOf(m_context)->wellFormed != 0;
}

int CXMLPushParser::Line() const
{
    xmlParserCtxtPtr context = ContextOf(m_context);
    if (context->lastError.line > 0)
        return context->lastError.line;
    return context->input != nullptr ? context->input->line : 0;
}

int CXMLPushParser::Column() const
{
    xmlParserCtxtPtr context = ContextOf(m_context);
    return context->input != nullptr ? context->input->col : 0;
}

bool CXMLParserInterface::Initialize()
{
    if (m_initialized)
        return false;
    // libxml2's global state is set up once and kept for the whole process:
    // cleaning it up while another part of the process (or a library) may
    // still use it is not safe.
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
    m_initialized = true;
    return true;
}

std::unique_ptr<CXMLPushParser> CXMLParserInterface::CreatePushParserCtxt(CSAXInterface* handler,
                                                                         const char* chunk, int size)
{
    if (handler == nullptr)
        return nullptr;
    Initialize();
    // The first chunk only lets the parser detect the encoding; parsing
    // begins with the next ParseChunk, after the options are in force.
    xmlParserCtxtPtr context = xmlCreatePushParserCtxt(const_cast<xmlSAXHandler*>(&kHandlerRecord), nullptr,
                                                       chunk, chunk != nullptr ? std::max(size, 0) : 0, nullptr);
    if (context == nullptr)
        return nullptr;
    context->_private = handler;
    xmlCtxtUseOptions(context, kParseOptions);
    // Entity references reach the handler replaced (in attribute values
    // too): the predefined ones, character references and the internal
    // entities the document declares.
    context->replaceEntities = 1;
    return std::unique_ptr<CXMLPushParser>(new CXMLPushParser(context));
}

template <typename ReadChunk>
CXMLParseResult CXMLParserInterface::Parse(CSAXInterface& handler, ReadChunk readChunk)
{
    char buffer[kChunkSize];
    int count = readChunk(buffer);
    if (count <= 0)
        return {EXMLParseStatus::Empty, {}};
    Initialize();
    handler.Initialize();
    std::unique_ptr<CXMLPushParser> parser = CreatePushParserCtxt(&handler, buffer, count);
    if (!parser)
        return {EXMLParseStatus::NoParser, {}};
    // Once the document is known to be malformed the rest is not read.
    bool good = parser->IsWellFormed() && !handler.HasParseError();
    while (good && (count = readChunk(buffer)) > 0)
        good = parser->ParseChunk(buffer, count, false) && !handler.HasParseError();
    if (good)
        good = parser->ParseChunk(nullptr, 0, true) && !handler.HasParseError();
    if (good)
        return {EXMLParseStatus::Parsed, {}};
    std::string message = handler.GetFirstParseError();
    if (message.empty())
        message = "the document is not well-formed XML";
    return {EXMLParseStatus::Malformed, std::move(message), parser->Line()};
}

CXMLParseResult CXMLParserInterface::ParseFile(CSAXInterface& handler, IQKFile& file)
{
    if (!file.IsOpen())
        return {EXMLParseStatus::NotOpened, {}};
    return Parse(handler, [&file](char* buffer) {
        return static_cast<int>(file.Read(buffer, kChunkSize, IQKFile::dtBytes));
    });
}

CXMLParseResult CXMLParserInterface::ParseFile(CSAXInterface& handler, const wchar_t* path)
{
    if (path == nullptr)
        return {EXMLParseStatus::NotOpened, {}};
    const auto name = platform::filesystem::ToFileSystem(path);
    if (!name)
        return {EXMLParseStatus::NotOpened, {}};
    std::FILE* file = std::fopen(name->c_str(), "rb");
    if (file == nullptr)
        return {EXMLParseStatus::NotOpened, {}};
    CXMLParseResult result = Parse(handler, [file](char* buffer) {
        return static_cast<int>(std::fread(buffer, 1, kChunkSize, file));
    });
    std::fclose(file);
    return result;
}

CXMLParseResult CXMLParserInterface::ParseMemory(CSAXInterface& handler, std::string_view bytes)
{
    std::size_t position = 0;
    return Parse(handler, [&bytes, &position](char* buffer) {
        const std::size_t count = std::min<std::size_t>(kChunkSize, bytes.size() - position);
        bytes.copy(buffer, count, position);
        position += count;
        return static_cast<int>(count);
    });
}

int CXMLParserInterface::StrCaseCmp(const unsigned char* a, const unsigned char* b)
{
    return xmlStrcasecmp(a, b);
}

CXMLParserInterface* CXMLParserInterfacePTR::m_gpParser = nullptr;
QKLong CXMLParserInterfacePTR::m_gnCount = 0;

CXMLParserInterfacePTR::CXMLParserInterfacePTR()
{
    ++m_gnCount;
    if (m_gpParser == nullptr) {
        m_gpParser = new CXMLParserInterface;
        m_gpParser->Initialize();
    }
}

CXMLParserInterfacePTR::~CXMLParserInterfacePTR()
{
    if (--m_gnCount == 0 && m_gpParser != nullptr) {
        delete m_gpParser;
        m_gpParser = nullptr;
    }
}
