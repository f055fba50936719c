#pragma once
// The framework's XML archive: an element tree it owns, a SAX handler that
// builds that tree from a parse, and a writer of indented UTF-8 XML, either
// from the tree in one call (WriteXML) or element by element (SaveTag...,
// OpenBlock/CloseBlock in store mode). In load mode a read cursor walks the
// parsed tree in document order (operator>>, OpenBlock/CloseBlock).
//
// Output format: the declaration "<?xml version='1.0' encoding='utf-8'?>"
// without a line break; each start tag on a new line indented with one TAB
// per enclosing element (at most 256); text on the start tag's line; an end
// tag after children on its own line; an empty line between siblings; a
// final line feed; exactly five entities (&quot; &amp; &apos; &lt; &gt;);
// attributes in ascending name order.
//
// The binary value operators of the archive have no place in an XML file:
// they are hidden here; only operator<<(const char*) (raw bytes) remains.

#include "CQKArch.h"
#include "CQKXMLNode.h"
#include "CSAXInterface.h"
#include "CXMLParserInterface.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class IQKFile;

class CQKXMLArch : public CSAXInterface, public CQKArch
{
public:
    // At most this many TABs indent a line.
    static constexpr std::size_t kMaxIndent = 256;

    // No file, store mode; the root is an empty node named "Root".
    CQKXMLArch();
    // Over the caller's file (not owned). In store mode the declaration is
    // written at once.
    CQKXMLArch(IQKBaseFileStream* file, EQKStoreMode mode);
    // In store mode, ends every element still open.
    ~CQKXMLArch() override;

    // ---- tree
    CQKXMLNode* GetRootNode() const { return m_root.get(); }
    // Writes the declaration and the whole tree to `path`, through a new
    // file in the same folder that replaces the old one only when complete.
    // False when the file cannot be written; the old file is then untouched.
    bool WriteXML(const wchar_t* path);
    bool WriteXML(const std::wstring& path) { return WriteXML(path.c_str()); }
    // The same bytes, as a string.
    std::string ToXMLString();
    // Tabs and line breaks in attribute values are written as character
    // references, so a reader gets them back rather than the spaces XML's
    // attribute normalisation makes of them. Off by default: files whose
    // bytes others compare keep their form.
    void SetAttributeBreaksAsReferences(bool on) { m_attributeBreaksAsReferences = on; }
    void WriteNode(const CQKXMLNode& node);

    // ---- parsing into the tree (a parse that fails leaves the tree as it
    // was before and reports the failure)
    CXMLParseResult ParseFile(const wchar_t* path);
    CXMLParseResult ParseMemory(std::string_view bytes);

    // ---- element-by-element writing
    void SaveTagBegin(const std::wstring& name);
    void SaveTagEnd();
    void SaveTagEnd(const std::wstring& name);
    void SaveContextBegin();
    void SaveTagContext(const void* bytes, QKULong size);
    void SaveTagContext(const wchar_t* text);
    void SaveTagContext(const std::wstring& text);
    void SaveTagContext(char value);
    void SaveTagContext(int value);
    void SaveTagContext(unsigned int value);
    void SaveTagContext(long value);
    void SaveTagContext(unsigned long value);
    void SaveTagContext(long long value);
    void SaveTagContext(unsigned long long value);
    void SaveTagContext(double value);
    void SaveTagAttribute(const std::wstring& name, const void* bytes, QKULong size);
    void SaveTagAttribute(const std::wstring& name, const wchar_t* text);
    void SaveTagAttribute(const std::wstring& name, const std::wstring& text);
    void SaveTagAttribute(const std::wstring& name, char value);
    void SaveTagAttribute(const std::wstring& name, int value);
    void SaveTagAttribute(const std::wstring& name, unsigned int value);
    void SaveTagAttribute(const std::wstring& name, long value);
    void SaveTagAttribute(const std::wstring& name, unsigned long value);
    void SaveTagAttribute(const std::wstring& name, long long value);
    void SaveTagAttribute(const std::wstring& name, unsigned long long value);
    void SaveTagAttribute(const std::wstring& name, double value);
    void SaveTabs();
    // The bytes as they are, no escaping.
    IQKBaseFileStream& operator<<(const char* value) override;

    // ---- blocks
    bool OpenBlock(const std::wstring& name);
    bool OpenBlock(CQKXMLTag& tag);
    bool CloseBlock();
    CQKXMLArch& operator<<(const CQKXMLTag& tag);
    CQKXMLArch& operator>>(CQKXMLTag& tag);

    // ---- SAX handler
    void OnStartDocument() override;
    void OnEndDocument() override;
    void OnStartElement(const unsigned char* name, const unsigned char* const* attributes) override;
    void OnEndElement(const unsigned char* name) override;
    void OnCharacters(const unsigned char* chars, int length) override;

private:
    struct CQKXMLArchTagInfo {
        bool contentBegun = false;
        std::wstring name;
    };

    bool HasOutput() const;
    void Emit(std::string_view bytes);
    void EmitEscaped(std::string_view utf8);
    void EmitText(std::wstring_view text);
    void EmitNumber(std::string_view digits) { EmitEscaped(digits); }
    // Writes an attribute's name and opening quote while the start tag is
    // open; the caller writes the value and the closing quote.
    bool BeginAttribute(const std::wstring& name);
    void WriteTabs(std::size_t count);

    CQKXMLNode* NodeAtCursor() const;
    CQKXMLNode* ParentOfCursor() const;
    bool CloseLoadBlock();

    IQKBaseFileStream* m_output = nullptr;  // the attached file, not owned
    std::string* m_buffer = nullptr;        // replaces the file while set
    std::unique_ptr<CQKXMLNode> m_root;
    std::vector<CQKXMLArchTagInfo> m_tags;
    bool m_justOpened = false;
    bool m_attributeBreaksAsReferences = false;
    bool m_inAttributeValue = false;
    std::vector<QKULong> m_cursor;

    // A parse builds here and replaces the root only when it succeeds.
    std::unique_ptr<CQKXMLNode> m_parsedRoot;
    std::vector<CQKXMLNode*> m_nodeStack;
};
