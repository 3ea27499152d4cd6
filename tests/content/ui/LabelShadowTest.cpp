// A shadowed label changed after it was built shows only its new words: the shadow under it
// follows, however the text was changed.
#include <gtest/gtest.h>

#include "content/ui/Label.h"
#include "content/ui/Panel.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Entity.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/ui/UiText.h"

using namespace tb;
using namespace tb::content::ui;

TEST(LabelShadow, TheShadowSaysWhatTheWordsSayAfterEveryChange) {
    Engine engine;
    engine.module<Input>().setScreenSize({1280.0f, 720.0f});
    UiText* words = nullptr;
    engine.registerScene("Labels", [&](Scene& s) {
        SceneBuilder b(s);
        words = &label(canvas(b, "Canvas"), "Coins", Spot::centre(Vec2(0.0f), {400.0f, 80.0f}),
                       "500", {.shadow = true});
    });
    engine.loadSceneNow("Labels");
    engine.runFrame(kHeadlessFrameSec);
    ASSERT_NE(words, nullptr);
    const UiText* shadow = words->entity().parent()->find("Shadow")->get<UiText>();
    ASSERT_NE(shadow, nullptr);
    for (const char* text : {"1000", "", "BRAM HOLT"}) {
        words->text = text;
        engine.runFrame(kHeadlessFrameSec);
        EXPECT_EQ(shadow->text, text);
    }
}
