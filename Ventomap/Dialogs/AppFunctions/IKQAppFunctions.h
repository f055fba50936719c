#pragma once
// The application's table of platform functions: resource folders, opening
// addresses, files and folders, display facts. Kernels, views and dialogs
// ask it instead of the platform. The static functions are built on the
// virtual ones and are the same on every platform: document-relative paths,
// folder listings, symbol and clipart pictures, clipart collection names.
//
// Folders are given and answered with their final "/".

#include "EKQGlobalImages.h"
#include "EVJLanguage.h"
#include "KQHyperLink.h"
#include "QKTypes.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class CKJProjectManager;
class CKQVozuDevViewController;
class IKJProject;
class IKJTask;
class IKJTreeItem;

class IKQAppFunctions {
public:
    IKQAppFunctions() = default;
    IKQAppFunctions(const IKQAppFunctions&) = delete;
    IKQAppFunctions& operator=(const IKQAppFunctions&) = delete;
    virtual ~IKQAppFunctions() = default;

    // What separates folders in the paths given and answered here.
    static constexpr wchar_t kPathSeparator = L'/';

    virtual std::wstring GetPathSeparator() = 0;
    // The data folder that holds the application's resources, or the empty
    // text when there is none (resource folders then become relative).
    virtual std::wstring GetAppPath() = 0;
    virtual std::wstring GetClipartPath() = 0;
    virtual std::wstring GetIconsPath() = 0;
    virtual std::wstring GetTemplatesPath() = 0;
    // Adds the file of every global picture not yet in the map; 1.
    virtual int GetGlobalImagePaths(std::map<EKQGlobalImages, std::wstring>& paths) = 0;
    // The folders that hold theme files; 1.
    virtual int GetThemesPaths(std::vector<std::wstring>& folders) = 0;
    // The user's pictures folder; empty when it cannot be found.
    virtual std::wstring GetMyPicturesFolder() = 0;
    // Appends the picture files of the folder, PNG first, then BMP, JPEG,
    // GIF, TIFF and PICT, extensions in any case; 1.
    virtual int GetPicturePaths(std::vector<std::wstring>& paths, std::wstring folder) = 0;
    // True when the desktop opened the address, file or folder.
    virtual bool OpenURL(std::wstring url) = 0;
    virtual bool OpenFile(std::wstring path) = 0;
    virtual bool OpenFolder(std::wstring path) = 0;
    // A new target for a file or folder link that was not found, chosen by
    // the user; the link's own text when none was chosen, for other kinds,
    // and here where no panel can be shown.
    virtual std::wstring RepairHyperLink(const CKQHyperLink& link) { return link.GetLink(); }
    // Brings the text-note palette forward; nothing where there is none.
    virtual void SetTextNoteViewFocused() {}
    // Follows the task's hyperlink from the page it was clicked on;
    // nothing where no window can show it.
    virtual void ActivateHyperLink(IKJTask* /*task*/, CKQVozuDevViewController* /*page*/) {}
    // Shows the format inspector on its task information pane; nothing
    // without a window layer.
    virtual void SetTaskInfoViewFocused() {}
    // 0xFFFFFF.
    virtual QKULong GetSysWindowColor() = 0;
    // Dots per inch of the main display.
    virtual int GetDisplayVertRes() = 0;
    virtual int GetDisplayHorzRes() = 0;
    // The numbered symbol pictures of a symbol set folder in one style: the
    // "Large" pictures, else the "Disable" ones for a disabled style, else
    // the folder's own.
    virtual int GetIconPathsByStyle(std::vector<std::wstring>& paths, std::wstring folder, bool large,
                                    bool enabled) = 0;

    // The process's instance, made on first use; Release deletes it so that
    // the next Get makes a new one.
    static IKQAppFunctions* GetKQAppFunctions();
    static void ReleaseKQAppFunctions();

    // ---- document-relative paths. The base is the document's file (or the
    // folder and name it was last saved under), counted as one folder level.
    // A document-relative path starts, after blanks, with "../".
    static bool IsDocumentRelativePath(const std::wstring& path);
    // "../pic.png" for a picture beside the document; the path unchanged
    // when it is already relative, the base is empty, or the two share not
    // even the first "/". Folder names compare exactly, case included.
    static std::wstring BuildRelativeFilePath(const std::wstring& path, const std::wstring& base);
    // The inverse; a path that is not document-relative is unchanged, and
    // "../" beyond the base's root stays at the root.
    static std::wstring BuildAbsoluteFilePath(const std::wstring& path, const std::wstring& base);

    // ---- listings
    // Appends the files (not folders) of folder + filter ("/*.png"), in
    // name order; 1.
    static int GetPathsByFilter(std::vector<std::wstring>& paths, const std::wstring& folder,
                                const std::wstring& filter);
    // As GetPathsByFilter for each filter in turn, from one reading of the
    // folder (a folder of thousands of photos is read once, not once per
    // picture format); 1.
    static int GetPathsByFilters(std::vector<std::wstring>& paths, const std::wstring& folder,
                                 const std::vector<std::wstring>& filters);
    // The pictures of a clipart collection folder.
    static int GetClipartPaths(std::vector<std::wstring>& paths, const std::wstring& collection);
    // The numbered pictures of a symbol set folder under the icons folder.
    static int GetIconPaths(std::vector<std::wstring>& paths, const std::wstring& setFolder);
    // Appends the files named 001, 002, ... (any extension) of a folder,
    // stopping at the first number without one; 1.
    static int GetNumberedFiles(std::vector<std::wstring>& paths, const std::wstring& folder);
    // Shown names of the clipart collections (the sub-folders of the clipart
    // folder) in the interface language: from "ClipartStringsDE.xml" or
    // "ClipartStringsFR.xml" in that folder, else the folder's own name; 1.
    static int GetClipartNames(std::map<std::wstring, std::wstring>& names);
    static int GetClipartNames(std::map<std::wstring, std::wstring>& names, const std::wstring& clipartFolder,
                               EVJLanguage language);

    // ---- hyperlinks
    // Answers the path of the topic whose task has the ID, as a link to it
    // is shown.
    using TopicPathFunction = std::function<std::wstring(int topicID)>;
    // The label a link's kind is shown and exchanged with: "URL: ",
    // "Mail To: ", "File: ", "Folder: " or "Topic: ", the English one in
    // every language, so that a file written in one reads in every other;
    // empty for no kind.
    static std::wstring_view HyperlinkLabel(EKQHyperLinkType kind);
    // The label and the link's text; a topic link shows the target's path
    // as topicPath answers it, "ID=" and the link's text without one.
    static std::wstring BuildHyperlinkString(const CKQHyperLink& link, const TopicPathFunction& topicPath = {});
    // The same of the task's first link; empty without one, or when what
    // the task stores does not read as a link.
    static std::wstring BuildHyperlinkString(IKJTask* task, const TopicPathFunction& topicPath = {});
    // Where a topic link points, as it is shown: the page's caption (its
    // caption by KQPageCaption), then "/" and the plain title of
    // each topic from the page's central topic down to the topic. A page's
    // own task ID names the page alone. Empty for a negative ID, without
    // pages, or for an ID no topic has.
    static std::wstring BuildTopicPath(int topicID, CKJProjectManager* pages);
    // Where the task with the ID is: its page's index in the page order and
    // its tree item, the page's root item for the page's own task. A
    // deleted item (kept for undo) is nowhere.
    struct STopicPlace {
        int pageIndex = -1;
        IKJTreeItem* item = nullptr;
        bool isPage = false;
    };
    static STopicPlace FindTopic(int topicID, CKJProjectManager* pages);
    // Some page's own task or some topic's task has the ID; false for a
    // negative ID or without pages.
    static bool IsValidTopicID(int topicID, CKJProjectManager* pages);
    // The caption of the page at the index (from 0) of the page order.
    static std::wstring PageCaption(IKJProject* page, int index);
};
