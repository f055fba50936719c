#pragma once
// The document's style presets (themes): named sets of styles, one per kind
// of map object, that give topics their look. The manager builds the
// built-in preset, reads and writes theme files (extension "zvsp") and
// stores the presets as item 460 of the native document.
//
// Every preset style lives in the document draw kernel's style manager;
// presets only name them. Presets, the current preset and the topic-shape
// pictures are undone and redone with the document.
//
// Theme files come from anywhere: reading one checks the mark, bounds every
// count by the bytes left, and reads the whole file before it touches the
// draw kernel, so a file that fails leaves the kernel, the presets and the
// picture list as they were. A loaded preset's styles are new objects.

#include "CQKStateUndoObject.h"
#include "EKQPresetItem.h"
#include "IQKSerializationItem.h"
#include "SKQStylePreset.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

class CKQVozuDevDrawKernel;
class CQKDStyle;
class CVJImageList;

class CKQStylePresetManagerProp : public CQKStateUndoObjectDataT<CKQStylePresetManagerProp> {
public:
    std::map<int, SKQStylePreset> m_presets;
    int m_nLastPresetID = -1;
    int m_nCurrentPresetID = 0;
    // Preset ID -> item -> picture ID in the picture list.
    std::map<int, std::map<EKQPresetItem, int>> m_shapePictures;
    CVJImageList* m_pPictures = nullptr;

    auto Fields() const
    {
        return std::tie(m_presets, m_nLastPresetID, m_nCurrentPresetID, m_shapePictures, m_pPictures);
    }
};

class CKQStylePresetManager : public CQKStateUndoObject, public IQKSerializationItem {
public:
    static constexpr QKLong kItemCode = 460;
    static constexpr int kNoPreset = -1;
    // The newest theme file version written and read.
    static constexpr int kReadVersion = 1002;
    // Files before this version end after their styles.
    static constexpr int kFirstVersionWithPictures = 1002;

    // The document draw kernel holds the preset styles, the picture list the
    // topic-shape pictures; neither is owned. Made inside the document's
    // undo group so that it joins the undo.
    CKQStylePresetManager(CKQVozuDevDrawKernel* kernel, CVJImageList* pictures);
    ~CKQStylePresetManager() override;

    // A new document's presets: the theme file of the given path (the
    // application's selected theme) when it loads, else the built-in
    // "DefaultPreset", which becomes current (ID 0 in a fresh document).
    void InitDefaultPreset(const std::wstring& selectedThemePath = {});

    // --- Presets (IDs: -1 none; a negative ID asks for the first preset) ---

    // Files a copy of the styles under the next ID and makes it current; -1
    // for an empty name or no styles, and while undo or redo runs.
    int CreateNewPreset(const std::wstring& name, int subCount, const std::map<EKQPresetItem, CQKDStyle*>& styles,
                        int unused = 0);
    // Removes the preset and its styles from the draw kernel (a style
    // another preset still names stays); the first preset becomes current
    // when it was. False for an unknown or negative ID.
    bool RemovePreset(int id);
    const SKQStylePreset* GetPreset(int id) const;
    // The current preset; the first one when the current ID names none.
    const SKQStylePreset* GetCurrentPreset() const;
    int GetCurrentPresetID() const;
    // Only an ID that GetPreset finds is taken.
    void SetCurrentPresetID(int id);
    int GetFirstPresetIndex() const;
    int GetNextPresetIndex(int id) const;
    int GetPresetsCount() const;
    std::wstring GetPresetNameByID(int id) const;
    int GetPresetSubCnt(int id) const;
    void SetPresetSubCnt(int id, int count);
    int GetPresetItemsCount(int id) const;
    int GetCurrentPresetItemsCount() const;
    CQKDStyle* GetPresetItemStyle(int id, EKQPresetItem item) const;
    CQKDStyle* GetCurrentPresetItemStyle(EKQPresetItem item) const;
    bool SetPresetItemStyle(int id, EKQPresetItem item, CQKDStyle* style);
    bool SetCurrentPresetItemStyle(EKQPresetItem item, CQKDStyle* style);
    // The picture topics of the item show when their shape is a picture;
    // -1 when the preset has none.
    int GetTopicShapeImageID(int id, EKQPresetItem item) const;
    // Records a picture ID of 0 or more for an existing preset.
    void SetTopicShapeImageID(int id, EKQPresetItem item, int pictureID);

    // --- Theme files ------------------------------------------------------

    // Replaces the file at the path with the preset as a theme file (its own
    // styles, or the given ones). False for an empty path, a negative ID, a
    // preset that does not exist (without styles given), or when the file
    // cannot be written; the file then stays as it was.
    bool SavePresetToFile(int id, const std::wstring& path,
                          const std::map<EKQPresetItem, CQKDStyle*>* styles = nullptr) const;
    bool SaveCurrentPresetToFile(const std::wstring& path) const;
    // The bytes SavePresetToFile writes.
    bool WritePresetFile(int id, const std::wstring& name, const std::map<EKQPresetItem, CQKDStyle*>* styles,
                         std::string& bytes) const;
    // Reads a theme file as a new current preset; its ID, or -1 (nothing
    // changed) for a file that is not a whole theme file this program reads.
    int LoadPresetFromFile(const std::wstring& path);
    int LoadPresetFromBytes(std::string_view bytes);
    int GetReadVersion() const { return kReadVersion; }

    // --- Item 460 -----------------------------------------------------------

    // Presets with their names, sub counts, pictures and style IDs. Reading
    // fails the archive for a repeated or negative preset ID and for counts
    // beyond the bytes left, and changes nothing then.
    void Serialize(CQKArch* archive) override;
    // After a read: binds the style IDs read to the draw kernel's styles;
    // throws when one names no style.
    void AfterSerialize(CQKArch* archive) override;
    QKLong GetCode() const override { return kItemCode; }

    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CKQStylePresetManagerProp; }

private:
    struct ThemeFile;

    const CKQStylePresetManagerProp& Props() const;
    CKQStylePresetManagerProp* Edit();
    // A negative ID stands for the first preset; -1 when nothing matches.
    int Resolve(int id) const;
    const SKQStylePreset* Find(int id) const;
    SKQStylePreset* FindToEdit(int id);
    bool IsUndoRedoRunning() const;
    void Store(CQKArch& archive) const;
    void Load(CQKArch& archive);
    std::unique_ptr<ThemeFile> ReadThemeFile(std::string_view bytes) const;

    // Style object IDs of the presets read, resolved by AfterSerialize.
    std::map<int, std::vector<std::pair<EKQPresetItem, int>>> m_pendingStyleIDs;
    CKQVozuDevDrawKernel* m_pKernel;
    // Shape pictures of loaded themes that a list which owns nothing holds.
    std::vector<std::unique_ptr<GYBMContext>> m_keptPictures;
    // What a deleted manager reads.
    CKQStylePresetManagerProp m_empty;
};
