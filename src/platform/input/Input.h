#pragma once
// Player input for one engine: touches by finger, the mouse, keys, and named axes and buttons
// mapped from keys. Front-ends and tests queue raw events at any time; beginFrame turns the
// queue into this frame's state, so every reader of a frame sees the same input.
//
// Positions are screen pixels with the origin at the bottom-left corner (touch convention);
// front-ends whose windows count from the top flip y before queueing.
//
// One change per frame: a key, button or touch that already began or ended in this frame keeps
// its later events for the next frame. So a tap that begins and ends between two frames reads as
// Began in one frame and Ended in the next, and a key pressed and released at once reads down in
// one frame and up in the next. Moves of a touch within a frame merge into one. A finger that
// goes down while it is still down lost its end on the way: the old touch reads Canceled in that
// frame and the new one Began in the next. After the game has been hidden (AppFocus), every
// touch that was down reads Canceled and every held key and mouse button goes up.
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Engine.h"

namespace tb {

enum class Key : unsigned char {
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Up,
    Down,
    Left,
    Right,
    Space,
    Enter,
    Escape,
    Tab,
    LeftShift,
    Back = Escape,  // the device back key arrives as escape, as phones' browsers send it
};

enum class TouchPhase : unsigned char { Began, Moved, Stationary, Ended, Canceled };

// Pixels of the screen that a notch, a rounded corner or a system bar may cover, per edge.
struct ScreenInsets {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

struct Touch {
    int fingerId = 0;
    Vec2 position{0.0f};       // screen pixels
    Vec2 deltaPosition{0.0f};  // screen pixels moved since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

class Input : public EngineModule {
  public:
    static constexpr int kMouseButtons = 3;
    static constexpr float kAxisSensitivityPerSec = 3.0f;  // units/s towards a held direction
    static constexpr float kAxisGravityPerSec = 3.0f;      // units/s back to 0 when released

    Input();

    // --- raw events (front-ends, tests) -------------------------------------------------
    void pushTouch(int fingerId, TouchPhase phase, Vec2 pos);
    void touchBegan(int fingerId, Vec2 pos) { pushTouch(fingerId, TouchPhase::Began, pos); }
    void touchMoved(int fingerId, Vec2 pos) { pushTouch(fingerId, TouchPhase::Moved, pos); }
    void touchEnded(int fingerId, Vec2 pos) { pushTouch(fingerId, TouchPhase::Ended, pos); }
    void touchCancelled(int fingerId, Vec2 pos) { pushTouch(fingerId, TouchPhase::Canceled, pos); }
    void setMouseButton(int button, bool down, Vec2 pos);
    void setMousePosition(Vec2 pos);
    void setKey(Key key, bool down);
    // The device back key: one press and release.
    void pressBack();
    // Screen size in pixels, as the front-end's canvas or window reports it.
    void setScreenSize(Vec2 px) { screenSize_ = px; }
    Vec2 screenSize() const { return screenSize_; }
    // The part of the screen every control must stay inside, as the front-end reports it.
    void setSafeArea(ScreenInsets px) { safeArea_ = px; }
    ScreenInsets safeArea() const { return safeArea_; }
    // Screen pixels per density-independent pixel (the browser's devicePixelRatio, the
    // window's content scale): a control's smallest touch size is set in dp.
    void setPixelsPerDp(float ratio) { pixelsPerDp_ = ratio > 0.0f ? ratio : 1.0f; }
    float pixelsPerDp() const { return pixelsPerDp_; }

    void beginFrame(Engine& engine) override;
    // Same as the engine's hook, for callers that drive input without an engine.
    void advance(float unscaledDeltaSec);

    // --- this frame's state -------------------------------------------------------------
    int touchCount() const { return static_cast<int>(touches_.size()); }
    // Touches in the order they began. An index out of range is a programmer mistake.
    const Touch& getTouch(int index) const;
    const std::vector<Touch>& touches() const { return touches_; }

    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    // The button went up this frame without completing its press (the game was hidden while
    // it was held): what it pressed is let go, not clicked.
    bool mouseUpCancelled(int button) const;
    Vec2 mousePosition() const { return mousePos_; }
    Vec2 mouseDelta() const { return mouseDelta_; }

    bool GetKey(Key k) const;
    bool GetKeyDown(Key k) const;
    bool GetKeyUp(Key k) const;
    bool backPressed() const { return GetKeyDown(Key::Back); }

    // -1..1; unknown names read 0.
    float GetAxis(std::string_view name) const;
    float GetAxisRaw(std::string_view name) const;
    // Unknown names read false.
    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;

    // Input configuration: "Vertical", "Horizontal", "Punch" and "Kick" exist from the start.
    void defineAxis(std::string name, std::vector<Key> negative, std::vector<Key> positive);
    void defineButton(std::string name, std::vector<Key> keys);

  private:
    enum class Source : unsigned char { Touch, Mouse, MouseMove, Key };
    struct RawEvent {
        Source source;
        int id;  // finger id, mouse button or key
        TouchPhase phase;
        bool down;
        Vec2 pos;
    };
    struct KeyState {
        bool held = false;
        bool down = false;       // went down this frame
        bool up = false;         // went up this frame
        bool cancelled = false;  // the up ends the press without completing it
    };
    struct Axis {
        std::vector<Key> negative, positive;
        float value = 0.0f;
    };

    void applyTouch(const RawEvent& ev);
    void letGoOfEverything();
    bool isDown(int fingerId) const;
    Vec2 touchAt(int fingerId) const;
    int rawAxis(const Axis& a) const;
    const KeyState& keyState(Key k) const;

    std::deque<RawEvent> queue_;
    std::vector<Touch> touches_;
    std::vector<Vec2> touchPrevPos_;  // parallel to touches_: position at the start of the frame
    KeyState mouse_[kMouseButtons];
    Vec2 mousePos_{0.0f};
    Vec2 mousePrevPos_{0.0f};
    Vec2 mouseDelta_{0.0f};
    std::map<Key, KeyState> keys_;
    std::map<std::string, Axis, std::less<>> axes_;
    std::map<std::string, std::vector<Key>, std::less<>> buttons_;
    Vec2 screenSize_{1920.0f, 1080.0f};
    ScreenInsets safeArea_{};
    float pixelsPerDp_ = 1.0f;
    int hidesSeen_ = 0;
};

}  // namespace tb
