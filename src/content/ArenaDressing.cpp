#include "ArenaDressing.h"

#include <string>

#include "FightSounds.h"
#include "fight/combat/CrowdAndRingTexture.h"
#include "fight/combat/CrowdState.h"
#include "fight/combat/MaterialLibrary.h"
#include "fight/combat/MusicMan.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"

namespace tb::content {

namespace {
// The stands: four sides of the ring, rows rising away from it.
constexpr int kSides = 4;
constexpr int kRows = 2;
constexpr int kSeatsPerRow = 8;
constexpr float kFirstRowM = 5.5f;  // from the ring's centre
constexpr float kRowStepM = 1.1f;
constexpr float kRowRiseM = 0.6f;
constexpr float kFirstSeatUpM = -0.5f;  // the ringside floor is a metre below the mat
constexpr float kSeatStepM = 1.2f;
constexpr int kAnimVariants = 3;  // idle/cheer variants a member's animID picks from
constexpr float kCrowdVolume = 0.35f;

// Idle unless told to clap or celebrate; celebrating wins over clapping.
ControllerPtr crowdController() {
    AnimatorControllerDesc d;
    d.name = "Crowd";
    d.parameters = {{"Clap", AnimatorParamType::Bool},
                    {"Celebrate", AnimatorParamType::Bool},
                    {"animID", AnimatorParamType::Float}};
    d.states = {{.name = "Idle"}, {.name = "Clap"}, {.name = "Celebrate"}};
    using C = AnimatorConditionDesc;
    d.transitions = {
        {.from = "", .to = "Celebrate", .conditions = {C{"Celebrate", ConditionMode::If}}},
        {.from = "",
         .to = "Clap",
         .conditions = {C{"Clap", ConditionMode::If}, C{"Celebrate", ConditionMode::IfNot}}},
        {.from = "",
         .to = "Idle",
         .conditions = {C{"Clap", ConditionMode::IfNot}, C{"Celebrate", ConditionMode::IfNot}}}};
    d.defaultState = "Idle";
    std::string error;
    ControllerPtr c = AnimatorController::build(d, &error);
    if (!c) logError("crowd animation controller (ArenaDressing): " + error);
    return c;
}

void buildCrowd(SceneBuilder& b, Entity& arena) {
    auto crowd = b.entity(kCrowdMembersName, &arena);
    EntityBuilder groups[] = {crowd.child("Crowd1"), crowd.child("Crowd2")};
    int n = 0;
    for (int side = 0; side < kSides; ++side) {
        const Quat facing = quatFromEulerDeg({0.0f, 90.0f * float(side), 0.0f});
        for (int row = 0; row < kRows; ++row)
            for (int seat = 0; seat < kSeatsPerRow; ++seat, ++n) {
                // Seat in the stand's frame: across the side, back from the ring, up a step;
                // the stand for side 0 sits at -z looking along +z, the others turn about y.
                const float across = (float(seat) - 0.5f * float(kSeatsPerRow - 1)) * kSeatStepM;
                const Vec3 local(across, kFirstSeatUpM + kRowRiseM * float(row),
                                 -(kFirstRowM + kRowStepM * float(row)));
                auto fan = groups[n % 2].child("Fan" + std::to_string(n));
                fan.at(facing * local);
                fan.entity().transform().localRotation = facing;
                dressCrowdMember(fan, n);
            }
    }
}
}  // namespace

void dressCrowdMember(EntityBuilder& fan, int n) {
    static const ControllerPtr controller = crowdController();
    fan.with<Animator>([](Animator& a) {
        if (controller) a.setController(controller);
    });
    // A fixed pattern, as a scene would hold it.
    fan.with<CrowdState>([n](CrowdState& c) {
        c.ID = n % kAnimVariants;
        c.Clap = n % 3 == 0;
        c.Celeberate = n % 5 == 0;
    });
}

void dressArena(SceneBuilder& b, Entity& music, Entity& sound, Entity& arena) {
    Engine& engine = b.scene().engine();
    MaterialLibrary& mats = engine.module<MaterialLibrary>();
    // The texture-only materials carry the looks; the used ones keep whatever the last match
    // chose until this one starts.
    auto texture = [&](const char* name, int look) {
        SharedMaterial* m = mats.get(name);
        m->mainTexture = look;
        return m;
    };
    b.entity("ArenaDressing").with<CrowdAndRingTexture>([&](CrowdAndRingTexture& t) {
        t.crowd1 = mats.get(kCrowdMaterialA);
        t.crowd2 = mats.get(kCrowdMaterialB);
        t.crowd3 = texture("crowd3", 0);
        t.crowd4 = texture("crowd4", 0);
        t.crowd5 = texture("crowd5", 1);
        t.crowd6 = texture("crowd6", 1);
        t.ring1 = mats.get(kMatMaterial);
        t.ring2 = texture("ring2", 0);
        t.ring3 = texture("ring3", 1);
        t.ring4 = texture("ring4", 2);
    });

    buildCrowd(b, arena);

    const FightSounds& sounds = FightSounds::of(engine);
    AudioSource* musicSource = music.get<AudioSource>();
    if (!musicSource) musicSource = &music.add<AudioSource>();
    musicSource->bus = AudioBus::Music;
    music.add<MusicMan>([&](MusicMan& m) { m.MusicList = sounds.musicList; });

    // The murmur rides on the effects source, so the "Sound" setting silences it too.
    AudioSource* effects = sound.get<AudioSource>();
    if (!effects) effects = &sound.add<AudioSource>();
    effects->clip = sounds.crowd;
    effects->loop = true;
    effects->playOnAwake = true;
    effects->volume = kCrowdVolume;
}

}  // namespace tb::content
