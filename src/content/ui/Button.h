#pragma once
// The menus' push button: a coloured plate with a bevel, an optional icon and a caption, wired
// to one operation by name; its look follows its state (ButtonLook). Every button is at least
// kMinTouchRef in both directions, so a thumb can hit it on the smallest phone.
#include <optional>
#include <string>

#include "content/ui/Icon.h"
#include "content/ui/Layout.h"
#include "content/ui/Theme.h"
#include "platform/core/Op.h"

namespace tb {
class AudioSource;
class UiButton;
}  // namespace tb

namespace tb::content::ui {

enum class IconPlace : unsigned char { Left, Above, Only };

struct ButtonSpec {
    std::string name;
    Spot at;
    Entity* target = nullptr;  // whose operation `op` the press calls
    std::string op;
    OpArg arg{};
    std::string text;
    std::optional<Icon> icon;
    IconPlace iconPlace = IconPlace::Left;
    Vec4 tint = kPlain;
    Vec4 iconColour = kInk;
    bool iconStruck = false;  // a switch that is off
    int fontPx = kButtonFont;
    // The menus' words carry a shadow copy beneath them; a control over the fight (its pause
    // button) shows its word alone, on its opaque plate.
    bool captionShadow = true;
    bool locked = false;
    bool interactable = true;
    AudioSource* clickSound = nullptr;  // plays once per press
};

UiButton& button(EntityBuilder parent, const ButtonSpec& made);

// A screen's way out and way on, in the bottom corners: BACK ("Back" of `target`) at the left,
// and the screen's forward button at the right, green. `forward` gives its name, operation,
// caption and icon; its place, target, tint and click are filled in here.
void backAndForward(EntityBuilder parent, Entity& target, AudioSource* click, ButtonSpec forward);

}  // namespace tb::content::ui
