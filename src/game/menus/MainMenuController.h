#pragma once
// The main menu ("MainMenu"): start (on to the level map), settings (sound, music, the control
// mode), the shop that pays coins for a watched video, privacy, rate-us and more-games panels,
// share, and the quit dialog. Everything it changes is stored at once.

#include "engine/core/Behaviour.h"
#include "engine/core/FieldCodec.h"

#include <string>
#include <vector>

namespace furrow {
class AudioSource;
class Image;
class Text;
class Toggle;
} // namespace furrow

namespace furrowdale {

class MainMenuController : public furrow::Behaviour {
  public:
    template <class T>
    using Ref = furrow::Ref<T>;
    using Object = furrow::Object;

    static constexpr int kRewardCoins = 250;
    static constexpr float kRewardButtonsPause = 2.0f;
    static constexpr float kShopOnArrivalDelay = 0.1f;

    // --- Scene data, in declaration order ------------------------------------------------------
    Ref<Object> RateUSPanel;
    Ref<Object> MorePanel;
    std::vector<Ref<Object>> CoinsBundle; // entries 0 and 1: the rewarded-video buttons
    Ref<furrow::Image> TiltButton;
    Ref<furrow::Image> TouchButton;
    Ref<furrow::Image> SteerButton;
    furrow::SpriteName TiltYellowSprite;
    furrow::SpriteName TiltORignal;
    furrow::SpriteName SteerYellowSprite;
    furrow::SpriteName SteerORignal;
    furrow::SpriteName TouchYellowSprite;
    furrow::SpriteName TouchORignal;
    Ref<furrow::Image> MusicImage;
    Ref<furrow::Image> SoundImage;
    Ref<furrow::AudioSource> SoundSource; // replaced at start by the source on this object
    furrow::ClipName ClickSound;
    furrow::SpriteName musicOnSprite;
    furrow::SpriteName musicOffSprite;
    furrow::SpriteName soundOnSprite;
    furrow::SpriteName soundOffSprite;
    Ref<furrow::AudioSource> AudioSrce;

  private:
    std::string subject = "Furrowdale";

  public:
    Ref<Object> Setings;

  private:
    std::string body; // the game's store page, from the settings

  public:
    Ref<furrow::Toggle> SoundToggle;
    Ref<furrow::Toggle> MusicToggle;
    Ref<furrow::Text> coins;
    Ref<Object> QuitPanel;
    Ref<Object> PrivacyPanel;
    Ref<Object> ShopPanel;
    Ref<Object> MenuPanel;

  private:
    int coinvar = 0;

  public:
    void StartGame();
    void SettingPanel();
    void SoundSpriteChecfFun();
    void MusicSpriteChecfFun();
    void ChangeControls(const std::string& ControlName);
    void ChecCurrentControl();
    void SoundSpriteChecK();
    void SoundChangeButtonClick();
    void MusicChangeButtonClick();
    void ShopOpen();
    void ShopOpenClose();
    void ShowRewardedVideoBothNetworks();
    void FinishResultOfRewardMainMenu();
    // The rewarded-video buttons usable again, after the pause that follows a reward.
    void RewardButtonsUsable();
    void PrivacyOpen();
    void PrivacyOpenClose();
    void PrivacyPolicy();
    void OPenPanel(const std::string& panelname);
    void ClosePanel(const std::string& panelname);
    void Rate_us();
    void MoreGames();
    void shareText();
    void Quit();
    void QuitYes();
    void QuitNo();
    void PlayerPrefDElletAll();

  protected:
    void start() override;

  private:
    void click() const;
    void setRewardButtonsUsable(bool usable) const;
    void showCoins(int balance);
    void applyMusic(int stored);
};

} // namespace furrowdale
