#include "KQCanberraPlayer.h"

#include <canberra.h>

#include <system_error>

#include "DataFolder.h"

KQCanberraPlayer::KQCanberraPlayer(std::filesystem::path folder) : m_folder(std::move(folder)) {}

KQCanberraPlayer::~KQCanberraPlayer()
{
    if (m_context != nullptr)
        ca_context_destroy(m_context);
}

void KQCanberraPlayer::Play(EKQBrainstormSound sound)
{
    if (m_folder.empty())
        return;
    std::filesystem::path const file = m_folder / KQSoundFileName(sound);
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        return;
    // Made on the first sound: a brainstorm that plays none opens no
    // connection to the sound server.
    if (m_context == nullptr && ca_context_create(&m_context) != CA_SUCCESS) {
        m_context = nullptr;
        return;
    }
    // A failure (no device, no server) is only a sound not heard.
    ca_context_play(m_context, 0, CA_PROP_MEDIA_FILENAME, file.c_str(), CA_PROP_MEDIA_ROLE, "event", nullptr);
}

std::filesystem::path KQCanberraPlayer::SoundFolder()
{
    std::optional<std::filesystem::path> const executable = RunningExecutable();
    std::optional<std::filesystem::path> const data = executable ? FindDataFolder(*executable) : std::nullopt;
    return data ? *data / "Sounds" : std::filesystem::path();
}
