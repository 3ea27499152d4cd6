#pragma once
// Base of the tween components: a value of the entity moved from a start to a target over a
// duration of game time (so slow motion slows it and a paused game holds it). The fields are
// plain data a scene or a script may overwrite at any time; overwriting them does not restart
// the tween, it carries on from its current progress towards the new values.
#include "platform/scene/Component.h"

namespace tb {

enum class TweenStyle : unsigned char {
    Once,      // stops at the target and disables itself; enabling it again replays it
    Loop,      // jumps back to the start
    PingPong,  // runs back and forth
};

enum class TweenEase : unsigned char { Linear, EaseIn, EaseOut, EaseInOut };

class Tween : public Component {
  public:
    float durationSec = 1.0f;
    TweenStyle style = TweenStyle::Once;
    TweenEase ease = TweenEase::Linear;

    void OnEnable() override;
    void Update() override;

    // Progress 0 to 1 before easing.
    float factor() const { return factor_; }
    // The same progress through the ease, as the tween applies it this frame.
    float easedFactor() const;
    bool finished() const { return finished_; }
    // Back to the start value at once; the tween runs on if enabled.
    void ResetToBeginning();
    // Starts over from the start value and enables the tween.
    void PlayFromStart();

  protected:
    // Sets the tweened value for an eased progress t (0 = start, 1 = target).
    virtual void apply(float t) = 0;

  private:
    float factor_ = 0.0f;
    float direction_ = 1.0f;
    bool finished_ = false;
};

}  // namespace tb
