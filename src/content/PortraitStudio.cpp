#include "PortraitStudio.h"

#include "WrestlerBuilder.h"
#include "WrestlerLooks.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/store/Preferences.h"
#include "state/PrefKeys.h"
#include "state/PrefRules.h"

namespace tb::content {

namespace {
// Far below the arena, and spaced, so nothing about the studio can ever meet the fight even
// if someone switched it on.
constexpr float kStudioDepthM = -200.0f;
constexpr float kStudioSpacingM = 5.0f;
// Turned to face the key light, which comes from the arena's far side.
constexpr float kFacingDeg = 180.0f;
constexpr float kAimAboveNeckM = 0.09f;  // between chin and crown, leaving the shoulders in

Vec4 backdrop(const WrestlerLook& look) {
    const Vec4 c = signatureColour(look);
    return {0.12f + 0.35f * c.x, 0.12f + 0.35f * c.y, 0.12f + 0.35f * c.z, 1.0f};
}

void portraitCamera(EntityBuilder model, const WrestlerLook& look, const Vec3& aim,
                    const std::string& sprite, FightSide side) {
    // A camera swung to his left shows him looking to the picture's right, towards the
    // middle of the HUD from its left-hand corner.
    const float turn = (side == FightSide::Player ? 1.0f : -1.0f) * kPortraitTurnDeg * kDegToRad;
    const Vec3 eye = aim + kPortraitDistanceM * (model.entity().transform().rotation() *
                                                 Vec3(dmath::sin(turn), 0.0f, dmath::cos(turn)));
    auto cam = model.child("PortraitCamera_" + sprite);
    cam.entity().transform().setPosition(eye);
    cam.entity().transform().setRotation(lookRotation(aim - eye));
    cam.with<Camera>([&](Camera& c) {
        c.targetSprite = sprite;
        c.fieldOfViewDeg = kPortraitFieldOfViewDeg;
        c.nearClip = 0.1f;
        c.farClip = 10.0f;
        c.clearColor = backdrop(look);
    });
}

// A dressed model and the aim of its portrait cameras.
Vec3 sitter(EntityBuilder model, const WrestlerLook& look) {
    Entity& hips = dressWrestler(model, look);
    const Entity* neck = hips.findDeep("Head");
    return (neck ? neck->transform().position() : hips.transform().position()) +
           Vec3(0.0f, kAimAboveNeckM, 0.0f);
}
}  // namespace

Entity& buildPortraitStudio(SceneBuilder& b) {
    // Read as the fight's roster reads it, so a choice outside the roster is the first man.
    return buildPortraitStudio(
        b, state::wrestlerIndex(b.scene().engine().module<Preferences>(), state::kPlayerID));
}

Entity& buildPortraitStudio(SceneBuilder& b, int playerWrestler) {
    auto studio = b.entity("PortraitStudio").active(false).at({0.0f, kStudioDepthM, 0.0f});
    const auto& profiles = wrestlerProfiles();
    for (int i = 0; i < kWrestlerCount; ++i) {
        const WrestlerLook& own = wrestlerLook(i);
        const WrestlerLook& asOpponent = opponentLook(i, playerWrestler);
        // Appended, not "literal" + string, which GCC 12 at -O3 misreads as an overlapping copy.
        std::string modelName = "PortraitModel";
        modelName += std::to_string(i + 1);
        const float x = kStudioSpacingM * static_cast<float>(i);
        auto model = studio.child(modelName).at({x, 0.0f, 0.0f}).euler({0.0f, kFacingDeg, 0.0f});
        const Vec3 aim = sitter(model, own);
        portraitCamera(model, own, aim, profiles[static_cast<std::size_t>(i)].portrait,
                       FightSide::Player);
        // The opponent's card is named by his identifier, as the roster names his selector; the
        // player's double sits for it in his alternate gear, as he fights.
        const std::string opponentSprite = selectorName(FightSide::Enemy, i);
        if (&asOpponent == &own) {
            portraitCamera(model, own, aim, opponentSprite, FightSide::Enemy);
            continue;
        }
        // One place before the first, spaced like the rest; only one wrestler has a double.
        modelName += "Alternate";
        auto double_ = studio.child(modelName)
                           .at({-kStudioSpacingM, 0.0f, 0.0f})
                           .euler({0.0f, kFacingDeg, 0.0f});
        portraitCamera(double_, asOpponent, sitter(double_, asOpponent), opponentSprite,
                       FightSide::Enemy);
    }
    return studio.entity();
}

}  // namespace tb::content
