/*
 * Names a sound's file; anything but TimerEnds gets "LastSeconds.wav".
 */
#include "IKQSoundPlayer.h"

char const* KQSoundFileName(EKQBrainstormSound sound)
{
    return sound == EKQBrainstormSound::TimerEnds ? "TimerEnds.wav" : "LastSeconds.wav";
}
