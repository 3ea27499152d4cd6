#!/usr/bin/env python3
"""Writes the fight scene's animation clips and controllers as JSON.

Run from the repository root:  python3 scripts/gen_fight_animation.py
The game loads only the JSON under assets/animation/fight/; this script is how it was made, so
a change of timing or damage is made here and the files are written again.

Axes of a body: +z is forward (towards the opponent in a fight), +x is its left (where its
Left* joints hang), +y up.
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


def cheer_tracks(length, arms=150):
    h = length / 2
    return [
        track("LeftUpperArm", [(0, [0, 0, 10]), (h * 0.5, [0, 0, arms]), (h, [0, 0, arms - 20]),
                               (h * 1.5, [0, 0, arms]), (length, [0, 0, 10])]),
        track("RightUpperArm", [(0, [0, 0, -10]), (h * 0.5, [0, 0, -arms]), (h, [0, 0, 20 - arms]),
                                (h * 1.5, [0, 0, -arms]), (length, [0, 0, -10])]),
        track("Head", [(0, [0, 0, 0]), (h, [-15, 0, 0]), (length, [0, 0, 0])]),
    ]


# ---------------------------------------------------------------- rig and paired moves
# The rig as the bodies are dressed (joint offsets at height and bulk 1): a paired move is
# posed by forward kinematics on it, so the attacker's hands can be put where the receiver's
# body is. Quaternions are (w, x, y, z).
def q_norm(q):
    n = math.sqrt(sum(c * c for c in q)) or 1.0
    return tuple(c / n for c in q)


def q_mul(a, b):
    aw, ax, ay, az = a
    bw, bx, by, bz = b
    return (aw * bw - ax * bx - ay * by - az * bz, aw * bx + ax * bw + ay * bz - az * by,
            aw * by - ax * bz + ay * bw + az * bx, aw * bz + ax * by - ay * bx + az * bw)


def q_axis(axis, deg):
    h = math.radians(deg) / 2
    s = math.sin(h)
    return (math.cos(h), axis[0] * s, axis[1] * s, axis[2] * s)


def q_euler(e):
    """Degrees, applied Z, then X, then Y, as the clips read them."""
    return q_norm(q_mul(q_axis((0, 1, 0), e[1]), q_mul(q_axis((1, 0, 0), e[0]), q_axis((0, 0, 1), e[2]))))


def q_conj(q):
    return (q[0], -q[1], -q[2], -q[3])


def q_rot(q, v):
    p = q_mul(q_mul(q, (0.0, v[0], v[1], v[2])), q_conj(q))
    return (p[1], p[2], p[3])


def q_nlerp(a, b, f):
    if sum(x * y for x, y in zip(a, b)) < 0:
        b = tuple(-c for c in b)
    return q_norm(tuple(x * (1 - f) + y * f for x, y in zip(a, b)))


def q_from_axes(xa, ya, za):
    """The rotation taking the unit axes to the given orthonormal columns."""
    m00, m10, m20 = xa
    m01, m11, m21 = ya
    m02, m12, m22 = za
    tr = m00 + m11 + m22
    if tr > 0:
        s = math.sqrt(tr + 1.0) * 2
        return q_norm((0.25 * s, (m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s))
    if m00 > m11 and m00 > m22:
        s = math.sqrt(1.0 + m00 - m11 - m22) * 2
        return q_norm(((m21 - m12) / s, 0.25 * s, (m01 + m10) / s, (m02 + m20) / s))
    if m11 > m22:
        s = math.sqrt(1.0 + m11 - m00 - m22) * 2
        return q_norm(((m02 - m20) / s, (m01 + m10) / s, 0.25 * s, (m12 + m21) / s))
    s = math.sqrt(1.0 + m22 - m00 - m11) * 2
    return q_norm(((m10 - m01) / s, (m02 + m20) / s, (m12 + m21) / s, 0.25 * s))


def v_add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def v_sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def v_scale(a, s):
    return (a[0] * s, a[1] * s, a[2] * s)


def v_dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def v_cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def v_len(a):
    return math.sqrt(v_dot(a, a))


def v_unit(a):
    n = v_len(a) or 1.0
    return v_scale(a, 1.0 / n)


def v_lerp(a, b, f):
    return tuple(x + (y - x) * f for x, y in zip(a, b))


UPPER_ARM_M = 0.31
FIST_M = 0.315  # the fist's centre below the elbow
THIGH_M = 0.44
# joint: (parent, offset from the parent at height and bulk 1)
RIG = {
    "Hips": (None, (0.0, HIP_HEIGHT_M, 0.0)),
    "Spine": ("Hips", (0.0, 0.08, 0.0)),
    "Chest": ("Spine", (0.0, 0.22, 0.0)),
    "Head": ("Chest", (0.0, 0.3, 0.0)),
    "LeftUpperArm": ("Chest", (0.29, 0.25, 0.0)),
    "RightUpperArm": ("Chest", (-0.29, 0.25, 0.0)),
    "LeftLowerArm": ("LeftUpperArm", (0.0, -UPPER_ARM_M, 0.0)),
    "RightLowerArm": ("RightUpperArm", (0.0, -UPPER_ARM_M, 0.0)),
    "LeftUpperLeg": ("Hips", (0.11, -0.06, 0.0)),
    "RightUpperLeg": ("Hips", (-0.11, -0.06, 0.0)),
    "LeftLowerLeg": ("LeftUpperLeg", (0.0, -THIGH_M, 0.0)),
    "RightLowerLeg": ("RightUpperLeg", (0.0, -THIGH_M, 0.0)),
}
ORDER = list(RIG)
IDENTITY = (1.0, 0.0, 0.0, 0.0)


def fk(rot, hips_offset, body_pos=(0, 0, 0), body_rot=IDENTITY):
    """World (position, rotation) of every joint; rot maps a bone to its local quaternion."""
    out = {}
    for b in ORDER:
        parent, off = RIG[b]
        q = rot.get(b, IDENTITY)
        if parent is None:
            pos = v_add(body_pos, q_rot(body_rot, v_add(off, hips_offset)))
            out[b] = (pos, q_mul(body_rot, q))
        else:
            ppos, prot = out[parent]
            out[b] = (v_add(ppos, q_rot(prot, off)), q_mul(prot, q))
    return out


def at(world, bone, local):
    pos, rot = world[bone]
    return v_add(pos, q_rot(rot, local))


def fist(world, side):
    return at(world, side + "LowerArm", (0.0, -FIST_M, 0.0))


def solve_arm(world, side, target, pole):
    """Two-bone reach of one arm to `target` (world): the upper and lower arm's local
    rotations, the elbow bending forward about its own X as every clip bends it."""
    upper, lower = side + "UpperArm", side + "LowerArm"
    s = world[upper][0]
    chest_rot = world["Chest"][1]
    to = v_sub(target, s)
    d = min(max(v_len(to), 0.12), UPPER_ARM_M + FIST_M - 0.002)
    u = v_unit(to)
    p = v_sub(pole, v_scale(u, v_dot(pole, u)))
    if v_len(p) < 1e-4:
        p = v_sub((0, -1, 0), v_scale(u, -u[1]))
    p = v_unit(p)
    cos_a = (UPPER_ARM_M ** 2 + d * d - FIST_M ** 2) / (2 * UPPER_ARM_M * d)
    a = math.acos(max(-1.0, min(1.0, cos_a)))
    elbow = v_add(s, v_scale(v_add(v_scale(u, math.cos(a)), v_scale(p, math.sin(a))), UPPER_ARM_M))
    hand = v_add(s, v_scale(u, d))
    arm = v_unit(v_sub(elbow, s))
    fore = v_unit(v_sub(hand, elbow))
    y_axis = v_scale(arm, -1.0)
    z_axis = v_sub(fore, v_scale(arm, v_dot(fore, arm)))
    if v_len(z_axis) < 1e-4:
        z_axis = v_sub(p, v_scale(arm, v_dot(p, arm)))
    z_axis = v_unit(z_axis)
    x_axis = v_cross(y_axis, z_axis)
    q_world = q_from_axes(x_axis, y_axis, z_axis)
    q_up = q_norm(q_mul(q_conj(chest_rot), q_world))
    bend = math.degrees(math.acos(max(-1.0, min(1.0, v_dot(arm, fore)))))
    return q_up, q_axis((1, 0, 0), -bend)


# ---------------------------------------------------------------- free-fight poses
# Keyed as whole poses over the guard, one track per bone, so a strike or a reaction reads as
# one body moving: the strikes wind up, snap out to the contact on their "HitReact" event and
# carry through before they come back to the guard.
GUARD = {
    "Hips": [0, 0, 0], "Spine": [8, 0, 0], "Chest": [0, 0, 0], "Head": [0, 0, 0],
    "LeftUpperArm": [-60, 0, 20], "LeftLowerArm": [-100, 0, 0],
    "RightUpperArm": [-55, 0, -20], "RightLowerArm": [-105, 0, 0],
    "LeftUpperLeg": [-15, 0, 0], "RightUpperLeg": [10, 0, 0],
    "LeftLowerLeg": [20, 0, 0], "RightLowerLeg": [15, 0, 0],
}
FLAT_HIPS = LYING_HIPS_M - HIP_HEIGHT_M  # Hips offset of a body flat on the mat


def keyed_tracks(keys):
    """keys: (time, pose over GUARD, Hips offset); a pose value is Euler degrees or a
    quaternion (w, x, y, z)."""
    samples = []
    for t, p, off in keys:
        full = dict(GUARD)
        full.update(p)
        rot = {b: (tuple(v) if len(v) == 4 else q_euler(v)) for b, v in full.items()}
        samples.append((t, rot, off))
    return pose_tracks(samples)


def mirror(p):
    """The same pose on the other side of the body."""
    out = {}
    for b, v in p.items():
        nb = b.replace("Left", "#").replace("Right", "Left").replace("#", "Right")
        out[nb] = [v[0], -v[1], -v[2]]
    return out


def punch_keys(side, length, impact, style):
    """Right-handed poses, mirrored for the left hand. Styles: jab, cross, hook, uppercut,
    haymaker."""
    # When the arm is drawn back (a share of the time to the contact) and how.
    wind = [(0.35, -45, 0, -35, -125), (0.5, -40, 0, -40, -130), (0.55, -50, -10, -70, -120),
            (0.6, -25, 0, -25, -135), (0.8, -30, 30, -60, -120)][style]
    chamber_t = impact * wind[0]
    turn = [15, 28, 35, 22, 40][style]
    if style == 2:    # hook: elbow up, forearm across
        contact_arm = {"RightUpperArm": [-85, 35, -75], "RightLowerArm": [-80, 0, 0]}
    elif style == 3:  # uppercut: from low to high, elbow bent
        contact_arm = {"RightUpperArm": [-120, 15, -10], "RightLowerArm": [-75, 0, 0]}
    else:             # straight: the arm out at the chin's height
        contact_arm = {"RightUpperArm": [-88, 18, -6], "RightLowerArm": [-6, 0, 0]}
    follow = {b: [v[0] - 6, v[1] + 6, v[2]] for b, v in contact_arm.items()}
    dip = 4 + style * 3
    chamber = {"Hips": [0, -turn * 0.35, 0], "Spine": [4, 0, 0], "Chest": [0, -turn * 0.6, 0],
               "RightUpperArm": [wind[1], wind[2], wind[3]], "RightLowerArm": [wind[4], 0, 0],
               "RightUpperLeg": [18, 0, 0], "LeftUpperLeg": [-10, 0, 0], "RightLowerLeg": [25, 0, 0]}
    if style == 3:
        chamber.update({"Spine": [18, 0, 0], "RightUpperArm": [-10, 0, -25]})
    contact = dict(contact_arm)
    contact.update({"Hips": [0, turn * 0.45, 0], "Spine": [8 + dip, 0, 0], "Chest": [0, turn, 0],
                    "Head": [0, -turn * 0.4, 0], "LeftUpperArm": [-70, 0, 25], "LeftLowerArm": [-115, 0, 0],
                    "LeftUpperLeg": [-28, 0, 0], "LeftLowerLeg": [28, 0, 0], "RightUpperLeg": [16, 0, 0],
                    "RightLowerLeg": [10, 0, 0]})
    through = dict(contact)
    through.update(follow)
    through.update({"Chest": [0, turn * 1.25, 0], "Spine": [10 + dip * 1.3, 0, 0]})
    back = impact + 0.45 * (length - impact)
    keys = [(0, {}, (0, 0, 0)),
            (chamber_t, chamber, (0, -0.02, -0.03)),
            (impact, contact, (0, -0.04, 0.06)),
            (min(impact + 0.07, back - 0.02), through, (0, -0.05, 0.08)),
            (back, {"Spine": [10, 0, 0], "RightUpperArm": [-60, 0, -25], "RightLowerArm": [-110, 0, 0]},
             (0, -0.02, 0.03)),
            (length, {}, (0, 0, 0))]
    if side == "Left":
        keys = [(t, mirror(p), (-o[0], o[1], o[2])) for t, p, o in keys]
    return keyed_tracks(keys)


def kick_keys(side, length, impact, style):
    """Right-legged poses, mirrored for the left leg. Styles: front kick, side kick,
    roundhouse, high kick, big boot."""
    height = [-75, -80, -85, -110, -95][style]
    turn = [0, -50, -70, -20, 0][style]
    lean = [-10, -18, -22, -25, -15][style]
    chamber_t = impact * 0.55
    chamber = {"Hips": [0, turn * 0.5, 0], "Spine": [lean * 0.5, 0, 0], "Chest": [0, -turn * 0.3, 0],
               "RightUpperLeg": [height + 10, 0, 0], "RightLowerLeg": [115, 0, 0],
               "LeftUpperLeg": [-5, 0, 0], "LeftLowerLeg": [25, 0, 0],
               "LeftUpperArm": [-50, 0, 45], "RightUpperArm": [-30, 0, -55]}
    contact = {"Hips": [0, turn, 0], "Spine": [lean, 0, 0], "Chest": [0, -turn * 0.4, 0],
               "Head": [8, -turn * 0.3, 0], "RightUpperLeg": [height, 0, turn * -0.15], "RightLowerLeg": [4, 0, 0],
               "LeftUpperLeg": [0, 0, 0], "LeftLowerLeg": [12, 0, 0],
               "LeftUpperArm": [-45, 0, 60], "LeftLowerArm": [-80, 0, 0],
               "RightUpperArm": [-20, 0, -70], "RightLowerArm": [-60, 0, 0]}
    through = dict(contact)
    through.update({"RightUpperLeg": [height - 8, 0, turn * -0.2], "Spine": [lean * 1.2, 0, 0],
                    "Hips": [0, turn * 1.15, 0]})
    back = impact + 0.4 * (length - impact)
    keys = [(0, {}, (0, 0, 0)),
            (impact * 0.25, {"Spine": [4, 0, 0], "LeftUpperLeg": [-5, 0, 0], "RightUpperLeg": [5, 0, 0]},
             (0, -0.04, 0)),
            (chamber_t, chamber, (0.02, 0.0, 0.0)),
            (impact, contact, (0.03, 0.0, 0.05)),
            (min(impact + 0.08, back - 0.02), through, (0.03, 0.0, 0.06)),
            (back, dict(chamber, RightUpperLeg=[height * 0.6, 0, 0], RightLowerLeg=[90, 0, 0]), (0.02, 0.0, 0.04)),
            (back + 0.5 * (length - back), {"RightUpperLeg": [0, 0, 0], "RightLowerLeg": [30, 0, 0],
                                              "Spine": [12, 0, 0]}, (0, -0.04, 0.03)),
            (length, {}, (0, 0, 0))]
    if side == "Left":
        keys = [(t, mirror(p), (-o[0], o[1], o[2])) for t, p, o in keys]
    return keyed_tracks(keys)


def hit_reaction_tracks(hit_id, length):
    """1: the head snapped back; 2: spun by a blow to the side of the head; 3: doubled over
    a blow to the body. Each staggers and comes back to the guard by the end."""
    if hit_id == 1:
        hit = {"Spine": [-22, 0, 0], "Head": [-38, 0, 0], "Chest": [-8, 0, 0],
               "LeftUpperArm": [-25, 0, 55], "RightUpperArm": [-25, 0, -55],
               "LeftLowerArm": [-50, 0, 0], "RightLowerArm": [-50, 0, 0],
               "LeftUpperLeg": [-30, 0, 0], "LeftLowerLeg": [20, 0, 0], "RightUpperLeg": [15, 0, 0]}
        off = (0, -0.03, -0.06)
    elif hit_id == 2:
        hit = {"Spine": [-10, 0, 12], "Chest": [0, 35, 8], "Head": [-15, 45, 20],
               "LeftUpperArm": [-15, 0, 70], "RightUpperArm": [-40, 0, -30],
               "LeftLowerArm": [-40, 0, 0], "RightLowerArm": [-90, 0, 0],
               "Hips": [0, 15, 0], "LeftUpperLeg": [-20, 0, 10], "RightUpperLeg": [20, 0, -5]}
        off = (0.05, -0.04, -0.03)
    else:
        hit = {"Spine": [42, 0, 0], "Chest": [12, 0, 0], "Head": [-20, 0, 0],
               "LeftUpperArm": [-35, 0, -5], "RightUpperArm": [-35, 0, 5],
               "LeftLowerArm": [-110, 0, 0], "RightLowerArm": [-110, 0, 0],
               "LeftUpperLeg": [-40, 0, 0], "RightUpperLeg": [-25, 0, 0],
               "LeftLowerLeg": [50, 0, 0], "RightLowerLeg": [45, 0, 0]}
        off = (0, -0.14, -0.04)
    sway = {b: [v[0] * 0.55, v[1] * 0.55, v[2] * 0.55] for b, v in hit.items()}
    return keyed_tracks([(0, {}, (0, 0, 0)), (0.06, hit, off),
                         (0.14, hit, (off[0] * 1.2, off[1] * 1.1, off[2] * 1.3)),
                         (length * 0.55, sway, (off[0] * 0.5, off[1] * 0.5, off[2] * 0.5)),
                         (length, {}, (0, 0, 0))])


LYING_BACK = {"Hips": [-90, 0, 0], "Spine": [0, 0, 0], "Head": [8, 0, 0],
              "LeftUpperArm": [0, 0, 65], "RightUpperArm": [0, 0, -65],
              "LeftLowerArm": [-20, 0, 0], "RightLowerArm": [-20, 0, 0],
              "LeftUpperLeg": [-8, 0, 6], "RightUpperLeg": [-4, 0, -6],
              "LeftLowerLeg": [12, 0, 0], "RightLowerLeg": [6, 0, 0]}


def fall_tracks(length):
    """Knocked off his feet: the hit, the knees going, the back hitting the mat, a bounce."""
    hit = {"Spine": [-25, 0, 0], "Head": [-40, 0, 0], "LeftUpperArm": [-20, 0, 60],
           "RightUpperArm": [-20, 0, -60], "LeftLowerArm": [-40, 0, 0], "RightLowerArm": [-40, 0, 0]}
    buckle = dict(hit, Hips=[-25, 0, 0], LeftUpperLeg=[-40, 0, 5], RightUpperLeg=[-25, 0, -5],
                  LeftLowerLeg=[70, 0, 0], RightLowerLeg=[60, 0, 0])
    falling = dict(buckle, Hips=[-65, 0, 0], Spine=[-10, 0, 0], LeftUpperLeg=[-55, 0, 8],
                   RightUpperLeg=[-40, 0, -8], LeftLowerLeg=[50, 0, 0], RightLowerLeg=[40, 0, 0],
                   LeftUpperArm=[-60, 0, 50], RightUpperArm=[-60, 0, -50])
    landed = dict(LYING_BACK, Head=[25, 0, 0], LeftUpperLeg=[-35, 0, 6], RightUpperLeg=[-25, 0, -6],
                  LeftLowerLeg=[30, 0, 0], RightLowerLeg=[20, 0, 0])
    return keyed_tracks([(0, {}, (0, 0, 0)), (0.08, hit, (0, -0.02, -0.05)),
                         (0.25, buckle, (0, -0.2, -0.1)), (0.48, falling, (0, -0.55, -0.15)),
                         (0.68, landed, (0, FLAT_HIPS, -0.18)),
                         (0.76, dict(landed, Spine=[-8, 0, 0]), (0, FLAT_HIPS + 0.04, -0.18)),
                         (length, LYING_BACK, (0, FLAT_HIPS, -0.18))])


def get_up_tracks(length, face_down):
    """From flat on the back (where the fall leaves him) to the guard: sitting up and over
    onto a knee, or first rolling onto his front and pushing up from the mat."""
    f = length / (1.6 if face_down else 1.4)
    sit = {"Hips": [-55, 0, 0], "Spine": [45, 0, 0], "Head": [10, 0, 0],
           "LeftUpperArm": [30, 0, 20], "RightUpperArm": [30, 0, -20], "LeftLowerArm": [-10, 0, 0],
           "RightLowerArm": [-10, 0, 0], "LeftUpperLeg": [-70, 0, 5], "RightUpperLeg": [-40, 0, -5],
           "LeftLowerLeg": [110, 0, 0], "RightLowerLeg": [40, 0, 0]}
    knee = {"Hips": [0, 0, 0], "Spine": [35, 0, 0], "Head": [-10, 0, 0],
            "LeftUpperLeg": [-95, 0, 5], "LeftLowerLeg": [95, 0, 0],
            "RightUpperLeg": [10, 0, -5], "RightLowerLeg": [120, 0, 0],
            "LeftUpperArm": [-40, 0, 10], "LeftLowerArm": [-40, 0, 0], "RightUpperArm": [-10, 0, -25]}
    rising = {"Spine": [25, 0, 0], "LeftUpperLeg": [-50, 0, 5], "LeftLowerLeg": [55, 0, 0],
              "RightUpperLeg": [5, 0, 0], "RightLowerLeg": [50, 0, 0], "Head": [-5, 0, 0]}
    if not face_down:
        return keyed_tracks([(0, LYING_BACK, (0, FLAT_HIPS, -0.18)),
                             (0.3 * f, sit, (0, FLAT_HIPS + 0.02, -0.12)),
                             (0.65 * f, knee, (0, -0.45, -0.05)),
                             (1.0 * f, rising, (0, -0.2, -0.02)),
                             (length, {}, (0, 0, 0))])
    # Rolled over about his own spine, onto his front, then up on his hands and knees.
    pitch = q_euler([-90, 0, 0])
    side = q_mul(pitch, q_axis((0, 1, 0), -90))
    front = q_mul(pitch, q_axis((0, 1, 0), -180))
    # Face down, his head where it lay: he comes up facing away and turns back to his man.
    push = {"Hips": [70, 180, 0], "Spine": [-25, 0, 0], "Head": [-30, 0, 0],
            "LeftUpperArm": [-95, 0, 10], "RightUpperArm": [-95, 0, -10],
            "LeftLowerArm": [-10, 0, 0], "RightLowerArm": [-10, 0, 0],
            "LeftUpperLeg": [0, 0, 5], "RightUpperLeg": [0, 0, -5]}
    fours = {"Hips": [75, 180, 0], "Spine": [-15, 0, 0], "Head": [-40, 0, 0],
             "LeftUpperArm": [-80, 0, 10], "RightUpperArm": [-80, 0, -10],
             "LeftLowerArm": [-5, 0, 0], "RightLowerArm": [-5, 0, 0],
             "LeftUpperLeg": [-95, 0, 5], "RightUpperLeg": [-95, 0, -5],
             "LeftLowerLeg": [95, 0, 0], "RightLowerLeg": [95, 0, 0]}
    return keyed_tracks([(0, LYING_BACK, (0, FLAT_HIPS, -0.18)),
                         (0.15 * f, dict(LYING_BACK, Hips=side, LeftUpperArm=[-90, 0, 20]), (0, FLAT_HIPS + 0.06, -0.18)),
                         (0.32 * f, dict(LYING_BACK, Hips=front, Head=[-20, 0, 0]), (0, FLAT_HIPS, -0.18)),
                         (0.6 * f, push, (0, -0.62, -0.2)),
                         (0.85 * f, fours, (0, -0.55, -0.12)),
                         (1.05 * f, dict(knee, Hips=[0, 180, 0]), (0, -0.45, -0.05)),
                         (1.3 * f, dict(rising, Hips=[0, 90, 0]), (0, -0.2, -0.02)),
                         (length, {}, (0, 0, 0))])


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
    tracks = (punch_keys if limb == "Arm" else kick_keys)(side, length, impact, style)
    return clip(name, length, tracks,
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
        c = clip(f"FF_{name}", 0.5 + 0.1 * hit_id, hit_reaction_tracks(hit_id, 0.5 + 0.1 * hit_id),
                 root=[0, 0, -0.3 - 0.1 * hit_id],
                 curves={"Busy": [[0, 1], [0.5 + 0.1 * hit_id, 1]]}, events=[ev(pains[hit_id - 1], 0.05)])
        states.append({"name": name, "clip": c})
        transitions.append(trans("*", name, [cond("Hit", "If")] + float_is("HitID", hit_id),
                                 duration=0.05, to_self=True))
        transitions.append(trans(name, "Locomotion", exit_time=0.95))
    fall = clip("FF_Fall", 0.9, fall_tracks(0.9), root=[0, 0, -0.6],
        curves={"Busy": [[0, 1], [0.9, 1]]}, events=[ev("PainSFX3", 0.05)])
    states.append({"name": "Fall", "clip": fall})
    transitions.append(trans("*", "Fall", [cond("Hit", "If"), cond("HitID", "Greater", 3.5)],
                             duration=0.05, to_self=True))
    supine = clip("FF_GetUpSupine", 1.4, get_up_tracks(1.4, False), curves={"Busy": [[0, 1], [1.4, 1]]},
                  events=[ev("GetUpSFX", 0.5)])
    prone = clip("FF_GetUpProne", 1.6, get_up_tracks(1.6, True), curves={"Busy": [[0, 1], [1.6, 1]]},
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
COMPLETE_AT_SEC = 3.1    # the move is over, counted from first contact; the receiver reports it
ATTACK_SEC = 2.4
TAUNT_AT_SEC = 2.3       # attacker's clip; before the completion in every timing
COOL_DOWN_SEC = 6.0      # the combo control rests this long from the end of the attacker's move
RECEIVER_BACK_M = 0.3    # the receiver's root motion over RECEIVE_SEC: he gives ground
ATTACKER_IN_M = 0.2      # the attacker's root motion over ATTACK_SEC
# The blow lands when the receiver's body hits the mat, on the ground-impact event: the
# receiver is caught and lifted in "Caught" and enters his receiving state, which deals the
# damage, at that moment. His clock runs on without a break from first contact, so the
# completion falls on the frame it always did: the hand-over happens on the first frame at or
# past IMPACT_SEC, which the fixed 1/60 s frame and the 0.6-s slow-down put 0.01 s past it in
# every combo, and the completion in the receiving clip sits half a frame before the frame it
# must fall on. The receiver's root motion keeps its pace across the hand-over, and the
# receiving clip's share makes up the 0.01 s the hand-over skips, so he ends the move where
# he always did.
IMPACT_SEC = 1.6
HANDOVER_LAG_SEC = 0.01
HALF_FRAME_SEC = 0.5 / 60
# Where the combo code leaves the two: facing each other, their roots 1.0 apart at first
# contact less what the approach's fade-out still walks (about 0.11), then drifting apart
# as the receiver gives more ground than the attacker takes.
CONTACT_GAP_M = 0.885    # root to root at the impact
GAP_DRIFT_PER_SEC = RECEIVER_BACK_M / RECEIVE_SEC - ATTACKER_IN_M / ATTACK_SEC

STAND = {
    "Hips": [0, 0, 0], "Spine": [8, 0, 0], "Chest": [0, 0, 0], "Head": [0, 0, 0],
    "LeftUpperArm": [-60, 0, 20], "LeftLowerArm": [-100, 0, 0],
    "RightUpperArm": [-55, 0, -20], "RightLowerArm": [-105, 0, 0],
    "LeftUpperLeg": [-15, 0, 0], "RightUpperLeg": [10, 0, 0],
    "LeftLowerLeg": [20, 0, 0], "RightLowerLeg": [15, 0, 0],
}
# Flat on the back, arms out: the sell after a slam.
LIE_UP = {
    "Hips": [-90, 0, 0], "Spine": [0, 0, 0], "Chest": [0, 0, 0], "Head": [8, 0, 0],
    "LeftUpperArm": [0, 0, 65], "LeftLowerArm": [-20, 0, 0],
    "RightUpperArm": [0, 0, -65], "RightLowerArm": [-20, 0, 0],
    "LeftUpperLeg": [-8, 0, 6], "RightUpperLeg": [-4, 0, -6],
    "LeftLowerLeg": [12, 0, 0], "RightLowerLeg": [6, 0, 0],
}
LYING_HIPS_Y = 0.14  # the Hips joint of a body flat on his back


def pose(base, **over):
    p = dict(base)
    for k, v in over.items():
        p[k] = v
    return p


class Move:
    """One paired move. Times are seconds from first contact. `att` keys the attacker's body
    (pose, Hips offset in his own frame); `rec` keys the receiver (pose, and where his Hips
    joint is in the attacker's frame: +z towards the receiver, +x the attacker's left);
    `grips` put an attacker's fist on a point of the receiver's body over a span of time."""

    def __init__(self, name, att, rec, grips):
        self.name, self.att, self.rec, self.grips = name, att, rec, grips


def gap_at(t):
    return CONTACT_GAP_M + GAP_DRIFT_PER_SEC * (t - IMPACT_SEC)


RECEIVER_TURN = q_axis((0, 1, 0), 180)


def receiver_frame(t):
    return (0.0, 0.0, gap_at(t)), RECEIVER_TURN


def sample_keys(keys, t):
    """Pose (bone -> quaternion) and position at t, keys (t, pose, position) in time order."""
    if t <= keys[0][0]:
        k0 = k1 = keys[0]
        f = 0.0
    elif t >= keys[-1][0]:
        k0 = k1 = keys[-1]
        f = 0.0
    else:
        i = max(j for j in range(len(keys)) if keys[j][0] <= t)
        k0, k1 = keys[i], keys[i + 1]
        f = (t - k0[0]) / (k1[0] - k0[0])
    rot = {b: q_nlerp(q_euler(k0[1].get(b, STAND[b])), q_euler(k1[1].get(b, STAND[b])), f)
           for b in ORDER}
    return rot, v_lerp(k0[2], k1[2], f)


def receiver_world(move, t):
    rot, hips = sample_keys(move.rec, t)
    body_pos, body_rot = receiver_frame(t)
    # Hips offset in the receiver's own frame, from where his Hips joint is in the attacker's.
    local = q_rot(q_conj(body_rot), v_sub(hips, body_pos))
    off = v_sub(local, RIG["Hips"][1])
    return rot, off, fk(rot, off, body_pos, body_rot)


def attacker_pose(move, t):
    """The attacker at t with his fists on their grips. Where a grip is out of reach of the
    keyed pose his whole body leans in after it (a shift of the Hips), so the keys need only
    be near and the hands are always on the body."""
    rot, off = sample_keys(move.att, t)
    rec_world = receiver_world(move, t)[2]
    grips = [g for g in move.grips if g[0] - 1e-6 <= t <= g[1] + 1e-6]
    world = fk(rot, off)
    for _ in range(12):
        misses = []
        for _, _, side, bone, point, pole in grips:
            target = at(rec_world, bone, point)
            up, low = solve_arm(world, side, target, pole)
            rot[side + "UpperArm"], rot[side + "LowerArm"] = up, low
            world = fk(rot, off)
            misses.append(v_sub(target, fist(world, side)))
        if not misses:
            break
        shift = v_scale(misses[0], 0.0)
        for m in misses:
            shift = v_add(shift, v_scale(m, 1.0 / len(misses)))
        # Along the mat only: a body shifted down would sink his feet into it.
        shift = (shift[0], 0.0, shift[2])
        if v_len(shift) < 0.005:
            break
        off = v_add(off, shift)
        world = fk(rot, off)
    return rot, off, world


def sample_times(move, start, end, step=0.05):
    ts = set()
    n = int(round((end - start) / step))
    for i in range(n + 1):
        ts.add(round(start + i * step, 3))
    for keys in (move.att, move.rec):
        for k in keys:
            if start <= k[0] <= end:
                ts.add(round(k[0], 3))
    for g in move.grips:
        for x in g[:2]:
            if start <= x <= end:
                ts.add(round(x, 3))
    return sorted(ts)


def quat_key(t, q):
    return {"t": round(t, 3), "quat": [round(q[1], 5), round(q[2], 5), round(q[3], 5), round(q[0], 5)]}


def pose_tracks(samples):
    """samples: (clip time, rot, hips offset) -> one track per bone."""
    tracks = []
    for b in ORDER:
        t = {"bone": b, "rotations": [quat_key(ts, rot[b]) for ts, rot, _ in samples]}
        if b == "Hips":
            t["positions"] = [{"t": round(ts, 3), "value": [round(c, 4) for c in off]}
                              for ts, _, off in samples]
        tracks.append(t)
    return tracks


def combo_params():
    return [param("playerCombo", "bool"), param("enemyCombo", "bool"), param("Taunt", "int", 0)]


def stand_at(t, toward=0.0, dy=0.0, dx=0.0):
    """The receiver's Hips where he stands at t, `toward` the attacker from his own spot."""
    return (dx, HIP_HEIGHT_M + dy, gap_at(t) - toward)


def crouch(spine, hips_y, knees=60):
    return {"Spine": [spine, 0, 0], "LeftUpperLeg": [-knees, 0, 4], "RightUpperLeg": [-knees * 0.6, 0, -4],
            "LeftLowerLeg": [knees * 1.1, 0, 0], "RightLowerLeg": [knees * 1.1, 0, 0]}


def recover(offset_z=0.1):
    """The attacker back on his feet for the taunt the clip asks for at TAUNT_AT_SEC."""
    return [(2.05, pose(STAND, **crouch(18, 0, 35)), (0, -0.12, offset_z)),
            (TAUNT_AT_SEC, STAND, (0, 0, offset_z * 0.5)), (ATTACK_SEC, STAND, (0, 0, 0))]


def sell(hips_rot, at_xyz, base=LIE_UP):
    """The receiver on his back from the impact on: a bounce, then writhing until he is
    swapped out."""
    x, y, z = at_xyz
    flat = pose(base, Hips=hips_rot)
    keys = [(IMPACT_SEC, flat, (x, y, z)),
            (IMPACT_SEC + 0.08, pose(flat, Spine=[-10, 0, 0], Head=[25, 0, 0]), (x, y + 0.05, z)),
            (IMPACT_SEC + 0.2, flat, (x, y, z)),
            (2.5, pose(flat, Spine=[-14, 0, 0], Head=[-10, 0, 0], LeftUpperLeg=[-55, 0, 6],
                       LeftLowerLeg=[85, 0, 0], RightUpperArm=[-20, 0, -35], RightLowerArm=[-90, 0, 0]),
             (x, y + 0.01, z)),
            (3.4, pose(flat, Spine=[-4, 0, 0], LeftUpperLeg=[-35, 0, 6], LeftLowerLeg=[60, 0, 0]), (x, y, z)),
            (IMPACT_SEC + HANDOVER_LAG_SEC + RECEIVE_SEC, flat, (x, y, z))]
    return keys


DAZED = pose(STAND, Spine=[16, 0, 0], Head=[18, 0, 0], LeftUpperArm=[-25, 0, 15],
             RightUpperArm=[-25, 0, -15], LeftLowerArm=[-45, 0, 0], RightLowerArm=[-45, 0, 0])
OUT, IN, DOWN = 1.0, -1.0, -1.0


def seven_moves():
    moves = []
    # 1. Body slam: scooped up, held across the chest at the top of the lift (the slow-down),
    # and slammed flat across the attacker's front; he follows him down onto a knee.
    across = [-90, 0, -90]  # receiver flat on his back, head to the attacker's right
    held = pose(STAND, Hips=across, Spine=[4, 0, 0], Head=[-12, 0, 0], LeftUpperArm=[-10, 0, 45],
                RightUpperArm=[-10, 0, -45], LeftLowerArm=[-35, 0, 0], RightLowerArm=[-35, 0, 0],
                LeftUpperLeg=[-28, 0, 5], RightUpperLeg=[-16, 0, -5], LeftLowerLeg=[40, 0, 0],
                RightLowerLeg=[28, 0, 0])
    slam_knee = pose(STAND, Spine=[48, 0, 0], Chest=[12, 0, 0], Head=[-25, 0, 0],
                     LeftUpperLeg=[-92, 0, 8], LeftLowerLeg=[100, 0, 0], RightUpperLeg=[-22, 0, -8],
                     RightLowerLeg=[112, 0, 0])
    moves.append(Move("BodySlam",
        att=[(0, STAND, (0, 0, 0)),
             (0.3, pose(STAND, **crouch(28, 0, 45)), (0, -0.12, 0.2)),
             (0.6, pose(STAND, Spine=[-4, 0, 0], Chest=[-6, 0, 0]), (0, -0.03, 0.12)),
             (0.96, pose(STAND, Spine=[-8, 0, 0], Chest=[-6, 0, 0]), (0, 0, 0.12)),
             (1.25, pose(STAND, **crouch(16, 0, 30)), (0, -0.1, 0.16)),
             (IMPACT_SEC, slam_knee, (0, -0.5, 0.18)), (1.75, slam_knee, (0, -0.48, 0.18))] + recover(),
        rec=[(0, STAND, stand_at(0)),
             (0.3, DAZED, stand_at(0.3, 0.14, -0.03)),
             (0.45, pose(DAZED, Hips=[-35, 0, -55]), (0.14, 1.12, 0.55)),
             (0.6, held, (0.32, 1.28, 0.46)), (0.96, held, (0.32, 1.36, 0.46)),
             (1.25, held, (0.32, 0.92, 0.55))] + sell(across, (0.32, LYING_HIPS_Y, 0.62)),
        grips=[(0.25, 0.45, "Left", "Chest", (-0.15, 0.24, 0.16), (OUT, DOWN, 0)),
               (0.25, 0.45, "Right", "Hips", (0.0, -0.1, 0.2), (IN, DOWN, 0)),
               (0.6, 1.3, "Left", "LeftUpperLeg", (0, -0.2, -0.14), (OUT, DOWN, 0)),
               (0.6, 1.3, "Right", "Chest", (0, 0.1, -0.19), (-OUT, DOWN, 0)),
               (1.5, 1.75, "Left", "LeftUpperLeg", (0, -0.2, 0.14), (OUT, 0.3, 0)),
               (1.5, 1.75, "Right", "Chest", (0, 0.1, 0.2), (-OUT, 0.3, 0))]))
    # 2. Hip toss: the attacker turns his right hip in, an arm round the receiver's back, and
    # levers him over the hip; he lands across the front, head to the attacker's left.
    across_l = [-90, 0, 90]
    hip_turn = pose(STAND, Hips=[0, 45, 0], Spine=[20, 0, 0], **{k: v for k, v in crouch(20, 0, 35).items() if k != "Spine"})
    moves.append(Move("HipToss",
        att=[(0, STAND, (0, 0, 0)),
             (0.3, hip_turn, (-0.1, -0.1, 0.22)),
             (0.6, pose(hip_turn, Spine=[35, 0, 0]), (-0.1, -0.14, 0.2)),
             (0.96, pose(hip_turn, Hips=[0, 25, 0], Spine=[30, 0, 0]), (-0.05, -0.1, 0.2)),
             (1.25, pose(STAND, Hips=[0, 10, 0], **crouch(30, 0, 40)), (0, -0.2, 0.18)),
             (IMPACT_SEC, pose(STAND, Spine=[58, 0, 0], Chest=[10, 0, 0], Head=[-25, 0, 0], **{k: v for k, v in crouch(58, 0, 85).items() if k != "Spine"}), (0, -0.57, 0.15)),
             (1.75, pose(STAND, Spine=[55, 0, 0], Chest=[10, 0, 0], **{k: v for k, v in crouch(55, 0, 82).items() if k != "Spine"}), (0, -0.55, 0.15))] + recover(),
        rec=[(0, STAND, stand_at(0)),
             (0.3, DAZED, stand_at(0.3, 0.22, -0.03, -0.08)),
             (0.6, pose(DAZED, Hips=[-15, 0, 55], Spine=[20, 0, 0]), (-0.12, 1.25, 0.5)),
             (0.96, pose(DAZED, Hips=[-35, 0, 125], Spine=[10, 0, 0], LeftUpperLeg=[-30, 0, 10], RightUpperLeg=[-10, 0, -10]), (-0.05, 1.42, 0.48)),
             (1.25, pose(DAZED, Hips=[-70, 0, 110], Spine=[0, 0, 0]), (-0.2, 0.85, 0.56))]
            + sell(across_l, (-0.3, LYING_HIPS_Y, 0.62)),
        grips=[(0.25, 1.3, "Right", "Chest", (0.0, 0.05, -0.2), (-OUT, DOWN, 0)),
               (0.25, 1.3, "Left", "RightUpperArm", (0.0, -0.2, 0.0), (OUT, DOWN, 0)),
               (1.5, 1.75, "Right", "Chest", (0.0, 0.1, 0.2), (-OUT, 0.3, 0)),
               (1.5, 1.75, "Left", "Hips", (0.0, 0.02, 0.18), (OUT, 0.3, 0))]))

    # 3. DDT: a front facelock, the receiver's head under the attacker's right arm; the
    # attacker falls back and drives the head into the mat, then rolls back to his feet.
    facelock = pose(STAND, Hips=[25, 0, 0], Spine=[40, 0, 0], Head=[15, 0, 0],
                    LeftUpperArm=[-40, 0, 20], RightUpperArm=[-40, 0, -20], LeftLowerArm=[-30, 0, 0],
                    RightLowerArm=[-30, 0, 0], LeftUpperLeg=[-35, 0, 0], RightUpperLeg=[-20, 0, 0],
                    LeftLowerLeg=[20, 0, 0], RightLowerLeg=[25, 0, 0])
    planted = pose(STAND, Hips=[136, 0, 0], Spine=[10, 0, 0], Head=[20, 0, 0],
                   LeftUpperArm=[-150, 0, 30], RightUpperArm=[-150, 0, -30], LeftLowerArm=[-20, 0, 0],
                   RightLowerArm=[-20, 0, 0], LeftUpperLeg=[-20, 0, 10], RightUpperLeg=[-35, 0, -10],
                   LeftLowerLeg=[40, 0, 0], RightLowerLeg=[25, 0, 0])
    face_down = pose(LIE_UP, Hips=[90, 0, 0], Head=[-20, 0, 0])
    on_back = pose(LIE_UP, Hips=[-90, 0, 0], Spine=[10, 0, 0], Head=[20, 0, 0],
                   LeftUpperArm=[-20, 0, 40], RightUpperArm=[-20, 0, -40], LeftUpperLeg=[-40, 0, 5],
                   RightUpperLeg=[-30, 0, -5], LeftLowerLeg=[50, 0, 0], RightLowerLeg=[40, 0, 0])
    moves.append(Move("DDT",
        att=[(0, STAND, (0, 0, 0)),
             (0.3, pose(STAND, Spine=[10, 0, 0]), (0, -0.03, 0.12)),
             (0.6, pose(STAND, Spine=[0, 0, 0], Head=[-10, 0, 0]), (0, 0, 0.1)),
             (0.96, pose(STAND, Hips=[-35, 0, 0], Spine=[0, 0, 0], LeftUpperLeg=[-50, 0, 0], RightUpperLeg=[-40, 0, 0], LeftLowerLeg=[30, 0, 0], RightLowerLeg=[30, 0, 0]), (0, -0.05, 0.1)),
             (1.25, pose(STAND, Hips=[-65, 0, 0], Spine=[5, 0, 0], LeftUpperLeg=[-60, 0, 0], RightUpperLeg=[-50, 0, 0]), (0, -0.45, 0.05)),
             (IMPACT_SEC, pose(on_back, Head=[25, 0, 0]), (0, LYING_HIPS_Y - HIP_HEIGHT_M, 0.05)),
             (1.8, pose(on_back, Spine=[20, 0, 0]), (0, LYING_HIPS_Y - HIP_HEIGHT_M, 0.05)),
             (1.95, pose(STAND, Hips=[-40, 0, 0], Spine=[45, 0, 0], LeftUpperLeg=[-100, 0, 5], RightUpperLeg=[-100, 0, -5], LeftLowerLeg=[120, 0, 0], RightLowerLeg=[120, 0, 0]), (0, -0.75, 0.05)),
             (2.12, pose(STAND, **crouch(40, 0, 90)), (0, -0.45, 0.05)),
             (TAUNT_AT_SEC, STAND, (0, 0, 0.03)), (ATTACK_SEC, STAND, (0, 0, 0))],
        rec=[(0, STAND, stand_at(0)),
             (0.3, facelock, (-0.1, 1.0, 0.6)),
             (0.6, facelock, (-0.1, 1.02, 0.58)),
             (0.96, pose(facelock, Hips=[70, 0, 0], Spine=[25, 0, 0]), (-0.1, 1.02, 0.45)),
             (1.25, pose(planted, Hips=[105, 0, 0]), (-0.12, 0.95, 0.28)),
             (IMPACT_SEC, planted, (-0.15, 0.78, 0.12)),
             (1.75, pose(planted, Hips=[125, 0, 0]), (-0.15, 0.7, 0.18)),
             (2.0, pose(face_down, Hips=[100, 0, 0]), (-0.15, 0.2, 0.28)),
             (2.2, face_down, (-0.15, LYING_HIPS_Y, 0.32)),
             (3.0, pose(face_down, LeftUpperLeg=[-40, 0, 6], LeftLowerLeg=[70, 0, 0], Head=[-35, 0, 0]), (-0.15, LYING_HIPS_Y + 0.01, 0.32)),
             (IMPACT_SEC + HANDOVER_LAG_SEC + RECEIVE_SEC, face_down, (-0.15, LYING_HIPS_Y, 0.32))],
        grips=[(0.25, 1.75, "Right", "Chest", (0.0, 0.4, 0.11), (IN, DOWN, 0)),
               (0.25, 1.25, "Left", "Chest", (0.0, 0.2, -0.17), (OUT, DOWN, 0)),
               (1.5, 1.75, "Left", "Chest", (0.0, 0.2, -0.17), (OUT, 0, 0))]))

    # 4. Powerbomb: the head tucked between the attacker's thighs, the receiver hoisted to sit
    # on his shoulders at the top of the lift, and driven down on his back; the attacker keeps
    # his hands on the thighs as he sits down into it.
    tucked = pose(STAND, Hips=[30, 0, 0], Spine=[45, 0, 0], Head=[20, 0, 0], LeftUpperArm=[-30, 0, 10],
                  RightUpperArm=[-30, 0, -10], LeftLowerArm=[-30, 0, 0], RightLowerArm=[-30, 0, 0])
    seated = pose(STAND, Hips=[-15, 0, 0], Spine=[-10, 0, 0], Head=[10, 0, 0],
                  LeftUpperLeg=[-95, 0, 15], RightUpperLeg=[-95, 0, -15], LeftLowerLeg=[95, 0, 0],
                  RightLowerLeg=[95, 0, 0], LeftUpperArm=[-100, 0, 30], RightUpperArm=[-100, 0, -30],
                  LeftLowerArm=[-60, 0, 0], RightLowerArm=[-60, 0, 0])
    bombed = pose(LIE_UP, Hips=[-110, 0, 0], LeftUpperLeg=[-75, 0, 20], RightUpperLeg=[-75, 0, -20],
                  LeftLowerLeg=[50, 0, 0], RightLowerLeg=[50, 0, 0])
    squat = pose(STAND, Spine=[30, 0, 0], Head=[-15, 0, 0], LeftUpperLeg=[-85, 0, 15], RightUpperLeg=[-85, 0, -15],
                 LeftLowerLeg=[100, 0, 0], RightLowerLeg=[100, 0, 0])
    moves.append(Move("Powerbomb",
        att=[(0, STAND, (0, 0, 0)),
             (0.3, pose(STAND, Spine=[55, 0, 0], **{k: v for k, v in crouch(55, 0, 30).items() if k != "Spine"}), (0, -0.1, -0.05)),
             (0.6, pose(STAND, Spine=[10, 0, 0], LeftUpperLeg=[-25, 0, 5], RightUpperLeg=[-15, 0, -5]), (0, -0.05, 0.0)),
             (0.96, pose(STAND, Spine=[-2, 0, 0]), (0, 0, 0.02)),
             (1.25, pose(squat, Spine=[10, 0, 0], LeftUpperLeg=[-40, 0, 10], RightUpperLeg=[-40, 0, -10], LeftLowerLeg=[50, 0, 0], RightLowerLeg=[50, 0, 0]), (0, -0.15, 0.05)),
             (IMPACT_SEC, squat, (0, -0.42, 0.02)), (1.8, squat, (0, -0.4, 0.02))] + recover(0.02),
        rec=[(0, STAND, stand_at(0)),
             (0.3, tucked, (0, 1.0, 0.62)),
             (0.6, pose(seated, Hips=[10, 0, 0], Spine=[10, 0, 0]), (0, 1.55, 0.3)),
             (0.96, seated, (0, 1.78, 0.3)),
             (1.25, pose(seated, Hips=[-55, 0, 0]), (0, 1.3, 0.45)),
             (IMPACT_SEC, bombed, (0, 0.32, 0.42)),
             (IMPACT_SEC + 0.08, pose(bombed, Head=[25, 0, 0]), (0, 0.36, 0.42)),
             (1.9, pose(bombed, Hips=[-100, 0, 0]), (0, 0.22, 0.45))]
            + sell([-90, 0, 0], (0, LYING_HIPS_Y, 0.5))[3:],
        grips=[(0.25, 0.45, "Left", "Hips", (-0.1, 0.1, -0.17), (OUT, 0.5, 0)),
               (0.25, 0.45, "Right", "Hips", (0.1, 0.1, -0.17), (-OUT, 0.5, 0)),
               (0.6, 1.9, "Left", "RightUpperLeg", (0.0, -0.2, 0.1), (OUT, DOWN, 0)),
               (0.6, 1.9, "Right", "LeftUpperLeg", (0.0, -0.2, 0.1), (-OUT, DOWN, 0))]))

    # 5. Short-arm clothesline: the attacker takes the receiver's wrist, yanks him in onto a
    # straight right arm, and keeps the wrist as he flips him over onto his back.
    reach = pose(DAZED, RightUpperArm=[-80, 0, -5], RightLowerArm=[-10, 0, 0])
    flipped = pose(LIE_UP, Hips=[-90, 0, 0], RightUpperArm=[-50, 0, -10], RightLowerArm=[-10, 0, 0])
    moves.append(Move("Clothesline",
        att=[(0, STAND, (0, 0, 0)),
             (0.3, pose(STAND, Spine=[12, 0, 0], RightUpperArm=[-20, 0, -75], RightLowerArm=[-20, 0, 0]), (0, -0.05, 0.05)),
             (0.6, pose(STAND, Spine=[-5, 0, 0], Chest=[0, -25, 0], RightUpperArm=[-10, 30, -85], RightLowerArm=[-15, 0, 0]), (0, -0.05, 0.0)),
             (0.96, pose(STAND, Spine=[15, 0, 0], Chest=[0, 25, 0], RightUpperArm=[-85, -10, -20], RightLowerArm=[-5, 0, 0]), (0, -0.08, 0.15)),
             (1.25, pose(STAND, Spine=[25, 0, 0], Chest=[0, 30, 0], RightUpperArm=[-110, -30, -20], RightLowerArm=[-10, 0, 0], **{k: v for k, v in crouch(25, 0, 35).items() if k != "Spine"}), (0, -0.15, 0.2)),
             (IMPACT_SEC, pose(STAND, Spine=[45, 0, 0], Chest=[0, 15, 0], RightUpperArm=[-60, 0, -40], RightLowerArm=[-30, 0, 0], **{k: v for k, v in crouch(45, 0, 60).items() if k != "Spine"}), (0, -0.42, 0.3)),
             (1.8, pose(STAND, Spine=[42, 0, 0], RightUpperArm=[-50, 0, -40], **{k: v for k, v in crouch(42, 0, 55).items() if k != "Spine"}), (0, -0.38, 0.28))] + recover(0.2),
        rec=[(0, STAND, stand_at(0)),
             (0.3, reach, stand_at(0.3, 0.05)),
             (0.6, pose(reach, Spine=[22, 0, 0]), stand_at(0.6, 0.22, -0.03)),
             (0.96, pose(reach, Hips=[-30, 0, 0], Spine=[-15, 0, 0], Head=[-35, 0, 0], LeftUpperLeg=[-40, 0, 0]), stand_at(0.96, 0.28, 0.05)),
             (1.25, pose(flipped, Hips=[-130, 0, 0], LeftUpperLeg=[-30, 0, 6], RightUpperLeg=[-20, 0, -6]), (0, 0.85, 0.66)),
             ] + [(t, pose(p, RightUpperArm=[-50, 0, -10], RightLowerArm=[-10, 0, 0]) if t < 1.9 else p, xyz)
                  for t, p, xyz in sell([-90, 0, 0], (0, LYING_HIPS_Y, 0.7))],
        grips=[(0.25, 1.9, "Left", "RightLowerArm", (0.0, -0.3, 0.0), (OUT, DOWN, 0)),
               (0.96, 0.96, "Right", "Chest", (0.0, 0.27, 0.16), (-OUT, DOWN, 0))]))

    # 6. Headlock takedown: a side headlock, the attacker sits through and takes the receiver
    # down onto his back with the head still locked under his arm.
    bent = pose(STAND, Hips=[25, 0, 0], Spine=[40, 0, 0], Head=[10, 0, 0], LeftUpperArm=[-50, 0, 25],
                RightUpperArm=[-50, 0, -25], LeftLowerArm=[-40, 0, 0], RightLowerArm=[-40, 0, 0])
    head_to_him = [-90, 180, 0]  # on his back, head towards the attacker
    # Knees up and turned to his left, clear of the man he has taken down on his right.
    sit = pose(STAND, Hips=[-45, 0, 0], Spine=[20, 0, 0], LeftUpperLeg=[-80, 0, 22], RightUpperLeg=[-75, 0, 12],
               LeftLowerLeg=[75, 0, 0], RightLowerLeg=[65, 0, 0])
    side_lock = pose(STAND, Hips=[0, 60, 0], Spine=[15, 0, 0])
    moves.append(Move("HeadlockTakedown",
        att=[(0, STAND, (0, 0, 0)),
             (0.3, side_lock, (-0.05, -0.05, 0.25)),
             (0.6, pose(side_lock, Spine=[25, 0, 0], Chest=[0, 0, -10]), (-0.05, -0.08, 0.25)),
             (0.96, pose(side_lock, Spine=[30, 0, 0], Chest=[0, 0, -15]), (-0.05, -0.1, 0.25)),
             (1.25, pose(sit, Hips=[-20, 30, 0]), (-0.05, -0.55, 0.2)),
             (IMPACT_SEC, sit, (0, LYING_HIPS_Y - HIP_HEIGHT_M + 0.02, 0.15)),
             (1.8, pose(sit, Spine=[28, 0, 0]), (0, LYING_HIPS_Y - HIP_HEIGHT_M + 0.02, 0.15)),
             (2.0, pose(STAND, Hips=[-10, 0, 0], **crouch(40, 0, 100)), (0, -0.6, 0.12)),
             (2.15, pose(STAND, **crouch(30, 0, 60)), (0, -0.3, 0.08)),
             (TAUNT_AT_SEC, STAND, (0, 0, 0.04)), (ATTACK_SEC, STAND, (0, 0, 0))],
        rec=[(0, STAND, stand_at(0)),
             (0.3, bent, (-0.28, 1.0, 0.62)),
             (0.6, pose(bent, Spine=[48, 0, 0], LeftUpperLeg=[-30, 0, 0], LeftLowerLeg=[40, 0, 0]), (-0.28, 0.92, 0.6)),
             (0.96, pose(bent, Hips=[40, 0, 0], LeftUpperLeg=[-45, 0, 0], LeftLowerLeg=[60, 0, 0], RightLowerLeg=[50, 0, 0]), (-0.28, 0.85, 0.58)),
             (1.25, pose(LIE_UP, Hips=[-30, 180, 0], Spine=[20, 0, 0]), (-0.42, 0.75, 0.75))]
            + sell(head_to_him, (-0.5, LYING_HIPS_Y, 0.95)),
        grips=[(0.25, 1.9, "Right", "Head", (0.0, 0.15, 0.17), (IN, DOWN, 0)),
               (0.25, 1.9, "Left", "Head", (-0.16, 0.15, 0.0), (OUT, DOWN, 0))]))

    # 7. Spinebuster: caught round the waist, lifted onto the attacker's shoulder, and driven
    # down on his back with the attacker landing on his knees between the legs.
    draped = pose(STAND, Hips=[20, 0, 0], Spine=[35, 0, 0], Head=[20, 0, 0], LeftUpperLeg=[-20, 0, 5],
                  RightUpperLeg=[0, 0, -5], LeftLowerLeg=[50, 0, 0], RightLowerLeg=[40, 0, 0],
                  LeftUpperArm=[-120, 0, 30], RightUpperArm=[-120, 0, -30], LeftLowerArm=[-20, 0, 0],
                  RightLowerArm=[-20, 0, 0])
    spread = pose(LIE_UP, Hips=[-90, 0, 0], LeftUpperLeg=[-55, 0, 35], RightUpperLeg=[-55, 0, -35],
                  LeftLowerLeg=[80, 0, 0], RightLowerLeg=[80, 0, 0])
    kneel = pose(STAND, Spine=[68, 0, 0], Chest=[15, 0, 0], Head=[-35, 0, 0], LeftUpperLeg=[-20, 0, 8], RightUpperLeg=[-20, 0, -8],
                 LeftLowerLeg=[110, 0, 0], RightLowerLeg=[110, 0, 0])
    moves.append(Move("Spinebuster",
        att=[(0, STAND, (0, 0, 0)),
             (0.3, pose(STAND, **crouch(40, 0, 45)), (0, -0.2, 0.2)),
             (0.6, pose(STAND, Spine=[5, 0, 0]), (0, -0.05, 0.15)),
             (0.96, pose(STAND, Hips=[0, -25, 0], Spine=[0, 0, 0]), (0, 0, 0.15)),
             (1.25, pose(STAND, Spine=[25, 0, 0], **{k: v for k, v in crouch(25, 0, 40).items() if k != "Spine"}), (0, -0.2, 0.2)),
             (IMPACT_SEC, kneel, (0, -0.5, 0.22)), (1.75, kneel, (0, -0.49, 0.22))] + recover(0.15),
        rec=[(0, STAND, stand_at(0)),
             (0.3, DAZED, stand_at(0.3, 0.25, -0.02)),
             (0.6, draped, (0, 1.45, 0.38)),
             (0.96, pose(draped, Spine=[30, 0, 0]), (0, 1.55, 0.38)),
             (1.25, pose(spread, Hips=[-45, 0, 0]), (0, 1.0, 0.55))]
            + sell([-90, 0, 0], (0, LYING_HIPS_Y, 0.58), spread),
        grips=[(0.25, 1.75, "Left", "Spine", (-0.13, 0.08, -0.02), (OUT, DOWN, 0)),
               (0.25, 1.75, "Right", "Spine", (0.13, 0.08, -0.02), (-OUT, DOWN, 0))]))
    return moves


grips = {}


def build_combos():
    approach = clip("Combo_Approach", 0.8, step_tracks(0.8, 20), loop=True, root=[0, 0, 0.8 * APPROACH_SPEED])
    hold = clip("Combo_Hold", 1.0, stance_tracks(1.0), loop=True)
    lie = clip("Combo_Lie", 1.0, lying_tracks(1.0), loop=True)
    taunt = clip("Combo_Taunt", 1.2, cheer_tracks(1.2, 140))
    moves = seven_moves()
    assert len(moves) == COMBO_COUNT, len(moves)
    back_rate = RECEIVER_BACK_M / RECEIVE_SEC
    # The receiving clip makes up the part of a frame the hand-over skips (see IMPACT_SEC).
    left_after = COMPLETE_AT_SEC - IMPACT_SEC
    receive_rate = back_rate * (left_after + HANDOVER_LAG_SEC) / left_after
    handover = IMPACT_SEC + HANDOVER_LAG_SEC
    for k, move in enumerate(moves, start=1):
        receiving = RECEIVING[(k - 1) % len(RECEIVING)]
        style = (k - 1) % 5
        att = [(t, *attacker_pose(move, t)[:2]) for t in sample_times(move, 0.0, ATTACK_SEC)]
        # The grips the clip was solved for, so the game can hold them on bodies of other
        # builds: the point is in the receiver's joint frame on the average build.
        grips[f"Combo{k}_Attack"] = [
            {"from": g[0], "to": g[1], "hand": g[2], "joint": g[3], "point": list(g[4])}
            for g in move.grips]
        attack = clip(f"Combo{k}_Attack", ATTACK_SEC, pose_tracks(att), root=[0, 0, ATTACKER_IN_M],
                      events=[ev("PlayerLocate", 0.1), ev("soundEffects", 0.7 + 0.05 * style),
                              ev("Taunt", TAUNT_AT_SEC),
                              ev("PlayerComboButtonNonIteractive", ATTACK_SEC - 0.05,
                                 float=COOL_DOWN_SEC)])
        caught_s = [(t, *receiver_world(move, t)[:2]) for t in sample_times(move, 0.0, IMPACT_SEC)]
        caught = clip(f"Combo{k}_Caught", IMPACT_SEC, pose_tracks(caught_s),
                      root=[0, 0, -back_rate * IMPACT_SEC],
                      events=[ev("soundEffects", 0.8), ev("OnComboAttack", IMPACT_SEC)])
        recv_s = [(t - handover if t > IMPACT_SEC else 0.0, *receiver_world(move, t)[:2])
                  for t in sample_times(move, IMPACT_SEC, handover + RECEIVE_SEC) if t == IMPACT_SEC or t > handover]
        receive = clip(f"Combo{k}_Receive", RECEIVE_SEC, pose_tracks(recv_s),
                       root=[0, 0, -receive_rate * RECEIVE_SEC],
                       events=[ev("OnComboComplete", COMPLETE_AT_SEC - IMPACT_SEC - HALF_FRAME_SEC)])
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
        # The move's name rides on the receiver's set-up state, so a reader of the file (or
        # of the state on screen) knows the move without the table.
        controllers[f"Combo{k}_Receiver"] = {
            "parameters": combo_params(), "defaultState": "Approach",
            "states": [{"name": "Approach", "clip": approach}, {"name": "Caught", "clip": caught},
                       {"name": receiving, "clip": receive}, {"name": "Lie", "clip": lie}],
            "transitions": [
                trans("Approach", "Caught", [cond("enemyCombo", "If")]),
                trans("Caught", receiving, exit_time=1.0, duration=0.0),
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


# The clips ship in the page's download, so each bone track keeps only the keys its in-between
# frames cannot be rebuilt from: the animator blends neighbouring keys linearly (normalised for
# rotations), and a key is dropped while that blend stays within these tolerances of every
# frame the moves were posed on. Values are rounded far below what a pose shows.
ROTATION_TOLERANCE_DEG = 0.35
POSITION_TOLERANCE_M = 0.001


def _nlerp(a, b, t):
    if sum(x * y for x, y in zip(a, b)) < 0.0:
        b = [-x for x in b]
    q = [x * (1.0 - t) + y * t for x, y in zip(a, b)]
    n = math.sqrt(sum(x * x for x in q)) or 1.0
    return [x / n for x in q]


def _angle_deg(a, b):
    d = min(1.0, abs(sum(x * y for x, y in zip(a, b))))
    return math.degrees(2.0 * math.acos(d))


def _lerp(a, b, t):
    return [x + (y - x) * t for x, y in zip(a, b)]


def _gap(a, b):
    return math.sqrt(sum((x - y) ** 2 for x, y in zip(a, b)))


def _thin(keys, field, blend, error, tolerance):
    """Greedy: from each kept key, reach as far as the blend to a later key holds every frame."""
    if len(keys) <= 2:
        return keys
    kept = [keys[0]]
    i = 0
    while i < len(keys) - 1:
        j = i + 1
        while j + 1 < len(keys):
            a, b = keys[i], keys[j + 1]
            span = b["t"] - a["t"]
            if all(error(blend(a[field], b[field], (keys[k]["t"] - a["t"]) / span), keys[k][field])
                   <= tolerance for k in range(i + 1, j + 1)):
                j += 1
            else:
                break
        kept.append(keys[j])
        i = j
    return kept


def _round(values, places):
    return [round(v, places) + 0.0 for v in values]


def compact_clip(body):
    for track in body.get("tracks", []):
        # Tracks posed in Euler angles are short hand-set ones; they are written as they stand.
        if "rotations" in track and all("quat" in k for k in track["rotations"]):
            keys = _thin(track["rotations"], "quat", _nlerp, _angle_deg, ROTATION_TOLERANCE_DEG)
            track["rotations"] = [{"t": round(k["t"], 4), "quat": _round(k["quat"], 4)} for k in keys]
        if "positions" in track:
            keys = _thin(track["positions"], "value", _lerp, _gap, POSITION_TOLERANCE_M)
            track["positions"] = [{"t": round(k["t"], 4), "value": _round(k["value"], 4)}
                                  for k in keys]
    return body


def write(kind, table):
    folder = os.path.join(ROOT, kind)
    os.makedirs(folder, exist_ok=True)
    for old in os.listdir(folder):
        if old.endswith(".json"):
            os.remove(os.path.join(folder, old))
    for name, body in sorted(table.items()):
        if kind == "clips":
            body = compact_clip(body)
        with open(os.path.join(folder, name + ".json"), "w") as f:
            json.dump(body, f, indent=None if kind == "clips" else 1, separators=(",", ":") if kind == "clips" else None)
            f.write("\n")


def main():
    build_free_fight()
    build_combos()
    build_round_end()
    build_standby()
    build_camera_pivot()
    write("clips", clips)
    write("controllers", controllers)
    with open(os.path.join(ROOT, "grips.json"), "w") as f:
        json.dump(grips, f, indent=1, sort_keys=True)
        f.write("\n")
    print(f"{len(clips)} clips, {len(controllers)} controllers in {os.path.normpath(ROOT)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
