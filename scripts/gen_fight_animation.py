#!/usr/bin/env python3
"""Writes the fight scene's animation clips and controllers as JSON.

Run from the repository root:  python3 scripts/gen_fight_animation.py
The game loads only the JSON under assets/animation/fight/; this script is how it was made, so
a change of timing or damage is made here and the files are written again.

Axes of a body: +z is forward (towards the opponent in a fight), +x is its right.
"""
import json
import math
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "animation", "fight")
FPS = 30

clips = {}
controllers = {}


def key(t, euler):
    return {"t": round(t, 3), "euler": euler}


# The Hips joint stands this high above the soles (at height scale 1); a body pitched flat
# must come down by nearly all of it to lie on the mat rather than float at hip height.
HIP_HEIGHT_M = 1.03
LYING_HIPS_M = 0.16  # the Hips joint of a body lying on its back or front


def hips_drop(pitch_deg):
    return (HIP_HEIGHT_M - LYING_HIPS_M) * (1.0 - math.cos(math.radians(pitch_deg)))


def track(bone, keys):
    t = {"bone": bone, "rotations": [key(t, e) for t, e in keys]}
    if bone == "Hips" and any(abs(e[0]) > 1 for _, e in keys):
        # Lowered as it pitches, sampled between the keys so the drop follows the turn.
        samples = []
        for (t0, e0), (t1, e1) in zip(keys, keys[1:]):
            for i in range(4):
                f = i / 4
                samples.append((t0 + (t1 - t0) * f, e0[0] + (e1[0] - e0[0]) * f))
        samples.append((keys[-1][0], keys[-1][1][0]))
        t["positions"] = [{"t": round(ts, 3), "value": [0, -round(hips_drop(p), 3), 0]}
                          for ts, p in samples]
    return t


def clip(name, length, tracks=(), loop=False, root=None, yaw=0.0, curves=None, events=()):
    c = {"length": round(length, 3), "frameRate": FPS, "loop": loop, "tracks": list(tracks)}
    if root is not None or yaw:
        c["rootMotion"] = {"position": root or [0, 0, 0], "yawDeg": yaw}
    if curves:
        c["curves"] = curves
    if events:
        c["events"] = list(events)
    assert name not in clips, name
    clips[name] = c
    return name


def ev(name, t, **arg):
    e = {"name": name, "time": round(t, 3)}
    e.update(arg)
    return e


def window(start, end, length, value=1.0):
    """A float curve that is `value` from start to end and 0 elsewhere (short ramps)."""
    ramp = 0.03
    return [[0, 0], [max(start - ramp, 0), 0], [start, value], [end, value],
            [min(end + ramp, length), 0], [length, 0]]


def param(name, kind, default=None):
    p = {"name": name, "type": kind}
    if default is not None:
        p["default"] = default
    return p


def cond(parameter, mode, threshold=None):
    c = {"parameter": parameter, "mode": mode}
    if threshold is not None:
        c["threshold"] = threshold
    return c


def trans(src, dst, conditions=(), exit_time=None, duration=0.1, to_self=None):
    t = {"from": src, "to": dst, "duration": duration, "conditions": list(conditions)}
    if exit_time is not None:
        t["exitTime"] = exit_time
    if to_self is not None:
        t["canTransitionToSelf"] = to_self
    return t


def float_is(parameter, value):
    """A float parameter holding a whole number: Equals works on ints only."""
    return [cond(parameter, "Greater", value - 0.5), cond(parameter, "Less", value + 0.5)]


# ---------------------------------------------------------------- poses
def stance_tracks(length, sway=4):
    h = length / 2
    return [
        track("Spine", [(0, [8, 0, 0]), (h, [8 + sway, 0, 0]), (length, [8, 0, 0])]),
        track("LeftUpperArm", [(0, [-60, 0, 20]), (h, [-62, 0, 22]), (length, [-60, 0, 20])]),
        track("LeftLowerArm", [(0, [-100, 0, 0])]),
        track("RightUpperArm", [(0, [-55, 0, -20]), (h, [-57, 0, -22]), (length, [-55, 0, -20])]),
        track("RightLowerArm", [(0, [-105, 0, 0])]),
        track("LeftUpperLeg", [(0, [-15, 0, 0])]),
        track("RightUpperLeg", [(0, [10, 0, 0])]),
        track("LeftLowerLeg", [(0, [20, 0, 0])]),
        track("RightLowerLeg", [(0, [15, 0, 0])]),
    ]


def step_tracks(length, stride=25):
    q = length / 4
    return stance_tracks(length) + [
        track("Hips", [(0, [0, 0, 0]), (q, [0, 0, 3]), (2 * q, [0, 0, 0]), (3 * q, [0, 0, -3]),
                       (length, [0, 0, 0])]),
        track("LeftUpperLeg", [(0, [-stride, 0, 0]), (2 * q, [stride, 0, 0]), (length, [-stride, 0, 0])]),
        track("RightUpperLeg", [(0, [stride, 0, 0]), (2 * q, [-stride, 0, 0]), (length, [stride, 0, 0])]),
    ]


def strike_tracks(side, limb, length, impact, style):
    """An arm or leg thrown out at `impact` and brought back by the end."""
    upper = f"{side}Upper{limb}"
    lower = f"{side}Lower{limb}"
    turn = 25 if side == "Right" else -25
    if limb == "Arm":
        out = [-90 + style * 5, turn * 0.4, 0]
        chamber = [-70, 0, -30 if side == "Right" else 30]
        rest = [-55, 0, -20 if side == "Right" else 20]
        bend = [(0, [-105, 0, 0]), (impact * 0.6, [-120, 0, 0]), (impact, [-5, 0, 0]),
                (length, [-105, 0, 0])]
    else:
        out = [-80 - style * 6, 0, 0]
        chamber = [-45, 0, 0]
        rest = [-15 if side == "Left" else 10, 0, 0]
        bend = [(0, [20, 0, 0]), (impact * 0.6, [90, 0, 0]), (impact, [5, 0, 0]), (length, [20, 0, 0])]
    return stance_tracks(length) + [
        track("Chest", [(0, [0, 0, 0]), (impact, [0, turn, 0]), (length, [0, 0, 0])]),
        track(upper, [(0, rest), (impact * 0.6, chamber), (impact, out), (impact + 0.15, out),
                      (length, rest)]),
        track(lower, bend),
    ]


def reaction_tracks(length, bend=-25, twist=0):
    return stance_tracks(length) + [
        track("Spine", [(0, [8, 0, 0]), (0.12, [bend, twist, 0]), (length, [8, 0, 0])]),
        track("Head", [(0, [0, 0, 0]), (0.1, [bend * 0.8, twist, 0]), (length, [0, 0, 0])]),
    ]


def lying_tracks(length, face_down=False):
    pitch = 90 if face_down else -90
    return [
        track("Hips", [(0, [pitch, 0, 0])]),
        track("LeftUpperArm", [(0, [0, 0, 60])]),
        track("RightUpperArm", [(0, [0, 0, -60])]),
        track("LeftUpperLeg", [(0, [0, 0, 5])]),
        track("RightUpperLeg", [(0, [0, 0, -5])]),
    ]


def rise_tracks(length, face_down):
    pitch = 90 if face_down else -90
    return stance_tracks(length) + [
        track("Hips", [(0, [pitch, 0, 0]), (length * 0.6, [pitch * 0.3, 0, 0]), (length, [0, 0, 0])]),
        track("Spine", [(0, [0, 0, 0]), (length * 0.5, [40, 0, 0]), (length, [8, 0, 0])]),
    ]


def cheer_tracks(length, arms=150):
    h = length / 2
    return [
        track("LeftUpperArm", [(0, [0, 0, 10]), (h * 0.5, [0, 0, arms]), (h, [0, 0, arms - 20]),
                               (h * 1.5, [0, 0, arms]), (length, [0, 0, 10])]),
        track("RightUpperArm", [(0, [0, 0, -10]), (h * 0.5, [0, 0, -arms]), (h, [0, 0, 20 - arms]),
                                (h * 1.5, [0, 0, -arms]), (length, [0, 0, -10])]),
        track("Head", [(0, [0, 0, 0]), (h, [-15, 0, 0]), (length, [0, 0, 0])]),
    ]


# ---------------------------------------------------------------- free fight
FREE = "FreeFight"
STRIKE_STYLES = 5
# Base damage, stamina cost, reaction played on the target and the striking limb per style.
PUNCHES = [
    # damage, stamina, HitID, hand, length, impact
    (3.0, 2.0, 1, "LeftHand", 0.6, 0.22),
    (4.0, 2.5, 2, "RightHand", 0.7, 0.28),
    (5.0, 3.0, 1, "LeftHand", 0.75, 0.3),
    (6.0, 3.5, 3, "RightHand", 0.85, 0.36),
    (7.0, 4.0, 4, "RightHand", 1.0, 0.45),
]
KICKS = [
    (4.0, 3.0, 2, "RightLeg", 0.8, 0.32),
    (5.0, 3.5, 3, "LeftLeg", 0.85, 0.36),
    (5.5, 4.0, 1, "RightLeg", 0.9, 0.4),
    (6.5, 4.5, 5, "LeftLeg", 1.0, 0.45),
    (7.0, 5.0, 4, "RightLeg", 1.1, 0.5),
]
STRIKE_REACH = 0.25  # forward root motion of one swing


def strike_clip(name, move, limb, style):
    damage, stamina, hit_id, point, length, impact = move
    side = "Left" if point.startswith("Left") else "Right"
    events = [
        ev("SetDamage", 0.02, float=damage),
        ev("TakeStamina", 0.05, float=stamina),
        ev("SwishSFX" if limb == "Arm" else "SwashSFX", impact * 0.6),
        ev("HitReact", impact, int=hit_id),
        # After the test of the hit, which arms the effect.
        ev("InitiationOfParticle", impact + 0.02, string=point),
    ]
    return clip(name, length, strike_tracks(side, limb, length, impact, style),
                root=[0, 0, STRIKE_REACH],
                curves={"Attacking": window(0.04, impact + 0.12, length)}, events=events)


def build_free_fight():
    idle = clip("FF_Idle", 1.2, stance_tracks(1.2), loop=True)
    fwd = clip("FF_StepForward", 0.8, step_tracks(0.8), loop=True, root=[0, 0, 0.8])
    back = clip("FF_StepBack", 0.8, step_tracks(0.8), loop=True, root=[0, 0, -0.8])
    left = clip("FF_StepLeft", 0.8, step_tracks(0.8, 15), loop=True, root=[-0.6, 0, 0])
    right = clip("FF_StepRight", 0.8, step_tracks(0.8, 15), loop=True, root=[0.6, 0, 0])

    params = [
        param("X", "float", 0), param("Y", "float", 0), param("Punch", "bool"), param("Kick", "bool"),
        param("Dodge", "bool"), param("Style", "float", 0), param("Attacking", "float", 0),
        param("HitID", "float", 0), param("Hit", "trigger"), param("Busy", "float", 0),
        param("Reset", "trigger"), param("PlayerTaunt", "int", 0), param("EnemyTaunt", "int", 0),
        param("Intro", "trigger"), param("Intro2", "trigger"),
        # Guard and side-step, fed from the body's flags by DefenceRelay: "Dodge" itself is
        # written as "in Locomotion" every frame and so cannot start one.
        param("Block", "bool"), param("Evade", "trigger"),
    ]
    states = [{"name": "Locomotion", "blend2d": {"parameterX": "X", "parameterY": "Y", "children": [
        {"clip": idle, "position": [0, 0]}, {"clip": fwd, "position": [0, 1]},
        {"clip": back, "position": [0, -1]}, {"clip": left, "position": [-1, 0]},
        {"clip": right, "position": [1, 0]}]}}]
    transitions = []

    for kind, table, limb, flag in (("Punch", PUNCHES, "Arm", "Punch"), ("Kick", KICKS, "Leg", "Kick")):
        for style, move in enumerate(table):
            name = f"{kind}{style}"
            states.append({"name": name, "clip": strike_clip(f"FF_{name}", move, limb, style)})
            transitions.append(trans("Locomotion", name, [cond(flag, "If")] + float_is("Style", style),
                                     duration=0.05))
            transitions.append(trans(name, "Locomotion", exit_time=0.95, duration=0.1))

    # Guard held while "Block" is set; a side-step on "Evade".
    block = clip("FF_Block", 0.6, reaction_tracks(0.6, bend=15), loop=True,
                 curves={"Busy": [[0, 1], [0.6, 1]]})
    states.append({"name": "Block", "clip": block})
    transitions.append(trans("Locomotion", "Block", [cond("Block", "If")]))
    transitions.append(trans("Block", "Locomotion", [cond("Block", "IfNot")]))
    dodge = clip("FF_Dodge", 0.5, reaction_tracks(0.5, bend=20, twist=30), root=[-0.35, 0, -0.15],
                 curves={"Busy": window(0.0, 0.45, 0.5)})
    states.append({"name": "Dodge", "clip": dodge})
    transitions.append(trans("Locomotion", "Dodge", [cond("Evade", "If")]))
    transitions.append(trans("Dodge", "Locomotion", exit_time=0.95))

    # Reactions by "HitID": 1 to 3 stagger, 4 and 5 knock the body down (face up, face down).
    pains = ["PainSFX1", "PainSFX2", "PainSFX3"]
    for hit_id in (1, 2, 3):
        name = f"HitReaction{hit_id}"
        c = clip(f"FF_{name}", 0.5 + 0.1 * hit_id,
                 reaction_tracks(0.5 + 0.1 * hit_id, bend=-20 - 8 * hit_id, twist=(hit_id - 2) * 20),
                 root=[0, 0, -0.3 - 0.1 * hit_id],
                 curves={"Busy": [[0, 1], [0.5 + 0.1 * hit_id, 1]]}, events=[ev(pains[hit_id - 1], 0.05)])
        states.append({"name": name, "clip": c})
        transitions.append(trans("*", name, [cond("Hit", "If")] + float_is("HitID", hit_id),
                                 duration=0.05, to_self=True))
        transitions.append(trans(name, "Locomotion", exit_time=0.95))
    fall = clip("FF_Fall", 0.9, reaction_tracks(0.9, bend=-60) + [
        track("Hips", [(0, [0, 0, 0]), (0.9, [-90, 0, 0])])], root=[0, 0, -0.6],
        curves={"Busy": [[0, 1], [0.9, 1]]}, events=[ev("PainSFX3", 0.05)])
    states.append({"name": "Fall", "clip": fall})
    transitions.append(trans("*", "Fall", [cond("Hit", "If"), cond("HitID", "Greater", 3.5)],
                             duration=0.05, to_self=True))
    supine = clip("FF_GetUpSupine", 1.4, rise_tracks(1.4, False), curves={"Busy": [[0, 1], [1.4, 1]]},
                  events=[ev("GetUpSFX", 0.5)])
    prone = clip("FF_GetUpProne", 1.6, rise_tracks(1.6, True), curves={"Busy": [[0, 1], [1.6, 1]]},
                 events=[ev("GetUpSFX", 0.6)])
    states.append({"name": "GetUpSupine", "clip": supine})
    states.append({"name": "GetUpProne", "clip": prone})
    transitions.append(trans("Fall", "GetUpSupine", [cond("HitID", "Less", 4.5)], exit_time=0.95))
    transitions.append(trans("Fall", "GetUpProne", [cond("HitID", "Greater", 4.5)], exit_time=0.95))
    transitions.append(trans("GetUpSupine", "Locomotion", exit_time=0.95, duration=0.15))
    transitions.append(trans("GetUpProne", "Locomotion", exit_time=0.95, duration=0.15))

    # Taunts. Nothing in the fight code sets the taunt ints back to 0, so the clip does it at its
    # end (TauntDone, answered by TauntRelay); the player's taunt also tells the fight it has
    # been seen (EnemyTaunt), which lets the camera follow both fighters again. A taunt can be cut
    # short once the int reads 0 again (the joystick clears "PlayerTaunt"), never before that
    # acknowledgement.
    taunt_p = clip("FF_TauntPlayer", 1.5, cheer_tracks(1.5, 120), curves={"Busy": [[0, 1], [1.5, 1]]},
                   events=[ev("EnemyTaunt", 0.4), ev("TauntDone", 1.4)])
    taunt_e = clip("FF_TauntEnemy", 1.5, cheer_tracks(1.5, 90), curves={"Busy": [[0, 1], [1.5, 1]]},
                   events=[ev("PlayerTauntDelay", 0.4), ev("TauntDone", 1.4)])
    states.append({"name": "PlayerTaunt", "clip": taunt_p})
    states.append({"name": "EnemyTaunt", "clip": taunt_e})
    transitions.append(trans("Locomotion", "PlayerTaunt", [cond("PlayerTaunt", "Greater", 0)], duration=0.15))
    transitions.append(trans("Locomotion", "EnemyTaunt", [cond("EnemyTaunt", "Greater", 0)], duration=0.15))
    transitions.append(trans("PlayerTaunt", "Locomotion", [cond("PlayerTaunt", "Equals", 0)], exit_time=0.3))
    transitions.append(trans("EnemyTaunt", "Locomotion", [cond("EnemyTaunt", "Equals", 0)], exit_time=0.3))
    transitions.append(trans("PlayerTaunt", "Locomotion", exit_time=1.0))
    transitions.append(trans("EnemyTaunt", "Locomotion", exit_time=1.0))

    # The opponent logic's "Reset": straight back to free movement.
    transitions.append(trans("*", "Locomotion", [cond("Reset", "If")], duration=0.1))

    # Entrances of the two fighters at the bell.
    for trig, length in (("Intro", 2.0), ("Intro2", 2.2)):
        c = clip(f"FF_{trig}", length, cheer_tracks(length, 160), curves={"Busy": [[0, 1], [length, 1]]})
        states.append({"name": trig, "clip": c})
        transitions.append(trans("Locomotion", trig, [cond(trig, "If")], duration=0.1))
        transitions.append(trans(trig, "Locomotion", exit_time=0.95, duration=0.2))

    controllers[FREE] = {"parameters": params, "defaultState": "Locomotion", "ikPass": True,
                         "states": states, "transitions": transitions}


# ---------------------------------------------------------------- combos
COMBO_COUNT = 7
RECEIVING = ["JPBOM_Y", "FLANK_Y", "HOLD_LALI_Y"]
APPROACH_SPEED = 1.0     # units per second, each body
RECEIVE_SEC = 3.2        # 96 frames: above every receiving state's minimum
COMPLETE_AT_SEC = 3.1    # the move is over; the receiver reports it
ATTACK_SEC = 2.4
TAUNT_AT_SEC = 2.3       # attacker's clip; before the completion in every timing
COOL_DOWN_SEC = 6.0      # the combo control rests this long from the end of the attacker's move


def combo_params():
    return [param("playerCombo", "bool"), param("enemyCombo", "bool"), param("Taunt", "int", 0)]


def build_combos():
    approach = clip("Combo_Approach", 0.8, step_tracks(0.8, 20), loop=True, root=[0, 0, 0.8 * APPROACH_SPEED])
    hold = clip("Combo_Hold", 1.0, stance_tracks(1.0), loop=True)
    lie = clip("Combo_Lie", 1.0, lying_tracks(1.0), loop=True)
    taunt = clip("Combo_Taunt", 1.2, cheer_tracks(1.2, 140))
    for k in range(1, COMBO_COUNT + 1):
        receiving = RECEIVING[(k - 1) % len(RECEIVING)]
        style = (k - 1) % 5
        lift = 20 + 10 * style
        attack = clip(f"Combo{k}_Attack", ATTACK_SEC, stance_tracks(ATTACK_SEC) + [
            track("LeftUpperArm", [(0, [-60, 0, 20]), (0.5, [-100 - lift, 0, 10]), (1.4, [-150, 0, 0]),
                                   (2.0, [-60, 0, 20])]),
            track("RightUpperArm", [(0, [-55, 0, -20]), (0.5, [-100 - lift, 0, -10]), (1.4, [-150, 0, 0]),
                                    (2.0, [-55, 0, -20])]),
            track("Spine", [(0, [8, 0, 0]), (1.0, [-15 - style * 3, 0, 0]), (1.6, [40, 0, 0]),
                            (ATTACK_SEC, [8, 0, 0])])],
            root=[0, 0, 0.2],
            events=[ev("PlayerLocate", 0.1), ev("soundEffects", 0.7 + 0.05 * style),
                    ev("Taunt", TAUNT_AT_SEC),
                    ev("PlayerComboButtonNonIteractive", ATTACK_SEC - 0.05, float=COOL_DOWN_SEC)])
        receive = clip(f"Combo{k}_Receive", RECEIVE_SEC, reaction_tracks(RECEIVE_SEC, bend=-35) + [
            track("Hips", [(0, [0, 0, 0]), (0.8, [0, 0, 0]), (1.2, [-30 - lift, 0, 0]), (1.6, [-90, 0, 0]),
                           (RECEIVE_SEC, [-90, 0, 0])])],
            root=[0, 0, -0.3],
            events=[ev("soundEffects", 0.8), ev("OnComboAttack", 1.6),
                    ev("OnComboComplete", COMPLETE_AT_SEC)])
        controllers[f"Combo{k}_Attacker"] = {
            "parameters": combo_params(), "defaultState": "Approach",
            "states": [{"name": "Approach", "clip": approach}, {"name": f"Combo{k}", "clip": attack},
                       {"name": "Taunt", "clip": taunt}, {"name": "Hold", "clip": hold}],
            "transitions": [
                trans("Approach", f"Combo{k}", [cond("playerCombo", "If")]),
                trans(f"Combo{k}", "Taunt", [cond("Taunt", "Greater", 0)]),
                trans(f"Combo{k}", "Hold", exit_time=1.0),
                trans("Taunt", "Hold", exit_time=1.0),
            ]}
        controllers[f"Combo{k}_Receiver"] = {
            "parameters": combo_params(), "defaultState": "Approach",
            "states": [{"name": "Approach", "clip": approach}, {"name": receiving, "clip": receive},
                       {"name": "Lie", "clip": lie}],
            "transitions": [
                trans("Approach", receiving, [cond("enemyCombo", "If")]),
                trans(receiving, "Lie", exit_time=1.0),
            ]}


def build_round_end():
    params = [param("Idle", "bool"), param("Win", "bool"), param("Lose", "bool"),
              param("Fall", "trigger")]
    walk = clip("RoundEnd_Walk", 1.0, step_tracks(1.0, 15), loop=True, root=[0, 0, 0.6])
    stand = clip("RoundEnd_Idle", 1.2, stance_tracks(1.2, 2), loop=True)
    cheer = clip("RoundEnd_Win", 2.0, cheer_tracks(2.0), loop=True)
    down = clip("RoundEnd_Down", 1.0, lying_tracks(1.0), loop=True)
    pinned = clip("RoundEnd_Lose", 1.5, lying_tracks(1.5) + [
        track("Head", [(0, [0, 0, 0]), (0.75, [0, 20, 0]), (1.5, [0, 0, 0])])], loop=True)
    # The winner walks up to the loser, who lies still, until the fight says they have met.
    controllers["RoundEnd_Winner"] = {
        "parameters": params, "defaultState": "Approach",
        "states": [{"name": "Approach", "clip": walk}, {"name": "Idle", "clip": stand},
                   {"name": "Win", "clip": cheer}],
        "transitions": [trans("Approach", "Idle", [cond("Idle", "If")]),
                        trans("Approach", "Win", [cond("Win", "If")]),
                        trans("Idle", "Win", [cond("Win", "If")])]}
    # A fighter struck out drops to the mat ("Fall", fired by the knock-out the moment he is
    # on this body); one thrown by the last combo is down already, and the second round-end
    # call, which restarts this controller, finds him lying too: both start at "Down". No root
    # motion, so the two still meet where the round end placed them.
    fall = clip("RoundEnd_Fall", 1.1, reaction_tracks(1.1, bend=-45) + [
        track("Hips", [(0, [0, 0, 0]), (0.15, [-12, 0, 0]), (0.75, [-80, 0, 0]), (0.9, [-94, 0, 0]),
                       (1.1, [-90, 0, 0])]),
        track("LeftUpperArm", [(0, [-60, 0, 20]), (0.5, [-20, 0, 70]), (1.1, [0, 0, 60])]),
        track("RightUpperArm", [(0, [-55, 0, -20]), (0.5, [-20, 0, -70]), (1.1, [0, 0, -60])]),
        track("LeftUpperLeg", [(0, [-15, 0, 0]), (0.6, [-40, 0, 5]), (1.1, [0, 0, 5])]),
        track("RightUpperLeg", [(0, [10, 0, 0]), (0.6, [-30, 0, -5]), (1.1, [0, 0, -5])])],
        events=[ev("OnComboAttack", 0.85)])  # the thud and dust of landing
    controllers["RoundEnd_Loser"] = {
        "parameters": params, "defaultState": "Down",
        "states": [{"name": "Down", "clip": down}, {"name": "Fall", "clip": fall},
                   {"name": "Lose", "clip": pinned}],
        "transitions": [trans("Down", "Fall", [cond("Fall", "If")], duration=0.0),
                        trans("Fall", "Down", exit_time=1.0, duration=0.1),
                        trans("Down", "Lose", [cond("Lose", "If")])]}


def build_standby():
    # A tag partner waits outside the ropes and is never steered: he only stands, so he carries
    # none of the strikes' and taunts' events, which only the fighting bodies answer.
    controllers["Standby"] = {
        "parameters": [], "defaultState": "Standby",
        "states": [{"name": "Standby", "clip": "FF_Idle"}], "transitions": []}


def build_camera_pivot():
    normal = clip("Camera_Normal", 1.0, loop=True)
    close = clip("Camera_CloseUp", 1.0, loop=True)
    ko = clip("Camera_RoundEnd", 2.0)
    controllers["CameraPivot"] = {
        "parameters": [param("Zoom", "int", 1), param("RoundEnd", "trigger")],
        "defaultState": "Normal",
        "states": [{"name": "Normal", "clip": normal}, {"name": "CloseUp", "clip": close},
                   {"name": "RoundEnd", "clip": ko}],
        "transitions": [trans("Normal", "CloseUp", [cond("Zoom", "Equals", 2)], duration=0.3),
                        trans("CloseUp", "Normal", [cond("Zoom", "Equals", 1)], duration=0.3),
                        trans("*", "RoundEnd", [cond("RoundEnd", "If")], duration=0.3)]}


def write(kind, table):
    folder = os.path.join(ROOT, kind)
    os.makedirs(folder, exist_ok=True)
    for old in os.listdir(folder):
        if old.endswith(".json"):
            os.remove(os.path.join(folder, old))
    for name, body in sorted(table.items()):
        with open(os.path.join(folder, name + ".json"), "w") as f:
            json.dump(body, f, indent=1)
            f.write("\n")


def main():
    build_free_fight()
    build_combos()
    build_round_end()
    build_standby()
    build_camera_pivot()
    write("clips", clips)
    write("controllers", controllers)
    print(f"{len(clips)} clips, {len(controllers)} controllers in {os.path.normpath(ROOT)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
