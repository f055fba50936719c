#pragma once
// The base of every SAX handler of the system: the XML parser binding
// delivers a parse's events to these virtual hooks. Names, attribute names
// and values and character data arrive as UTF-8 bytes; `attributes` is the
// parser's flat list of alternating names and values, ended by a null name.

#include <string>

class CSAXInterface
{
public:
    CSAXInterface() = default;
    virtual ~CSAXInterface() = default;
    CSAXInterface(const CSAXInterface&) = delete;
    CSAXInterface& operator=(const CSAXInterface&) = delete;

    // Called by a reader before each parse: the handler is reusable and
    // forgets the errors of an earlier parse.
    virtual void Initialize();
    bool IsInitialized() const { return m_initialized; }

    // Derived handlers report problems of their own through the same hooks;
    // an error reported this way fails the parse.
    void GenerateWarning(const char* message);
    void GenerateError(const char* message);

    // True when the current (or last) parse reported an error; the first
    // error's message is kept for the caller.
    bool HasParseError() const { return m_hasError; }
    const std::string& GetFirstParseError() const { return m_firstError; }

    // The value of the attribute `name` (compared case-insensitively) in a
    // parser attribute list; null when either is null or it is absent.
    static const unsigned char* GetAttributeValue(const unsigned char* const* attributes,
                                                  const unsigned char* name);

    virtual void OnSetDocLocator(void* locator);
    virtual void OnStartDocument();
    virtual void OnEndDocument();
    virtual void OnStartElement(const unsigned char* name, const unsigned char* const* attributes);
    virtual void OnEndElement(const unsigned char* name);
    virtual void OnCharacters(const unsigned char* chars, int length);
    // CDATA is text: by default it reaches OnCharacters.
    virtual void OnCdataBlock(const unsigned char* chars, int length);
    virtual void OnWarning(const char* message);
    virtual void OnError(const char* message);

    // Entry points of the parser binding; not for other callers.
    void ReportParserWarning(const char* message);
    void ReportParserError(const char* message);

private:
    void RecordError(const char* message);

    bool m_initialized = false;
    bool m_hasError = false;
    std::string m_firstError;
};
