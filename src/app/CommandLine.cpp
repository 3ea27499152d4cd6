/*
 * Turns argv into a RunOptions and answers what follows from it: the scene a run opens on and the
 * text that --help refers to. parseCommandLine walks the arguments once from left to right, checks
 * a value as it reads it, writes it into the caller's struct and stops at the first bad one with a
 * message. Rules that join two options wait until the loop is over, because options may come in
 * any order. The scene names that --until accepts, its error message and the usage text share
 * state::kSceneBuildOrder, so they stay in step. Paths are only stored here, not opened.
 */
#include "CommandLine.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>

#include "content/fight/FightScene.h"
#include "content/roster/LevelTable.h"
#include "state/SceneFlow.h"

namespace tb::app {
namespace {

// The whole text must be the number: from_chars stops at the first character it cannot use, so
// "12abc" leaves ptr short of end and fails. It skips no blanks and takes no leading plus, and a
// value too large for T fails through ec. A failed call can still have written the leading digits
// to out, so callers must not use out after false.
template <class T>
bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

// Digits with an optional leading minus: what --pref stores as an int.
bool looksWhole(const std::string& text) {
    // digits is the index where the digits must begin, 1 after a minus and 0 otherwise. Text has
    // to go on beyond it, so both "" and a lone "-" are not whole, while "-5" is. "+5" and "1.5"
    // are not whole either.
    const std::size_t digits = !text.empty() && text[0] == '-' ? 1 : 0;
    return text.size() > digits &&
           text.find_first_not_of("0123456789", digits) == std::string::npos;
}

// A route's fights; each is minutes of game time.
constexpr int kMaxRouteFights = 1000;

// Window sides the desktop can open and the renderer can fill.
constexpr int kMinWindowSidePx = 64;
constexpr int kMaxWindowSidePx = 16384;

// "WxH" with both sides in range.
bool parseWindowSize(const std::string& text, int& w, int& h) {
    // Splits at the first lowercase x: "1280x720" gives "1280" and "720". "1280x720x2" fails
    // because the second part, "720x2", is not a number as a whole, and "x720" fails on its empty
    // first part.
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    // Both sides go into locals first, so w and h keep their defaults unless the whole text is
    // good.
    int pw = 0, ph = 0;
    if (!parseNumber(text.substr(0, x), pw) || !parseNumber(text.substr(x + 1), ph)) return false;
    const auto ok = [](int side) { return side >= kMinWindowSidePx && side <= kMaxWindowSidePx; };
    if (!ok(pw) || !ok(ph)) return false;
    w = pw;
    h = ph;
    return true;
}

}  // namespace

// "Hard:7" becomes mode 3, level 7. The mode is compared in lower case, and the level must be a
// bare number, so "hard: 7" with a blank is refused.
std::optional<LevelChoice> parseLevelChoice(const std::string& text) {
    const auto colon = text.find(':');
    if (colon == std::string::npos) return std::nullopt;
    std::string mode = text.substr(0, colon);
    // The lambda takes an unsigned char because std::tolower is undefined for negative values
    // other than EOF, which a plain char can hold for non-ASCII bytes.
    std::transform(mode.begin(), mode.end(), mode.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const char* const names[] = {"easy", "medium", "hard"};
    LevelChoice choice;
    // LevelChoice starts out with mode 1, a real mode, so it is set to 0 here to mean "no name
    // matched". Position m in names maps to mode m + 1, which ties the order of the names to the
    // mode numbers.
    choice.mode = 0;
    for (int m = 0; m < 3; ++m)
        if (mode == names[m]) choice.mode = m + 1;
    if (choice.mode == 0) return std::nullopt;
    // The range test reads choice.level only after parseNumber has succeeded; the order of the ||
    // operands matters.
    if (!parseNumber(text.substr(colon + 1), choice.level) || choice.level < 1 ||
        choice.level > content::kLevelsPerMode)
        return std::nullopt;
    return choice;
}

// An explicit --scene wins over everything else. --route turns autoplay on as well, so the
// autoplay case has to test route too, or a route would open in the fight instead of on the first
// scene of the build order.
std::string startScene(const RunOptions& opts) {
    if (!opts.scene.empty()) return opts.scene;
    // The autoplay of one match opens the fight it is to play; a route starts where a player
    // does.
    if (opts.autoplay && opts.route == 0) return std::string(content::kFightSceneName);
    return std::string(state::kSceneBuildOrder.front());
}

namespace {
// The scene names, quoted; with `wrapAt` > 0, broken onto lines under the usage text's column.
std::string sceneList(std::size_t wrapAt = 0) {
    std::string names;
    // Characters on the current line so far, not counting the indent. With wrapAt 58 and 40
    // characters used, a quoted name of 17 still fits (40 + 17 + 1 = 58), while one of 18 makes 59
    // and moves to the next line.
    std::size_t line = 0;
    for (std::string_view n : state::kSceneBuildOrder) {
        const std::string quoted = "\"" + std::string(n) + "\"";
        if (!names.empty()) {
            names += ",";
            line += 1;
            if (wrapAt > 0 && line + quoted.size() + 1 > wrapAt) {
                // The indent must match the one usageText puts before the first name, or the
                // wrapped lines fall out of its column.
                names += "\n                      ";
                line = 0;
            } else {
                names += " ";
                line += 1;
            }
        }
        names += quoted;
        line += quoted.size();
    }
    return names;
}
}  // namespace

std::string usageText() {
    // The adjacent literals join into one before + is applied; sceneList returns a std::string,
    // which is what makes the + legal. Defaults and ranges are written out by hand here, so a
    // change to RunOptions or to the limits above has to be repeated in this text.
    return "usage: turnbuckle [options]\n"
           "  --headless          run without window or sound, at a fixed 1/60 s frame time\n"
           "  --scene NAME        start in the named scene (default: the start-up screen; the\n"
           "                      fight with --autoplay)\n"
           "  --frames N          run N frames, then exit (default 600)\n"
           "  --seed N            seed of the game's random numbers (default 1)\n"
           "  --data-dir DIR      keep the preference store and analytics in DIR\n"
           "  --assets DIR        read the game's data from DIR (default: found next to the\n"
           "                      executable, installed or in the source tree)\n"
           "  --font FILE         draw text with this TrueType font (default: DejaVu Sans from\n"
           "                      Debian's fonts-dejavu-core)\n"
           "  --events            print one JSON line per scene load, analytics event,\n"
           "                      preference write and game event on stdout\n"
           "  --pool-events       with --events, also a \"pool_change\" line whenever a fighter's\n"
           "                      combo pool changes (the frame a combo blow lands)\n"
           "  --autoplay          play the player's side through the on-screen controls\n"
           "  --until panel       end the run when the win or fail panel is up (autoplay);\n"
           "                      exit 1, saying where the run stood, if none came up\n"
           "  --until SCENE       end the run half a second after the named scene loads, e.g.\n"
           "                      --until \"Level Selection\" for a screenshot; exit 1 if it\n"
           "                      never did. Scenes:\n"
           "                      " +
           sceneList(58) +
           "\n"
           "  --route N           autoplay the whole route from the start-up screen (implies\n"
           "                      --autoplay): agree, buy a wrestler when the coins allow, pick\n"
           "                      the highest open mode and its newest level, fight, take Next\n"
           "                      (Modes after a loss), for N fights; one line per fight, a\n"
           "                      final one, and whether Medium was reached; exit 1 when a\n"
           "                      screen stops moving on (use a fresh --data-dir for a fresh\n"
           "                      install)\n"
           "  --pref KEY=VALUE    preset a stored preference before the run (a whole number\n"
           "                      is stored as an int and must fit one, anything else as a\n"
           "                      string); repeatable\n"
           "  --level MODE:N      play level N (1 to 10) of MODE (easy, medium or hard) with the\n"
           "                      opponents the level brings, as if picked on the level screen\n"
           "  --screenshot FILE   save the last frame of a window run as a PNG (use with\n"
           "                      --frames; not with --headless)\n"
           "  --window WxH        the window's size in pixels, each side 64 to 16384 (default\n"
           "                      1280x720); a headless run lays out its controls on it too\n"
           "  --bench             print the window run's frame time, median and 95th percentile,\n"
           "                      and its split: simulation, draw submission, swap (not with\n"
           "                      --headless)\n"
           "  --help              show this text\n";
}

// Writes into out as it goes, so after false out holds a mix of parsed values and defaults and
// only error is meant for use. For an option given twice the later value replaces the earlier one,
// except --pref, which adds up.
bool parseCommandLine(int argc, const char* const* argv, RunOptions& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument as the option's value and moves i past it, so the loop does not
        // read it as an option. The value is taken whatever it looks like: "--frames -5" reaches
        // the range check with "-5" and is refused there.
        auto value = [&](std::string& v) {
            if (i + 1 >= argc) {
                error = "option " + arg + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            out.help = true;
        } else if (arg == "--events") {
            out.events = true;
        } else if (arg == "--pool-events") {
            out.poolEvents = true;
        } else if (arg == "--autoplay") {
            out.autoplay = true;
        } else if (arg == "--until") {
            if (!value(v)) return false;
            const auto& order = state::kSceneBuildOrder;
            if (v == "panel") {
                // The word "panel" is tested before the scene names, and it sets its own flag
                // rather than a scene. Scene names must match exactly, capitals and blanks
                // included.
                out.untilPanel = true;
            } else if (std::find(order.begin(), order.end(), v) != order.end()) {
                out.untilScene = v;
            } else {
                error =
                    "--until needs 'panel' or a scene name (" + sceneList() + "), not '" + v + "'";
                return false;
            }
        } else if (arg == "--route") {
            if (!value(v)) return false;
            // Zero is refused because route == 0 is how the rest of the code reads "no route".
            if (!parseNumber(v, out.route) || out.route < 1 || out.route > kMaxRouteFights) {
                error = "--route needs a number of fights, 1 to " +
                        std::to_string(kMaxRouteFights) + ", not '" + v + "'";
                return false;
            }
            out.autoplay = true;
        } else if (arg == "--scene") {
            if (!value(v)) return false;
            if (v.empty()) {
                error = "--scene needs a scene name";
                return false;
            }
            out.scene = v;
        } else if (arg == "--frames") {
            if (!value(v)) return false;
            if (!parseNumber(v, out.frames) || out.frames < 0) {
                error = "--frames needs a whole number of frames, 0 or more, not '" + v + "'";
                return false;
            }
            // Tells an explicit "--frames 600" from the default of 600, which the count alone
            // cannot.
            out.framesGiven = true;
        } else if (arg == "--seed") {
            if (!value(v)) return false;
            // The seed is unsigned, so from_chars refuses a minus sign: "-1" is an error and does
            // not wrap round to a huge seed.
            if (!parseNumber(v, out.seed)) {
                error = "--seed needs a whole number, not '" + v + "'";
                return false;
            }
        } else if (arg == "--data-dir") {
            if (!value(v)) return false;
            if (v.empty()) {
                error = "--data-dir needs a folder";
                return false;
            }
            out.dataDir = std::filesystem::path(v);
        } else if (arg == "--assets") {
            if (!value(v)) return false;
            if (v.empty()) {
                error = "--assets needs a folder";
                return false;
            }
            out.assetDir = std::filesystem::path(v);
        } else if (arg == "--font") {
            if (!value(v)) return false;
            if (v.empty()) {
                error = "--font needs a font file";
                return false;
            }
            out.font = std::filesystem::path(v);
        } else if (arg == "--window") {
            if (!value(v)) return false;
            if (!parseWindowSize(v, out.windowWidth, out.windowHeight)) {
                error = "--window needs WIDTHxHEIGHT in pixels, each side " +
                        std::to_string(kMinWindowSidePx) + " to " +
                        std::to_string(kMaxWindowSidePx) + ", not '" + v + "'";
                return false;
            }
        } else if (arg == "--level") {
            if (!value(v)) return false;
            out.level = parseLevelChoice(v);
            if (!out.level) {
                error = "--level needs MODE:N, MODE easy, medium or hard and N 1 to " +
                        std::to_string(content::kLevelsPerMode) + ", not '" + v + "'";
                return false;
            }
        } else if (arg == "--bench") {
            out.bench = true;
        } else if (arg == "--screenshot") {
            if (!value(v)) return false;
            if (v.empty()) {
                error = "--screenshot needs a file name";
                return false;
            }
            out.screenshot = std::filesystem::path(v);
        } else if (arg == "--pref") {
            if (!value(v)) return false;
            // Only the first = splits, so "a=b=c" stores "b=c" under "a". An empty value is
            // allowed, an empty key is not.
            const auto eq = v.find('=');
            if (eq == std::string::npos || eq == 0) {
                error = "--pref needs KEY=VALUE, not '" + v + "'";
                return false;
            }
            std::string text = v.substr(eq + 1);
            // A whole number is stored as an int; one the int cannot hold must not slip into
            // the store as a string that every reader of the key then takes for 0.
            int number = 0;
            // number serves only as a range test and is then dropped; the preset travels on as
            // text. 2147483647 passes, 2147483648 is refused, and "1.5" skips the test since it is
            // not whole.
            if (looksWhole(text) && !parseNumber(text, number)) {
                error = "--pref " + v + ": " + text + " is outside the int range (" +
                        std::to_string(INT_MIN) + " to " + std::to_string(INT_MAX) + ")";
                return false;
            }
            out.prefs.emplace_back(v.substr(0, eq), std::move(text));
        } else {
            error = "unknown option '" + arg + "' (see --help)";
            return false;
        }
    }
    // The route picks its own levels through the level screen.
    if (out.route > 0 && out.level) {
        error = "--level cannot be used with --route: the route picks its levels on the screens";
        return false;
    }
    // Both draw into the window: a headless run would drop them without a word.
    for (const auto& [given, what] :
         {std::pair{out.screenshot.has_value(), "--screenshot"}, std::pair{out.bench, "--bench"}})
        if (out.headless && given) {
            // With both options given to a headless run, the message names --screenshot, the first
            // in the list.
            error = std::string(what) + " needs a window and cannot be used with --headless";
            return false;
        }
    return true;
}

}  // namespace tb::app
