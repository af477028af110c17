/*
 * Fills one table of OpenAL function pointers and hands it to whoever opens a sound device. On
 * Android the table takes the addresses of linked functions; elsewhere the library is opened at
 * run time and each call is looked up by name. Either way open() runs once, and its result, good
 * or bad, is kept in a static.
 */
#include "engine/audio/OpenAlLibrary.h"

#include "engine/core/DynamicLibrary.h"

namespace furrow {

namespace {

using Opened = OpenedLibrary<OpenAlLibrary>;

#ifdef __ANDROID__
// The phone's build links the library into the game.
Opened open() {
    Opened o;
    // The list is matched to the struct's fields by position. Several neighbours share a
    // signature, such as alSourcePlay, alSourcePause and alSourceStop, so a swapped pair would
    // still compile; keep both in the same order.
    o.calls = {&::alcOpenDevice,
               &::alcCloseDevice,
               &::alcCreateContext,
               &::alcDestroyContext,
               &::alcMakeContextCurrent,
               &::alcGetString,
               &::alGetError,
               &::alGenBuffers,
               &::alDeleteBuffers,
               &::alBufferData,
               &::alGenSources,
               &::alDeleteSources,
               &::alSourcef,
               &::alSourcei,
               &::alSource3f,
               &::alGetSourcei,
               &::alSourcePlay,
               &::alSourcePause,
               &::alSourceStop,
               &::alListenerf};
    return o;
}
#else
Opened open() {
    Opened o;
    void* handle = openLibrary(FURROW_OPENAL_LIBRARY, o.error);
    if (!handle) {
        o.error = "the sound library could not be opened: " + o.error;
        return o;
    }
    OpenAlLibrary& c = o.calls;
    // The chain ends at the first name that is not found, so one missing call fails the whole
    // table. A call added to the struct needs a line here and an entry in the Android list, or its
    // pointer stays null.
    const bool all =
        findCall(handle, "alcOpenDevice", c.alcOpenDevice) &&
        findCall(handle, "alcCloseDevice", c.alcCloseDevice) &&
        findCall(handle, "alcCreateContext", c.alcCreateContext) &&
        findCall(handle, "alcDestroyContext", c.alcDestroyContext) &&
        findCall(handle, "alcMakeContextCurrent", c.alcMakeContextCurrent) &&
        findCall(handle, "alcGetString", c.alcGetString) && findCall(handle, "alGetError", c.alGetError) &&
        findCall(handle, "alGenBuffers", c.alGenBuffers) &&
        findCall(handle, "alDeleteBuffers", c.alDeleteBuffers) &&
        findCall(handle, "alBufferData", c.alBufferData) &&
        findCall(handle, "alGenSources", c.alGenSources) &&
        findCall(handle, "alDeleteSources", c.alDeleteSources) &&
        findCall(handle, "alSourcef", c.alSourcef) && findCall(handle, "alSourcei", c.alSourcei) &&
        findCall(handle, "alSource3f", c.alSource3f) && findCall(handle, "alGetSourcei", c.alGetSourcei) &&
        findCall(handle, "alSourcePlay", c.alSourcePlay) &&
        findCall(handle, "alSourcePause", c.alSourcePause) &&
        findCall(handle, "alSourceStop", c.alSourceStop) && findCall(handle, "alListenerf", c.alListenerf);
    if (!all) {
        o.error = std::string("the sound library ") + FURROW_OPENAL_LIBRARY + " lacks a call we make";
    }
    return o;
}
#endif

} // namespace

const OpenAlLibrary* openAlLibrary(std::string& why) {
    // A failed open is remembered as well: later calls do not try again in the same process.
    static const Opened opened = open();
    return opened.get(why);
}

} // namespace furrow
