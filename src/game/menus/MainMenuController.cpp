/*
 * Runs the main menu's panels, settings, coin reward and ways out to other scenes and pages.
 * start() brings the screen in line with the integer store, and the methods that save a setting
 * write to that same store. The sound toggle, the music toggle and the control mode share one
 * pattern: set the value, then run the routine that start() also uses to display it. A rewarded
 * video is asked for in one method and paid for in another. Scene references may be empty, so
 * small helpers test them before use.
 */
#include "game/menus/MainMenuController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/kit/DrivingKit.h"
#include "engine/sdk/SdkServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/ads/AdsManager.h"
#include "game/menus/ControlModeButtons.h"
#include "game/progress/PrefKeys.h"
#include "game/progress/SceneNames.h"
#include "game/progress/SoundSetting.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/DeviceBridges.h"

#include <algorithm>
#include <limits>

namespace furrowdale {

using namespace furrow;

namespace {

constexpr float kMusicVolume = 0.75f;

// An empty reference is skipped, so a scene without one of the panels still gets the rest of each
// method's work.
void show(const Ref<Object>& o, bool active) {
    if (o) {
        o->setActive(active);
    }
}

void showSprite(const Ref<Image>& image, const SpriteName& sprite) {
    if (image) {
        image->sprite = sprite;
    }
}

// The music source is reached through the AdsManager and comes back as a more general type, hence
// the cast. With no manager or no audio source, nothing changes.
void setMusicVolume(World& w, float volume) {
    if (AdsManager* ads = AdsManager::instance(w)) {
        if (auto* music = dynamic_cast<AudioSource*>(ads->musicSource())) {
            music->setVolume(volume);
        }
    }
}

// Reports each fault instead of stopping at the first: a list holding one empty entry gives two
// reports, one for the size and one for entry 0.
void checkSceneData(const MainMenuController& menu, DataFaults& faults) {
    if (menu.CoinsBundle.size() < 2) {
        faults.fault("CoinsBundle",
                     "needs the two rewarded-video buttons, has " + std::to_string(menu.CoinsBundle.size()));
    }
    for (std::size_t i = 0; i < menu.CoinsBundle.size(); ++i) {
        if (!menu.CoinsBundle[i]) {
            faults.fault("CoinsBundle", "entry " + std::to_string(i) + " is empty");
        }
    }
}

} // namespace

// The strings are separate from the C++ names. invoke() is given "ShopOpen" and
// "RewardButtonsUsable" as plain text, so the compiler would not notice if a rename left the two
// sides different.
FURROW_TYPE(MainMenuController) {
    t.field("RateUSPanel", &MainMenuController::RateUSPanel);
    t.field("MorePanel", &MainMenuController::MorePanel);
    t.field("CoinsBundle", &MainMenuController::CoinsBundle);
    t.field("TiltButton", &MainMenuController::TiltButton);
    t.field("TouchButton", &MainMenuController::TouchButton);
    t.field("SteerButton", &MainMenuController::SteerButton);
    t.field("TiltYellowSprite", &MainMenuController::TiltYellowSprite);
    t.field("TiltORignal", &MainMenuController::TiltORignal);
    t.field("SteerYellowSprite", &MainMenuController::SteerYellowSprite);
    t.field("SteerORignal", &MainMenuController::SteerORignal);
    t.field("TouchYellowSprite", &MainMenuController::TouchYellowSprite);
    t.field("TouchORignal", &MainMenuController::TouchORignal);
    t.field("MusicImage", &MainMenuController::MusicImage);
    t.field("SoundImage", &MainMenuController::SoundImage);
    t.field("SoundSource", &MainMenuController::SoundSource);
    t.field("ClickSound", &MainMenuController::ClickSound);
    t.field("musicOnSprite", &MainMenuController::musicOnSprite);
    t.field("musicOffSprite", &MainMenuController::musicOffSprite);
    t.field("soundOnSprite", &MainMenuController::soundOnSprite);
    t.field("soundOffSprite", &MainMenuController::soundOffSprite);
    t.field("AudioSrce", &MainMenuController::AudioSrce);
    t.field("Setings", &MainMenuController::Setings);
    t.field("SoundToggle", &MainMenuController::SoundToggle);
    t.field("MusicToggle", &MainMenuController::MusicToggle);
    t.field("coins", &MainMenuController::coins);
    t.field("QuitPanel", &MainMenuController::QuitPanel);
    t.field("PrivacyPanel", &MainMenuController::PrivacyPanel);
    t.field("ShopPanel", &MainMenuController::ShopPanel);
    t.field("MenuPanel", &MainMenuController::MenuPanel);

    t.op("StartGame", &MainMenuController::StartGame);
    t.op("SettingPanel", &MainMenuController::SettingPanel);
    t.op("SoundSpriteChecfFun", &MainMenuController::SoundSpriteChecfFun);
    t.op("MusicSpriteChecfFun", &MainMenuController::MusicSpriteChecfFun);
    t.op("ChangeControls", &MainMenuController::ChangeControls);
    t.op("ChecCurrentControl", &MainMenuController::ChecCurrentControl);
    t.op("SoundSpriteChecK", &MainMenuController::SoundSpriteChecK);
    t.op("SoundChangeButtonClick", &MainMenuController::SoundChangeButtonClick);
    t.op("MusicChangeButtonClick", &MainMenuController::MusicChangeButtonClick);
    t.op("ShopOpen", &MainMenuController::ShopOpen);
    t.op("ShopOpenClose", &MainMenuController::ShopOpenClose);
    t.op("ShowRewardedVideoBothNetworks", &MainMenuController::ShowRewardedVideoBothNetworks);
    t.op("FinishResultOfRewardMainMenu", &MainMenuController::FinishResultOfRewardMainMenu);
    t.op("RewardButtonsUsable", &MainMenuController::RewardButtonsUsable);
    t.op("PrivacyOpen", &MainMenuController::PrivacyOpen);
    t.op("PrivacyOpenClose", &MainMenuController::PrivacyOpenClose);
    t.op("PrivacyPolicy", &MainMenuController::PrivacyPolicy);
    t.op("OPenPanel", &MainMenuController::OPenPanel);
    t.op("ClosePanel", &MainMenuController::ClosePanel);
    t.op("Rate_us", &MainMenuController::Rate_us);
    t.op("MoreGames", &MainMenuController::MoreGames);
    t.op("shareText", &MainMenuController::shareText);
    t.op("Quit", &MainMenuController::Quit);
    t.op("QuitYes", &MainMenuController::QuitYes);
    t.op("QuitNo", &MainMenuController::QuitNo);
    t.op("PlayerPrefDElletAll", &MainMenuController::PlayerPrefDElletAll);

    t.check(&checkSceneData);
}

void MainMenuController::start() {
    World& w = world();
    IntStore& prefs = w.store();
    AdsManager* ads = AdsManager::instance(w);
    if (body.empty()) {
        body = pageAddress(w, GamePage::Store);
    }

    // A one-time request, set for example by OlderVehicleSelector::GoToShop(). The flag is cleared
    // once read, or each later visit would open the shop again. The short delay lets the rest of
    // start() finish, so SoundSource is set by the time ShopOpen() plays its click.
    if (prefs.get(prefs::toshop) == prefs::kToShopOpen) {
        invoke("ShopOpen", kShopOnArrivalDelay);
        prefs.set(prefs::toshop, prefs::kToShopNothing);
    }
    if (ads) {
        ads->OnShowBannerTop();
        ads->DelaysAdInitilize();
    }
    setRewardButtonsUsable(true);
    if (ads) {
        ads->OnShowBannerTop();
        ads->Onbannerrectanglehideleftright();
    }
    SoundSpriteChecK();
    ChecCurrentControl();
    w.time().setTimeScale(1);
    coinvar = prefs.get(prefs::coins);
    showCoins(coinvar);
    SoundSource = object().getComponent<AudioSource>();
    if (ads) {
        ads->OnbannerhidebottomLeft();
    }

    // has() tells a missing key from a stored value: without a key, music starts as on and that is
    // saved, while a player's own "off" is kept.
    if (!prefs.has(prefs::MusicOnOff)) {
        prefs.set(prefs::MusicOnOff, prefs::kMusicOn);
    }
    applyMusic(prefs.get(prefs::MusicOnOff));
}

void MainMenuController::click() const {
    if (SoundSource && !ClickSound.empty()) {
        SoundSource->playOneShot(ClickSound);
    }
}

void MainMenuController::showCoins(int balance) {
    if (coins) {
        coins->setText(std::to_string(balance));
    }
}

// --- Screens ----------------------------------------------------------------------------------------

void MainMenuController::StartGame() {
    click();
    show(QuitPanel, false);
    world().loadSceneAsync(std::string(scenes::LevelSelect));
    if (AdsManager* ads = AdsManager::instance(world())) {
        ads->OnHomeButton();
    }
}

void MainMenuController::SettingPanel() {
    click();
    show(QuitPanel, false);
    show(MenuPanel, false);
    show(Setings, true);
    if (AdsManager* ads = AdsManager::instance(world())) {
        ads->OnShowBannerRectanagleLeft();
    }
    logAnalyticsEvent(world(), events::kSetting);
}

// The shop lies over the menu: MenuPanel is not hidden, so ShopOpenClose() has just the shop to
// put away. The ad calls swap the top banner for the bottom one, and closing swaps them back.
void MainMenuController::ShopOpen() {
    click();
    show(ShopPanel, true);
    if (AdsManager* ads = AdsManager::instance(world())) {
        ads->Onbannerrectanglehideleftright();
        ads->OnShowBannerbottom();
        ads->Onbannerhidetop();
    }
    logAnalyticsEvent(world(), events::kShopVisit);
}

void MainMenuController::ShopOpenClose() {
    click();
    show(ShopPanel, false);
    if (AdsManager* ads = AdsManager::instance(world())) {
        ads->Onbannerhidebottom();
        ads->OnShowBannerTop();
    }
}

void MainMenuController::PrivacyOpen() {
    click();
    show(PrivacyPanel, true);
    if (AdsManager* ads = AdsManager::instance(world())) {
        ads->OnShowBannerRectanagleLeft();
    }
}

void MainMenuController::PrivacyOpenClose() {
    click();
    show(PrivacyPanel, false);
    if (AdsManager* ads = AdsManager::instance(world())) {
        ads->Onbannerrectanglehideleftright();
    }
}

void MainMenuController::PrivacyPolicy() {
    click();
    openGamePage(world(), GamePage::Privacy);
    PrivacyOpenClose();
}

void MainMenuController::OPenPanel(const std::string& panelname) {
    show(panelname == "rate" ? RateUSPanel : MorePanel, true);
    if (AdsManager* ads = AdsManager::instance(world())) {
        ads->OnShowBannerRectanagleLeft();
    }
}

// The test is the reverse of the one in OPenPanel(): there anything but "rate" means the
// more-games panel, here anything but "more" means the rating panel. Pass exactly one of these two
// words, since another, say "info", would open one panel and close the other.
void MainMenuController::ClosePanel(const std::string& panelname) {
    show(panelname == "more" ? MorePanel : RateUSPanel, false);
    if (AdsManager* ads = AdsManager::instance(world())) {
        ads->Onbannerrectanglehideleftright();
    }
}

void MainMenuController::Rate_us() {
    click();
    // Saved on the tap itself; nothing here learns whether a rating was given.
    world().store().set(prefs::Rate_us, prefs::kRated);
    openGamePage(world(), GamePage::Store);
    ClosePanel("rate");
    logAnalyticsEvent(world(), events::kRateUs);
}

void MainMenuController::MoreGames() {
    click();
    openGamePage(world(), GamePage::Developer);
    ClosePanel("more");
}

void MainMenuController::shareText() {
    click();
    // The qualified name is needed: inside the class, plain shareText finds this method, which
    // takes no arguments and hides the free function.
    furrowdale::shareText(world(), subject, body);
}

void MainMenuController::Quit() {
    if (AdsManager* ads = AdsManager::instance(world())) {
        ads->Onlevelquit();
    }
    click();
    // The dialog replaces whichever panel was open, without remembering which. QuitNo() therefore
    // returns to the menu panel even when the player came from the settings.
    show(QuitPanel, true);
    show(MenuPanel, false);
    show(Setings, false);
    if (AdsManager* ads = AdsManager::instance(world())) {
        ads->OnShowBannerRectanagleLeft();
    }
    logAnalyticsEvent(world(), events::kExit);
}

void MainMenuController::QuitYes() {
    click();
    if (Device* device = findDevice(world())) {
        device->quit();
    } else {
        world().log().line("MainMenuController: no device to quit through");
    }
}

void MainMenuController::QuitNo() {
    click();
    show(QuitPanel, false);
    show(MenuPanel, true);
    show(Setings, false);
    // Quit() leaves the privacy panel as it is, so it may still be open under the dialog; closing
    // it here brings the player back to the plain menu.
    PrivacyOpenClose();
    if (AdsManager* ads = AdsManager::instance(world())) {
        ads->Onbannerrectanglehideleftright();
    }
}

// Clears the whole store, coins and vehicle unlocks included, not just the settings. The next
// start() then finds no music key and saves music as on.
void MainMenuController::PlayerPrefDElletAll() {
    world().store().clearAll();
}

// --- Sound, music and the control mode ------------------------------------------------------------

void MainMenuController::SoundSpriteChecK() {
    // Works from the stored value, so a caller has to save a new setting first, as
    // SoundSpriteChecfFun() does.
    applyStoredSound(world().store(), {AudioSrce, SoundImage, SoundToggle, soundOnSprite, soundOffSprite});
}

void MainMenuController::SoundSpriteChecfFun() {
    const bool on = SoundToggle && SoundToggle->isOn();
    world().store().set(prefs::Sound, on ? prefs::kSoundOn : prefs::kSoundOff);
    showSprite(SoundImage, on ? soundOnSprite : soundOffSprite);
    SoundSpriteChecK();
}

// Sets toggle, volume and icon from one stored number, so the three agree. It takes the number and
// not a bool because a third value must leave all of them alone.
void MainMenuController::applyMusic(int stored) {
    if (stored != prefs::kMusicOn && stored != prefs::kMusicOff) {
        return; // neither on nor off: left as the scene has it
    }
    const bool on = stored == prefs::kMusicOn;
    if (MusicToggle) {
        // Set without a notification: a change made by code must not come back as if the player
        // had flipped the toggle.
        MusicToggle->setIsOnWithoutNotify(on);
    }
    setMusicVolume(world(), on ? kMusicVolume : 0.0f);
    showSprite(MusicImage, on ? musicOnSprite : musicOffSprite);
}

void MainMenuController::MusicSpriteChecfFun() {
    IntStore& prefs = world().store();
    const bool on = MusicToggle && MusicToggle->isOn();
    prefs.set(prefs::MusicOnOff, on ? prefs::kMusicOn : prefs::kMusicOff);
    applyMusic(prefs.get(prefs::MusicOnOff));
}

void MainMenuController::SoundChangeButtonClick() {
    click();
    IntStore& prefs = world().store();
    const int sound = prefs.get(prefs::Sound);
    if (sound == 0 || sound == prefs::kSoundOn) {
        // 0 is neither on nor off for the volume: only the icon says on.
        prefs.set(prefs::Sound, 0);
        showSprite(SoundImage, soundOnSprite);
    } else if (SoundImage) {
        showSprite(SoundImage, SoundImage->sprite == soundOnSprite ? soundOffSprite : soundOnSprite);
    }
}

void MainMenuController::MusicChangeButtonClick() {}

void MainMenuController::ChangeControls(const std::string& ControlName) {
    click();
    // An unknown name gives no mode, and without a driving kit there is nowhere to set one; either
    // way the mode stays as it was. The highlight is then drawn from the kit's own mode, not from
    // ControlName, so it shows what is in force.
    if (auto mode = controlModeNamed(ControlName)) {
        if (auto* kit = DrivingKit::find(world())) {
            kit->setControlMode(static_cast<int>(*mode));
        }
    }
    ChecCurrentControl();
}

void MainMenuController::ChecCurrentControl() {
    if (auto* kit = DrivingKit::find(world())) {
        // Filled by position: three images, then a yellow and an original sprite each for tilt,
        // touch and steer. The sprite fields are declared as tilt, steer, touch, so following the
        // declaration order here would mix them up.
        highlightControlMode({TiltButton, TouchButton, SteerButton, TiltYellowSprite, TiltORignal,
                              TouchYellowSprite, TouchORignal, SteerYellowSprite, SteerORignal},
                             kit->controlMode());
    }
}

// --- The shop's videos ---------------------------------------------------------------------------

void MainMenuController::setRewardButtonsUsable(bool usable) const {
    // Covers entries 0 and 1, or fewer in a shorter list: with one entry the limit is min(2, 1) =
    // 1. Empty entries and objects without a Button are passed over.
    for (std::size_t i = 0; i < std::min<std::size_t>(2, CoinsBundle.size()); ++i) {
        if (CoinsBundle[i]) {
            if (auto* button = CoinsBundle[i]->getComponent<Button>()) {
                button->setInteractable(usable);
            }
        }
    }
}

// Asks for the video but adds no coins; FinishResultOfRewardMainMenu() does that. The event is
// logged even when there is no ads manager.
void MainMenuController::ShowRewardedVideoBothNetworks() {
    if (AdsManager* ads = AdsManager::instance(world())) {
        ads->ShowPrimaryRewardedBackWithSecondary();
    }
    logAnalyticsEvent(world(), events::kRewardVideo);
}

// Adds 250 to the stored balance, not to coinvar, which is the copy on display: 100 becomes 350.
// Near the limit, 2147483500 + 250 = 2147483750 does not fit in 32 bits and is held at 2147483647.
void MainMenuController::FinishResultOfRewardMainMenu() {
    IntStore& prefs = world().store();
    // Widened and held in range: a changed file must not wrap the balance round.
    const std::int64_t balance = std::clamp<std::int64_t>(
        std::int64_t{prefs.get(prefs::coins)} + kRewardCoins, std::numeric_limits<std::int32_t>::min(),
        std::numeric_limits<std::int32_t>::max());
    prefs.set(prefs::coins, static_cast<std::int32_t>(balance));
    coinvar = static_cast<int>(balance);
    showCoins(coinvar);
    // Switched off for the length of kRewardButtonsPause, so another video cannot be started from
    // these buttons straight after a reward.
    setRewardButtonsUsable(false);
    invoke("RewardButtonsUsable", kRewardButtonsPause);
    showToast(world(), "Reward has been Added");
}

// A form without an argument, for the delayed call by name that ends the pause.
void MainMenuController::RewardButtonsUsable() {
    setRewardButtonsUsable(true);
}

} // namespace furrowdale
