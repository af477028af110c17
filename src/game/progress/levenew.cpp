/*
 * Runs the level map and hands the chosen level on through the store. On start it prepares the
 * stored defaults, banners and sound, then copies "clear" into Clearupto, which Locking needs
 * before it can open buttons. A press goes through levelclickall, which checks it, stores the
 * level and scene numbers and queues one of the three SceneDelay steps. That step stores the
 * vehicle kind and asks for the next scene.
 */
#include "game/progress/levenew.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/sdk/SdkServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/progress/LevelCatalogue.h"
#include "game/progress/PrefKeys.h"
#include "game/progress/SceneNames.h"
#include "game/progress/manager.h"
#include "game/services/AnalyticsEvents.h"

#include <charconv>
#include <optional>

namespace furrowdale {

using namespace furrow;

namespace {

void checkSceneData(const levenew& map, DataFaults& faults) {
    auto noHoles = [&](std::string_view field, const auto& list) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (!list[i]) {
                faults.fault(field, "entry " + std::to_string(i) + " is empty");
            }
        }
    };
    noHoles("btn", map.btn);
    noHoles("img", map.img);
    if (map.btn.size() != static_cast<std::size_t>(kLevelCount)) {
        faults.fault("btn", "needs " + std::to_string(kLevelCount) + " level buttons, has " +
                                std::to_string(map.btn.size()));
    }
    // Level 1 has no lock, so 50 buttons go with 49 images. Locking pairs the two lists by
    // position, and a list of another length leaves some level without its button or lock.
    if (map.img.size() + 1 != map.btn.size()) {
        faults.fault("img", "needs one lock image for every level button but the first (" +
                                std::to_string(map.btn.size() > 0 ? map.btn.size() - 1 : 0) + "), has " +
                                std::to_string(map.img.size()));
    }
}

// The whole name as a decimal integer, nothing before or after it.
std::optional<int> levelNumberOf(const std::string& name) {
    // "12" gives 12. "12a" fails because parsing stops before the end, " 12" because from_chars
    // skips no spaces, and a number too large for int through `ec`. The range of levels is not
    // checked here.
    int value = 0;
    auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), value);
    if (name.empty() || ec != std::errc() || end != name.data() + name.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

FURROW_TYPE(levenew) {
    t.field("tempValOfClick", &levenew::tempValOfClick);
    t.field("LevelName", &levenew::LevelName);
    t.field("tempval", &levenew::tempval);
    t.field("img", &levenew::img);
    t.field("LoadingObj", &levenew::LoadingObj);
    t.field("AudioSrce", &levenew::AudioSrce);
    t.field("btn", &levenew::btn);
    t.field("Coinss", &levenew::Coinss);
    t.field("j", &levenew::j);
    t.field("tmp", &levenew::tmp);
    t.field("Clearupto", &levenew::Clearupto);

    t.op("Locking", &levenew::Locking);
    t.op("levelclickall", &levenew::levelclickall);
    // These three names are the ones levelclickall passes to invoke and cancelInvoke, so a renamed
    // step has to change in both places.
    t.op("SceneDelay1", &levenew::SceneDelay1);
    t.op("SceneDelay2", &levenew::SceneDelay2);
    t.op("SceneDelay3", &levenew::SceneDelay3);
    t.op("back", &levenew::back);
    t.op("SoundSpriteChecK", &levenew::SoundSpriteChecK);

    t.check(&checkSceneData);
}

void levenew::start() {
    World& w = world();
    IntStore& prefs = w.store();
    AdsManager* ads = AdsManager::instance(w);
    if (ads) {
        ads->DelaysAdInitilize();
    }
    // Withdraws an earlier request to open the shop, so the main menu does not act on it when the
    // player goes back.
    prefs.set(prefs::toshop, prefs::kToShopNothing);
    if (ads) {
        ads->Onbannerrectanglehideleftright();
        ads->Onbannerhidetop();
    }
    // Locking would open the same buttons for 0 as for 1, but applyLevelProgress opens level 2
    // only when "clear" equals 1, so the first level needs this value in the store.
    if (!prefs.has(prefs::clear)) {
        prefs.set(prefs::clear, 1);
    }
    SoundSpriteChecK();
    if (ads) {
        ads->Onbannerhidetop();
        ads->Onbannerrectanglehideleftright();
        ads->OnShowBannerbottomLeft();
    }
    // The pause sits on the global listener, so one set before this scene would still hold here.
    unpauseAudioListener(w);
    Clearupto = prefs.get(prefs::clear);
    Locking();
    if (Coinss) {
        Coinss->setText(std::to_string(prefs.get(prefs::coins)));
    }
}

// Opens levels but does not lock any, so the scene data must start with the locks shown and the
// buttons disabled. With "clear" at 3, j runs over 1 and 2: btn[1] and btn[2] (levels 2 and 3)
// become pressable and img[0] and img[1] are hidden. The button of level 1 is not touched.
void levenew::Locking() {
    // Stops at the last button: after level 50, "clear" holds 51 and nothing beyond is touched.
    for (j = 1; j < Clearupto; ++j) {
        const auto k = static_cast<std::size_t>(j);
        if (k >= btn.size()) {
            break;
        }
        if (k - 1 < img.size() && img[k - 1]) {
            img[k - 1]->setEnabled(false);
        }
        if (btn[k]) {
            btn[k]->setInteractable(true);
        }
    }
}

// The level that gets stored is the argument. The name of the pressed object must also read as a
// number, and it supplies tempValOfClick and the analytics event.
void levenew::levelclickall(int valueofint) {
    World& w = world();
    if (LoadingObj) {
        LoadingObj->setActive(true);
    }
    if (AdsManager* ads = AdsManager::instance(w)) {
        ads->OnShowBannerRectanagleLeft();
        ads->Onbannerhidebottom();
        ads->OnShowBannerTop();
        ads->OnbannerhidebottomLeft();
        ads->Onloadinggame();
    }
    LevelName = std::to_string(valueofint);

    // With nothing selected the name is empty, which levelNumberOf rejects, so that case takes the
    // same way out as a badly named button.
    Object* pressed = EventSystem::of(w).selectedObject();
    const std::string buttonName = pressed ? pressed->name() : std::string();
    std::optional<int> fromName = levelNumberOf(buttonName);
    if (!fromName || valueofint < 1 || valueofint > kLevelCount) {
        // Nothing is chosen; the loading panel goes again, or the map would hang under it.
        w.log().line("levenew: " +
                     (fromName ? "level " + LevelName + " is not a level of the map"
                               : "pressed button '" + buttonName + "' is not named by a level number") +
                     "; nothing chosen");
        if (LoadingObj) {
            LoadingObj->setActive(false);
        }
        return;
    }
    tempValOfClick = *fromName;
    logAnalyticsEvent(w, events::levelNumberClicked(buttonName));

    IntStore& prefs = w.store();
    prefs.set(prefs::LevelReal, valueofint);
    // Right as it stands for levels 1 to 9; from 10 on it is replaced below.
    prefs.set(prefs::LevelScene, valueofint);

    // Ground is the default. The drone test comes before the direct one, so a level that met both
    // would go by way of the vehicle selection.
    const char* delayed = "SceneDelay2";
    float delay = kGroundDelay;
    if (isDroneLevel(valueofint)) {
        delayed = "SceneDelay1";
        delay = kDroneDelay;
    } else if (isDirectLevel(valueofint)) {
        delayed = "SceneDelay3";
        delay = kDirectDelay;
    }
    // The levels share ten scenes by their last digit, with 0 standing for scene 10: level 23
    // plays in scene 3, levels 40 and 50 in scene 10. Below 10, tempval keeps whatever it held
    // before.
    if (valueofint >= 10) {
        tempval = valueofint % 10;
        prefs.set(prefs::LevelScene, tempval == 0 ? 10 : tempval);
    }
    // A second press while loading: the newest choice is what gets stored, so it alone may load.
    // Two pending loads would let the first one arrive with the second level's stored values.
    for (const char* pending : {"SceneDelay1", "SceneDelay2", "SceneDelay3"}) {
        // All three are cancelled because the earlier press may have been for a level of another
        // kind.
        cancelInvoke(pending);
    }
    invoke(delayed, delay);
}

void levenew::SceneDelay1() {
    world().store().set(prefs::OtherThanAttach, prefs::kDroneLevel);
    world().loadSceneAsync(std::string(scenes::CarSelection));
}

// Differs from SceneDelay1 only in the kind it stores; both lead to the vehicle selection.
void levenew::SceneDelay2() {
    world().store().set(prefs::OtherThanAttach, prefs::kGroundLevel);
    world().loadSceneAsync(std::string(scenes::CarSelection));
}

// Level scenes are named by their number, so level 23 loads scene "3". The number comes from the
// store, where levelclickall wrote it before queueing this step.
void levenew::SceneDelay3() {
    // The level scene stores the kind it really is when it starts.
    world().loadSceneAsync(std::to_string(world().store().get(prefs::LevelScene)));
    world().store().set(prefs::OtherThanAttach, prefs::kDroneLevel);
}

void levenew::back() {
    playClick();
    world().loadSceneAsync(std::string(scenes::MainMenu));
    if (AdsManager* ads = AdsManager::instance(world())) {
        ads->OnbannerhidebottomLeft();
    }
}

// Unlike applyStoredSound this stores no default: an absent "Sound" reads 0, matches neither value
// and leaves the volume alone.
void levenew::SoundSpriteChecK() {
    const int sound = world().store().get(prefs::Sound);
    if (AudioSrce && sound == prefs::kSoundOn) {
        AudioSrce->setVolume(1);
    } else if (AudioSrce && sound == prefs::kSoundOff) {
        AudioSrce->setVolume(0);
    }
}

// Plays with the sound setting off as well; it is the volume of 0 from SoundSpriteChecK that keeps
// it silent.
void levenew::playClick() const {
    if (AudioSrce) {
        AudioSrce->play();
    }
}

} // namespace furrowdale
