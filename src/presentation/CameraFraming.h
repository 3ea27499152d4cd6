#pragma once
// Places the fight camera so the player sees both wrestlers, from inside the cage.
//
// The rig (CameraRig) eases towards the fighters and, during an exchange, turns to the
// defender; the lens itself sat a fixed four metres behind it, which put it outside the cage
// or behind a corner post whenever the fight came near the ropes. This component takes the
// rig's wish for the view's direction and the fighters' whereabouts and chooses, every frame,
// a direction, a pitch and a distance at which both fighters' heads and feet fit the screen
// (its real shape, from the camera's aspect and field of view) while the lens stays inside
// the cage and no post stands between it and a fighter. It turns and glides towards that
// shot; it backs off at once when a fighter would leave the picture and comes in slowly.
//
// At the round end the camera's own tweens carry it to the end shot, taken from the side the
// winner's close-up looks from (the pose the fight manager takes at the bell). The tweens'
// space is anchored here, once, so that the flight ends on that shot; it then holds through
// the bell: the camera flies from where it was to where it stays, with no cut at the
// knock-out nor at the bell, and inside the cage throughout. The final pin count is then seen
// from the side (CameraFollow) and the winner behind the end panel from a slow orbit
// (OrbitCamera), each eased into (CameraFramingShots.cpp).
//
// A tag flies the camera, with the same tweens, to a fixed view of the whole tag and back to
// the rig's rest pose; that view is anchored in the arena the same way (CameraFramingTag.cpp).
//
// Runs in LateUpdate, after every mover (rig, tweens, animators, delayed calls); build it
// after them and before the sightline, which clears the view the camera ends on.
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace tb {



class CameraFollow;
class Entity;
class OrbitCamera;
class Renderable;

class CameraFraming : public Component {
  public:
    // An axis-aligned box the camera should not look through (a post, a pad).
    struct Obstacle {
        Vec3 min, max;
    };

    // What one shot must show and where the lens may stand.
    struct Problem {
        std::vector<Vec3> points;  // every point that must be on screen (heads, feet)
        std::vector<Vec3> sights;  // points the lens must see unblocked (chests)
        Vec3 aim{0.0f};            // the point the camera looks at
        float fovDeg = 45.0f;      // vertical
        float aspect = 16.0f / 9.0f;
        float nearM = 0.3f;
        Vec3 boundsMin{-1.0f}, boundsMax{1.0f};  // where the lens may stand
        std::vector<Obstacle> obstacles;
        float frameShare = 0.88f;  // share of the half field of view the points may use
        float nearestM = 3.0f;     // a shot closer than this is cramped
        float lineYawDeg = 0.0f;   // the fighters' line: a view across it shows both best
        float lineWeight = 0.0f;   // cost per degree of looking near the line (0: no line)
        float wishYawDeg = 0.0f;   // where the view should point unless it cannot
        float wishWeight = 0.0f;   // cost per degree away from the wish (0: no wish)
    };
    struct Shot {
        float yawDeg = 0.0f;
        float pitchDeg = 0.0f;
        float distanceM = 0.0f;
        float neededM = 0.0f;  // the least distance that shows every point
        float roomM = 0.0f;    // the most the bounds allow
        bool fits = false;     // every point shows from inside the bounds
        bool clear = false;    // no obstacle between the lens and a sight
        Vec3 eye{0.0f};
        Quat rotation = identityQuat();
    };

    Entity* camera = nullptr;        // the main camera: its world pose is set here
    Entity* holder = nullptr;        // the rig's camera holder: its facing is the rig's wish
    Entity* endShotSpace = nullptr;  // the camera's parent, the round-end tweens' space
    // The rig's rest pose: where the camera hangs in that space as the rig is built. A tag's
    // return ends on it.
    Vec3 restPos{0.0f};
    Vec3 restEulerDeg{0.0f};
    // Inside the cage's bars (3.95 m from the centre, 3.2 m high), with room for the lens.
    Vec3 boundsMin{-3.6f, 0.8f, -3.6f};
    Vec3 boundsMax{3.6f, 3.0f, 3.6f};
    float aimUpM = 1.0f;   // the aim point above the fighters' feet
    float headUpM = 2.2f;  // a standing wrestler's raised fists above his feet
    float headTopAboveJointM = 0.25f;
    float chestUpM = 1.3f;
    float celebrationUpM = 2.7f;  // the winner's fists over his head at the round end
    float bodyHalfWidthM = 0.35f;
    // Share of the half field of view the wrestlers may fill: the HUD's bars and buttons lie
    // over the screen's edges.
    float frameShare = 0.8f;
    float nearestM = 3.4f;
    float turnDegPerSec = 75.0f;
    float glideSec = 0.35f;    // time constant of the eased moves
    float endGlideSec = 0.6f;  // the same for the round end's shot following the pair

    // The match's last shots (CameraFramingShots.cpp), each on an entity of its own that waits
    // inactive: the final pin count's side view and the orbit on the winner behind the panel.
    CameraFollow* pinShot = nullptr;
    OrbitCamera* panelShot = nullptr;
    float pinShotDistanceM = 3.4f;  // in front of the pair, where the cage leaves that much room
    float pinShotUpM = 1.3f;        // the side view's height over the pair's feet
    float panelSwingDeg = 12.0f;  // the orbit's slow swing to either side of where it began
    float panelSwingDegPerSec = 3.0f;
    float lastShotBlendSec = 1.0f;  // the ease from the pose shown into a last shot, unscaled

    // Pieces the lens must not look through; only those inside the bounds matter.
    void setObstacles(const std::vector<Renderable*>& pieces);
    static Obstacle obstacleOf(const Renderable& r);
    const std::vector<Obstacle>& obstacles() const { return obstacles_; }

    void LateUpdate() override;

    // The best shot of a problem, starting from the current yaw (turning little is cheap).
    static Shot solve(const Problem& p, float currentYawDeg);
    // The same shot at a fixed yaw and pitch: the least distance that shows every point, the
    // room the bounds leave, and the lens there.
    static Shot measure(const Problem& p, float yawDeg, float pitchDeg);
    // No obstacle between the lens and any of the problem's sights.
    static bool clearFrom(const Problem& p, const Vec3& eye);
    // How far from `aim`, back along -forward, the lens may go inside the bounds.
    static float roomBehind(const Vec3& aim, const Vec3& forward, const Vec3& boundsMin,
                            const Vec3& boundsMax);
    // Moves a pose inside the bounds along its own view line (forwards when it stands out
    // behind a wall), or straight in when that cannot help.
    static Vec3 keepInside(const Vec3& eye, const Vec3& forward, const Vec3& boundsMin,
                           const Vec3& boundsMax);

    bool roundEndAnchored() const { return anchored_; }
    // The last shot on show: 0 none, 1 the pin count's side view, 2 the orbit behind the panel.
    int lastShotShown() const { return static_cast<int>(lastShot_); }

    // Euler angles of `q` with each component taken nearest to `near`, so a tween from them
    // turns the short way.
    static Vec3 eulerNearDeg(const Quat& q, const Vec3& near);

  private:
    struct Fighters {
        Entity* a = nullptr;
        Entity* b = nullptr;
    };
    Fighters currentFighters() const;
    Problem problemFor(const Fighters& f, float wishYawDeg, float wishWeight) const;
    void frameFight(const Fighters& f, bool exchange);
    void frameRoundEnd();
    // The tag's view and its return to the rest pose, as the camera's own tweens fly them, kept
    // inside the cage (CameraFramingTag.cpp). False when neither is on.
    enum class TagView { None, Held, Returning };
    TagView tagViewPhase() const;
    void anchorTagView();
    bool frameTag();
    enum class LastShot { None, Pin, Panel };
    void notePinCounts();
    LastShot wantedLastShot();
    bool pinShotFits() const;
    // The posts and pads, and the props that stand about the ring where they are now.
    std::vector<Obstacle> obstaclesWithProps() const;
    void startLastShot(LastShot shot);
    void placePanelFocus();
    void swingPanelShot(float dt);
    bool frameLastShot();
    void resumeFrom(const Vec3& eye, const Quat& rot);
    bool endShot(Vec3& eye, Quat& rot) const;
    void anchorRoundEnd();
    void restartFlightFromShown();
    void place(const Vec3& eye, const Quat& rot);
    void tweenedPose(Vec3& eye, Quat& rot) const;

    std::vector<Obstacle> obstacles_;
    TagView tagView_ = TagView::None;
    int pinCounts_ = 0;
    bool countSeen_ = false;
    bool pinShotRefused_ = false;
    LastShot lastShot_ = LastShot::None;
    bool lastShotLive_ = false;
    float lastShotBlend_ = 0.0f;
    float panelStartYawDeg_ = 0.0f;
    float panelSwingDir_ = 1.0f;
    Vec3 lastShotFromEye_{0.0f};
    Quat lastShotFromRot_ = identityQuat();
    bool tagAnchored_ = false;
    Vec3 returnFromEye_{0.0f};
    Quat returnFromRot_ = identityQuat();
    Vec3 tagSpaceAt_{0.0f};
    Quat tagSpaceRot_ = identityQuat();
    // Just resumed from a pose of its own: the distance eases out too, rather than jumping back.
    bool easingBack_ = false;
    bool started_ = false;
    bool anchored_ = false;
    float yawDeg_ = 0.0f, pitchDeg_ = 0.0f, distanceM_ = 0.0f;
    Vec3 aim_{0.0f};
    // The fighters' line as last seen with room between them.
    float lineYawDeg_ = 0.0f;
    bool hasLine_ = false;
    Vec3 lastEye_{0.0f};
    Quat lastRot_ = identityQuat();
    // The round end's shot and the world pose of the tweens' space that ends the flight on it.
    Vec3 endEye_{0.0f};
    Quat endRot_ = identityQuat();
    Vec3 spaceAt_{0.0f};
    Quat spaceRot_ = identityQuat();
    bool flying_ = false;
    float flightFactor_ = 0.0f;
};

}  // namespace tb
