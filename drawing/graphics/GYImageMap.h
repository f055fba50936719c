#pragma once
// The application's named images: resource IDs mapped to names of PNG
// files in a folder the application sets (its data folder's images).

#include <map>
#include <optional>
#include <string>

class GYImageMap {
public:
    void SetFolder(std::wstring folder) { m_folder = std::move(folder); }
    std::wstring const& GetFolder() const { return m_folder; }
    void Register(int id, std::wstring name) { m_names[id] = std::move(name); }
    // The name registered under the ID, or null.
    wchar_t const* GetImageString(int id) const;
    // The file of the named image: the folder, the name and ".png".
    std::optional<std::wstring> GetImagePath(int id) const;

private:
    std::wstring m_folder;
    std::map<int, std::wstring> m_names;
};
