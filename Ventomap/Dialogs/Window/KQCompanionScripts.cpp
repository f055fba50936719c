/*
 * Builds the process's one script host on the first call, from the application's data folder where
 * there is one, and returns that same object from then on.
 */
#include "KQCompanionScripts.h"

#include <filesystem>
#include <memory>
#include <optional>

#include "IKQAppFunctions.h"
#include "Utf16Text.h"

platform::desktop::ScriptHost& KQCompanionScripts()
{
    static std::unique_ptr<platform::desktop::ScriptHost> const scripts = [] {
        // data stays empty without application functions or a path; HookFolders is asked either
        // way.
        std::optional<std::filesystem::path> data;
        if (IKQAppFunctions* functions = IKQAppFunctions::GetKQAppFunctions()) {
            std::wstring const folder = functions->GetAppPath();
            if (!folder.empty())
                data = std::filesystem::path(platform::text::WideToUtf8(folder));
        }
        return platform::desktop::ScriptHost::CreateHooks(platform::desktop::ScriptHost::HookFolders(data));
    }();
    return *scripts;
}
