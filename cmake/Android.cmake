# The cross build for Android phones (the `android` preset, with the NDK's toolchain file):
# - SDL2 from its source tree (FURROW_SDL2_SOURCE_DIR), built as the shared libSDL2.so that SDL's
#   Java activity loads;
# - OpenGL ES 3, EGL, the log and android libraries from the NDK;
# - SQLite, nlohmann-json, OpenAL Soft, Bullet, libspng and FreeType as arm64-v8a builds installed
#   under FURROW_ANDROID_PREFIX (CMake packages or pkg-config files there).
# docs/ANDROID.md says how to get each.
set(FURROW_SDL2_SOURCE_DIR "$ENV{FURROW_SDL2_SOURCE_DIR}" CACHE PATH "SDL2 source tree for the Android build")
set(FURROW_ANDROID_PREFIX "$ENV{FURROW_ANDROID_PREFIX}" CACHE PATH "Prefix of the libraries built for Android")

if(NOT EXISTS "${FURROW_SDL2_SOURCE_DIR}/CMakeLists.txt")
  message(FATAL_ERROR "Android build: FURROW_SDL2_SOURCE_DIR ('${FURROW_SDL2_SOURCE_DIR}') is not an SDL2 "
                      "source tree; see docs/ANDROID.md")
endif()
if(NOT IS_DIRECTORY "${FURROW_ANDROID_PREFIX}")
  message(FATAL_ERROR "Android build: FURROW_ANDROID_PREFIX ('${FURROW_ANDROID_PREFIX}') is not a folder of "
                      "libraries built for ${ANDROID_ABI}; see docs/ANDROID.md")
endif()

set(SDL_SHARED ON CACHE BOOL "" FORCE)
set(SDL_STATIC OFF CACHE BOOL "" FORCE)
set(SDL_TEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${FURROW_SDL2_SOURCE_DIR} ${CMAKE_BINARY_DIR}/sdl2)
if(NOT TARGET SDL2::SDL2)
  add_library(SDL2::SDL2 ALIAS SDL2)
endif()

# The NDK's GLES 3 stands where the desktop's pkg-config target does.
find_library(FURROW_GLES3 GLESv3 REQUIRED)
find_library(FURROW_EGL EGL REQUIRED)
find_library(FURROW_ANDROID_LOG log REQUIRED)
add_library(PkgConfig::GLESV2 INTERFACE IMPORTED)
target_link_libraries(PkgConfig::GLESV2 INTERFACE ${FURROW_GLES3} ${FURROW_EGL} ${FURROW_ANDROID_LOG} android)

# The other libraries come from the prefix only, never from the build machine.
list(APPEND CMAKE_FIND_ROOT_PATH "${FURROW_ANDROID_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${FURROW_ANDROID_PREFIX}")
set(ENV{PKG_CONFIG_LIBDIR} "${FURROW_ANDROID_PREFIX}/lib/pkgconfig:${FURROW_ANDROID_PREFIX}/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
