#!/usr/bin/env python3
"""Writes the planet strike's animation sets under assets/anim/.

The strikers of both strike scenes, every fighter and every form, share one template each;
the thirty boss targets share one; the planet, its reflection, the sound object of the boss
scene and the small effects have one set each. The paths come from the game's own table
(game/strike/StrikeTables.hpp). Run it from anywhere after changing a template; the output is
committed.
"""
import json
import os
import re

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
ANIM = os.path.join(ROOT, "assets", "anim")
TABLES = os.path.join(ROOT, "game", "strike", "StrikeTables.hpp")


def table_body(source, name):
    start = source.index(f" {name}[] = {{")
    return source[start:source.index("\n};", start)]


def read_tables():
    """The planet scene's and the boss scene's sets (paths) and the boss targets' sets."""
    with open(TABLES) as f:
        source = f.read()
    boss_scene, targets = [], []
    for line in table_body(source, "kBossSceneSets").splitlines()[1:]:
        pairs = re.findall(r'\{"([^"]*)", "([^"]*)"\}', line)
        boss_scene += [(f"ZZ_Boss_Earn_ball/Z_Player/{a}/{b}_Controller", i)
                       for i, (a, b) in enumerate(pairs) if a]
    for line in table_body(source, "kBossTargets").splitlines()[1:]:
        m = re.search(r'"([^"]+)"', line.split("//")[0])
        if m:
            targets.append("ZZ_Boss_Earn_ball/Z_Boss/" + m.group(1))
    planet_sets = []
    for line in table_body(source, "kPlanetSets").splitlines()[1:]:
        pairs = re.findall(r'\{"([^"]*)", "([^"]*)"\}', line)
        planet_sets += [(f"Z_Ball/{a}/{b}_Controller", i) for i, (a, b) in enumerate(pairs) if a]
    assert len(planet_sets) == 47 and len(boss_scene) == 59, (len(planet_sets), len(boss_scene))
    assert len(targets) == 30, len(targets)
    return planet_sets, boss_scene, targets


def ev(time, method):
    return {"time": time, "method": method}


def state(name, length, pose, loop=False, events=()):
    s = {"name": name, "length": length, "loop": loop, "pose": pose}
    if events:
        s["events"] = sorted(events, key=lambda e: e["time"])
    return s


def on(src, dst, *triggers, at_end=False):
    t = {"from": src, "to": dst}
    if at_end:
        t["atEnd"] = True
    if triggers:
        t["conditions"] = [{"param": p} for p in triggers]
    return t


def triggers(*names):
    return [{"name": n, "type": "trigger"} for n in names]


# ---------------------------------------------------------------- the planet scene's striker

def planet_striker(form):
    """Base sets open with the summoning (its end starts the run); form sets with a short burst
    of the new form, cut at once by "Run" when the striker sends it on."""
    # Higher forms move a little quicker: the run feels faster as the fighter grows stronger.
    quick = 1 - 0.06 * form
    return {
        "parameters": triggers("Run", "BeginAttack", "Attack", "Idle", "Kivar"),
        "entry": "Opening" if form == 0 else "Transform",
        "scripts": ["Z_PlayerController"],
        "states": [
            state("Opening", 1.2, "transform",
                  events=[ev(0.15, "Summon_Sound"), ev(1.2, "Begin_Scene")]),
            state("Transform", 0.5, "transform",
                  events=[ev(0.05, "Add_Camera_Shaker_Small"), ev(0.5, "Begin_Scene")]),
            state("Run", round(0.45 * quick, 3), "run", loop=True),
            state("Ready", 1.0, "guard", loop=True),
            # The blow lands a third of a second after the press.
            state("Attack", 0.55, "attack", events=[ev(0.33, "Planet_exploy")]),
            state("Idle", 1.0, "idle", loop=True),
            # The charge between planets: the transformation meter fills while it plays.
            state("Kivar", round(1.5 * quick, 3), "charge",
                  events=[ev(0.0, "Add_Endless_Shaker_Small"), ev(round(1.5 * quick, 3), "Kivar")]),
        ],
        "transitions": [
            on("Opening", "Run", "Run"),
            on("Transform", "Run", "Run"),
            on("Run", "Ready", "BeginAttack"),
            on("Ready", "Attack", "Attack"),
            on("Attack", "Idle", "Idle", at_end=True),
            on("Idle", "Kivar", "Kivar"),
            on("Kivar", "Run", "Run"),
        ],
    }


# ---------------------------------------------------------------- the boss scene's striker

def boss_striker(form):
    quick = 1 - 0.05 * form
    return {
        "parameters": triggers("Run", "BeginAttack", "Next_Normar_Attack", "Attack_100_Power",
                               "Attack", "Lost", "Idle", "Kivar"),
        "entry": "Opening" if form == 0 else "Transform",
        "scripts": ["ZZ_Player_Boss"],
        "states": [
            state("Opening", 1.2, "transform",
                  events=[ev(0.15, "Summon_Sound"), ev(1.2, "Begin_Scene")]),
            state("Transform", 0.5, "transform",
                  events=[ev(0.05, "Add_Camera_Shaker_Big_Boom"), ev(0.5, "Begin_Scene")]),
            state("Run", round(0.45 * quick, 3), "run", loop=True),
            state("Ready", 1.0, "guard", loop=True),
            # The rush in; who wins the exchange is settled just before the blow lands.
            state("Attack_Normal", 0.4, "dash", events=[ev(0.28, "Check_Lost_Game")]),
            # Full force: a beam first, then the finishing blow.
            state("Attack_Power", 1.0, "beam",
                  events=[ev(0.1, "Add_KV_Shaker_Laght"), ev(0.8, "Check_Lost_Game")]),
            state("Strike", 0.5, "uppercut", events=[ev(0.12, "Planet_exploy")]),
            # Beaten back: the strike still counts (and fails), then the run ends.
            state("Lost", 1.4, "down", events=[ev(0.05, "Planet_exploy"), ev(1.4, "Set_lost_Game")]),
            state("Idle", 1.0, "idle", loop=True),
            state("Kivar", round(1.5 * quick, 3), "charge",
                  events=[ev(0.0, "Add_Endless_Shaker_Small"), ev(round(1.5 * quick, 3), "Kivar")]),
        ],
        "transitions": [
            on("Opening", "Run", "Run"),
            on("Transform", "Run", "Run"),
            on("Run", "Ready", "BeginAttack"),
            on("Ready", "Attack_Normal", "Next_Normar_Attack"),
            on("Ready", "Attack_Power", "Attack_100_Power"),
            on("Attack_Normal", "Strike", "Attack"),
            on("Attack_Normal", "Lost", "Lost"),
            on("Attack_Power", "Strike", "Attack"),
            on("Attack_Power", "Lost", "Lost"),
            on("Strike", "Idle", "Idle", at_end=True),
            on("Idle", "Kivar", "Kivar"),
            on("Kivar", "Run", "Run"),
        ],
    }


# ---------------------------------------------------------------- the boss targets

def boss_target(entry):
    # Later bosses brace and fall a touch slower: heavier bodies.
    heavy = 1 + entry / 60
    return {
        "parameters": triggers("Trans_Boss", "Idle", "BeginAttack", "Next_normar_Attack",
                               "Lost_100_Power", "Attack", "Lost_1"),
        "entry": "Idle",
        "scripts": ["ZZ_Boss"],
        "states": [
            state("Idle", 1.2, "idle", loop=True),
            state("Ready", 1.0, "guard", loop=True),
            state("Brace", 0.6, "guard", loop=True),
            state("Brace_Power", 0.8, "charge", loop=True),
            state("Attack", 0.8, "attack"),
            state("Taunt", 1.0, "idle", loop=True),
            state("Defeat", round(1.2 * heavy, 3), "down",
                  events=[ev(round(1.2 * heavy, 3), "Exploy_Planets")]),
            state("Trans_Boss", 0.6, "transform", events=[ev(0.6, "Trans_Next_Boss_Character")]),
        ],
        "transitions": [
            on("Idle", "Ready", "BeginAttack"),
            on("Ready", "Brace", "Next_normar_Attack"),
            on("Ready", "Brace_Power", "Lost_100_Power"),
            on("Brace", "Defeat", "Lost_1"),
            on("Brace", "Attack", "Attack"),
            on("Brace_Power", "Defeat", "Lost_1"),
            on("Brace_Power", "Attack", "Attack"),
            on("Ready", "Defeat", "Lost_1"),
            on("Ready", "Attack", "Attack"),
            on("Attack", "Taunt", at_end=True),
            on("Defeat", "Trans_Boss", "Trans_Boss"),
            on("Trans_Boss", "Idle", at_end=True),
            # The next boss's set starts in "Idle" and is told so: the call is taken here, so it
            # cannot wait latched and cut the next boss's entrance short.
            on("Idle", "Idle", "Idle"),
        ],
    }


# ---------------------------------------------------------------- the planet and the effects

CRACKS = [1, 2, 3, 4, 5, 6, 8, 9]


def planet():
    crack_states = [state(f"Clrack {n}", 1.4, "", events=[ev(1.4, "Lost_Game")]) for n in CRACKS]
    return {
        "parameters": triggers(*[f"Clrack {n}" for n in CRACKS], "Clrack 10", "Exploy", "Idle"),
        "entry": "Idle",
        "scripts": ["Z_Planets"],
        "states": [state("Idle", 2.0, "", loop=True)] + crack_states + [
            # The swell before the burst, then the shards flying apart.
            state("Clrack 10", 0.35, "", events=[ev(0.35, "End_Clrack_10")]),
            state("Exploy", 1.0, "", events=[ev(1.0, "Exploy_Planets")]),
        ],
        "transitions": [on("Idle", f"Clrack {n}", f"Clrack {n}") for n in CRACKS] + [
            on("Idle", "Clrack 10", "Clrack 10"),
            on("Clrack 10", "Exploy", "Exploy"),
            on("Exploy", "Idle", "Idle"),
        ],
    }


def mirror():
    return {
        "parameters": triggers("Mirror 1", "Mirror 2", "Mirror 3"),
        "entry": "Hidden",
        "scripts": ["StrikeFlash"],
        "states": [state("Hidden", 1.0, "", loop=True)] +
                  [state(f"Mirror {n}", 0.7, "") for n in (1, 2, 3)],
        "transitions": [on("Any", f"Mirror {n}", f"Mirror {n}") for n in (1, 2, 3)] +
                       [on(f"Mirror {n}", "Hidden", at_end=True) for n in (1, 2, 3)],
    }


def text_pop(length):
    return {
        "parameters": triggers("Active"),
        "entry": "Hidden",
        "scripts": ["StrikeFlash"],
        "states": [state("Hidden", 1.0, "", loop=True), state("Active", length, "")],
        "transitions": [on("Any", "Active", "Active"), on("Active", "Hidden", at_end=True)],
    }


def ladder_step():
    return {
        "parameters": [{"name": "Cheap_Active", "type": "bool"}],
        "entry": "Idle",
        "scripts": ["StrikeFlash"],
        "states": [state("Idle", 1.0, "", loop=True), state("Active", 1.0, "", loop=True)],
        "transitions": [
            {"from": "Idle", "to": "Active", "conditions": [{"param": "Cheap_Active"}]},
            {"from": "Active", "to": "Idle",
             "conditions": [{"param": "Cheap_Active", "op": "false"}]},
        ],
    }


def one_shot(length):
    return {
        "parameters": triggers("Effect_Idle"),
        "entry": "Idle",
        "scripts": ["Z_End_Effect"],
        "states": [state("Idle", 1.0, "", loop=True),
                   state("Effect_Play", length, "", events=[ev(length, "End_Effect")])],
        "transitions": [on("Effect_Play", "Idle", "Effect_Idle")],
    }


def audio_boss():
    return {
        "parameters": triggers("Attack_100Power", "Lost", "Attack", "Idle"),
        "entry": "Idle",
        "scripts": ["Z_Set_Audio_Boss"],
        "states": [
            state("Idle", 1.0, "", loop=True),
            state("Attack", 0.6, "", events=[ev(0.0, "Add_Camera_Shaker_Punch"),
                                             ev(0.12, "Add_Camera_Shaker_Punch"),
                                             ev(0.3, "Add_Camera_Shaker_Big_Boom")]),
            state("Attack_100Power", 1.0, "", events=[ev(0.05, "Add_Tivra_Sound"),
                                                       ev(0.45, "Add_Ball_Sound")]),
            state("Lost", 1.0, "", events=[ev(0.05, "Add_Camera_Shaker_Punch"),
                                           ev(0.3, "Add_Camera_Shaker_Big_Boom"),
                                           ev(0.7, "Add_Player_Or_Boss_Die_Sound")]),
        ],
        # The blows queue: a beam plays out before the punches that follow it.
        "transitions": [
            on("Idle", "Attack_100Power", "Attack_100Power"),
            on("Idle", "Attack", "Attack"),
            on("Idle", "Lost", "Lost"),
            on("Attack", "Idle", at_end=True),
            on("Attack_100Power", "Idle", at_end=True),
            on("Lost", "Idle", at_end=True),
        ],
    }


def write(rel, data):
    path = os.path.join(ANIM, rel + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def main():
    planet_sets, boss_scene, targets = read_tables()
    count = 0
    for path, form in planet_sets:
        write(path, planet_striker(form))
        count += 1
    for path, form in boss_scene:
        write(path, boss_striker(form))
        count += 1
    for entry, path in enumerate(targets):
        write(path, boss_target(entry))
        count += 1
    extras = {
        "Z_Strike/Planet": planet(),
        "Z_Strike/Mirror": mirror(),
        "Z_Strike/Result_Text": text_pop(1.8),
        "Z_Strike/Notice": text_pop(1.2),
        "Z_Strike/Ladder_Step": ladder_step(),
        "Z_Strike/Burst": one_shot(0.6),
        "Z_Strike/Kivar_Burst": one_shot(0.8),
        "Z_Strike/Audio_Boss": audio_boss(),
    }
    for path, data in extras.items():
        write(path, data)
        count += 1
    print(f"wrote {count} strike animation sets")


if __name__ == "__main__":
    main()
