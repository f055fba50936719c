#pragma once
// The one application-wide model object: the user's preferences, the
// clipart and marker symbol managers, the dialog factory, the global
// pictures, the loaders of the companion libraries and the map style
// themes. The shell makes it at start-up (before any document), calls Init
// at once, stores the preferences when the user quits (StorePreferences)
// and destroys it last; everything else reaches it through
// GetKQApplication. It needs no window.
//
// The preferences are read once, when it is made; a value missing from the
// "Preferences" block or outside its range keeps its default.
//
// It lends the map's draw managers the clipart and the marker symbols of
// the current set (IKQApplicationPictures): the map library sits below it.

#include "CKQClipartManager.h"
#include "CKQSymbolManager.h"
#include "CKQThemeList.h"
#include "CKQHtmlExportDlgData.h"
#include "CKQOutlineExportDlgData.h"
#include "CQKDialogFactory.h"
#include "EKQGlobalImages.h"
#include "IKQApplicationPictures.h"
#include "SKQAppPreferences.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CQKLibraryLoader;
class CVJImageList;

class CKQApplication : public IKQApplicationPictures {
public:
    // The companion libraries, by file name in the private library folder.
    static constexpr const char* kLegacyDocLoader = "LegacyDocLoader.framework";
    static constexpr const char* kPowerPointExporter = "Deckform";
    static constexpr const char* kForeignMapReader = "ForeignMapReader.framework";

    // Reads the preferences, sets up autosave and the interface language.
    CKQApplication();
    // Stores the preferences (as StorePreferences) unless the shell stored
    // them already, then frees what it owns: they are written once at quit.
    ~CKQApplication() override;
    CKQApplication(const CKQApplication&) = delete;
    CKQApplication& operator=(const CKQApplication&) = delete;

    // Global pictures, marker symbols, clipart, then the themes.
    void Init();

    // Writes the application's keys into the "Preferences" block and saves
    // the store; false when the store cannot take them. The shell calls it
    // when the user quits, since a toolkit exit may never run destructors.
    bool StorePreferences();

    // ---- global pictures
    void LoadGlobalImages();
    // -1 for a picture that has no entry or did not load.
    int GetGlobalImageID(EKQGlobalImages key) const;
    CVJImageList* GetGlobalImageList() const { return m_pGlobalImages.get(); }

    // ---- companion libraries: made and loaded on the first call, kept for
    // the run; null (then and at every later call, with no new attempt)
    // when the library did not load.
    CQKLibraryLoader* GetImportZV4Library();
    CQKLibraryLoader* GetPPExportLibrary();
    CQKLibraryLoader* GetImportVOreLibrary();

    // Offers the autosaved documents of an earlier run; 1 when one was
    // restored.
    int CheckRestore();

    // ---- map style themes
    void InitStylePreset();
    // Appends a theme (a file just saved into the themes folder) without
    // sorting; its index.
    int AddThemeData(const std::wstring& path, const std::wstring& name);
    const std::vector<SKQMapStyleTheme>& GetThemes() const { return m_themes.GetThemes(); }
    int GetThemeSelection() const { return m_themes.GetSelection(); }
    void SetThemeSelection(int index) { m_themes.SetSelection(index); }
    // The theme file a new document's presets load; empty without one.
    std::wstring GetSelectedThemePath() const { return m_themes.GetSelectedPath(); }
    const std::wstring& GetMapStylePath() const { return m_strMapStyle; }
    // Theme files and name tables that could not be read, with the reason.
    const std::vector<std::wstring>& GetThemeReport() const { return m_themes.GetReport(); }

    // ---- preferences and managers
    SKQAppPreferences& GetPreferences() { return m_preferences; }
    const SKQAppPreferences& GetPreferences() const { return m_preferences; }
    bool GetCheckForUpdates() const { return m_bCheckForUpdates; }
    void SetCheckForUpdates(bool on) { m_bCheckForUpdates = on; }
    CKQClipartManager& GetClipartManager() { return m_clipartManager; }
    CKQSymbolManager& GetSymbolManager() { return m_symbolManager; }
    CQKDialogFactory& GetDialogFactory() { return m_dialogFactory; }
    // The export options of the dialog factory's controllers, registered
    // when the application is made and kept between exports: the text
    // outline's (dialog 13), the RTF outline's (dialog 14), the web
    // outline's (dialog 6) and the linked pages' (dialog 7). The export
    // wizard writes them, the exports read them. A controller replaced by
    // one of another kind leaves a spare record in its place.
    CKQOutlineExportDlgData& GetOutlineExportData();
    CKQOutlineExportDlgData& GetRtfOutlineExportData();
    CKQHtmlExportDlgData& GetHtmlOutlineExportData();
    CKQHtmlExportDlgData& GetHtmlMapExportData();

    // ---- pictures of the map: null for an ID without one
    GYBMContext* GetClipartImage(int id) override;
    // In the symbol set the user chose.
    GYBMContext* GetSymbolImage(int id) override;

private:
    void ReadPreferences();
    void RegisterExportDialogs();
    void ApplyAutosave() const;
    CQKLibraryLoader* Companion(std::unique_ptr<CQKLibraryLoader>& loader, const char* name);

    CKQClipartManager m_clipartManager;
    CKQSymbolManager m_symbolManager;
    CQKDialogFactory m_dialogFactory;
    CKQOutlineExportDlgData m_outlineExportData;
    CKQOutlineExportDlgData m_rtfOutlineExportData;
    CKQHtmlExportDlgData m_htmlOutlineExportData;
    CKQHtmlExportDlgData m_htmlMapExportData;
    std::unique_ptr<CVJImageList> m_pGlobalImages;
    std::map<EKQGlobalImages, int> m_mapGlobalImageIDs;
    std::unique_ptr<CQKLibraryLoader> m_pImportZV4Library;
    std::unique_ptr<CQKLibraryLoader> m_pPPExportLibrary;
    std::unique_ptr<CQKLibraryLoader> m_pImportVOreLibrary;
    SKQAppPreferences m_preferences;
    bool m_bCheckForUpdates = false;
    bool m_bPreferencesStored = false;
    std::wstring m_strMapStyle;
    CKQThemeList m_themes;
};

// The application object while one exists, else null.
CKQApplication* GetKQApplication();
