/*
 * Keeps application settings as property-list XML, one store for each registered kind. A store
 * reads its file when it is made, works on the tree in memory, and writes the file back on
 * SaveAppProperty and again when it is destroyed. Callers walk the tree by handles, which are the
 * addresses of dict nodes; every handle passes through NodeOfKey before use, and 0 stands for no
 * key. Inside a dict, entries are key and value elements side by side, which FindValue and
 * AppendPair keep in step. AddPropertyType has to come before the first GetAppProperty for a kind,
 * because the constructor settles the file path.
 */
#include "CQKAppProperty.h"

#include "CBase64.h"
#include "FileSystemPath.h"
#include "UserFolders.h"
#include "Utf16Text.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const std::wstring kKey = L"key";
const std::wstring kDict = L"dict";
const std::wstring kInteger = L"integer";
const std::wstring kString = L"string";
const std::wstring kReal = L"real";
const std::wstring kData = L"data";

// Widens char by char without decoding, so it suits only ASCII such as formatted numbers and
// Base64.
std::wstring FromAscii(std::string_view text)
{
    return std::wstring(text.begin(), text.end());
}

// A character outside ASCII becomes '?', which is no digit, sign or space, so number parsing stops
// there.
std::string ToAscii(const std::wstring& text)
{
    std::string ascii;
    ascii.reserve(text.size());
    for (wchar_t c : text)
        ascii += c < 0x80 ? static_cast<char>(c) : '?';
    return ascii;
}

bool IsCSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// As the C library's atol: white space, an optional sign, the digits up to
// the first other character; 0 without digits. Out-of-range values stop at
// the nearest 32-bit limit.
QKLong ParseInteger(const std::wstring& text)
{
    const std::string s = ToAscii(text);
    std::size_t i = 0;
    while (i < s.size() && IsCSpace(s[i]))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        negative = s[i++] == '-';
    std::int64_t value = 0;
    // One above the largest QKLong, which is the magnitude of the smallest. Clamping at each digit
    // also keeps value * 10 within 64 bits. So "-9999999999" gives -2147483648 and "9999999999"
    // gives 2147483647.
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<QKLong>::max()} + 1;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
        value = std::min(value * 10 + (s[i] - '0'), kLimit);
    value = negative ? -value : std::min<std::int64_t>(value, std::numeric_limits<QKLong>::max());
    return static_cast<QKLong>(value);
}

// As the C library's atof, without its dependence on the locale.
double ParseReal(const std::wstring& text)
{
    const std::string s = ToAscii(text);
    std::size_t i = 0;
    while (i < s.size() && IsCSpace(s[i]))
        ++i;
    // from_chars accepts a minus but no plus, so a plus is skipped here. In "+-5" it is left in
    // place, and the result is 0 as with atof.
    if (i < s.size() && s[i] == '+' && (i + 1 == s.size() || s[i + 1] != '-'))
        ++i;
    double value = 0.0;
    const auto result = std::from_chars(s.data() + i, s.data() + s.size(), value);
    return result.ec == std::errc() ? value : 0.0;
}

// "%ld" and "%lf".
std::wstring FormatInteger(QKLong value)
{
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return FromAscii(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}

std::wstring FormatReal(double value)
{
    // The largest double has 309 digits before the point; with sign, point and six decimals that
    // makes 317 characters. Anything finer than six decimals is lost: 0.0000001 is stored as
    // 0.000000.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    if (result.ec != std::errc())
        return L"0.000000";
    return FromAscii(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}

}  // namespace

// ---------------------------------------------------------------- registry

std::map<EQKAppPropertyType, std::wstring>& CQKAppProperty::s_PropertyTypeMap()
{
    // Built on first use, so a kind can be registered during static initialisation, whichever
    // source file is initialised first.
    static std::map<EQKAppPropertyType, std::wstring> names;
    return names;
}

std::map<EQKAppPropertyType, safe_ptr<IQKAppProperty>>& CQKAppProperty::s_pAppProperty()
{
    // Made after the name table, so destroyed (and saved) before it.
    s_PropertyTypeMap();
    static std::map<EQKAppPropertyType, safe_ptr<IQKAppProperty>> stores;
    return stores;
}

safe_ptr<IQKAppProperty> IQKAppProperty::GetAppProperty(EQKAppPropertyType kind)
{
    auto& stores = CQKAppProperty::s_pAppProperty();
    auto found = stores.find(kind);
    if (found != stores.end())
        return found->second;
    safe_ptr<IQKAppProperty> store(new CQKAppProperty(kind));
    stores.emplace(kind, store);
    return store;
}

void IQKAppProperty::AddPropertyType(EQKAppPropertyType kind, const std::wstring& name)
{
    CQKAppProperty::s_PropertyTypeMap()[kind] = name;
}

void IQKAppProperty::RemovePropertyType(EQKAppPropertyType kind)
{
    // The store settled its path when it was made, so it still saves to its file after the name is
    // gone.
    CQKAppProperty::s_PropertyTypeMap().erase(kind);
    // Taken out of the table before it is released, so that a store saved
    // by its destructor never sees a half-changed registry.
    auto& stores = CQKAppProperty::s_pAppProperty();
    auto found = stores.find(kind);
    if (found == stores.end())
        return;
    safe_ptr<IQKAppProperty> released = std::move(found->second);
    stores.erase(found);
}

// ---------------------------------------------------------------- the store

std::wstring CQKAppProperty::GetPropertyFolder()
{
    // An empty result means there is nowhere to keep files. The store then lives in memory only,
    // and SaveAppProperty returns false.
    const std::string base = platform::filesystem::ConfigHome();
    if (base.empty())
        return {};
    const auto wide = platform::filesystem::FromFileSystem(base);
    if (!wide)
        return {};
    return *wide + L"/" + kFolderName;
}

// Lays down the least a property list needs: a plist root whose first child is the dict that
// OpenRootKey hands out.
void CQKAppProperty::MakeEmptyTree()
{
    CQKXMLNode* root = m_archive.GetRootNode();
    root->SetName(L"plist");
    root->AddAttribute(L"version", L"1.0");
    root->AddNode(kDict);
}

// No path is set here, so a store made from bytes is never written to disk, not even by its
// destructor.
CQKAppProperty::CQKAppProperty(EQKAppPropertyType kind, std::string_view bytes) : m_kind(kind)
{
    CXMLParserInterfacePTR parser;
    MakeEmptyTree();
    m_archive.ParseMemory(bytes);
}

CQKAppProperty::CQKAppProperty(EQKAppPropertyType kind) : m_kind(kind)
{
    CXMLParserInterfacePTR parser;
    const auto& names = s_PropertyTypeMap();
    if (auto found = names.find(kind); found != names.end())
        m_name = found->second;

    // Comes before the early return below, so that a store without a path still has a root dict to
    // work in.
    MakeEmptyTree();

    const std::wstring folder = GetPropertyFolder();
    if (!folder.empty())
        m_path = folder + L"/" + m_name + L".plist";
    if (m_path.empty())
        return;
    const CXMLParseResult result = m_archive.ParseFile(m_path.c_str());
    // Only malformed text counts as damage. After any other result the next save writes to the
    // path without setting the old file aside.
    m_fileDamaged = result.status == EXMLParseStatus::Malformed;
}

CQKAppProperty::~CQKAppProperty()
{
    SaveAppProperty();
}

bool CQKAppProperty::SaveAppProperty()
{
    if (m_path.empty())
        return false;
    const auto path = platform::filesystem::ToFileSystem(m_path);
    if (!path)
        return false;
    const auto slash = path->rfind('/');
    // A slash at position 0 means the file lies directly under the file system root, where there
    // is no folder to make.
    if (slash != std::string::npos && slash > 0)
        platform::filesystem::MakeFolders(path->substr(0, slash));
    if (m_fileDamaged) {
        // A file that did not parse is kept aside rather than overwritten,
        // under a name no earlier set-aside copy holds.
        SetAside(*path);
        // Cleared so that the next save does not set aside the good file written below.
        m_fileDamaged = false;
    }
    return m_archive.WriteXML(m_path);
}

void CQKAppProperty::SetAside(const std::string& path)
{
    constexpr int kMostCopies = 1000;
    // Tries path.damaged first, then path.damaged-1 and so on up to path.damaged-999.
    for (int n = 0; n < kMostCopies; ++n) {
        const std::string aside = path + ".damaged" + (n == 0 ? std::string() : "-" + std::to_string(n));
        // link fails on a name that is taken, where rename would replace it.
        if (::link(path.c_str(), aside.c_str()) == 0) {
            ::unlink(path.c_str());
            return;
        }
        // Only a taken name is worth another try; other errors, such as a missing source file,
        // would come back for the next name too.
        if (errno != EEXIST)
            return;
    }
}

CQKXMLNode* CQKAppProperty::NodeOfKey(QKAppPropertyKey key) const
{
    // A handle is honoured only while it names a node of this tree, so a
    // handle whose key was deleted is no key rather than a dangling one.
    if (key == 0)
        return nullptr;
    // The set of live nodes is filled on first need by walking the whole tree. AppendPair then
    // keeps it current, while DeleteValue marks it stale for a new walk here.
    if (!m_nodesKnown) {
        m_nodes.clear();
        std::vector<const CQKXMLNode*> pending{m_archive.GetRootNode()};
        while (!pending.empty()) {
            const CQKXMLNode* node = pending.back();
            pending.pop_back();
            m_nodes.insert(node);
            for (QKLong i = 0; i < node->GetNodeCount(); ++i)
                pending.push_back(node->GetNode(i));
        }
        m_nodesKnown = true;
    }
    // The handle is only compared with known addresses, not followed, so a stale one does no harm
    // at this point.
    auto* node = reinterpret_cast<CQKXMLNode*>(key);
    return m_nodes.count(node) != 0 ? node : nullptr;
}

// Entries are pairs at even positions; a new pair goes before an unpaired
// last child, so that the pairs after it stay aligned and readable.
CQKXMLNode* CQKAppProperty::AppendPair(CQKXMLNode& dict, const std::wstring& name, const std::wstring& element)
{
    // With 5 children this gives 4: the new key goes to 4, its value to 5, and the unpaired child
    // moves to 6.
    const QKLong at = dict.GetNodeCount() - dict.GetNodeCount() % 2;
    CQKXMLNode* key = dict.InsertNode(at, kKey);
    key->SetText(name);
    CQKXMLNode* value = dict.InsertNode(at + 1, element);
    if (m_nodesKnown) {
        m_nodes.insert(key);
        m_nodes.insert(value);
    }
    return value;
}

// Returns the first value whose key matches and whose element is the one asked for; an empty
// element name accepts any. An entry with the right name but another element is passed over and
// the search goes on. The index handed back is that of the key, with the value one after it. An
// unpaired last child is not looked at.
CQKXMLNode* CQKAppProperty::FindValue(CQKXMLNode* dict, const std::wstring& name, const std::wstring& element,
                                      QKLong* index) const
{
    for (QKLong i = 0; i + 1 < dict->GetNodeCount(); i += 2) {
        const CQKXMLNode* key = dict->GetNode(i);
        CQKXMLNode* value = dict->GetNode(i + 1);
        if (key->GetName() != kKey || key->GetText() != name)
            continue;
        if (element.empty() || value->GetName() == element) {
            if (index != nullptr)
                *index = i;
            return value;
        }
    }
    return nullptr;
}

QKAppPropertyKey CQKAppProperty::OpenRootKey()
{
    CQKXMLNode* first = m_archive.GetRootNode()->GetNode(0);
    return reinterpret_cast<QKAppPropertyKey>(first);
}

QKAppPropertyKey CQKAppProperty::OpenKey(QKAppPropertyKey key, const std::wstring& name)
{
    CQKXMLNode* dict = NodeOfKey(key);
    if (dict == nullptr)
        return 0;
    return reinterpret_cast<QKAppPropertyKey>(FindValue(dict, name, kDict));
}

// Reuses a sub-dict that is already there. A plain value of the same name does not count as one,
// so the two can stand side by side in the dict.
QKAppPropertyKey CQKAppProperty::CreateKey(QKAppPropertyKey key, const std::wstring& name)
{
    CQKXMLNode* dict = NodeOfKey(key);
    if (dict == nullptr)
        return 0;
    CQKXMLNode* sub = FindValue(dict, name, kDict);
    if (sub == nullptr)
        sub = AppendPair(*dict, name, kDict);
    return reinterpret_cast<QKAppPropertyKey>(sub);
}

// A handle owns nothing, so there is nothing to release, and it still works after this call.
void CQKAppProperty::CloseKey(QKAppPropertyKey) {}

// The stored element must match the type asked for: a number stored as real is not found by the
// integer overload. On false the caller's value is left untouched, so it can hold a default
// beforehand. The string and double overloads follow the same rules.
bool CQKAppProperty::ReadValue(QKAppPropertyKey key, const std::wstring& name, QKLong& value)
{
    CQKXMLNode* dict = NodeOfKey(key);
    const CQKXMLNode* found = dict != nullptr ? FindValue(dict, name, kInteger) : nullptr;
    if (found == nullptr)
        return false;
    value = ParseInteger(found->GetText());
    return true;
}

bool CQKAppProperty::ReadValue(QKAppPropertyKey key, const std::wstring& name, std::wstring& value)
{
    CQKXMLNode* dict = NodeOfKey(key);
    const CQKXMLNode* found = dict != nullptr ? FindValue(dict, name, kString) : nullptr;
    if (found == nullptr)
        return false;
    value = found->GetText();
    return true;
}

bool CQKAppProperty::ReadValue(QKAppPropertyKey key, const std::wstring& name, double& value)
{
    CQKXMLNode* dict = NodeOfKey(key);
    const CQKXMLNode* found = dict != nullptr ? FindValue(dict, name, kReal) : nullptr;
    if (found == nullptr)
        return false;
    value = ParseReal(found->GetText());
    return true;
}

QKULong CQKAppProperty::ReadValue(QKAppPropertyKey key, const std::wstring& name, void* buffer, QKULong size)
{
    CQKXMLNode* dict = NodeOfKey(key);
    const CQKXMLNode* found = dict != nullptr ? FindValue(dict, name, kData) : nullptr;
    if (found == nullptr)
        return 0;
    const std::vector<unsigned char> bytes = CBase64::DecodeToBytes(ToAscii(found->GetText()));
    // Data is copied whole or not at all: 8 stored bytes with a size of 4 return 0 and leave the
    // buffer alone. A return of 0 therefore also covers a missing entry and an empty one.
    if (bytes.size() > size || (buffer == nullptr && !bytes.empty()))
        return 0;
    if (!bytes.empty())
        std::memcpy(buffer, bytes.data(), bytes.size());
    return static_cast<QKULong>(bytes.size());
}

// Replaces the text only of an entry with the same element. Writing a real under a name that holds
// an integer adds a second pair and keeps the first. An unknown handle is ignored without notice.
void CQKAppProperty::SetValue(QKAppPropertyKey key, const std::wstring& name, const std::wstring& element,
                              const std::wstring& text)
{
    CQKXMLNode* dict = NodeOfKey(key);
    if (dict == nullptr)
        return;
    CQKXMLNode* value = FindValue(dict, name, element);
    if (value == nullptr)
        value = AppendPair(*dict, name, element);
    value->SetText(text);
}

void CQKAppProperty::WriteValue(QKAppPropertyKey key, const std::wstring& name, QKLong value)
{
    SetValue(key, name, kInteger, FormatInteger(value));
}

void CQKAppProperty::WriteValue(QKAppPropertyKey key, const std::wstring& name, const std::wstring& value)
{
    SetValue(key, name, kString, value);
}

void CQKAppProperty::WriteValue(QKAppPropertyKey key, const std::wstring& name, double value)
{
    SetValue(key, name, kReal, FormatReal(value));
}

void CQKAppProperty::WriteValue(QKAppPropertyKey key, const std::wstring& name, const void* bytes, QKULong size)
{
    // Null with a size of 0 is accepted and still writes an entry, with empty text.
    if (bytes == nullptr && size != 0)
        return;
    const std::string encoded =
        size != 0 ? CBase64::EncodeToString(std::span(static_cast<const unsigned char*>(bytes), size)) : std::string();
    SetValue(key, name, kData, FromAscii(encoded));
}

bool CQKAppProperty::ListNames(QKAppPropertyKey key, std::vector<std::wstring>& names, bool subKeys) const
{
    CQKXMLNode* dict = NodeOfKey(key);
    if (dict == nullptr)
        return false;
    // Cleared only once the handle has proved good, so a failed call leaves the caller's list as
    // it was.
    names.clear();
    for (QKLong i = 0; i + 1 < dict->GetNodeCount(); i += 2) {
        const CQKXMLNode* entry = dict->GetNode(i);
        // Comparing the dict test with subKeys lets one loop serve both lists: sub-keys when it is
        // true, plain values when it is false.
        if (entry->GetName() == kKey && (dict->GetNode(i + 1)->GetName() == kDict) == subKeys)
            names.push_back(entry->GetText());
    }
    return true;
}

bool CQKAppProperty::ReadValues(QKAppPropertyKey key, std::vector<std::wstring>& names)
{
    return ListNames(key, names, false);
}

bool CQKAppProperty::ReadSubKeys(QKAppPropertyKey key, std::vector<std::wstring>& names)
{
    return ListNames(key, names, true);
}

// The cursor is a child position, 0 for the first call, and moves past each pair returned: after
// the pair at 4 it is 6. Sub-dicts are skipped, and a value that is not a string comes back with
// empty text. On false the cursor, name and text are unchanged.
bool CQKAppProperty::ReadNextValue(QKAppPropertyKey key, QKULong& cursor, std::wstring& name, std::wstring& text)
{
    CQKXMLNode* dict = NodeOfKey(key);
    if (dict == nullptr)
        return false;
    // Entries are pairs at even positions, as ListNames reads them.
    const std::int64_t start = static_cast<std::int64_t>(cursor) + cursor % 2;
    for (std::int64_t i = start; i + 1 < dict->GetNodeCount(); i += 2) {
        const CQKXMLNode* entry = dict->GetNode(static_cast<QKLong>(i));
        const CQKXMLNode* value = dict->GetNode(static_cast<QKLong>(i + 1));
        if (entry->GetName() != kKey || value->GetName() == kDict)
            continue;
        name = entry->GetText();
        text = value->GetName() == kString ? value->GetText() : std::wstring();
        cursor = static_cast<QKULong>(i + 2);
        return true;
    }
    return false;
}

void CQKAppProperty::DeleteValue(QKAppPropertyKey key, const std::wstring& name)
{
    CQKXMLNode* dict = NodeOfKey(key);
    QKLong index = -1;
    // The empty element name matches any type, so this can also remove a sub-dict with all it
    // holds. Only the first entry of that name goes.
    if (dict == nullptr || FindValue(dict, name, std::wstring(), &index) == nullptr)
        return;
    // The value goes first; removing the key first would shift the value down to index.
    dict->DeleteNode(index + 1);
    dict->DeleteNode(index);
    // A removed dict takes its descendants with it, so the set is built anew at the next handle
    // check.
    m_nodesKnown = false;
}
