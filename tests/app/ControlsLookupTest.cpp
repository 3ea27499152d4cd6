// The on-screen controls are looked up once per scene: a reloaded fight (Restart) has new
// controls, and a control counts only while it is shown and while it exists.
#include <gtest/gtest.h>

#include "OnScreenControls.h"
#include "content/GameScenes.h"
#include "platform/scene/Engine.h"
#include "platform/store/Preferences.h"

using namespace tb;

// One lookup object serves the whole test, so whatever it keeps from earlier calls is tried
// against a control hidden, a control destroyed and a scene loaded again. A full walk of the scene
// gives the expected answers.
TEST(ControlsLookup, FollowsTheSceneAndWhatIsShown) {
    Engine e;
    Preferences& p = e.module<Preferences>();
    p.SetInt("Mode", 1);
    p.SetInt("Players", 1);
    p.SetString("Enemy1", "E3");
    content::registerGameScenes(e);
    e.loadSceneNow("GamePlay");
    e.runFrame(kHeadlessFrameSec);

    app::ControlsLookup lookup;
    const app::OnScreenControls first = lookup.current(*e.scene());
    const app::OnScreenControls walked = app::OnScreenControls::find(*e.scene());
    // Two empty results would agree in every comparison below, so one control must be there first.
    ASSERT_NE(first.punch, nullptr);
    for (auto [cached, fresh] : {std::pair{first.punch, walked.punch},
                                 {first.kick, walked.kick},
                                 {first.block, walked.block},
                                 {first.dodge, walked.dodge},
                                 {first.pause, walked.pause},
                                 {first.combo, walked.combo},
                                 {first.joystick, walked.joystick}})
        EXPECT_EQ(cached, fresh) << "the same controls a full walk finds";

    first.kick->SetActive(false);
    EXPECT_EQ(lookup.current(*e.scene()).kick, nullptr) << "a hidden control is not there to press";
    // The copy in first still holds the pointer, so the control can be shown again although the
    // lookup just answered null.
    first.kick->SetActive(true);
    EXPECT_EQ(lookup.current(*e.scene()).kick, first.kick);

    // From here on first.dodge must not be dereferenced; only the lookup's answer counts.
    e.scene()->destroy(*first.dodge);
    e.runFrame(kHeadlessFrameSec);
    EXPECT_EQ(lookup.current(*e.scene()).dodge, nullptr)
        << "a destroyed control is gone, not dangling";

    // Restart: the same scene name, every control new.
    e.loadSceneNow("GamePlay");
    e.runFrame(kHeadlessFrameSec);
    const app::OnScreenControls again = lookup.current(*e.scene());
    const app::OnScreenControls rewalked = app::OnScreenControls::find(*e.scene());
    EXPECT_EQ(again.punch, rewalked.punch);
    EXPECT_EQ(again.dodge, rewalked.dodge);
    // Two nulls would pass the comparison above; this shows the reload brought back the control
    // destroyed earlier.
    EXPECT_NE(again.dodge, nullptr);
    EXPECT_EQ(again.combo, rewalked.combo);
}
