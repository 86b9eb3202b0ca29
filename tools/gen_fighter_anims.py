#!/usr/bin/env python3
"""Writes the fighters' animation sets and the small effect sets under assets/anim/.

Every fighter and every form shares one template of clips; what differs per fighter is the
sound of its blows and how its third skill lands (a melee blast or the big blast projectile).
Run it from the repository root after changing the template; the output is committed.
"""
import json
import os
import re
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
ANIM = os.path.join(ROOT, "assets", "anim")

# ---------------------------------------------------------------- the fighters' sets

TABLES = os.path.join(ROOT, "game", "fight", "player", "PlayerTables.hpp")


def table_rows(source, name):
    """The rows of the C++ table `name` in PlayerTables.hpp, one per line, as lists of fields."""
    start = source.index(f" {name}[] = {{")
    body = source[start:source.index("\n};", start)]
    rows = []
    for line in body.splitlines()[1:]:
        line = line.split("//")[0].strip()
        if line.startswith("{"):
            rows.append(re.findall(r'"[^"]*"|[^,{}\s]+', line))
    return rows


def read_tables():
    """Each fighter's base set, its forms' sets in form order and the fighters whose third skill
    fires the big blast instead of a blast around them, read from the game's tables."""
    with open(TABLES) as f:
        source = f.read()
    base, forms, big_blast = {}, {}, set()
    for row in table_rows(source, "kFighterFight"):
        base[int(row[0])] = row[-1].strip('"')
        if row[3] == "true":
            big_blast.add(int(row[0]))
    for row in table_rows(source, "kKivarForms"):
        fighter, form = int(row[0]), int(row[1])
        forms.setdefault(fighter, []).append(row[-1].strip('"'))
        assert len(forms[fighter]) == form, f"form {form} of fighter {fighter} out of order"
    return base, forms, big_blast


BASE_SETS, FORM_SETS, BIG_BLAST = read_tables()
# Fighters who fight with a blade: their blows sound like a sword.
BLADES = {3, 11, 12}


def read_triggers():
    """The fighter's trigger parameters, in order, from the game's tables."""
    with open(TABLES) as f:
        source = f.read()
    start = source.index(" kFighterTriggers[] = {")
    return re.findall(r'"([^"]*)"', source[start:source.index("\n};", start)])


TRIGGERS = read_triggers()


def ev(time, method, arg=None):
    e = {"time": time, "method": method}
    if arg is not None:
        e["int"] = arg
    return e


def state(name, length, pose, loop=False, events=(), hitboxes=()):
    s = {"name": name, "length": length, "loop": loop, "pose": pose}
    if events:
        s["events"] = sorted(events, key=lambda e: e["time"])
    if hitboxes:
        s["hitboxes"] = [{"child": c, "from": a, "to": b} for c, a, b in hitboxes]
    return s


# ==== special combo ====
# The combo's clips keep the same timing in every form: the boss flies its legs between them,
# and each clip's hand-over event must come after the boss has reached its mark.
COMBO_TRIGGERS = ["Combo_1", "Combo_2", "Combo_3", "Combo_4", "Combo_2_1", "Combo_2_2",
                  "Combo_2_3", "Combo_3_2_Moon", "Combo_3_2_Tivra", "Combo_3_2_Break_E",
                  "End_Combo"]


def combo_states():
    sky_ending = [ev(0.3, "End_Combo_3_Stage_1"), ev(0.5, "End_Combo_3_Stage_2"),
                  ev(0.7, "End_Combo_3_Stage_3")]
    return [
        # The first blow; in the sky it also launches the boss across the view.
        state("Combo_1", 0.45, "attack",
              events=[ev(0.1, "Add_Camera_Shaker_Small"), ev(0.12, "Add_Combo_1_Animation")]),
        # Between blows the fighter waits on guard for the boss to come flying past.
        state("Combo_Wait", 0.6, "guard", True),
        state("Combo_2", 0.6, "kick",
              events=[ev(0.35, "Add_next_Step_Combo"), ev(0.36, "Add_Camera_Shaker_Small")]),
        state("Combo_3", 0.6, "uppercut",
              events=[ev(0.35, "Add_next_Step_Combo"), ev(0.36, "Add_Camera_Shaker_Laght")]),
        # Up beside the boss in the corner, and the barrage that drives it into the ground.
        state("Combo_4", 1.3, "attack",
              events=[ev(0.3, "Combo_1_4_TranSlate"), ev(0.45, "Add_Sword_Poldar_Effect_Combo_1"),
                      ev(0.5, "Add_next_Step_Combo"), ev(0.55, "Add_Effect"),
                      ev(0.62, "Add_Effect"), ev(0.7, "Add_Exploy_Effect"),
                      ev(0.75, "Add_Camera_Shaker_Laght"), ev(0.85, "Add_Punch_Effect"),
                      ev(0.9, "Add_Effect"), ev(1.25, "EndCombo")]),
        # The throw: grab, turn about, launch, then wait at the side for the energy sphere.
        state("Combo_2_1", 0.35, "attack", events=[ev(0.15, "Add_Combo_2_Animation")]),
        state("Combo_2_2", 1.6, "uppercut",
              events=[ev(0.2, "Combo_2_Add_Player_poss"), ev(0.35, "Combo_2_Boss_Hit"),
                      ev(0.36, "Add_Camera_Shaker_Laght"), ev(1.45, "Combo_2_End_State_1")]),
        state("Combo_2_3", 0.9, "charge",
              events=[ev(0.25, "Combo_2_End_State_2"), ev(0.5, "Combo_2_End_State_3")]),
        # The sky route's endings: after the boss, then into the cinematic.
        state("Combo_3_2_Moon", 0.9, "dash",
              events=[ev(0.1, "Add_Sound_Punch_Combo")] + sky_ending),
        state("Combo_3_2_Tivra", 0.9, "beam",
              events=[ev(0.1, "Add_Sound_Tivra_Combo")] + sky_ending),
        state("Combo_3_2_Break_E", 0.9, "kick",
              events=[ev(0.1, "Add_Camera_Shaker_Small")] + sky_ending),
        state("End_Combo", 0.4, "idle"),
    ]


def combo_transitions():
    t = [{"from": "Any", "to": n, "conditions": [{"param": n}]} for n in COMBO_TRIGGERS]
    for clip in ["Combo_1", "Combo_2", "Combo_3", "Combo_2_3", "Combo_3_2_Moon",
                 "Combo_3_2_Tivra", "Combo_3_2_Break_E"]:
        t.append({"from": clip, "to": "Combo_Wait", "atEnd": True})
    t.append({"from": "End_Combo", "to": "Idle", "atEnd": True})
    return t
# ==== end of special combo ====


def fighter_set(fighter, form):
    # Higher forms swing a touch faster; the chain's checks keep their place in each clip.
    quick = 1.0 - 0.015 * form
    t = lambda x: round(x * quick, 3)
    hit_sound = "Add_Sound_Sword_Hit" if fighter in BLADES else "Add_Sound_Punch_Hit"

    skill3_events = [ev(t(0.3), "Add_Sound_Skill_2"), ev(t(0.35), "Add_KV_Shaker_Laght"),
                     ev(t(0.8), "End_Camera_Shaker_Laght"), ev(t(1.08), "EndSkill")]
    skill3_boxes = []
    if fighter in BIG_BLAST:
        skill3_events.append(ev(t(0.35), "Add_Nvik_Boom"))
    else:
        skill3_boxes.append(("Hit_Skill_3", t(0.35), t(0.7)))

    states = [
        state("Idle", 1.2, "idle", True, [ev(0, "Check_Idle_Animation")]),
        state("Run_Forward", 0.5, "run", True),
        state("Run_Back", 0.6, "run", True),
        state("Summon", 0.9, "charge", events=[ev(0.05, "Add_Sound_Summon_Player")]),
        # The chain: each hit checks for a buffered press shortly before its clip ends.
        state("Attack_1", t(0.36), "attack",
              events=[ev(t(0.1), hit_sound), ev(t(0.3), "Check_Combo_2")],
              hitboxes=[("Hit_Attack", t(0.1), t(0.2))]),
        state("Attack_2", t(0.36), "uppercut",
              events=[ev(t(0.1), hit_sound), ev(t(0.3), "Check_Combo_3")],
              hitboxes=[("Hit_Attack", t(0.1), t(0.2))]),
        state("Attack_3", t(0.38), "attack",
              events=[ev(t(0.12), hit_sound), ev(t(0.32), "Check_Combo_4")],
              hitboxes=[("Hit_Attack", t(0.12), t(0.22))]),
        state("Attack_4", t(0.5), "kick",
              events=[ev(t(0.12), "Add_Sound_Punch_Combo"), ev(t(0.14), "Add_Camera_Shaker_Small"),
                      ev(t(0.48), "End_Attack_4")],
              hitboxes=[("Hit_Attack_4", t(0.12), t(0.24))]),
        state("Dash", 0.2, "dash", events=[ev(0.19, "End_Dash")],
              hitboxes=[("Hit_Dash", 0.0, 0.2)]),
        # The fly dash and the special combo's start share the jump to the boss.
        state("Teleport", 0.3, "dash", events=[ev(0.25, "Check_Spect_Combo_Player_Boss", 0)]),
        state("Skill_1", t(0.7), "cast",
              events=[ev(t(0.05), "Add_Sound_Skill_Combo"), ev(t(0.2), "Add_Ball_Skill"),
                      ev(t(0.33), "Add_Ball_Skill"), ev(t(0.46), "Add_Ball_Skill"),
                      ev(t(0.68), "EndSkill")]),
        state("Skill_2", t(0.8), "beam",
              events=[ev(t(0.15), "Add_Sound_Tivra"), ev(t(0.22), "Add_Camera_Shaker_Laght"),
                      ev(t(0.78), "EndSkill")],
              hitboxes=[("Hit_Skill_2", t(0.2), t(0.55))]),
        state("Skill_3", t(1.1), "transform", events=skill3_events, hitboxes=skill3_boxes),
        state("Guard", 1.0, "guard", True),
        state("Charge", 0.6, "charge", True),
        state("Transform", 1.4, "transform",
              events=[ev(0, "Show_Kivar_Effect"), ev(0.05, "Add_Endless_Shaker_Small"),
                      ev(0.6, "Add_Sound_Combo_Kivar"), ev(1.25, "Check_Kivar_Level_Up")]),
        state("Transform_End", 0.6, "transform"),
        state("New_Idle", 0.4, "idle", events=[ev(0, "Add_Idle_New_Kivar")]),
        state("Hurt_1", 0.42, "hurt", events=[ev(0.4, "Player_End_Hurt_Combo")]),
        state("Hurt_2", 0.42, "hurt", events=[ev(0.4, "Player_End_Hurt_Combo")]),
        state("Fall", 0.9, "down",
              events=[ev(0.3, "Add_velocity_Zero_Death"), ev(0.8, "Check_Health_Player")]),
        state("Lie", 1.0, "dead", True),
        state("Wake_Up", 0.45, "hurt", events=[ev(0.43, "Player_End_Hurt_Combo")]),
        state("Dead", 1.0, "dead", True),
    ]

    states += combo_states()  # special combo

    def on(trigger, to, frm="Any"):
        return {"from": frm, "to": to, "conditions": [{"param": trigger}]}

    def run_is(value, frm, to):
        return {"from": frm, "to": to,
                "conditions": [{"param": "Run", "op": "equals", "value": value}]}

    def at_end(frm, to, dead=None):
        t = {"from": frm, "to": to, "atEnd": True}
        if dead is not None:
            t["conditions"] = [{"param": "Dead", "op": "true" if dead else "false"}]
        return t

    transitions = [
        # Hits first: they cut through whatever the fighter was doing.
        on("Fall_Hit_Dame", "Fall"), on("Hurt_1", "Hurt_1"), on("Hurt_2", "Hurt_2"),
        on("Wake_Up", "Wake_Up", "Fall"),
        on("Summon_Player", "Summon"), on("Kivar_Level_Up", "Transform"),
        on("End_Kivar", "Transform_End"), on("Begin_Spect_Combo", "Teleport"),
        on("Attack 1", "Attack_1"), on("Attack 2", "Attack_2"), on("Attack 3", "Attack_3"),
        on("Attack 4", "Attack_4"), on("Dash", "Dash"), on("Skill_1", "Skill_1"),
        on("Skill_2", "Skill_2"), on("Skill_3", "Skill_3"), on("Defe", "Guard"),
        on("Kivar_Power", "Charge"), on("Set_Idle_New_Animation", "Idle", "New_Idle"),
        on("Idle", "Idle"),
        run_is(0, "Idle", "Run_Forward"), run_is(2, "Idle", "Run_Back"),
        run_is(1, "Run_Forward", "Idle"), run_is(2, "Run_Forward", "Run_Back"),
        run_is(1, "Run_Back", "Idle"), run_is(0, "Run_Back", "Run_Forward"),
        run_is(1, "Guard", "Idle"), run_is(1, "Charge", "Idle"),
        at_end("Summon", "Idle"), at_end("Teleport", "Idle"),
        at_end("Attack_1", "Idle"), at_end("Attack_2", "Idle"), at_end("Attack_3", "Idle"),
        at_end("Attack_4", "Idle"), at_end("Dash", "Idle"), at_end("Skill_1", "Idle"),
        at_end("Skill_2", "Idle"), at_end("Skill_3", "Idle"),
        at_end("Transform_End", "New_Idle"),
        at_end("Hurt_1", "Dead", True), at_end("Hurt_1", "Idle", False),
        at_end("Hurt_2", "Dead", True), at_end("Hurt_2", "Idle", False),
        at_end("Fall", "Lie"), at_end("Wake_Up", "Idle"),
    ]

    transitions = combo_transitions() + transitions  # special combo
    params = [{"name": n, "type": "trigger"} for n in TRIGGERS + COMBO_TRIGGERS]
    params.append({"name": "Run", "type": "int", "default": 1})
    params.append({"name": "Dead", "type": "bool", "default": 0})
    return {"parameters": params, "entry": "Idle", "scripts": ["PlayerController"],
            "states": states, "transitions": transitions}


# ---------------------------------------------------------------- effect sets

def ball_set():
    return {
        "parameters": [{"name": "Ball_Exploy", "type": "trigger"},
                       {"name": "Ball_Run", "type": "trigger"}],
        "entry": "Run",
        "scripts": ["Ball_Skill_Controller"],
        "states": [state("Run", 1.0, "", True),
                   state("Exploy", 0.3, "", events=[ev(0.28, "End_Ball_Exploy")])],
        "transitions": [{"from": "Any", "to": "Exploy", "conditions": [{"param": "Ball_Exploy"}]},
                        {"from": "Any", "to": "Run", "conditions": [{"param": "Ball_Run"}]}],
    }


def hit_effect_set():
    kinds = [("Nomar_At", "Normal", 0.22), ("Spec_At", "Heavy", 0.3), ("Defe_At", "Guard", 0.25),
             ("Hit_Combo", "Combo", 0.3), ("Punch_Active", "Punch", 0.3),
             ("Poldar_Sword_Active", "Sword", 0.3)]
    return {
        "parameters": [{"name": k, "type": "trigger"} for k, _, _ in kinds],
        "entry": "Hidden",
        "scripts": ["EffectSlot"],
        "states": [state("Hidden", 1.0, "", True)] +
                  [state(n, l, "", events=[ev(l, "End_Effect")]) for _, n, l in kinds],
        "transitions": [{"from": "Any", "to": n, "conditions": [{"param": k}]}
                        for k, n, _ in kinds],
    }


def hurt_flash_set():
    return {
        "parameters": [{"name": "Player_Hit_Active", "type": "trigger"}],
        "entry": "Idle",
        "scripts": ["Player_Collider_Controller"],
        "states": [state("Idle", 1.0, "", True),
                   state("Flash", 0.2, "", events=[ev(0, "Add_Hit_Flash"),
                                                   ev(0, "Add_Sound_Hurt")])],
        "transitions": [{"from": "Any", "to": "Flash",
                         "conditions": [{"param": "Player_Hit_Active"}]},
                        {"from": "Flash", "to": "Idle", "atEnd": True}],
    }


def write(rel, data):
    path = os.path.join(ANIM, rel + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def main():
    count = 0
    for fighter, base in BASE_SETS.items():
        write("Player_Animation/" + base, fighter_set(fighter, 0))
        count += 1
        for form, stem in enumerate(FORM_SETS[fighter], start=1):
            write("Player_Animation/" + stem + "_Player_Controller", fighter_set(fighter, form))
            count += 1
    write("Ball_Animation/Player_Ball", ball_set())
    write("Effect_Animation/Hit_Effect", hit_effect_set())
    write("Effect_Animation/Player_Hurt_Flash", hurt_flash_set())
    print(f"wrote {count} fighter sets and 3 effect sets", file=sys.stderr)


if __name__ == "__main__":
    main()
