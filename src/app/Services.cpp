/*
 * Builds the engine services of one run inside a World and gives the driver text commands that act
 * on them. The world half registers assets, loads the configuration and installs input, physics,
 * audio and the ad networks; the device half then finds that Config and the ChaseCameraView in the
 * World, so it has to come second. Both halves read the same ServiceSettings, where a null device
 * or a failed audio output narrows what gets set up. The commands look up their services when they
 * run, not when they are added, and answer with text that begins with "ok" or "error".
 */
#include "app/Services.h"

#include <charconv>

#include "app/ChaseCameraView.h"
#include "app/Driver.h"
#include "app/ObjectPath.h"
#include "engine/anim/Motion.h"
#include "engine/audio/AudioAssets.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpenAlOutput.h"
#include "engine/audio/WaveFileOutput.h"
#include "engine/core/ContentReader.h"
#include "engine/core/World.h"
#include "engine/device/DesktopDevice.h"
#include "engine/device/DesktopHooks.h"
#include "engine/device/DesktopOverlay.h"
#include "engine/device/Device.h"
#include "engine/device/PlatformDevice.h"
#include "engine/input/AppFocus.h"
#include "engine/input/InputState.h"
#include "engine/input/SdlInput.h"
#include "engine/kit/DrivingKit.h"
#include "engine/kit/Vehicle.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/EffectsPass.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderProgram.h"
#include "engine/scene/ContentCheck.h"
#include "engine/scene/PreparedSceneFile.h"
#include "engine/scene/SceneFileSource.h"
#include "engine/sdk/Config.h"
#include "engine/sdk/LocalAdScreen.h"
#include "engine/sdk/SdkServices.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiAssets.h"
#include "engine/ui/UiLayout.h"
#include "engine/web/WebPictures.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace furrow::app {

namespace {

// Hands the window's events to the input for as long as the World lives.
struct WindowEvents {
    WindowEvents(GraphicsDevice& d, int id) : device(d), listener(id) {}
    // Copying is ruled out because two owners of one listener id would each remove it.
    WindowEvents(const WindowEvents&) = delete;
    WindowEvents& operator=(const WindowEvents&) = delete;
    // The device is held by reference, so it has to outlive the World that owns this object.
    ~WindowEvents() { device.removeEventListener(listener); }
    GraphicsDevice& device;
    int listener;
};

// Null means a silent run. AudioChoice::None returns it at once and logs nothing; a failed open
// breaks out of the switch to the shared log line, with the reason in why. The caller also uses
// the null to decide whether sounds are composed at all.
std::unique_ptr<AudioOutput> openAudio(World& world, const ServiceSettings& settings) {
    std::string why;
    switch (settings.audio) {
    case AudioChoice::None:
        return nullptr;
    case AudioChoice::Device:
        if (auto out = OpenAlOutput::open(why)) {
            world.log().line("audio: " + out->deviceName());
            return out;
        }
        break;
    case AudioChoice::WaveFile:
        if (auto out = WaveFileOutput::open(settings.audioWave, 44100, why)) {
            return out;
        }
        break;
    }
    world.log().line("audio: " + why + "; the game goes on without sound");
    return nullptr;
}

} // namespace

void registerAssets(World& world) {
    registerUiAssets(world);
    registerAudioAssets(world, ClipSounds::Unheard);
}

void installWorldServices(World& world, const ServiceSettings& settings) {
    // Generated assets are made once and kept with the stored settings.
    const DiskCache cache(settings.dataDir / "cache");
    // The error_code overload reports a file system failure instead of throwing it, so a folder
    // that cannot be deleted does not stop the start.
    std::error_code ignored;
    std::filesystem::remove_all(settings.dataDir / "texture-cache",
                                ignored); // where earlier versions kept them
    registerUiAssets(world);
    // Opened before the audio assets are registered, because whether there is an output decides
    // between Heard and Unheard. It is kept here until the AudioSystem exists to take it.
    auto output = openAudio(world, settings);
    // A run with nothing to hear the sounds never composes them.
    registerAudioAssets(world, output ? ClipSounds::Heard : ClipSounds::Unheard, cache);
    // shipped may refer to this local reader, so it must not be kept past this call. The scene
    // source lives longer and is therefore given the shared pointer or the folder path instead.
    const DirectoryReader folders;
    const ContentReader& shipped = settings.packaged ? *settings.packaged : folders;
    world.setSceneSource(settings.packaged ? std::make_shared<SceneFileSource>(settings.packaged)
                                           : std::make_shared<SceneFileSource>(settings.contentDir));

    std::vector<std::string> configFiles{settings.baseConfig.string()};
    if (settings.configFile) {
        configFiles.push_back(settings.configFile->string());
    }
    ConfigLoad config = loadConfig(shipped, configFiles, processEnvironment(), processEnvironmentNames());
    for (const auto& m : config.messages) {
        world.log().line("config: " + m);
    }
    // Applied after loading, so it wins over what the files or the environment say, and before the
    // Config is moved into the World.
    if (settings.noAds) {
        config.config.localAds.enabled = false;
    }
    world.install<Config>(std::move(config.config));

    world.install<RenderAssets>(world.assets()).setTextureCache(TextureCache(cache));
    InputState::install(world);
    PhysicsWorld::install(world);
    DrivingKit::install(world);
    world.install<ChaseCameraView>();
    installMotion(world);
    EventSystem::of(world);
    AudioSystem& audio = AudioSystem::of(world);
    // The move empties output, so nothing after this may test it. Without an output the
    // AudioSystem is still there, and code that asks for it needs no special case.
    if (output) {
        audio.setOutput(std::move(output));
    }
    // Away from the window, the sound stops; the level controller pauses its level as well.
    AppFocus::of(world).subscribe([&audio](bool focused) { audio.listener().setSuspended(!focused); });
    installLocalSdk(world, settings.dataDir);
}

void installDeviceServices(World& world, const ServiceSettings& settings) {
    // Dereferenced without a check: installWorldServices must already have put a Config into this
    // World.
    const Config& installed = *world.find<Config>();
    // Set on the class, not on an object, and ahead of the renderer, so the cache is in place for
    // any program built from here on.
    if (settings.device) {
        ShaderProgram::setBinaryCache(DiskCache(settings.dataDir / "cache"));
    }
    Renderer& renderer = installRenderer(world, settings.device);
    // This takes the renderer out of the frame's systems but not out of the World, so
    // takeScreenshot can still find it and draw on request.
    if (!settings.drawEachFrame) {
        world.removeSystem(renderer);
    }
    renderer.setCameraPoseSource(world.find<ChaseCameraView>());
    auto& device = installDevice(world, platformDevice(world.log(), installed.pageAddresses()));

    // Without a device, or with a renderer that is not ready, effects, overlay and window input
    // are all left out, and the run goes on without them.
    if (GraphicsDevice* window = settings.device; window && renderer.ready()) {
        installEffects(world, renderer);
        installDesktopOverlay(world, renderer);
        if (settings.drawEachFrame) {
            // Pictures from the web only where a player looks: headless runs, tests and the
            // driver stay off the network and repeat exactly.
            WebFetchLimits web;
            web.timeoutSeconds = installed.web.timeoutSeconds;
            world.install<WebPictures>(web);
            // Only a DesktopDevice takes these hooks; for another platform's device the cast gives
            // null and the step is skipped.
            if (auto* desktop = dynamic_cast<DesktopDevice*>(&device)) {
                desktop->setHooks(desktopHooks(*window));
            }
            // Asks the window for both sizes at each call, so a resize is followed. The two can
            // differ: on a high-density display an 800 by 600 window may have a 1600 by 1200
            // frame, and pointer positions then need scaling between them.
            auto geometry = [window] {
                PixelSize w = window->windowSize(), f = window->frameSize();
                return WindowGeometry{{static_cast<float>(w.width), static_cast<float>(w.height)},
                                      {static_cast<float>(f.width), static_cast<float>(f.height)}};
            };
            auto& input = world.install<SdlInput>(world, geometry, true);
            // The listener refers to the SdlInput that the World owns. Handing its id to
            // WindowEvents ties its removal to the World, so the window does not go on calling it
            // afterwards.
            int id = window->addEventListener([&input](const SDL_Event& e) { input.handle(e); });
            world.install<WindowEvents>(*window, id);
        }
    }
}

namespace {

// The main textures of the materials that mesh renderers in a scene document name.
void collectTextures(const nlohmann::json& j, const RenderAssets& assets,
                     std::vector<std::string_view>& out) {
    if (j.is_object()) {
        // Both fields are looked up before either is used, since a scene document may leave them
        // out. A renderer without a material, or with one that is not a string, adds nothing.
        auto type = j.find("type"), material = j.find("material");
        if (type != j.end() && *type == "MeshRenderer" && material != j.end() && material->is_string()) {
            if (const Material* m = assets.material(material->get_ref<const std::string&>())) {
                // The list holds views, not copies, so it is good only while the materials keep
                // these names.
                out.push_back(m->mainTexture.name);
                if (m->surface.variation > 0) {
                    out.push_back("noise"); // the lit programs' ground blotches
                }
            }
        }
    }
    // Walks the values of objects as well as the items of arrays, so renderers are found at any
    // depth. Duplicates stay in: two renderers sharing a material with a variation above 0 add
    // four entries, its texture twice and "noise" twice.
    if (j.is_structured()) {
        for (const auto& child : j) {
            collectTextures(child, assets, out);
        }
    }
}

} // namespace

// Empty when no scene is prepared, when the prepared scene is not a PreparedSceneFile, or when
// RenderAssets is not installed yet.
std::vector<std::string_view> loadedSceneTextures(const World& world) {
    std::vector<std::string_view> names;
    const auto* prepared = dynamic_cast<const PreparedSceneFile*>(world.preparedScene());
    const RenderAssets* assets = world.find<RenderAssets>();
    if (prepared && assets) {
        for (const auto& document : prepared->documents) {
            collectTextures(document, *assets, names);
        }
    }
    return names;
}

// Call it after installWorldServices and once the scene is prepared. Without RenderAssets it does
// nothing, and without a prepared scene it passes on an empty list.
void prepareSceneTextures(World& world) {
    if (const RenderAssets* assets = world.find<RenderAssets>()) {
        assets->prepareTextures(loadedSceneTextures(world));
    }
}

void installServices(World& world, const ServiceSettings& settings) {
    installWorldServices(world, settings);
    installDeviceServices(world, settings);
}

namespace {

// The space is added only when something follows, so a script can compare a bare "ok" exactly.
std::string ok(const std::string& rest = {}) {
    return rest.empty() ? "ok" : "ok " + rest;
}
std::string error(const std::string& why) {
    return "error " + why;
}

// Resolves the path, then asks the object for its Control component. Both failures return null
// with why filled in, ready to be passed to error(); on success why is left as it was.
template <class Control>
Control* controlAt(World& world, const std::string& path, std::string& why) {
    Object* o = resolveObjectPath(world, path);
    if (!o) {
        why = "no object '" + path + "'";
        return nullptr;
    }
    auto* c = o->getComponent<Control>();
    if (!c) {
        why = "object '" + o->path() + "' has no " + TypeRegistry::instance().of<Control>().name;
    }
    return c;
}

} // namespace

namespace {

// A video with 12.5 seconds left and two more ads waiting reads "video 12.50 skip +2"; an
// interstitial that cannot be closed yet reads "interstitial 3.00 wait". canClose plays no part
// for a video, and the count is left off when it is zero.
std::string describe(const FullScreenView& v) {
    const bool video = v.kind == FullScreenKind::Video;
    char left[32];
    std::snprintf(left, sizeof left, "%.2f", static_cast<double>(v.secondsLeft));
    std::string out = std::string(video ? "video " : "interstitial ") + left + " " +
                      (video        ? "skip"
                       : v.canClose ? "close"
                                    : "wait");
    return v.waiting ? out + " +" + std::to_string(v.waiting) : out;
}

// The offline networks' full-screen ad, acted on as a player would: its close and skip buttons,
// or watching it to its end.
void addAdScreenCommands(Driver& driver, World& world) {
    using Args = std::vector<std::string>;
    // Looked up afresh for each command; null covers both a run without SdkServices and one
    // without an ad screen.
    auto screen = [&world]() -> LocalAdScreen* {
        SdkServices* sdk = SdkServices::find(world);
        return sdk ? sdk->adScreen() : nullptr;
    };
    driver.add("ad", [screen](const Args&) {
        LocalAdScreen* s = screen();
        auto view = s ? s->fullScreen() : std::nullopt;
        return view ? ok(describe(*view)) : ok("none");
    });
    driver.add("ad-close", [screen](const Args&) {
        LocalAdScreen* s = screen();
        auto view = s ? s->fullScreen() : std::nullopt;
        // view is empty whenever s is null, so getting past this check also proves that s can be
        // used below.
        if (!view || view->kind != FullScreenKind::Interstitial) {
            return error("ad-close: no interstitial on screen");
        }
        return s->close() ? ok()
                          : error("ad-close: the close button is not there yet (" + describe(*view) + ")");
    });
    driver.add("ad-skip", [screen](const Args&) {
        LocalAdScreen* s = screen();
        return s && s->skip() ? ok() : error("ad-skip: no video playing");
    });
    // Runs whole World frames inside the command, so the game moves on before the reply is given.
    // The reply is the number of frames run.
    driver.add("ad-watch", [screen, &driver, &world](const Args&) {
        LocalAdScreen* s = screen();
        auto view = s ? s->fullScreen() : std::nullopt;
        if (!view) {
            return error("ad-watch: no ad on screen");
        }
        // Frames until this ad is done: a video plays out (and pays), an interstitial's close
        // button comes and is pressed. A new ad after it shows as a longer time left.
        const float frame = driver.frameTime();
        // An upper bound, so the loop ends even if the ad never leaves. It allows two seconds more
        // than the time shown: 5 seconds left at a frame time of 0.25 gives (5 + 2) / 0.25 = 28
        // frames.
        const long cap = static_cast<long>(std::ceil((view->secondsLeft + 2.0f) / frame));
        float last = view->secondsLeft;
        long frames = 0;
        for (; frames < cap; ++frames) {
            // Read again before each frame, since the ad may have gone or been replaced. last is
            // the previous reading, so only a rise counts as a new ad; a countdown that stands
            // still goes on until the cap.
            auto now = s->fullScreen();
            if (!now || now->secondsLeft > last) {
                break;
            }
            // Leaves before world.frame, so the frame in which the button is pressed is not
            // counted.
            if (now->kind == FullScreenKind::Interstitial && now->canClose) {
                s->close();
                break;
            }
            last = now->secondsLeft;
            world.frame(frame);
        }
        return ok(std::to_string(frames));
    });
}

} // namespace

void addServiceCommands(Driver& driver, World& world) {
    using Args = std::vector<std::string>;
    driver.add("click", [&world](const Args& a) {
        if (a.size() != 1) {
            return error("usage: click PATH");
        }
        Object* o = resolveObjectPath(world, a[0]);
        if (!o) {
            return error("no object '" + a[0] + "'");
        }
        return EventSystem::of(world).click(*o)
                   ? ok()
                   : error("'" + o->path() + "' is not an active, interactable control");
    });
    driver.add("rect", [&world](const Args& a) {
        if (a.size() != 1) {
            return error("usage: rect PATH");
        }
        Object* o = resolveObjectPath(world, a[0]);
        if (!o) {
            return error("no object '" + a[0] + "'");
        }
        // Whole pixels are enough for a script to aim at or look at a control.
        UiRect r = screenRectOf(*o);
        auto px = [](float v) {
            return std::to_string(static_cast<long>(std::lround(v)));
        };
        // Position and size are rounded separately, so their sum can miss the rounded far edge by
        // a pixel: a left edge of 10.4 and a width of 20.4 reply 10 and 20, while the far edge at
        // 30.8 rounds to 31.
        return ok(px(r.min.x) + " " + px(r.min.y) + " " + px(r.width()) + " " + px(r.height()));
    });
    driver.add("toggle", [&world](const Args& a) {
        if (a.size() != 1) {
            return error("usage: toggle PATH");
        }
        std::string why;
        auto* t = controlAt<Toggle>(world, a[0], why);
        if (!t) {
            return error(why);
        }
        // A click flips the toggle whatever its state, so a script that needs a certain state has
        // to read the reply, which is taken after the click.
        if (!EventSystem::of(world).click(t->object())) {
            return error("'" + t->object().path() + "' is not an active, interactable toggle");
        }
        return ok(t->isOn() ? "true" : "false");
    });
    driver.add("slide", [&world](const Args& a) {
        if (a.size() != 2) {
            return error("usage: slide PATH VALUE");
        }
        std::string why;
        auto* s = controlAt<Slider>(world, a[0], why);
        if (!s) {
            return error(why);
        }
        float v = 0;
        try {
            std::size_t used = 0;
            v = std::stof(a[1], &used);
            // stof stops at the first character it cannot use: "0.5x" gives 0.5 with used at 3,
            // and the length of 4 refuses it. It also accepts "inf" and "nan", hence the isfinite
            // test. The throw joins stof's own exceptions in the one catch below.
            if (used != a[1].size() || !std::isfinite(v)) {
                throw std::invalid_argument(a[1]);
            }
        } catch (...) {
            return error("slide: '" + a[1] + "' is not a number");
        }
        // The value is set directly, without a click through the EventSystem, so the conditions
        // for a player to move the slider are tested here.
        if (!s->object().activeInHierarchy() || !s->interactable) {
            return error("'" + s->object().path() + "' is not an active, interactable slider");
        }
        s->setValue(v);
        // Reads the value back from the slider, so the script sees what it now holds and not just
        // what was asked for.
        return ok(nlohmann::json(s->value()).dump());
    });
    driver.add("hold", [&world](const Args& a) {
        if (a.size() != 1) {
            return error("usage: hold INPUT");
        }
        InputState& input = InputState::install(world);
        // An unknown name is answered with an error here, so a misspelt input in a script does not
        // pass unnoticed.
        if (!input.knows(a[0])) {
            return error("hold: no input '" + a[0] + "'");
        }
        input.hold(a[0]);
        return ok();
    });
    driver.add("release", [&world](const Args& a) {
        if (a.size() != 1) {
            return error("usage: release INPUT");
        }
        InputState& input = InputState::install(world);
        if (!input.knows(a[0])) {
            return error("release: no input '" + a[0] + "'");
        }
        input.release(a[0]);
        return ok();
    });
    driver.add("screenshot", [&world](const Args& a) {
        if (a.size() != 1 && a.size() != 3) {
            return error("usage: screenshot FILE [WIDTH HEIGHT]");
        }
        if (a.size() == 3) {
            // A phone-sized frame, say: the interface lays itself out for it before drawing.
            auto side = [](const std::string& text) {
                int v = 0;
                auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
                // 0 marks every refusal, which works because the smallest side accepted is 16. The
                // end check refuses text such as "640px", and from_chars itself takes no leading
                // space or plus sign.
                return ec == std::errc{} && end == text.data() + text.size() && v >= 16 && v <= 4096 ? v : 0;
            };
            const int w = side(a[1]), h = side(a[2]);
            if (w == 0 || h == 0) {
                return error("screenshot: the size must be two whole numbers from 16 to 4096");
            }
            Renderer* renderer = world.find<Renderer>();
            if (!renderer || !renderer->device()) {
                return error("no screen to draw on in this run");
            }
            // Reached only when both sides are valid and there is a device. The new size stays in
            // force after the picture; this command does not set it back.
            renderer->device()->resize(w, h);
        }
        std::string why = takeScreenshot(world, a[0]);
        return why.empty() ? ok(a[0]) : error(why);
    });
    driver.add("vehicle", [&world](const Args&) {
        DrivingKit* kit = DrivingKit::find(world);
        Vehicle* v = kit ? kit->activeVehicle() : nullptr;
        if (!v) {
            return ok("none");
        }
        Vec3 p = v->transform().position();
        // Speed and position are written as JSON, so the reply looks like "ok Farm/Tractor 4.5
        // [1.0,0.0,2.0]".
        return ok(v->object().path() + " " + nlohmann::json(v->speed()).dump() + " " +
                  nlohmann::json::array({p.x, p.y, p.z}).dump());
    });
    driver.add("focus", [&world](const Args& a) {
        if (a.size() != 1 || (a[0] != "lost" && a[0] != "gained")) {
            return error("usage: focus lost|gained");
        }
        // Goes through the same AppFocus that installWorldServices subscribes to, so "lost" also
        // suspends the audio listener and "gained" resumes it.
        AppFocus::of(world).setFocused(a[0] == "gained");
        return ok(a[0]);
    });
    addAdScreenCommands(driver, world);
    driver.add("events", [&world](const Args&) {
        auto* sdk = SdkServices::find(world);
        if (!sdk || !sdk->analytics()) {
            return error("no analytics in this run");
        }
        return ok(nlohmann::json(sdk->analytics()->eventsThisRun()).dump());
    });
}

// An empty string means success, so callers test for empty and otherwise pass the text on as the
// error.
std::string takeScreenshot(World& world, const std::string& path) {
    Renderer* renderer = world.find<Renderer>();
    if (!renderer || !renderer->device()) {
        return "no screen to draw on in this run";
    }
    std::string why;
    return renderer->screenshot(world, path, why) ? std::string{} : why;
}

std::vector<std::string> checkContentFolder(const std::filesystem::path& contentDir) {
    // A World of its own, dropped on return, so the check leaves no trace in a running game. The
    // asset names have to be registered before checkContent, which is given this World to compare
    // the files with; sounds without samples and a null device are enough for that.
    World scratch;
    scratch.log().setEcho(false);
    registerAssets(scratch);
    installRenderer(scratch, nullptr); // mesh, material and texture names
    return checkContent(contentDir, scratch);
}

} // namespace furrow::app
