#pragma once
// Plays the brainstorm's sounds from the data folder's "Sounds" through
// libcanberra. No data folder, no sound file, no audio device or sound
// server: nothing plays, and nothing complains.

#include <filesystem>

#include "IKQSoundPlayer.h"

struct ca_context;

class KQCanberraPlayer : public IKQSoundPlayer {
public:
    // folder: where the sound files are; empty for none.
    explicit KQCanberraPlayer(std::filesystem::path folder);
    ~KQCanberraPlayer() override;

    void Play(EKQBrainstormSound sound) override;

    // The data folder's sounds of the running program; empty when unknown.
    static std::filesystem::path SoundFolder();

private:
    std::filesystem::path m_folder;
    ca_context* m_context = nullptr;
};
