#pragma once
// Plays the brainstorm's short sounds. A sound whose file or audio device
// is missing plays nothing, and that is no error.

enum class EKQBrainstormSound {
    // The time is up ("TimerEnds").
    TimerEnds,
    // Three minutes are left ("LastSeconds").
    LastSeconds,
};

class IKQSoundPlayer {
public:
    IKQSoundPlayer() = default;
    IKQSoundPlayer(IKQSoundPlayer const&) = delete;
    IKQSoundPlayer& operator=(IKQSoundPlayer const&) = delete;
    virtual ~IKQSoundPlayer() = default;

    virtual void Play(EKQBrainstormSound sound) = 0;
};

// The sound's file name in the data folder's "Sounds".
char const* KQSoundFileName(EKQBrainstormSound sound);
