#pragma once
// The character screen's controller: the wrestler on show with his stat bars filling, Buy with
// the price for a wrestler not owned yet and Select for an owned one, the coin balance, the
// rewarded advert for coins, and the price table on the first visit.
#include <array>

#include "platform/core/Co.h"
#include "platform/scene/Component.h"

namespace tb {

class UiImage;
class UiScrollbar;
class UiText;

inline constexpr int kCharacterCount = 11;

class CharacterSelection : public Component {
  public:
    // Fill targets of one wrestler's bars; health is kept but has no bar.
    struct StatRow {
        float power = 0.0f;
        float speed = 0.0f;
        float health = 0.0f;
        float strength = 0.0f;
    };
    static constexpr float kPowerRate = 0.7692308f;  // a full bar in 1.3 s
    static constexpr float kSpeedRate = 0.6666667f;  // 1.5 s
    static constexpr float kStrengthRate = 0.5f;     // 2 s
    static constexpr float kRefusalSec = 1.4f;
    // The fifth wrestler's button also brings the strip to his place.
    static constexpr int kScrollingWrestler = 5;
    static constexpr float kScrollingWrestlerValue = 0.0432f;

    std::array<Entity*, kCharacterCount> charactersButton{};
    std::array<Entity*, kCharacterCount> Characters{};
    Entity* camera = nullptr;
    Entity* SelectButton = nullptr;
    Entity* BuyButton = nullptr;
    UiScrollbar* sb_Ring = nullptr;
    Entity* music = nullptr;
    Entity* sound = nullptr;
    UiImage* speed = nullptr;
    UiImage* power = nullptr;
    UiImage* strength = nullptr;
    UiText* coin = nullptr;
    UiText* buyCoin = nullptr;
    Entity* buyPanel = nullptr;
    float pow = 0.0f, spe = 0.0f, heal = 0.0f, stre = 0.0f;
    bool isFilling_Pow = false, isFilling_Spe = false, isFilling_Hea = false,
         isFilling_Stre = false;
    int Counter = 1;
    // Every wrestler's fill targets, by character counter - 1 (content).
    std::array<StatRow, kCharacterCount> stats{};

    void Start() override;
    void Update() override;

    void SelectedPlayer(int num);
    void OnBuyChar();
    void OnSelect();
    void Back();
    void GetCoins();
    void CompleteMethod(bool complete);
    void SettingPrice();

    TB_OPS(Component, CharacterSelection, t.add("SelectedPlayer", &Self::SelectedPlayer);
           t.add("OnBuyChar", &Self::OnBuyChar); t.add("OnSelect", &Self::OnSelect);
           t.add("Back", &Self::Back); t.add("GetCoins", &Self::GetCoins);
           t.add("SettingPrice", &Self::SettingPrice);)

  private:
    void show(int counter);
    void setTargets(const StatRow& row);
    Co statSequence(int num);
    Co refusalSequence();
};

}  // namespace tb
