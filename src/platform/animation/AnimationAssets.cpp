/*
 * Turns JSON text into animation clips and controllers and caches the outcome by name. A lookup
 * goes from the cache to the file and then to a parser. The parser reads fields through one Reader
 * that holds on to its first fault, so it can read on and settle the outcome at its end. Parsing a
 * controller calls clip() for the clips it names, so one refused clip refuses the controller too.
 * Refusals go through report(), which logs them and adds a line to problems_; loadAll() counts
 * those lines.
 */
#include "platform/animation/AnimationAssets.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/AssetRoot.h"
#include "platform/core/Log.h"

namespace tb {
namespace {

using nlohmann::json;

// Reads typed fields without exceptions; the first fault is kept with the path of the key
// ("states[2].speed"), and every later read is a no-op returning false.
class Reader {
  public:
    // Empty means no fault so far, so a message passed to fail() must not be empty.
    std::string fault;

    bool ok() const { return fault.empty(); }
    // Returns false in every case, so a reader can report and leave in one statement. An empty
    // `where` stands for the document's root and adds no quoted path.
    bool fail(const std::string& where, const std::string& what) {
        if (fault.empty()) fault = (where.empty() ? std::string() : "'" + where + "': ") + what;
        return false;
    }
    static std::string at(const std::string& where, const std::string& key) {
        return where.empty() ? key : where + "." + key;
    }
    // Calls nest to build a path: "tracks[0]" with "rotations" and then index 3 gives
    // "tracks[0].rotations[3]".
    static std::string at(const std::string& where, std::size_t i) {
        return where + "[" + std::to_string(i) + "]";
    }

    // Absent optional keys leave `out` alone and succeed.
    bool number(const json& obj, const std::string& where, const char* key, float& out,
                bool required) {
        if (!ok()) return false;
        auto it = obj.find(key);
        if (it == obj.end()) return required ? fail(at(where, key), "is missing") : true;
        // Whole numbers pass as well, so 1 and 1.0 are both accepted.
        if (!it->is_number()) return fail(at(where, key), "must be a number");
        out = it->get<float>();
        return true;
    }
    bool integer(const json& obj, const std::string& where, const char* key, int& out) {
        if (!ok()) return false;
        auto it = obj.find(key);
        if (it == obj.end()) return true;
        // Goes by how the number is written: 2 passes, 2.0 is refused.
        if (!it->is_number_integer()) return fail(at(where, key), "must be a whole number");
        out = it->get<int>();
        return true;
    }
    bool boolean(const json& obj, const std::string& where, const char* key, bool& out) {
        if (!ok()) return false;
        auto it = obj.find(key);
        if (it == obj.end()) return true;
        if (!it->is_boolean()) return fail(at(where, key), "must be true or false");
        out = it->get<bool>();
        return true;
    }
    bool string(const json& obj, const std::string& where, const char* key, std::string& out,
                bool required) {
        if (!ok()) return false;
        auto it = obj.find(key);
        if (it == obj.end()) return required ? fail(at(where, key), "is missing") : true;
        if (!it->is_string()) return fail(at(where, key), "must be a string");
        out = it->get<std::string>();
        return true;
    }
    // Null when absent (and not required) or of the wrong kind (then the fault is set).
    const json* array(const json& obj, const std::string& where, const char* key, bool required) {
        // The pointer returned here, as in object(), points into the parsed document and is good
        // only while that document lives.
        if (!ok()) return nullptr;
        auto it = obj.find(key);
        if (it == obj.end()) {
            if (required) fail(at(where, key), "is missing");
            return nullptr;
        }
        if (!it->is_array()) {
            fail(at(where, key), "must be a list");
            return nullptr;
        }
        return &*it;
    }
    const json* object(const json& obj, const std::string& where, const char* key) {
        if (!ok()) return nullptr;
        auto it = obj.find(key);
        if (it == obj.end()) return nullptr;
        if (!it->is_object()) {
            fail(at(where, key), "must be an object");
            return nullptr;
        }
        return &*it;
    }
    // Must come before keyed reads of a list element: find() on a value that is not an object
    // finds nothing, so each optional key would pass as absent. It tests the value even after an
    // earlier fault.
    bool isObject(const json& j, const std::string& where) {
        return j.is_object() || fail(where, "must be an object");
    }
    // N comes from the caller's array, so the list must have exactly that length: float v[3]
    // refuses both two and four numbers. After a failure `out` may be partly filled, so use it
    // only when this returns true.
    template <int N>
    bool numbers(const json& j, const std::string& where, float (&out)[N]) {
        if (!ok()) return false;
        if (!j.is_array() || j.size() != static_cast<std::size_t>(N))
            return fail(where, "must be a list of " + std::to_string(N) + " numbers");
        for (int i = 0; i < N; ++i) {
            if (!j[static_cast<std::size_t>(i)].is_number())
                return fail(where, "must be a list of " + std::to_string(N) + " numbers");
            out[i] = j[static_cast<std::size_t>(i)].get<float>();
        }
        return true;
    }
};

// Matches exact lower-case spelling; "Bool" is refused. `out` is untouched on failure.
bool parseParamType(const std::string& s, AnimatorParamType& out) {
    if (s == "trigger")
        out = AnimatorParamType::Trigger;
    else if (s == "bool")
        out = AnimatorParamType::Bool;
    else if (s == "int")
        out = AnimatorParamType::Int;
    else if (s == "float")
        out = AnimatorParamType::Float;
    else
        return false;
    return true;
}

// Matches exact spelling, capitals included; "greater" is refused and `out` stays as it was.
bool parseMode(const std::string& s, ConditionMode& out) {
    if (s == "If")
        out = ConditionMode::If;
    else if (s == "IfNot")
        out = ConditionMode::IfNot;
    else if (s == "Greater")
        out = ConditionMode::Greater;
    else if (s == "Less")
        out = ConditionMode::Less;
    else if (s == "Equals")
        out = ConditionMode::Equals;
    else if (s == "NotEqual")
        out = ConditionMode::NotEqual;
    else
        return false;
    return true;
}

}  // namespace

AnimationAssets::AnimationAssets() : AnimationAssets(assetRoot() / "animation") {}

AnimationAssets::AnimationAssets(std::filesystem::path root) : root_(std::move(root)) {}

void AnimationAssets::report(const std::string& source, const std::string& fault) {
    std::string line = source + ": " + fault;
    // The log line ends in "; refused", while the entry kept in problems_ does not.
    logError(line + "; refused");
    problems_.push_back(std::move(line));
}

bool AnimationAssets::readFile(const std::filesystem::path& path, std::string& out) {
    // Binary mode hands the parser the file's bytes without newline translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    // An empty file inserts nothing here and still counts as read; the parser then refuses the
    // empty text as invalid JSON.
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

ClipPtr AnimationAssets::clip(std::string_view name) {
    // A cached null is returned too, so a bad clip is read and reported once, however many
    // controllers name it. A file mended while the game runs is not picked up by this instance.
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    const std::filesystem::path path = root_ / "clips" / (std::string(name) + ".json");
    std::string text;
    ClipPtr c;
    if (!readFile(path, text))
        report(path.string(), "cannot be read (clip '" + std::string(name) + "' not found)");
    else
        c = parseClip(text, path.string(), name);
    // Stored whether or not loading succeeded; this is what makes a failure stick.
    clips_.emplace(std::string(name), c);
    return c;
}

ControllerPtr AnimationAssets::controller(std::string_view name) {
    // Works as clip() does, with its own cache, so a clip and a controller may share a name.
    if (auto it = controllers_.find(name); it != controllers_.end()) return it->second;
    const std::filesystem::path path = root_ / "controllers" / (std::string(name) + ".json");
    std::string text;
    ControllerPtr c;
    if (!readFile(path, text))
        report(path.string(), "cannot be read (controller '" + std::string(name) + "' not found)");
    else
        c = parseController(text, path.string(), name);
    controllers_.emplace(std::string(name), c);
    return c;
}

int AnimationAssets::loadAll() {
    // The result is the number of lines reported during this call. Files already cached add none,
    // while a controller naming a clip that has no file can add two: one for the clip and one for
    // itself.
    const std::size_t before = problems_.size();
    // Clips go first, so their faults are reported in name order before a controller asks for
    // them.
    for (const char* kind : {"clips", "controllers"}) {
        std::error_code ec;
        const std::filesystem::path dir = root_ / kind;
        std::vector<std::string> names;
        // With `ec` given, a folder that cannot be opened yields an empty loop instead of an
        // exception, and nothing is reported for it.
        for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
            if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
        // Directory order is unspecified; sorting keeps the order of loading and of messages the
        // same from run to run.
        std::sort(names.begin(), names.end());
        for (const auto& n : names) {
            // The second letter tells the two folder names apart: 'l' in "clips", 'o' in
            // "controllers".
            if (kind[1] == 'l')
                clip(n);
            else
                controller(n);
        }
    }
    return static_cast<int>(problems_.size() - before);
}

ClipPtr AnimationAssets::parseClip(std::string_view text, const std::string& source,
                                   std::string_view name) {
    // The last argument turns exceptions off; a syntax error gives a discarded value, tested next.
    const json j = json::parse(text.begin(), text.end(), nullptr, false);
    // The comma runs report() for its effect and then returns null, a form used for the later
    // refusals too.
    if (j.is_discarded()) return report(source, "is not valid JSON"), nullptr;
    Reader r;
    if (!r.isObject(j, "")) return report(source, "must hold a JSON object"), nullptr;
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::string(name);
    // No result is checked here: after a fault the later reads do nothing, and the test near the
    // end refuses the clip.
    r.number(j, "", "length", clip->lengthSec, true);
    r.number(j, "", "frameRate", clip->frameRate, false);
    r.boolean(j, "", "loop", clip->loop);
    // Null means absent or of the wrong kind; in the second case the fault is already set.
    if (const json* rm = r.object(j, "", "rootMotion")) {
        if (auto it = rm->find("position"); it != rm->end()) {
            float v[3];
            if (r.numbers(*it, "rootMotion.position", v))
                clip->rootMotionPosition = Vec3(v[0], v[1], v[2]);
        }
        r.number(*rm, "rootMotion", "yawDeg", clip->rootMotionYawDeg, false);
    }
    if (const json* tracks = r.array(j, "", "tracks", false)) {
        // The ok() test ends the loop after a fault, so the inner breaks need no flag to stop the
        // outer loops.
        for (std::size_t i = 0; i < tracks->size() && r.ok(); ++i) {
            const json& t = (*tracks)[i];
            const std::string where = Reader::at("tracks", i);
            if (!r.isObject(t, where)) break;
            std::string bone;
            if (!r.string(t, where, "bone", bone, true)) break;
            BoneTrack& track = clip->track(bone);
            if (const json* keys = r.array(t, where, "rotations", false))
                for (std::size_t k = 0; k < keys->size() && r.ok(); ++k) {
                    const json& key = (*keys)[k];
                    const std::string kw = Reader::at(Reader::at(where, "rotations"), k);
                    float time = 0.0f;
                    if (!r.isObject(key, kw) || !r.number(key, kw, "t", time, true)) break;
                    // "euler" wins when a key has both forms; its three numbers are in degrees.
                    if (auto e = key.find("euler"); e != key.end()) {
                        float v[3];
                        if (r.numbers(*e, Reader::at(kw, "euler"), v))
                            track.rotationKeyDeg(time, Vec3(v[0], v[1], v[2]));
                    } else if (auto q = key.find("quat"); q != key.end()) {
                        float v[4];
                        if (r.numbers(*q, Reader::at(kw, "quat"), v)) {
                            // The file lists x, y, z, w, while the constructor takes w first: [0,
                            // 0, 0, 1] becomes Quat(1, 0, 0, 0), no rotation.
                            const Quat rot(v[3], v[0], v[1], v[2]);
                            // Four zeros have no direction and could not be normalized. Other
                            // lengths pass and are handed on as read.
                            if (glm::length(rot) < 1e-6f)
                                r.fail(Reader::at(kw, "quat"), "is not a rotation (zero length)");
                            else
                                track.rotationKey(time, rot);
                        }
                    } else {
                        r.fail(kw, "needs \"euler\" or \"quat\"");
                    }
                }
            if (const json* keys = r.array(t, where, "positions", false))
                for (std::size_t k = 0; k < keys->size() && r.ok(); ++k) {
                    const json& key = (*keys)[k];
                    const std::string kw = Reader::at(Reader::at(where, "positions"), k);
                    float time = 0.0f, v[3];
                    if (!r.isObject(key, kw) || !r.number(key, kw, "t", time, true)) break;
                    // Looked up by hand because numbers() takes the value itself and cannot report
                    // a missing key.
                    auto p = key.find("value");
                    if (p == key.end()) {
                        r.fail(Reader::at(kw, "value"), "is missing");
                        break;
                    }
                    if (r.numbers(*p, Reader::at(kw, "value"), v))
                        track.positionKey(time, Vec3(v[0], v[1], v[2]));
                }
        }
    }
    if (const json* curves = r.object(j, "", "curves")) {
        // Each member's name is the curve's name and its value the list of keys: [[0, 1], [0.5,
        // 0]] adds value 1 at time 0 and value 0 at time 0.5.
        for (auto it = curves->begin(); it != curves->end() && r.ok(); ++it) {
            const std::string where = Reader::at("curves", it.key());
            if (!it->is_array()) {
                r.fail(where, "must be a list of [time, value] keys");
                break;
            }
            FloatCurve& c = clip->curve(it.key());
            for (std::size_t k = 0; k < it->size() && r.ok(); ++k) {
                float kv[2];
                // A bad second key is reported under a path such as "curves.NAME[1]".
                if (r.numbers((*it)[k], Reader::at(where, k), kv)) c.key(kv[0], kv[1]);
            }
        }
    }
    if (const json* events = r.array(j, "", "events", false)) {
        for (std::size_t i = 0; i < events->size() && r.ok(); ++i) {
            const json& e = (*events)[i];
            const std::string where = Reader::at("events", i);
            if (!r.isObject(e, where)) break;
            AnimationEvent ev;
            r.string(e, where, "name", ev.name, true);
            r.number(e, where, "time", ev.timeSec, true);
            // Counts the argument keys present, not those read well. With none, ev.arg keeps its
            // default.
            int argCount = 0;
            // The contains() test is needed because integer() also succeeds on an absent key,
            // which would give each event without an argument an int of 0.
            if (e.contains("int")) {
                int v = 0;
                if (r.integer(e, where, "int", v)) ev.arg = OpArg::ofInt(v);
                ++argCount;
            }
            if (e.contains("float")) {
                float v = 0.0f;
                if (r.number(e, where, "float", v, true)) ev.arg = OpArg::ofFloat(v);
                ++argCount;
            }
            if (e.contains("string")) {
                std::string v;
                if (r.string(e, where, "string", v, true)) ev.arg = OpArg::ofString(v);
                ++argCount;
            }
            // With both "int" and "float" given, ev.arg holds the float by now, but the fault
            // refuses the whole clip.
            if (argCount > 1) r.fail(where, "has more than one argument (int, float, string)");
            // An event may be added after a fault; the clip is then dropped below, so it is never
            // seen.
            clip->events.push_back(std::move(ev));
        }
    }
    // Must come before sorting and validating, since after a fault the clip is only partly filled.
    if (!r.ok()) return report(source, r.fault), nullptr;
    // Keys may stand in any order in the file; they are sorted before validate() looks at the
    // clip.
    clip->sortKeys();
    if (std::string fault = clip->validate(); !fault.empty()) return report(source, fault), nullptr;
    return clip;
}

ControllerPtr AnimationAssets::parseController(std::string_view text, const std::string& source,
                                               std::string_view name) {
    const json j = json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded()) return report(source, "is not valid JSON"), nullptr;
    Reader r;
    if (!r.isObject(j, "")) return report(source, "must hold a JSON object"), nullptr;
    // Everything is gathered in this plain description first, and the controller is built from it
    // only if the whole text reads well.
    AnimatorControllerDesc desc;
    desc.name = std::string(name);
    r.string(j, "", "defaultState", desc.defaultState, false);
    r.boolean(j, "", "ikPass", desc.ikPass);

    if (const json* params = r.array(j, "", "parameters", false))
        for (std::size_t i = 0; i < params->size() && r.ok(); ++i) {
            const json& p = (*params)[i];
            const std::string where = Reader::at("parameters", i);
            if (!r.isObject(p, where)) break;
            AnimatorParameter ap;
            std::string type;
            // Both are required, and the type decides how "default" is read below.
            if (!r.string(p, where, "name", ap.name, true) ||
                !r.string(p, where, "type", type, true))
                break;
            if (!parseParamType(type, ap.type)) {
                r.fail(Reader::at(where, "type"),
                       "'" + type + "' is not trigger, bool, int or float");
                break;
            }
            // The default must fit the declared type: a bool parameter with "default": 1 is
            // refused, and an int one with 0.5 too.
            switch (ap.type) {
                case AnimatorParamType::Bool:
                    r.boolean(p, where, "default", ap.defaultBool);
                    break;
                case AnimatorParamType::Int:
                    r.integer(p, where, "default", ap.defaultInt);
                    break;
                case AnimatorParamType::Float:
                    r.number(p, where, "default", ap.defaultFloat, false);
                    break;
                // A "default" given for a trigger is not read.
                case AnimatorParamType::Trigger:
                    break;
            }
            desc.parameters.push_back(std::move(ap));
        }

    // Resolves a "clip" key to a loaded clip, reading its file on first use. The clip is parsed
    // with its own Reader, so its fault is reported under its own path, and this controller gets a
    // separate fault at the place that names it.
    auto clipRef = [&](const json& obj, const std::string& where, ClipPtr& out) {
        std::string clipName;
        if (!r.string(obj, where, "clip", clipName, true)) return false;
        out = clip(clipName);
        if (!out)
            return r.fail(Reader::at(where, "clip"),
                          "clip '" + clipName + "' is missing or refused");
        return true;
    };
    if (const json* states = r.array(j, "", "states", true))
        for (std::size_t i = 0; i < states->size() && r.ok(); ++i) {
            const json& s = (*states)[i];
            const std::string where = Reader::at("states", i);
            if (!r.isObject(s, where)) break;
            AnimatorStateDesc sd;
            r.string(s, where, "name", sd.name, true);
            r.number(s, where, "speed", sd.speed, false);
            r.string(s, where, "speedParameter", sd.speedParameter, false);
            // Both are looked up before choosing, so a blend of the wrong kind is a fault even
            // when the state also has a "clip".
            const json* b1 = r.object(s, where, "blend1d");
            const json* b2 = r.object(s, where, "blend2d");
            // A null from object() can mean a fault; stopping here keeps a malformed blend from
            // being taken for an absent one.
            if (!r.ok()) break;
            // "clip" wins over either blend, and "blend1d" over "blend2d". A state with none of
            // them keeps the default motion and is passed on to build().
            if (s.contains("clip")) {
                sd.motion = MotionKind::Clip;
                clipRef(s, where, sd.clip);
            } else if (b1 || b2) {
                // One of the two is non-null in this branch, so the dereference holds.
                const json& b = b1 ? *b1 : *b2;
                const std::string bw = Reader::at(where, b1 ? "blend1d" : "blend2d");
                sd.motion = b1 ? MotionKind::Blend1D : MotionKind::Blend2D;
                // A 1D blend stores its only parameter in the X field.
                if (b1) {
                    r.string(b, bw, "parameter", sd.blendParameterX, true);
                } else {
                    r.string(b, bw, "parameterX", sd.blendParameterX, true);
                    r.string(b, bw, "parameterY", sd.blendParameterY, true);
                }
                if (const json* kids = r.array(b, bw, "children", true))
                    for (std::size_t k = 0; k < kids->size() && r.ok(); ++k) {
                        const json& kid = (*kids)[k];
                        const std::string kw = Reader::at(Reader::at(bw, "children"), k);
                        if (!r.isObject(kid, kw)) break;
                        BlendChildDesc cd;
                        // On failure clipRef has already set the fault, so leaving the loop is
                        // enough.
                        if (!clipRef(kid, kw, cd.clip)) break;
                        // A 1D child is placed by one threshold, a 2D child by an [x, y] pair; the
                        // one that applies is required.
                        if (b1) {
                            r.number(kid, kw, "threshold", cd.threshold, true);
                        } else if (auto pos = kid.find("position"); pos == kid.end()) {
                            r.fail(Reader::at(kw, "position"), "is missing");
                        } else {
                            float v[2];
                            if (r.numbers(*pos, Reader::at(kw, "position"), v))
                                cd.position = Vec2(v[0], v[1]);
                        }
                        sd.children.push_back(std::move(cd));
                    }
            }
            desc.states.push_back(std::move(sd));
        }

    // Required, even when empty: a controller that lost them would hold its first state for
    // ever, and a move that waits for its end would never end.
    if (const json* transitions = r.array(j, "", "transitions", true))
        for (std::size_t i = 0; i < transitions->size() && r.ok(); ++i) {
            const json& t = (*transitions)[i];
            const std::string where = Reader::at("transitions", i);
            if (!r.isObject(t, where)) break;
            AnimatorTransitionDesc td;
            r.string(t, where, "from", td.from, true);
            // "*" is stored as an empty `from`, the same as an empty string in the file. The key
            // itself must be present.
            if (td.from == "*") td.from.clear();
            r.string(t, where, "to", td.to, false);
            float exit = 0.0f;
            // Assigned only when the key is present, so an explicit 0 is set while an absent key
            // leaves the description's default.
            if (t.contains("exitTime") && r.number(t, where, "exitTime", exit, true))
                td.exitTime = exit;
            r.number(t, where, "duration", td.durationSec, false);
            r.boolean(t, where, "canTransitionToSelf", td.canTransitionToSelf);
            // Without this key the transition simply has no conditions.
            if (const json* conds = r.array(t, where, "conditions", false))
                for (std::size_t k = 0; k < conds->size() && r.ok(); ++k) {
                    const json& c = (*conds)[k];
                    const std::string cw = Reader::at(Reader::at(where, "conditions"), k);
                    if (!r.isObject(c, cw)) break;
                    AnimatorConditionDesc cd;
                    std::string mode;
                    if (!r.string(c, cw, "parameter", cd.parameter, true) ||
                        !r.string(c, cw, "mode", mode, true))
                        break;
                    if (!parseMode(mode, cd.mode)) {
                        r.fail(
                            Reader::at(cw, "mode"),
                            "'" + mode + "' is not If, IfNot, Greater, Less, Equals or NotEqual");
                        break;
                    }
                    // Optional for every mode here; when left out, the description's default
                    // stays.
                    r.number(c, cw, "threshold", cd.threshold, false);
                    td.conditions.push_back(std::move(cd));
                }
            desc.transitions.push_back(std::move(td));
        }

    // A description cut short by a fault must not reach build(), which could report a misleading
    // second problem.
    if (!r.ok()) return report(source, r.fault), nullptr;
    std::string fault;
    // build() makes its own checks on the finished description and explains a null result through
    // `fault`.
    ControllerPtr c = AnimatorController::build(desc, &fault);
    if (!c) report(source, fault);
    return c;
}

}  // namespace tb
