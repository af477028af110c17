#pragma once

#include <AL/al.h>
#include <AL/alc.h>
#include <string>

namespace furrow {

// The sound library's calls the output makes. It is opened when a window first opens a sound
// device, not linked: runs without sound (headless ones, the driver, the tests) need none of it.
struct OpenAlLibrary {
    decltype(&::alcOpenDevice) alcOpenDevice = nullptr;
    decltype(&::alcCloseDevice) alcCloseDevice = nullptr;
    decltype(&::alcCreateContext) alcCreateContext = nullptr;
    decltype(&::alcDestroyContext) alcDestroyContext = nullptr;
    decltype(&::alcMakeContextCurrent) alcMakeContextCurrent = nullptr;
    decltype(&::alcGetString) alcGetString = nullptr;
    decltype(&::alGetError) alGetError = nullptr;
    decltype(&::alGenBuffers) alGenBuffers = nullptr;
    decltype(&::alDeleteBuffers) alDeleteBuffers = nullptr;
    decltype(&::alBufferData) alBufferData = nullptr;
    decltype(&::alGenSources) alGenSources = nullptr;
    decltype(&::alDeleteSources) alDeleteSources = nullptr;
    decltype(&::alSourcef) alSourcef = nullptr;
    decltype(&::alSourcei) alSourcei = nullptr;
    decltype(&::alSource3f) alSource3f = nullptr;
    decltype(&::alGetSourcei) alGetSourcei = nullptr;
    decltype(&::alSourcePlay) alSourcePlay = nullptr;
    decltype(&::alSourcePause) alSourcePause = nullptr;
    decltype(&::alSourceStop) alSourceStop = nullptr;
    decltype(&::alListenerf) alListenerf = nullptr;
};

// Opened once per process (thread-safe); null with the reason in `why` when it cannot be.
const OpenAlLibrary* openAlLibrary(std::string& why);

} // namespace furrow
