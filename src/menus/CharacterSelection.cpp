/*
 * Counter, counted from 1, ties the screen together: show puts up its model and button highlight,
 * Update reads its price to choose between Buy and Select, and OnSelect stores it. Since Update
 * polls the store every frame, a purchase or a change in coins needs no refresh call. The bars
 * grow in Update, while statSequence empties them and holds their flags clear for the first
 * second.
 */
#include "CharacterSelection.h"

#include "DistanceFinderCharacterSelection.h"

#include <algorithm>
#include <string>

#include "DistanceFinderCharacterSelection.h"
#include "MenuAudio.h"
#include "RewardedCoins.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Entity.h"
#include "platform/store/Preferences.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiScrollbar.h"
#include "platform/ui/UiText.h"
#include "state/PrefKeys.h"
#include "state/PrefRules.h"
#include "state/SceneFlow.h"

namespace tb {

namespace {
bool isCounter(int k) {
    return k >= 1 && k <= kCharacterCount;
}

void setActive(Entity* e, bool on) {
    if (e && e->activeSelf() != on) e->SetActive(on);
}

// A bar grows at its rate while its flag is clear; the flag is set once it reaches its target.
void fill(UiImage* bar, bool& done, float target, float rate, float dt) {
    if (!bar || done) return;
    bar->setFillAmount(bar->fillAmount() + dt * rate);
    // The test follows the growth, so a bar can rest up to one frame's growth past its target.
    if (bar->fillAmount() >= target) done = true;
}
}  // namespace

void CharacterSelection::Start() {
    Preferences& prefs = engine().module<Preferences>();
    // A stored choice outside the roster names nobody: it reads as the first wrestler, as the
    // fight does, and is never used as an index.
    Counter = state::wrestlerIndex(prefs, state::kPlayerID) + 1;
    isFilling_Pow = isFilling_Spe = isFilling_Hea = isFilling_Stre = false;
    setTargets(stats[0]);
    // A zero here has the first values written before Update reads a price.
    if (state::get(prefs, state::kSettingPrice) == 0) SettingPrice();
    applyMenuAudio(prefs, music, sound);
    show(Counter);
    // The strip opens on the wrestler on show, so his card is in view with its highlight.
    if (sb_Ring)
        sb_Ring->setValue(DistanceFinderCharacterSelection::kValuePerPlace *
                          static_cast<float>(Counter - 1));
}

void CharacterSelection::Update() {
    const Preferences& prefs = engine().module<Preferences>();
    if (coin) coin->text = " " + std::to_string(state::get(prefs, state::kCoin));
    if (const auto key = state::priceKey(Counter)) {
        const int price = state::get(prefs, *key);
        // A price of 0 marks an owned wrestler, which is what OnBuyChar writes after a purchase.
        setActive(BuyButton, price != 0);
        setActive(SelectButton, price == 0);
        if (price != 0 && buyCoin) buyCoin->text = " " + std::to_string(price);
    }
    const float dt = time().deltaTime;
    fill(power, isFilling_Pow, pow, kPowerRate, dt);
    fill(speed, isFilling_Spe, spe, kSpeedRate, dt);
    fill(strength, isFilling_Stre, stre, kStrengthRate, dt);
}

void CharacterSelection::show(int counter) {
    // Everything is hidden first, so a counter outside 1 to 11 leaves no wrestler and no highlight
    // on show. The highlight is a button's first child.
    for (Entity* e : Characters) setActive(e, false);
    for (Entity* b : charactersButton)
        if (b && !b->children().empty()) setActive(b->children().front(), false);
    if (!isCounter(counter)) return;
    const auto i = static_cast<std::size_t>(counter - 1);
    setActive(Characters[i], true);
    if (Entity* b = charactersButton[i]; b && !b->children().empty())
        setActive(b->children().front(), true);
}

void CharacterSelection::setTargets(const StatRow& row) {
    pow = row.power;
    spe = row.speed;
    heal = row.health;
    stre = row.strength;
}

void CharacterSelection::SelectedPlayer(int num) {
    Counter = num;
    show(num);
    StartCoroutine(statSequence(num));
}

Co CharacterSelection::statSequence(int num) {
    for (UiImage* bar : {power, speed, strength})
        if (bar) bar->setFillAmount(0.0f);
    if (!isCounter(num)) co_return;
    float elapsed = 0.0f;
    co_await NextFrame{};
    // For about a second the bars fill at their rates whatever their targets; after that each
    // goes on only while it is below its wrestler's value.
    for (;;) {
        // The fifth place rests at 4 × 0.0108 = 0.0432. Each frame covers the fraction t of what
        // is left, and t grows with elapsed, so the strip starts slowly and then closes in.
        if (num == kScrollingWrestler && sb_Ring) {
            const float t = std::clamp(elapsed, 0.0f, 1.0f);
            sb_Ring->setValue(sb_Ring->value() + (kScrollingWrestlerValue - sb_Ring->value()) * t);
        }
        // Clearing the flags each frame lets fill run past a target: after one second power stands
        // near 0.77, speed near 0.67 and strength near 0.5. A power target of 0.9 is still climbed
        // to, while one of 0.5 has been passed and the bar stays near 0.77.
        isFilling_Pow = isFilling_Spe = isFilling_Hea = isFilling_Stre = false;
        setTargets(stats[static_cast<std::size_t>(num - 1)]);
        elapsed += time().deltaTime;
        if (elapsed >= 1.0f) co_return;
        co_await NextFrame{};
    }
}

void CharacterSelection::OnBuyChar() {
    const auto key = state::priceKey(Counter);
    if (!key) return;
    Preferences& prefs = engine().module<Preferences>();
    const int price = state::get(prefs, *key);
    // A balance equal to the price is enough: 500 coins against a price of 500 leaves 0.
    if (state::get(prefs, state::kCoin) >= price && price != 0) {
        state::addCoins(prefs, -price);
        state::set(prefs, *key, 0);
        return;
    }
    StartCoroutine(refusalSequence());
}

Co CharacterSelection::refusalSequence() {
    setActive(buyPanel, true);
    co_await Wait{kRefusalSec};
    setActive(buyPanel, false);
}

void CharacterSelection::OnSelect() {
    logInfo("wrestler " + std::to_string(Counter) + " selected");
    Preferences& prefs = engine().module<Preferences>();
    // The store counts from 0, so Counter 5 is written as 4 and Start adds the 1 back.
    state::set(prefs, state::kPlayerID, Counter - 1);
    state::set(prefs, state::kComboSelection, state::kComboScreenInMatch);
    prefs.Save();
    engine().loadScene(state::kModesSelectionScene);
}

void CharacterSelection::Back() {
    engine().loadScene(state::kMainMenuScene);
}

void CharacterSelection::GetCoins() {
    // The advert can end after this screen is gone. The callbacks hold a Ref, not a bare pointer,
    // so a late result finds no component and does nothing.
    Ref<CharacterSelection> self = refAs<CharacterSelection>();
    showRewardedAdvert(
        engine(), [self] { return static_cast<bool>(self); },
        [self](bool complete) {
            if (CharacterSelection* c = self.get()) c->CompleteMethod(complete);
        });
}

void CharacterSelection::CompleteMethod(bool complete) {
    state::rewardAdvert(engine().module<Preferences>(), complete);
}

void CharacterSelection::SettingPrice() {
    state::characterScreenFirstValues(engine().module<Preferences>());
}

}  // namespace tb
