/*
 * Receives parse events and remembers whether an error came. The parser's Parse calls Initialize
 * first, then feeds events in and stops reading once an error is recorded. Errors are recorded
 * before OnError runs, while warnings are only passed on.
 */
#include "CSAXInterface.h"

#include "CXMLParserInterface.h"

void CSAXInterface::Initialize()
{
    m_hasError = false;
    m_firstError.clear();
    m_initialized = true;
}

void CSAXInterface::RecordError(const char* message)
{
    // Only the first message is kept. The flag is separate from the text, so an error with a null
    // or empty message still counts.
    if (!m_hasError)
        m_firstError = message != nullptr ? message : "";
    m_hasError = true;
}

void CSAXInterface::GenerateWarning(const char* message)
{
    OnWarning(message);
}

void CSAXInterface::GenerateError(const char* message)
{
    RecordError(message);
    OnError(message);
}

void CSAXInterface::ReportParserWarning(const char* message)
{
    OnWarning(message);
}

void CSAXInterface::ReportParserError(const char* message)
{
    RecordError(message);
    OnError(message);
}

const unsigned char* CSAXInterface::GetAttributeValue(const unsigned char* const* attributes,
                                                      const unsigned char* name)
{
    if (attributes == nullptr || name == nullptr)
        return nullptr;
    // Names and values alternate up to a null name: with {"id", "7", null}, asking for "ID"
    // returns "7".
    for (; attributes[0] != nullptr; attributes += 2)
        if (CXMLParserInterface::StrCaseCmp(attributes[0], name) == 0)
            return attributes[1];
    return nullptr;
}

void CSAXInterface::OnSetDocLocator(void*) {}
void CSAXInterface::OnStartDocument() {}
void CSAXInterface::OnEndDocument() {}
void CSAXInterface::OnStartElement(const unsigned char*, const unsigned char* const*) {}
void CSAXInterface::OnEndElement(const unsigned char*) {}
void CSAXInterface::OnCharacters(const unsigned char*, int) {}

void CSAXInterface::OnCdataBlock(const unsigned char* chars, int length)
{
    OnCharacters(chars, length);
}

void CSAXInterface::OnWarning(const char*) {}
void CSAXInterface::OnError(const char*) {}
