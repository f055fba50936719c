#pragma once
// The Linux implementation of the application's platform functions. The
// data folder is found from the executable (DataFolder.h) unless set;
// addresses, files and folders go to the desktop through a launcher; a
// target that would run a program (an executable, a script, a desktop
// entry) opens only when the confirmation hook agrees, and without a hook it
// is refused. Display facts come from a source the window layer sets.

#include "DesktopLauncher.h"
#include "IKQAppFunctions.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class KQAppFunctions : public IKQAppFunctions {
public:
    struct DisplayMetrics {
        int widthPixels = 0;
        int heightPixels = 0;
        double widthMillimetres = 0.0;
        double heightMillimetres = 0.0;
    };
    // Dots per inch when the display reports no physical size.
    static constexpr int kDefaultResolution = 72;

    using RunConfirmation = std::function<bool(const std::wstring& target)>;
    using DisplayMetricsSource = std::function<std::optional<DisplayMetrics>()>;
    // The panel that chooses a new file (folder: true) for a broken link;
    // none when the user cancelled.
    using RepairPanel = std::function<std::optional<std::wstring>(const std::wstring& oldTarget, bool folder)>;

    KQAppFunctions();
    ~KQAppFunctions() override;

    // The data folder from now on (a final "/" is added when missing).
    void SetAppPath(const std::wstring& folder);
    void SetLauncher(std::unique_ptr<platform::desktop::DesktopLauncher> launcher);
    void SetRunConfirmation(RunConfirmation confirmation);
    void SetDisplayMetricsSource(DisplayMetricsSource source);
    void SetRepairPanel(RepairPanel panel);
    void SetTextNoteFocus(std::function<void()> focus);
    using LinkFollower = std::function<void(IKJTask* task, CKQVozuDevViewController* page)>;
    void SetLinkFollower(LinkFollower follower);
    // What shows the inspector's task information pane (the window layer's).
    void SetTaskInfoView(std::function<void()> show) { m_taskInfoView = std::move(show); }

    std::wstring GetPathSeparator() override;
    std::wstring GetAppPath() override;
    std::wstring GetClipartPath() override;
    std::wstring GetIconsPath() override;
    std::wstring GetTemplatesPath() override;
    int GetGlobalImagePaths(std::map<EKQGlobalImages, std::wstring>& paths) override;
    int GetThemesPaths(std::vector<std::wstring>& folders) override;
    std::wstring GetMyPicturesFolder() override;
    int GetPicturePaths(std::vector<std::wstring>& paths, std::wstring folder) override;
    bool OpenURL(std::wstring url) override;
    bool OpenFile(std::wstring path) override;
    bool OpenFolder(std::wstring path) override;
    // A file or folder link gets the panel's choice; without a panel or a
    // choice, and for other kinds, the link's text.
    std::wstring RepairHyperLink(const CKQHyperLink& link) override;
    void SetTextNoteViewFocused() override;
    void ActivateHyperLink(IKJTask* task, CKQVozuDevViewController* page) override;
    void SetTaskInfoViewFocused() override
    {
        if (m_taskInfoView)
            m_taskInfoView();
    }
    QKULong GetSysWindowColor() override;
    int GetDisplayVertRes() override;
    int GetDisplayHorzRes() override;
    int GetIconPathsByStyle(std::vector<std::wstring>& paths, std::wstring folder, bool large,
                            bool enabled) override;

private:
    bool OpenLocal(const std::wstring& path);
    bool MayRun(const std::string& fileSystemPath, const std::wstring& target) const;
    int Resolution(bool vertical) const;

    std::optional<std::wstring> m_appPath;
    std::unique_ptr<platform::desktop::DesktopLauncher> m_launcher;
    RunConfirmation m_runConfirmation;
    DisplayMetricsSource m_displayMetrics;
    RepairPanel m_repairPanel;
    std::function<void()> m_textNoteFocus;
    LinkFollower m_linkFollower;
    std::function<void()> m_taskInfoView;
};
