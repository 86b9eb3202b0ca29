#!/usr/bin/env python3
"""Writes the special combo's animation sets under assets/anim/Combo_Animation/.

The cinematic player's clips (which frame fires which sound, shake and finishing event), the
special-combo button's aura and the poses of the figures drawn inside the cinematics. Run it
from the repository root after changing a clip; the output is committed.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
OUT = os.path.join(ROOT, "assets", "anim", "Combo_Animation")


def ev(time, method):
    return {"time": time, "method": method}


def state(name, length, loop=False, events=(), pose=""):
    s = {"name": name, "length": length, "loop": loop, "pose": pose}
    if events:
        s["events"] = sorted(events, key=lambda e: e["time"])
    return s


# Every cinematic ends the same way: the finishing blow puts the fighters back behind a white
# flash, the long tremor is cut right after (so the camera settles on its rest place), and the
# fight is handed back.
def finish(at, put_back="Set_Position_Player_Boss"):
    return [ev(at, put_back), ev(at + 0.05, "End_Camera_Shaker_Laght"),
            ev(at + 0.25, "End_Combo_Scene")]


def scenes_set():
    cinematics = [
        # The moon rises, the fighter charges and blasts it apart.
        ("CB_Moon", 3.3, [ev(0.0, "Add_Moon_Partical"), ev(0.1, "Add_Endless_Shaker_Small"),
                          ev(1.5, "Add_Sound_Tivra"), ev(2.0, "Add_Sound_No_Lon"),
                          ev(2.0, "Add_KV_Shaker_Laght")] + finish(2.95)),
        # A beam across the whole screen into the boss.
        ("CB_Tivra", 2.9, [ev(0.1, "Add_Camera_Shaker_Small"), ev(0.4, "Add_Sound_Tivra"),
                           ev(0.45, "Add_KV_Shaker_Laght"), ev(1.9, "Add_Camera_Shaker_Laght")]
         + finish(2.55)),
        # Energy gathers into the fighter's hands and bursts.
        ("CB_Boom", 2.5, [ev(0.2, "Add_Camera_Shaker_Small"), ev(0.5, "Add_Camera_Shaker_Small"),
                          ev(0.85, "Add_Sound_No_Lon"), ev(0.85, "Add_KV_Shaker_Laght")]
         + finish(2.15)),
        # The fighter drives the boss into the ground, which breaks apart.
        ("CB_Earth_Break", 3.1, [ev(0.3, "Add_Camera_Shaker_Laght"),
                                 ev(0.95, "Add_Sound_No_Lon"), ev(0.95, "Add_KV_Shaker_Laght")]
         + finish(2.7)),
        # The energy sphere grows over the fighter's head and is thrown down.
        ("CB_Ulma_Boom", 3.5, [ev(0.1, "Add_Endless_Shaker_Small"),
                               ev(1.5, "Add_Camera_Shaker_Laght"),
                               ev(1.9, "Add_Sound_Ulmar_Boom"), ev(1.9, "Add_KV_Shaker_Laght")]
         + finish(3.1, "Set_Position_End_Ulma_Boom")),
    ]
    triggers = ["CB_Begin"] + [n for n, _, _ in cinematics] + ["CB_Idle"]
    states = [state("CB_Idle", 1.0, True),
              # A white streak opens the screen; then the chosen cinematic takes over.
              state("CB_Begin", 0.35, events=[ev(0.3, "Add_Combo_Scenes_Animation")])]
    states += [state(n, length, events=events) for n, length, events in cinematics]
    transitions = [{"from": "Any", "to": t, "conditions": [{"param": t}]} for t in triggers]
    return {"parameters": [{"name": t, "type": "trigger"} for t in triggers],
            "entry": "CB_Idle", "scripts": ["Combo_Scenes_Controll"],
            "states": states, "transitions": transitions}


def aura_set():
    # "Idle" while the special combo cools down, "Level_2" once it is ready.
    names = ["Idle", "Level_2"]
    return {"parameters": [{"name": n, "type": "trigger"} for n in names],
            "entry": "Idle", "scripts": ["Combo_Aura"],
            "states": [state(n, 1.0, True) for n in names],
            "transitions": [{"from": "Any", "to": n, "conditions": [{"param": n}]}
                            for n in names]}


def figure_set():
    # The cinematics pick a pose by name; each state is only that pose, looping.
    poses = ["idle", "charge", "beam", "cast", "kick", "hurt", "down", "dash"]
    return {"parameters": [], "entry": "idle", "scripts": ["Combo_Scene_Art"],
            "states": [state(p, 0.8, True, pose=p) for p in poses], "transitions": []}


def write(name, data):
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def main():
    write("Combo_Scenes_Controller", scenes_set())
    write("Combo_Aura", aura_set())
    write("Combo_Figure", figure_set())


if __name__ == "__main__":
    main()
