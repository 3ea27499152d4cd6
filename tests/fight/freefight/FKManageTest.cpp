// The fight manager: touch actions, round gate and clock, names, the down check, the fist
// bump, the cinematic views and joystick steering.
#include <gtest/gtest.h>

#include "FreeFightFixture.h"

using namespace tb;
using namespace tb::test;

namespace {

// Sends a touch control's message as the UI would: 1 is a press and 0 a release.
void press(Entity& settings, const char* op, int value) {
    settings.SendMessage(op, OpArg::ofInt(value));
}

float fov(FreeFightFixture& f) {
    return f.mainCam->get<Camera>()->fieldOfViewDeg;
}

// Gives up after 600 frames, twice the five-second countdown at 60 frames a second. A failed
// ASSERT leaves only this helper, so the calling test still runs on.
void untilTheBell(FreeFightFixture& f) {
    for (int i = 0; i < 600 && !f.fk->RoundStarted; ++i) f.frames(1);
    ASSERT_TRUE(f.fk->RoundStarted);
}

// Counts over everything heard so far, so a second bell at any later time would raise the result.
int bells(FreeFightFixture& f) {
    int n = 0;
    for (const AudioCommand& c : f.heard()) n += c.clip == &f.bell ? 1 : 0;
    return n;
}

}  // namespace

// Runs the same sequence for both strikes through a pointer to member. A press is refused while
// the control is held or within 0.5 s of its release, and a refused press while held also drops
// the strike.
TEST(FKTouch, StrikeControlsStartOneStrikePerPress) {
    for (bool User_Stats::*flag : {&User_Stats::Punch, &User_Stats::Kick}) {
        const char* op = flag == &User_Stats::Punch ? "PunchFunc" : "KickFunc";
        FreeFightFixture f;
        f.build();
        untilTheBell(f);
        User_Stats& s = f.ps();
        press(*f.settings, op, 1);
        EXPECT_TRUE(s.*flag) << op;
        press(*f.settings, op, 1);  // a second finger while held: refused, and it releases
        EXPECT_FALSE(s.*flag) << op;
        EXPECT_TRUE(f.fk->onHitClick);
        f.seconds(0.55f);
        EXPECT_FALSE(f.fk->onHitClick) << op << ": the refused press freed the control after 0.5 s";

        press(*f.settings, op, 1);
        EXPECT_TRUE(s.*flag) << op;
        press(*f.settings, op, 0);
        EXPECT_FALSE(s.*flag) << op;
        f.seconds(0.4f);
        press(*f.settings, op, 1);
        EXPECT_FALSE(s.*flag) << op << ": 0.4 s after the release is too soon";
        // Brings the time since the release to 0.55 s. The refused press at 0.4 s must not have
        // restarted the wait, or this one would be refused too.
        f.seconds(0.15f);
        press(*f.settings, op, 1);
        EXPECT_TRUE(s.*flag) << op << ": 0.55 s after the release";
    }
}

TEST(FKTouch, BlockAndDodgeFollowTheControl) {
    FreeFightFixture f;
    f.build();
    untilTheBell(f);
    for (const char* op : {"BlockFunc", "DodgeFunc"}) {
        // A reference, so each check below reads the live flag; the first letter of the message
        // picks which one.
        bool& flag = op[0] == 'B' ? f.ps().Block : f.ps().Dodge;
        // Only 1 switches the flag on; 2 switches it off just as 0 does.
        for (auto [value, on] : {std::pair{1, true}, {0, false}, {1, true}, {2, false}}) {
            press(*f.settings, op, value);
            EXPECT_EQ(flag, on) << op << " " << value;
        }
    }
    // Both strikes are on, so each call is seen to clear its own flag and leave the other.
    f.ps().Punch = f.ps().Kick = true;
    press(*f.settings, "DelayForAttackPunch", 0);
    EXPECT_FALSE(f.ps().Punch);
    EXPECT_TRUE(f.ps().Kick);
    press(*f.settings, "DelayForAttackKick", 0);
    EXPECT_FALSE(f.ps().Kick);
}

// Before the bell every control is shut, as the keyboard is; a release still gets through, so
// a hold begun before the bell never sticks.
TEST(FKTouch, ControlsWaitForTheBell) {
    FreeFightFixture f;
    f.build();
    User_Stats& s = f.ps();
    const struct {
        const char* op;
        bool User_Stats::*flag;
    } controls[] = {{"PunchFunc", &User_Stats::Punch},
                    {"KickFunc", &User_Stats::Kick},
                    {"BlockFunc", &User_Stats::Block},
                    {"DodgeFunc", &User_Stats::Dodge}};
    // One second is well inside the five-second countdown, so the round is still shut.
    f.seconds(1.0f);
    ASSERT_FALSE(f.fk->RoundStarted);
    for (const auto& c : controls) {
        press(*f.settings, c.op, 1);
        EXPECT_FALSE(s.*c.flag) << c.op << " before the bell";
        s.*c.flag = true;  // held from some other source: the release still clears it
        press(*f.settings, c.op, 0);
        EXPECT_FALSE(s.*c.flag) << c.op << " released before the bell";
    }
    EXPECT_FALSE(f.fk->onHitClick) << "a refused strike does not block the next press";
    // The stick is left in this position through the bell, so the check after it needs no new
    // input. Pushing y to -1 means full Speed, with the sign turned round.
    f.stick->FinalDirection = {0.5f, -1.0f, 0.0f};
    f.frames(1);
    EXPECT_EQ(s.Speed, 0.0f) << "the stick does not walk the fighter before the bell";
    EXPECT_EQ(s.Dir, 0.0f);

    untilTheBell(f);
    f.frames(1);
    EXPECT_FLOAT_EQ(s.Speed, 1.0f) << "the held stick takes over at the bell";
    for (const auto& c : controls) {
        press(*f.settings, c.op, 1);
        EXPECT_TRUE(s.*c.flag) << c.op << " once the round runs";
        press(*f.settings, c.op, 0);
        // Longer than the 0.5 s rest, so that no control is tested while an earlier one could
        // still hold it back.
        f.seconds(0.6f);  // a strike control rests after its release
    }
}

TEST(FKRound, StartsAfterTheCountdownWithTheBellAndTheLogicOn) {
    FreeFightFixture f;
    f.enemyHasAI = true;
    f.build();
    AIControlInput* ai = f.enemy->get<AIControlInput>();
    EXPECT_EQ(f.timer->text, "3:00");
    EXPECT_FALSE(ai->enabled());
    // 4.9 s and then 5.1 s bracket the five-second countdown without depending on the exact frame.
    f.seconds(4.9f);
    EXPECT_FALSE(f.fk->RoundStarted);
    EXPECT_FALSE(ai->enabled());
    f.seconds(0.2f);
    ASSERT_TRUE(f.fk->RoundStarted);
    // Gives the manager one frame of the running round before the logic's switch is read.
    f.frames(1);
    EXPECT_TRUE(ai->enabled());
    EXPECT_FALSE(f.ps().SetInput) << "the touch scheme keeps the keyboard rules off";
    EXPECT_EQ(bells(f), 1);
    f.seconds(2.0f);
    EXPECT_EQ(bells(f), 1) << "the bell rings once";
}

TEST(FKRound, ClockTextOneFrameIntoTheRoundAndAtItsEnd) {
    FreeFightFixture f;
    f.roundMinutes = 1;
    f.build();
    while (!f.fk->RoundStarted) f.frames(1);
    f.frames(1);
    EXPECT_EQ(f.timer->text, "0:59");
    // One second longer than the whole round, so the clock has certainly run out.
    f.seconds(61.0f);
    EXPECT_EQ(f.timer->text, "0:59") << "the clock stops at 0 minutes and nothing ends the round";
    EXPECT_TRUE(f.fk->RoundStarted);
}

// Minutes as they are, seconds always in two digits, both rounded half to even.
TEST(FKRound, ClockTextShowsTwoDigitSeconds) {
    // Half to even sends 9.5 up to 10 but 8.5 down to 8. Rounding does not carry into the minutes,
    // so 59.5 shows as 2:60, and a slightly negative value shows as 00 without a minus sign.
    const struct {
        float minutes, seconds;
        const char* text;
    } cases[] = {
        {3.0f, 0.0f, "3:00"},  {2.0f, 5.0f, "2:05"},  {2.0f, 4.6f, "2:05"},
        {0.0f, 9.4f, "0:09"},  {0.0f, 9.5f, "0:10"},  {1.0f, 8.5f, "1:08"},
        {2.0f, 58.5f, "2:58"}, {2.0f, 59.5f, "2:60"}, {10.0f, 30.0f, "10:30"},
        {0.0f, -0.2f, "0:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FKManage::clockText(c.minutes, c.seconds), c.text)
            << c.minutes << " min " << c.seconds << " s";
}

TEST(FKRound, ThreeMinuteRoundShowsTwoFiftyNineAfterOneFrame) {
    FreeFightFixture f;
    f.build();
    while (!f.fk->RoundStarted) f.frames(1);
    f.frames(1);
    // Counting from a full 60 would leave about 59.98 after one frame, which clockText rounds to
    // 2:60. The seconds must therefore start lower than that.
    EXPECT_EQ(f.timer->text, "2:59");
}

TEST(FKRound, NoRoundsMeansNoRound) {
    FreeFightFixture f;
    f.rounds = 0;
    f.enemyHasAI = true;
    f.build();
    // Twice the normal countdown, so a round that was merely late would have begun by now.
    f.seconds(10.0f);
    EXPECT_FALSE(f.fk->RoundStarted);
    EXPECT_FALSE(f.enemy->get<AIControlInput>()->enabled());
    EXPECT_EQ(f.timer->text, "3:00");
    EXPECT_EQ(bells(f), 0);
}

TEST(FKRound, KeyboardSchemeOpensTheKeyboardRules) {
    FreeFightFixture f;
    // Must be set before build(), since the checks follow it without a single frame in between.
    f.scheme = ControlSetUp::Keyboard;
    f.build();
    EXPECT_TRUE(f.ps().SetInput);
    EXPECT_FALSE(f.mobile->activeSelf()) << "touch controls hidden once";
}

TEST(FKRound, DownOpponentEndsTheMatchWithTheCloseUp) {
    FreeFightFixture f;
    f.build();
    while (!f.fk->RoundStarted) f.frames(1);
    f.eh().setEnabled(false);  // keeps Alive as set here instead of following health
    f.es().Alive = false;
    f.frames(1);
    EXPECT_TRUE(f.fk->playerwon);
    EXPECT_TRUE(f.endScreen->activeSelf());
    EXPECT_FALSE(f.gameScreen->activeSelf());
    EXPECT_FLOAT_EQ(fov(f), 40.0f);
    // The close-up is taken from the winner's tracker, not from that of the fighter who is down.
    Entity* cine = f.ps().CineTracker;
    EXPECT_NEAR(distance(f.fk->CameraScript->GameCamera->transform().position(),
                         cine->transform().position()),
                0.0f, 1e-5f);
    f.frames(2);  // the last round is used up, then the match ends
    EXPECT_TRUE(f.fk->MatchEnded);
    EXPECT_FALSE(f.fk->RoundStarted);
}

TEST(FKNames, SpacedCapitalsWithTheOpponentLogicMarked) {
    FreeFightFixture f;
    f.enemyHasAI = true;
    f.extra = [](SceneBuilder& b) {
        // A pool of one name makes the random choice certain.
        b.scene().findAny("GameSettings")->get<FKManage>()->RandomPlayerName = {"Bob"};
    };
    f.build();
    // 1.9 s and then 2.1 s bracket the two-second wait before the names show.
    f.seconds(1.9f);
    EXPECT_EQ(f.name2->text, "");
    f.seconds(0.2f);
    // spaced() puts a space after every letter, the last included: BOB becomes "B O B ", and the
    // mark is added straight after it.
    EXPECT_EQ(f.name2->text, "B O B (AI)");
    EXPECT_EQ(f.plain2->text, "BOB");
    EXPECT_EQ(f.name1->text, FKManage::spaced("PLAYER NAME OFFLINE"));
}

TEST(FKSteering, JoystickDrivesTheBodyAndCancelsTheTaunt) {
    FreeFightFixture f;
    // Places the opponent diagonally from the player, which is why the facing check below uses (1,
    // 0, 1).
    f.enemyAt = {2, 0, 2};
    f.build();
    untilTheBell(f);
    f.pa().SetInteger("PlayerTaunt", 2);
    f.frames(1);
    EXPECT_EQ(f.pa().GetInteger("PlayerTaunt"), 2) << "standing still keeps the taunt";
    f.stick->FinalDirection = {0.5f, -1.0f, 0.0f};
    f.frames(1);
    EXPECT_FLOAT_EQ(f.ps().Speed, 1.0f);
    EXPECT_FLOAT_EQ(f.ps().Dir, 0.5f);
    EXPECT_EQ(f.pa().GetInteger("PlayerTaunt"), 0);
    // The body turns over several frames rather than at once. A dot product within 0.01 of 1
    // allows about 8 degrees of error.
    f.seconds(2.0f);
    const Vec3 facing = f.player->transform().forward();
    EXPECT_NEAR(glm::dot(facing, glm::normalize(Vec3(1, 0, 1))), 1.0f, 0.01f)
        << "turned towards the opponent";
}

TEST(FKBump, FistBumpUntilAStrikeOrContact) {
    FreeFightFixture f;
    f.enemyAt = {0, 0, 3};
    f.build();
    Entity& t1 = f.engine.scene()->create("Fist1");
    Entity& t2 = f.engine.scene()->create("Fist2");
    f.fk->fistTarget1 = &t1;
    f.fk->fistTarget2 = &t2;
    while (!f.fk->RoundStarted) f.frames(1);
    // Sets both bodies three apart again, in case they moved during the countdown, so the bump
    // starts from a known distance.
    f.player->transform().setPosition({0, 0, 0});
    f.enemy->transform().setPosition({0, 0, 3});
    f.frames(1);
    EXPECT_EQ(f.player->get<IKControl>()->leftHandObj, &t1);
    EXPECT_EQ(f.enemy->get<IKControl>()->leftHandObj, &t2);
    EXPECT_FALSE(f.fk->Fistbumped);
    // The strike ends the bump, and both hands must lose their targets, not only the striker's.
    f.ps().Punch = true;
    f.frames(2);
    EXPECT_TRUE(f.fk->Fistbumped);
    EXPECT_EQ(f.player->get<IKControl>()->leftHandObj, nullptr);
    EXPECT_EQ(f.enemy->get<IKControl>()->leftHandObj, nullptr);
}

// The first view shows from the start, the second at 3 s and the third at 6 s. The checks at 2.9,
// 3.1 and 6.1 s sit on either side of those times.
TEST(FKCinematic, ThreeViewsThreeSecondsApart) {
    FreeFightFixture f;
    f.extra = [](SceneBuilder& b) {
        b.scene().findAny("GameSettings")->get<FKManage>()->CinemeticStart = true;
    };
    f.build();
    EXPECT_TRUE(f.fk->ShowCam1);
    EXPECT_FLOAT_EQ(fov(f), 35.0f);
    EXPECT_FALSE(f.gameScreen->activeSelf());
    f.seconds(2.9f);
    EXPECT_FALSE(f.fk->ShowCam2);
    f.seconds(0.2f);
    EXPECT_TRUE(f.fk->ShowCam2);
    EXPECT_NEAR(distance(f.fk->CameraScript->GameCamera->transform().position(),
                         f.es().CineTracker->transform().position()),
                0.0f, 0.01f)
        << "the opponent's view (its body has turned a little since)";
    f.seconds(3.0f);
    EXPECT_TRUE(f.fk->ShowCam3);
    EXPECT_FALSE(f.fk->IsInvoking("Show2"));
    // The third view's repeating call stops a frame after the view is set, and only then is the
    // game screen checked to be back.
    f.frames(1);
    EXPECT_FALSE(f.fk->IsInvoking("Show3"));
    EXPECT_TRUE(f.gameScreen->activeSelf());
}

TEST(FKStart, OnlineNamesAndIntroTriggers) {
    FreeFightFixture f;
    f.extra = [](SceneBuilder& b) {
        FKManage* m = b.scene().findAny("GameSettings")->get<FKManage>();
        m->IntroAct = true;
        m->OnlineReward = true;
        m->Player1Name = "Scene Name";
    };
    f.build();
    EXPECT_EQ(f.fk->Player1Name, "Scene Name")
        << "online keeps the scene's name until the names show";
    // The two bodies get different intro flags: Intro2 for the player and Intro for the opponent.
    EXPECT_TRUE(f.pa().GetBool("Intro2"));
    EXPECT_TRUE(f.ea().GetBool("Intro"));
    // Past the two-second wait for the names, when the online ones replace the scene's.
    f.seconds(2.1f);
    EXPECT_EQ(f.fk->Player1Name, "Ace");
    EXPECT_EQ(f.fk->Player2Name, "Bob");
    EXPECT_EQ(f.name2->text, "B O B ") << "no opponent logic on this body";
}
