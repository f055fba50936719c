#pragma once
// The property-list store. Its file, "<name>.plist" in the folder
// "Brevanti" of the user's configuration folder ($XDG_CONFIG_HOME, by
// default ~/.config), is a "plist" document whose first "dict" is the root
// key; a key's entries are pairs of a "key" element naming the entry and a
// value element: "dict" (a sub-key), "integer", "string", "real" or "data"
// (Base64). Saving replaces the file only once the new one is complete.

#include "CQKXMLArch.h"
#include "IQKAppProperty.h"

#include <map>
#include <unordered_set>
#include <string>
#include <string_view>

class CQKAppProperty : public IQKAppProperty
{
public:
    static constexpr const wchar_t* kFolderName = L"Brevanti";

    explicit CQKAppProperty(EQKAppPropertyType kind);
    // A store read from the bytes of a property-list file, tied to no file:
    // it is never saved.
    CQKAppProperty(EQKAppPropertyType kind, std::string_view bytes);
    // Saves.
    ~CQKAppProperty() override;

    QKAppPropertyKey OpenRootKey() override;
    QKAppPropertyKey OpenKey(QKAppPropertyKey key, const std::wstring& name) override;
    QKAppPropertyKey CreateKey(QKAppPropertyKey key, const std::wstring& name) override;
    void CloseKey(QKAppPropertyKey key) override;
    bool ReadValue(QKAppPropertyKey key, const std::wstring& name, QKLong& value) override;
    bool ReadValue(QKAppPropertyKey key, const std::wstring& name, std::wstring& value) override;
    bool ReadValue(QKAppPropertyKey key, const std::wstring& name, double& value) override;
    QKULong ReadValue(QKAppPropertyKey key, const std::wstring& name, void* buffer, QKULong size) override;
    void WriteValue(QKAppPropertyKey key, const std::wstring& name, QKLong value) override;
    void WriteValue(QKAppPropertyKey key, const std::wstring& name, const std::wstring& value) override;
    void WriteValue(QKAppPropertyKey key, const std::wstring& name, double value) override;
    void WriteValue(QKAppPropertyKey key, const std::wstring& name, const void* bytes, QKULong size) override;
    bool ReadValues(QKAppPropertyKey key, std::vector<std::wstring>& names) override;
    bool ReadSubKeys(QKAppPropertyKey key, std::vector<std::wstring>& names) override;
    bool ReadNextValue(QKAppPropertyKey key, QKULong& cursor, std::wstring& name, std::wstring& text) override;
    void DeleteValue(QKAppPropertyKey key, const std::wstring& name) override;
    bool SaveAppProperty() override;

    const std::wstring& GetPath() const { return m_path; }
    // The file the store would write.
    std::string ToXMLString() { return m_archive.ToXMLString(); }
    // The folder the stores' files live in.
    static std::wstring GetPropertyFolder();

    // The registry behind IQKAppProperty's statics.
    static std::map<EQKAppPropertyType, std::wstring>& s_PropertyTypeMap();
    static std::map<EQKAppPropertyType, safe_ptr<IQKAppProperty>>& s_pAppProperty();

private:
    void MakeEmptyTree();
    // Moves a damaged file to "<file>.damaged", or "-1", "-2"... after it.
    static void SetAside(const std::string& path);
    CQKXMLNode* NodeOfKey(QKAppPropertyKey key) const;
    CQKXMLNode* AppendPair(CQKXMLNode& dict, const std::wstring& name, const std::wstring& element);
    // The value element of the first pair named `name` whose value element
    // is called `element` (any element when empty); its index in *index.
    CQKXMLNode* FindValue(CQKXMLNode* dict, const std::wstring& name, const std::wstring& element,
                          QKLong* index = nullptr) const;
    void SetValue(QKAppPropertyKey key, const std::wstring& name, const std::wstring& element,
                  const std::wstring& text);
    bool ListNames(QKAppPropertyKey key, std::vector<std::wstring>& names, bool subKeys) const;

    // Every node of the tree, so that a handle is checked in constant time;
    // rebuilt on the next look-up after entries were deleted.
    mutable std::unordered_set<const CQKXMLNode*> m_nodes;
    mutable bool m_nodesKnown = false;

    EQKAppPropertyType m_kind;
    std::wstring m_name;
    std::wstring m_path;
    CQKXMLArch m_archive;
    // The file did not parse: it is kept aside at the first save.
    bool m_fileDamaged = false;
};
