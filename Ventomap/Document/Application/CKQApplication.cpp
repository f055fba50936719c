/*
 * Holds the application-wide state and brings it up in two steps. The constructor sets defaults,
 * lays the stored preferences over them and sets up export dialogs, autosave and strings; Init
 * then loads pictures, symbols, clipart and themes. The map style path read in the first step
 * picks the theme in the second, and at quit the selected theme's path is stored in its place.
 * Export options live in the dialog factory's controllers, with member records as a fallback.
 */
#include "CKQApplication.h"

#include "ApplicationStrings.h"
#include "CKQHtmlExportDlgController.h"
#include "CKQImExportDlgController.h"
#include "CKQOutlineExportDlgController.h"
#include "CKQOutlineRTFExportDlgController.h"
#include "CKQPreferenceTable.h"
#include "CQKApplicationAutosaveController.h"
#include "CQKApplicationRestoreController.h"
#include "CQKLibraryLoader.h"
#include "CQKPreferencesArch.h"
#include "CVJImageList.h"
#include "IKQAppFunctions.h"
#include "IQKStringManager.h"
#include "IVJLocaleManager.h"
#include "UserFolders.h"
#include "Utf16Text.h"

#include <glib.h>

namespace {

// LoadGlobalImages tries the keys 0 to 10; a picture added to the enum needs this raised too.
constexpr int kGlobalImageCount = 11;
constexpr QKLong kSecondsPerMinute = 60;

// Refers to the current object without owning it; the constructor sets it and the destructor
// clears it.
CKQApplication*& CurrentApplication()
{
    static CKQApplication* current = nullptr;
    return current;
}

// The user's full name as the system knows it, else the login name.
std::wstring DefaultNickName()
{
    // GLib answers "Unknown" when it cannot find the real name, so that counts as no name. A name
    // that is not valid UTF-8 ends as an empty string.
    const char* name = g_get_real_name();
    if (name == nullptr || *name == '\0' || std::string_view(name) == "Unknown") name = g_get_user_name();
    if (name == nullptr) return {};
    return platform::text::Utf8ToWide(name).value_or(std::wstring{});
}

bool IsSymbolSetStyle(QKLong value)
{
    return value == eSymbolSetModern || value == eSymbolSetClassic;
}

}  // namespace

// Null while the constructor still runs, since it registers the object as its last step.
CKQApplication* GetKQApplication()
{
    return CurrentApplication();
}

// The order matters: defaults come before ReadPreferences, which would otherwise be overwritten,
// and ApplyAutosave comes after it to use the values read.
CKQApplication::CKQApplication() : m_pGlobalImages(std::make_unique<CVJImageList>(true, 0))
{
    m_preferences.m_strTemplateFolderPath = IKQAppFunctions::GetKQAppFunctions()->GetTemplatesPath();
    m_preferences.m_strNickName = DefaultNickName();
    m_symbolManager.SetSymbolSetStyle(eSymbolSetClassic);
    ReadPreferences();
    RegisterExportDialogs();
    ApplyAutosave();
    IQKStringManager::GetInstance().Init();
    // The first object stays the current one; a further one does not displace it.
    if (CurrentApplication() == nullptr) CurrentApplication() = this;
}

CKQApplication::~CKQApplication()
{
    if (!m_bPreferencesStored) StorePreferences();
    // Cleared only by the object that is registered, so destroying another leaves the pointer
    // alone.
    if (CurrentApplication() == this) CurrentApplication() = nullptr;
}

void CKQApplication::ReadPreferences()
{
    CQKPreferencesArch archive(CQKArch::smLoad);
    // Starts from the current defaults. If the read fails, the return below leaves the members
    // untouched.
    CKQPreferenceTable::Values values{m_preferences, m_symbolManager.GetSymbolSetStyle(), m_strMapStyle};
    if (!CKQPreferenceTable::Read(archive, values)) return;
    m_preferences = values.preferences;
    m_strMapStyle = values.mapStyle;
    // Any other number would show every symbol as the same picture.
    if (IsSymbolSetStyle(values.symbolSetStyle))
        m_symbolManager.SetSymbolSetStyle(static_cast<ESymbolSetStyle>(values.symbolSetStyle));
}

void CKQApplication::ApplyAutosave() const
{
    CQKApplicationAutosaveController& autosave = CQKApplicationAutosaveController::GetSharedApplicationAutosaveController();
    // The preference is in minutes and the controller gets seconds: 10 becomes 600.
    autosave.SetAutosaveInterval(m_preferences.m_nAutosaveInterval * kSecondsPerMinute);
    autosave.SetEnabled(m_preferences.m_bAutosaveEnabled != 0);
}

// The steps are chained with &&, so a failed one skips those after it, and SavePreferences runs
// only when both writes succeeded.
bool CKQApplication::StorePreferences()
{
    CQKPreferencesArch archive(CQKArch::smStore);
    // Takes the theme selected now, not m_strMapStyle, which still holds the path read at
    // start-up.
    const CKQPreferenceTable::Values values{m_preferences, m_symbolManager.GetSymbolSetStyle(),
                                            m_themes.GetSelectedPath()};
    // Set whatever the outcome of the write, so the destructor does not store a second time.
    m_bPreferencesStored = true;
    // The clipart manager's folder goes with the rest, at quit.
    return CKQPreferenceTable::Write(archive, values) && m_clipartManager.StorePreferences(archive) &&
           archive.SavePreferences();
}

void CKQApplication::Init()
{
    LoadGlobalImages();
    m_symbolManager.Initialize();
    m_clipartManager.Initialize();
    InitStylePreset();
}

void CKQApplication::LoadGlobalImages()
{
    std::map<EKQGlobalImages, std::wstring> paths;
    IKQAppFunctions::GetKQAppFunctions()->GetGlobalImagePaths(paths);
    for (int key = 0; key < kGlobalImageCount; ++key) {
        const auto found = paths.find(static_cast<EKQGlobalImages>(key));
        // A key without a path gets no map entry, and GetGlobalImageID then answers kNoID for it.
        if (found == paths.end()) continue;
        m_mapGlobalImageIDs[found->first] = m_pGlobalImages->AddNewImage(found->second);
    }
}

int CKQApplication::GetGlobalImageID(EKQGlobalImages key) const
{
    const auto found = m_mapGlobalImageIDs.find(key);
    return found == m_mapGlobalImageIDs.end() ? CVJImageList::kNoID : found->second;
}

// The loader object itself marks that loading was tried. It is kept even after a failure, so later
// calls skip the load and only ask IsLibraryLoaded again.
CQKLibraryLoader* CKQApplication::Companion(std::unique_ptr<CQKLibraryLoader>& loader, const char* name)
{
    if (!loader) {
        loader = std::make_unique<CQKLibraryLoader>();
        loader->LoadFrworkFromAppPkge(name);
    }
    return loader->IsLibraryLoaded() ? loader.get() : nullptr;
}

CQKLibraryLoader* CKQApplication::GetImportZV4Library()
{
    return Companion(m_pImportZV4Library, kLegacyDocLoader);
}

CQKLibraryLoader* CKQApplication::GetPPExportLibrary()
{
    return Companion(m_pPPExportLibrary, kPowerPointExporter);
}

CQKLibraryLoader* CKQApplication::GetImportVOreLibrary()
{
    return Companion(m_pImportVOreLibrary, kForeignMapReader);
}

int CKQApplication::CheckRestore()
{
    return CQKApplicationRestoreController::GetSharedApplicationRestoreController().DoRestore() ? 1 : 0;
}

// Builds the list from the first themes folder, with the stored map style path to select by.
// Without such a folder it returns early and the user's own themes are not added either.
void CKQApplication::InitStylePreset()
{
    std::vector<std::wstring> folders;
    IKQAppFunctions::GetKQAppFunctions()->GetThemesPaths(folders);
    if (folders.empty()) return;
    m_themes.Build(folders.front(), IVJLocaleManager::GetInstance().GetLanguage(),
                   ApplicationString(EApplicationString::DefaultThemeName), m_strMapStyle);
    // The themes the user saved, after the application's own.
    if (const std::optional<std::wstring> user = platform::text::Utf8ToWide(platform::filesystem::ThemesFolder());
        user && !user->empty())
        m_themes.AppendFolder(*user + L"/");
}

int CKQApplication::AddThemeData(const std::wstring& path, const std::wstring& name)
{
    return m_themes.Add(path, name);
}

GYBMContext* CKQApplication::GetClipartImage(int id)
{
    return m_clipartManager.GetImageByID(id);
}

GYBMContext* CKQApplication::GetSymbolImage(int id)
{
    // The current set is read at each call, so a change of set shows from the next picture asked
    // for.
    return m_symbolManager.GetSymbolImage(m_symbolManager.GetSymbolSetStyle(), id);
}

// The export options live in the dialog factory from the start, so that
// they outlast any one export and keep the user's last choices.
void CKQApplication::RegisterExportDialogs()
{
    m_dialogFactory.AddDlgController(CKQImExportDlgController::kDialogID, new CKQImExportDlgController);
    m_dialogFactory.AddDlgController(CKQHtmlExportDlgController::kOutlineDialogID, new CKQHtmlExportDlgController);
    // A second controller of the same class under another ID, so the linked pages keep options
    // apart from the web outline's.
    m_dialogFactory.AddDlgController(CKQHtmlExportDlgController::kMapDialogID, new CKQHtmlExportDlgController);
    m_dialogFactory.AddDlgController(CKQOutlineExportDlgController::kDialogID, new CKQOutlineExportDlgController);
    m_dialogFactory.AddDlgController(CKQOutlineRTFExportDlgController::kDialogID,
                                     new CKQOutlineRTFExportDlgController);
}

namespace {

// Finds the options of a registered dialog. A missing controller, one of another class or data of
// another type all lead to the spare, so the caller always gets a usable reference.
template <class Data, class Controller>
Data& RegisteredData(CQKDialogFactory& dialogs, int id, Data& spare)
{
    auto* controller = dynamic_cast<Controller*>(dialogs.GetDlgController(id));
    Data* data = controller != nullptr ? dynamic_cast<Data*>(controller->GetDlgData()) : nullptr;
    return data != nullptr ? *data : spare;
}

}  // namespace

CKQOutlineExportDlgData& CKQApplication::GetOutlineExportData()
{
    return RegisteredData<CKQOutlineExportDlgData, CKQOutlineExportDlgController>(
        m_dialogFactory, CKQOutlineExportDlgController::kDialogID, m_outlineExportData);
}

CKQOutlineExportDlgData& CKQApplication::GetRtfOutlineExportData()
{
    // Looked up through the plain outline controller's class under the RTF dialog's ID; should
    // that cast fail, m_rtfOutlineExportData is returned.
    return RegisteredData<CKQOutlineExportDlgData, CKQOutlineExportDlgController>(
        m_dialogFactory, CKQOutlineRTFExportDlgController::kDialogID, m_rtfOutlineExportData);
}

CKQHtmlExportDlgData& CKQApplication::GetHtmlOutlineExportData()
{
    return RegisteredData<CKQHtmlExportDlgData, CKQHtmlExportDlgController>(
        m_dialogFactory, CKQHtmlExportDlgController::kOutlineDialogID, m_htmlOutlineExportData);
}

CKQHtmlExportDlgData& CKQApplication::GetHtmlMapExportData()
{
    return RegisteredData<CKQHtmlExportDlgData, CKQHtmlExportDlgController>(
        m_dialogFactory, CKQHtmlExportDlgController::kMapDialogID, m_htmlMapExportData);
}
