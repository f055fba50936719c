// Theme files of the style preset manager:
//
//   magic 0x5A565350, version (1002), style count N, name (the file's base
//   name), sub count, N × (item, style ID), the styles as an object stream
//   (the draw kernel's Copy), then from version 1002 on K × (item, bitmap
//   record) after a count K.
#include "CKQStylePresetManager.h"

#include "CKQThemeFileHeader.h"
#include "CKQVozuDevDrawKernel.h"
#include "CQKArch.h"
#include "CQKObjectManager_RTTIObject.h"
#include "CQKSafeFileSave.h"
#include "CQKStateUndoManager.h"
#include "CVJImageList.h"
#include "FileSystemPath.h"
#include "GYBMContext.h"
#include "IQKMemoryFile.h"
#include "QKDStyle.h"
#include "QKDStyleManager.h"
#include "QKPastedIDs.h"

#include <sys/stat.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>

namespace kq_theme_file {

// An item and a style ID.
constexpr QKULong kThemeStyleEntryBytes = 8;
// An item and an empty bitmap record.
constexpr QKULong kThemePictureEntryBytes = 4 + 12;
// Far beyond any theme; a larger file is not read into memory.
constexpr std::uintmax_t kLargestThemeFile = 64u << 20;

// The part of the path after its last "/" and before its last ".".
std::wstring BaseNameOf(const std::wstring& path)
{
    const std::size_t slash = path.rfind(L'/');
    std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind(L'.');
    if (dot != std::wstring::npos) name.erase(dot);
    return name;
}

// The styles an object stream pasted into a kernel: each pair's first
// style, in the file's order.
std::map<EKQPresetItem, CQKDStyle*> StylesOf(const std::vector<std::pair<EKQPresetItem, std::int32_t>>& entries,
                                              const QKPastedIDs& pairs, CQKObjectManager_RTTIObject& objects)
{
    std::map<EKQPresetItem, CQKDStyle*> styles;
    for (const auto& [item, storedID] : entries) {
        const int* pasted = pairs.Find(storedID);
        if (pasted == nullptr) continue;
        if (auto* style = dynamic_cast<CQKDStyle*>(objects.GetObjectByID(*pasted))) styles.emplace(item, style);
    }
    return styles;
}

// A theme brings styles and their attributes, nothing else: a drawing or a
// layer pasted with them would sit in the document's kernel, owned by no one.
bool OnlyStyles(const QKPastedIDs& pairs, CQKObjectManager_RTTIObject& objects)
{
    for (const auto& [stored, pasted] : pairs) {
        CQKObjectManager_RTTIObject::Object* object = objects.GetObjectByID(pasted);
        if (dynamic_cast<CQKDStyle*>(object) == nullptr && dynamic_cast<CQKDStyleAttrib*>(object) == nullptr) return false;
    }
    return true;
}

}  // namespace kq_theme_file

// Everything of a theme file, read and checked before anything changes.
struct CKQStylePresetManager::ThemeFile {
    CKQThemeFileHeader header;
    std::int32_t subCount = 0;
    std::vector<std::pair<EKQPresetItem, std::int32_t>> entries;
    std::string styleStream;
    std::vector<std::pair<EKQPresetItem, std::unique_ptr<GYBMContext>>> pictures;
};

bool CKQStylePresetManager::WritePresetFile(int id, const std::wstring& name,
                                            const std::map<EKQPresetItem, CQKDStyle*>* styles, std::string& bytes) const
{
    const SKQStylePreset* preset = id >= 0 ? Find(id) : nullptr;
    if (id < 0 || (styles == nullptr && preset == nullptr) || m_pKernel == nullptr) return false;
    const std::map<EKQPresetItem, CQKDStyle*>& written = styles != nullptr ? *styles : preset->m_styles;
    std::vector<std::pair<std::int32_t, std::int32_t>> entries;
    std::vector<int> ids;
    std::set<int> listed;
    for (const auto& [item, style] : written) {
        if (style == nullptr) continue;
        const int styleID = static_cast<int>(style->GetID());
        entries.emplace_back(item, styleID);
        if (listed.insert(styleID).second) ids.push_back(styleID);
    }
    CKQThemeFileHeader header;
    header.version = kReadVersion;
    header.styleCount = static_cast<QKULong>(entries.size());
    header.name = name;
    CQKArch archive(nullptr, 0, CQKArch::smStore);
    header.Write(archive);
    archive << static_cast<std::int32_t>(preset != nullptr ? preset->m_nSubCount : 0);
    for (const auto& [item, styleID] : entries) archive << item << styleID;
    m_pKernel->GetObjectManager()->Copy(&archive, ids);

    std::vector<std::pair<std::int32_t, const GYBMContext*>> pictures;
    const CVJImageList* list = Props().m_pPictures;
    const auto shapes = Props().m_shapePictures.find(Resolve(id));
    if (preset != nullptr && list != nullptr && shapes != Props().m_shapePictures.end()) {
        for (const auto& [item, pictureID] : shapes->second) {
            if (const GYBMContext* picture = list->GetImageByID(pictureID)) pictures.emplace_back(item, picture);
        }
    }
    archive << static_cast<std::int32_t>(pictures.size());
    for (const auto& [item, picture] : pictures) {
        archive << item;
        GYBMContext::SaveToStream(picture, &archive);
    }
    if (archive.HasError()) return false;
    IQKMemoryFile* memory = archive.GetMemoryFile();
    bytes.assign(static_cast<const char*>(memory->GetBuffer()), memory->GetLength());
    return true;
}

bool CKQStylePresetManager::SavePresetToFile(int id, const std::wstring& path,
                                             const std::map<EKQPresetItem, CQKDStyle*>* styles) const
{
    if (path.empty() || id < 0) return false;
    // A file called only by its extension still carries a name.
    std::wstring name = kq_theme_file::BaseNameOf(path);
    if (name.empty()) name = GetPresetNameByID(id);
    if (name.empty()) return false;
    std::string bytes;
    if (!WritePresetFile(id, name, styles, bytes)) return false;
    CQKSafeFileSave save(path);
    return save.IsReady() && save.Write(bytes) && save.Commit();
}

bool CKQStylePresetManager::SaveCurrentPresetToFile(const std::wstring& path) const
{
    const int current = GetCurrentPresetID();
    return current != kNoPreset && SavePresetToFile(current, path, nullptr);
}

int CKQStylePresetManager::LoadPresetFromFile(const std::wstring& path)
{
    if (path.empty()) return kNoPreset;
    // Only regular files: a pipe or a device could keep the read waiting.
    const std::optional<std::string> local = platform::filesystem::ToFileSystem(path);
    struct stat status {};
    if (!local || stat(local->c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return kNoPreset;
    if (static_cast<std::uintmax_t>(status.st_size) > kq_theme_file::kLargestThemeFile) return kNoPreset;
    std::ifstream file(*local, std::ios::binary);
    if (!file) return kNoPreset;
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) return kNoPreset;
    return LoadPresetFromBytes(bytes);
}

std::unique_ptr<CKQStylePresetManager::ThemeFile> CKQStylePresetManager::ReadThemeFile(std::string_view bytes) const
{
    // The archive only reads the caller's buffer.
    CQKArch archive(const_cast<char*>(bytes.data()), static_cast<QKULong>(bytes.size()), CQKArch::smLoad);
    CKQThemeFileHeader::ReadResult head = CKQThemeFileHeader::Read(archive);
    if (!head.header) return nullptr;
    auto theme = std::make_unique<ThemeFile>();
    theme->header = std::move(*head.header);
    archive >> theme->subCount;
    if (!archive.CheckCountBeforeRead(theme->header.styleCount, kq_theme_file::kThemeStyleEntryBytes)) return nullptr;
    for (QKULong i = 0; i < theme->header.styleCount; ++i) {
        std::int32_t item = 0;
        std::int32_t styleID = 0;
        archive >> item >> styleID;
        if (IsKQPresetItem(item)) theme->entries.emplace_back(static_cast<EKQPresetItem>(item), styleID);
    }
    if (archive.HasError()) return nullptr;

    // The styles are read into a kernel of their own first: only a stream
    // that pastes whole reaches the document's kernel, and its end is known.
    CKQVozuDevDrawKernel trial(nullptr);
    trial.InitDrawKernel();
    const QKULong start = archive.Tell();
    QKPastedIDs pairs;
    trial.GetUndoManager()->BeginGroup(nullptr);
    const bool pasted = trial.GetObjectManager()->Paste(&archive, {}, pairs);
    trial.GetUndoManager()->EndGroup();
    if (!pasted || archive.HasError() || !kq_theme_file::OnlyStyles(pairs, *trial.GetObjectManager())) return nullptr;
    if (kq_theme_file::StylesOf(theme->entries, pairs, *trial.GetObjectManager()).empty()) return nullptr;
    theme->styleStream.assign(bytes.substr(start, archive.Tell() - start));

    if (theme->header.version >= kFirstVersionWithPictures) {
        std::int32_t count = 0;
        archive >> count;
        if (count < 0 || !archive.CheckCountBeforeRead(static_cast<QKULong>(count), kq_theme_file::kThemePictureEntryBytes))
            return nullptr;
        for (std::int32_t i = 0; i < count; ++i) {
            std::int32_t item = 0;
            archive >> item;
            std::unique_ptr<GYBMContext> picture = GYBMContext::LoadFromStream(&archive, false);
            if (picture == nullptr || archive.HasError()) return nullptr;
            if (IsKQPresetItem(item)) theme->pictures.emplace_back(static_cast<EKQPresetItem>(item), std::move(picture));
        }
    }
    if (archive.HasError()) return nullptr;
    return theme;
}

int CKQStylePresetManager::LoadPresetFromBytes(std::string_view bytes)
{
    if (m_pKernel == nullptr || IsUndoRedoRunning()) return kNoPreset;
    std::unique_ptr<ThemeFile> theme;
    try {
        theme = ReadThemeFile(bytes);
    } catch (const std::exception&) {
        return kNoPreset;
    }
    if (theme == nullptr) return kNoPreset;

    CQKObjectManager_RTTIObject& objects = *m_pKernel->GetObjectManager();
    QKPastedIDs pairs;
    CQKArch stream(theme->styleStream.data(), static_cast<QKULong>(theme->styleStream.size()), CQKArch::smLoad);
    try {
        if (!objects.Paste(&stream, {}, pairs)) return kNoPreset;
    } catch (const std::exception&) {
        return kNoPreset;
    }
    const std::map<EKQPresetItem, CQKDStyle*> styles = kq_theme_file::StylesOf(theme->entries, pairs, objects);
    const int id = CreateNewPreset(theme->header.name, theme->subCount, styles);
    if (id == kNoPreset) {
        // Cannot happen after the trial paste; the pasted styles go again.
        if (CQKDStyleManager* manager = m_pKernel->GetStyleManager()) {
            for (const auto& [stored, pasted] : pairs) manager->RemoveStyle(dynamic_cast<CQKDStyle*>(objects.GetObjectByID(pasted)));
        }
        return kNoPreset;
    }
    CVJImageList* list = Props().m_pPictures;
    for (auto& [item, picture] : theme->pictures) {
        if (list == nullptr) break;
        const int pictureID = list->AddNewImage(picture.get());
        if (pictureID < 0) continue;
        GYBMContext* held = picture.release();
        // A list that owns nothing leaves the picture to us.
        if (!list->OwnsImages()) m_keptPictures.emplace_back(held);
        SetTopicShapeImageID(id, item, pictureID);
    }
    return id;
}
