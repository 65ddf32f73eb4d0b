#!/usr/bin/env python3
"""campaign: writes the fifteen level files of the campaign and the two
bonus levels.

    python3 tools/levels/campaign.py [ASSETS_DIR]      (default: assets)

Writes ASSETS_DIR/ini/maps/map0.xml ... map14.xml, map100.xml and
map101.xml from the designs below:
the routes (each route's left and right lanes run 24 points beside its
main lane), the tower places (picked along the roads where a tower covers
the most road, kept off every road and apart from each other), the waves,
the normal and hard parameters, and the decorations of the region.

Levels 0-4 lie in the meadow, 5-9 in the desert, 10-14 in the snow. Every
level brings at most one new enemy. The health rates below are the shape
of a level (how its waves grow); the "rate" of normal and hard mode scales
the whole level and was set with the simulator's greedy bot:

    palisade-tool sim N --runs 40          normal: won in 95 % or more
    palisade-tool sim N --hard --runs 40   hard: won in 30 % to 70 %

The bonus levels stand off the campaign's chain (the map's bonus flags):
100 is endless, its waves made by the rule in BONUS (EndlessWaves.h in the
game), and was set so that the greedy bot survives some twenty waves;
101 is a challenge with fixed waves and a "challenge" element (only the
towers it names, no selling, no bonus items), set like a campaign level.

The generated files are committed; run this again after changing a design.
"""
import math
import os
import random
import sys

W, H = 1920, 1080
LANE = 24  # distance of the side lanes from the main lane

# Money a kill pays, by creep.
SCORE = {
    "runner": 5, "scout": 4, "brute": 16, "knight": 11, "bat": 7, "ooze": 3,
    "shaman": 10, "herald": 12, "firebrand": 8, "warlord": 120,
}
SKY = {"bat"}
BOSSES = {"warlord"}

# Decorations of each region: (kind, interactive).
DECOR = {
    "meadow": ["haystack", "flowers", "flowers", "stump"],
    "desert": ["cactus", "bones", "cactus"],
    "snow": ["snowman", "pine", "icerock", "pine"],
}


# --- geometry -------------------------------------------------------------

def seg_dist(p, a, b):
    vx, vy = b[0] - a[0], b[1] - a[1]
    l2 = vx * vx + vy * vy
    t = 0 if l2 == 0 else max(0, min(1, ((p[0] - a[0]) * vx + (p[1] - a[1]) * vy) / l2))
    dx, dy = p[0] - a[0] - t * vx, p[1] - a[1] - t * vy
    return math.hypot(dx, dy)


def lane_dist(p, lane):
    return min(seg_dist(p, lane[i - 1], lane[i]) for i in range(1, len(lane)))


def offset_lane(points, d):
    """The lane d points to the left of the walking direction."""
    out = []
    n = len(points)
    for i, p in enumerate(points):
        normals = []
        for j in (i - 1, i):
            if 0 <= j < n - 1:
                a, b = points[j], points[j + 1]
                l = math.hypot(b[0] - a[0], b[1] - a[1])
                normals.append((-(b[1] - a[1]) / l, (b[0] - a[0]) / l))
        nx = sum(v[0] for v in normals)
        ny = sum(v[1] for v in normals)
        l = math.hypot(nx, ny)
        nx, ny = nx / l, ny / l
        # keep the lanes parallel through a bend
        cos_half = max(0.5, sum(v[0] * nx + v[1] * ny for v in normals) / len(normals))
        q = (p[0] + nx * d / cos_half, p[1] + ny * d / cos_half)
        # points on the border stay on it
        if p[0] in (0, W):
            q = (p[0], q[1])
        if p[1] in (0, H):
            q = (q[0], p[1])
        out.append((min(max(q[0], 0), W), min(max(q[1], 0), H)))
    return out


def ellipse_dist(a, b):
    return math.hypot(a[0] - b[0], 1.5 * (a[1] - b[1]))


def road_length_within(p, lanes, radius):
    """Length of road (main lanes) inside the ellipse of radius around p."""
    total = 0
    for lane in lanes:
        for i in range(1, len(lane)):
            a, b = lane[i - 1], lane[i]
            l = math.hypot(b[0] - a[0], b[1] - a[1])
            steps = max(1, int(l / 10))
            for k in range(steps):
                t = (k + 0.5) / steps
                q = (a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]))
                if ellipse_dist(p, q) <= radius:
                    total += l / steps
    return total


def pad_clear(p, lanes):
    """A pad (66 x 44) around p touches no road (72 wide plus its edge)."""
    for k in range(16):
        a = 2 * math.pi * k / 16
        q = (p[0] + 66 * math.cos(a), p[1] + 44 * math.sin(a))
        for lane in lanes:
            if lane_dist(q, lane) < 44:
                return False
    return all(lane_dist(p, lane) >= 80 for lane in lanes)


def pick_places(routes, all_lanes, count, seed):
    """Tower places along the routes (lists of points), taken in turn for
    each route where a tower covers most of that route's road, kept off the
    earth roads and apart from each other."""
    rnd = random.Random(seed)
    per_route = []
    for lane in routes:
        candidates = set()
        for i in range(1, len(lane)):
            a, b = lane[i - 1], lane[i]
            l = math.hypot(b[0] - a[0], b[1] - a[1])
            nx, ny = -(b[1] - a[1]) / l, (b[0] - a[0]) / l
            for s in range(0, int(l), 40):
                t = s / l
                base = (a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]))
                for d in (118, 135, 155):
                    for sign in (1, -1):
                        p = (round(base[0] + sign * nx * d), round(base[1] + sign * ny * d))
                        if not (110 <= p[0] <= 1810 and 90 <= p[1] <= 960):
                            continue
                        if pad_clear(p, all_lanes):
                            candidates.add((p, d))
        # a place counts what it covers of every road, its own road twice
        scored = [(road_length_within(p, [lane], 230) + 0.5 * road_length_within(p, routes, 230) + rnd.random(), p, d)
                  for p, d in candidates]
        scored.sort(reverse=True)
        per_route.append(scored)
    chosen = []
    turn = 0
    while len(chosen) < count and any(per_route):
        scored = per_route[turn % len(per_route)]
        # Each route's first place stands closest to its road, so a player
        # who builds next to the roads first covers every road.
        first_round = turn < len(per_route)
        turn += 1
        for k, (score, p, d) in enumerate(scored):
            if first_round and d != min(x[2] for x in scored):
                continue
            if all(ellipse_dist(p, q) >= 190 for q, _ in chosen):
                chosen.append((p, score))
                del scored[k]
                break
    return chosen


def decorations(region, mains, all_lanes, places, seed):
    rnd = random.Random(seed * 7 + 3)
    kinds = DECOR[region]
    out = []
    tries = 0
    while len(out) < len(kinds) and tries < 4000:
        tries += 1
        p = (rnd.randint(90, 1830), rnd.randint(80, 1000))
        if any(lane_dist(p, lane) < 110 for lane in all_lanes):
            continue
        if any(ellipse_dist(p, q) < 170 for q in places):
            continue
        if any(ellipse_dist(p, q) < 200 for _, q in out):
            continue
        out.append((kinds[len(out)], p))
    return out


# --- waves ------------------------------------------------------------------

def parse_wave(text):
    """'runner*8@1.2/0 + bat*4@1.5/s' : creep*count@delay/route (route: a
    route index, 's' the sky route, omitted: the wave's earth routes in turn)."""
    groups = []
    for part in text.split("+"):
        part = part.strip()
        route = None
        if "/" in part:
            part, route = part.split("/")
        name, rest = part.split("*")
        count, delay = rest.split("@")
        groups.append((name.strip(), int(count), float(delay), route))
    return groups


def wave_xml(groups, index, count, earth, sky, growth, gap, boss=1.0):
    """One wave element: its creeps in order, with their delays, routes and
    health rates (growing along the level)."""
    rate = round(1 + growth * index, 2)
    lines = []
    turn = 0
    first = True
    for name, n, delay, route in groups:
        for k in range(n):
            if route == "s":
                r = sky
            elif route is not None:
                r = earth[int(route)]
            else:
                r = earth[turn % len(earth)]
                turn += 1
            d = 0 if first else (gap if k == 0 else delay)
            first = False
            attrs = 'name="creep_%s" delay="%s"' % (name, fmt(d))
            if name in BOSSES:
                # A boss does not grow with the waves or the rate of its
                # level: in normal mode it has the same health wherever it
                # comes, a little more on each later level.
                attrs += ' healthrate="%s"' % fmt(boss)
            if r != 0:
                attrs += ' routeindex="%d"' % r
            if SCORE[name] != 5:
                attrs += ' score="%d"' % SCORE[name]
            lines.append("      <creep %s/>" % attrs)
    head = '    <wave healthrate="%s" score="5" routeindex="0">' % fmt(rate)
    if sky is not None and all(g[3] == "s" for g in groups):
        head = '    <wave routetype="sky" healthrate="%s" score="5" routeindex="%d">' % (fmt(rate), sky)
    return "\n".join([head] + lines + ["    </wave>"])


def fmt(v):
    s = ("%.3f" % v).rstrip("0").rstrip(".")
    return s if s else "0"


# --- the campaign -------------------------------------------------------------

LEVELS = [
    # 0: the first road; goblin runners only
    dict(region="meadow", title="The meadow road",
         routes=[("earth", [(0, 780), (420, 780), (560, 600), (1000, 600), (1160, 380), (1560, 380), (1920, 540)])],
         places=7, locked=1, exclude="ice,tesla", start=(180, 150), rate=(0.728, 0.693), stars=(15, 19),
         growth=0.12, waves=[
             "runner*6@2", "runner*8@1.6", "runner*10@1.3", "runner*8@1",
             "runner*12@1.1", "runner*14@0.9", "runner*16@0.8", "runner*20@0.7"]),
    # 1: the long bend; wolf scouts
    dict(region="meadow", title="Wolves at the bend",
         routes=[("earth", [(1920, 860), (1500, 860), (1380, 640), (700, 640), (560, 860), (260, 860), (200, 560),
                            (360, 300), (1100, 300), (1200, 0)])],
         places=8, locked=2, exclude="tesla", start=(200, 160), rate=(0.482, 0.5), stars=(15, 19),
         growth=0.1, waves=[
             "runner*8@1.5", "scout*8@1", "runner*10@1.2", "scout*12@0.8", "runner*8@1 + scout*8@0.6",
             "runner*14@0.9", "scout*16@0.6", "runner*12@0.8 + scout*10@0.5", "runner*20@0.7"]),
    # 2: two gates; ogre brutes
    dict(region="meadow", title="The two gates",
         routes=[("earth", [(0, 900), (520, 900), (700, 720), (960, 560), (1400, 560), (1540, 300), (1920, 300)]),
                 ("earth", [(0, 200), (520, 200), (700, 380), (960, 560), (1400, 560), (1540, 300), (1920, 300)])],
         places=9, locked=2, exclude="", start=(230, 190), rate=(0.584, 0.541), stars=(14, 19),
         growth=0.08, waves=[
             "runner*12@1.1", "scout*12@0.7", "brute*2@4", "runner*14@0.9", "brute*4@3",
             "scout*16@0.5 + runner*8@0.8", "brute*3@2.5 + runner*10@0.8", "runner*20@0.6",
             "brute*6@2.2", "runner*14@0.6 + brute*4@2"]),
    # 3: wings over the hill; giant bats
    dict(region="meadow", title="Wings over the hill",
         routes=[("earth", [(0, 560), (300, 560), (420, 820), (900, 820), (1020, 560), (900, 300), (1300, 240),
                            (1480, 520), (1920, 520)]),
                 ("sky", [(0, 1000), (700, 760), (1300, 640), (1920, 560)])],
         places=9, locked=2, exclude="", start=(250, 210), rate=(0.303, 0.238), stars=(14, 19),
         growth=0.08, waves=[
             "runner*12@1.1", "bat*6@1.6/s", "scout*14@0.7", "brute*4@2.5", "bat*10@1.2/s",
             "runner*16@0.8", "bat*8@0.9/s + runner*6@0.8", "brute*5@2 + scout*10@0.5",
             "bat*12@0.8/s", "runner*18@0.6 + bat*6@0.8/s"]),
    # 4: the last gate of the meadow; iron knights
    dict(region="meadow", title="The last gate",
         routes=[("earth", [(0, 920), (480, 920), (620, 700), (1000, 700), (1180, 520), (1600, 520), (1920, 520)]),
                 ("earth", [(420, 0), (480, 260), (760, 340), (1000, 340), (1180, 520), (1600, 520), (1920, 520)]),
                 ("sky", [(0, 1040), (700, 980), (1200, 710), (1920, 710)])],
         places=10, locked=3, exclude="", start=(280, 230), rate=(0.305, 0.229), stars=(13, 18),
         growth=0.07, waves=[
             "runner*16@0.9", "knight*4@2", "bat*8@1.2/s", "scout*16@0.5", "knight*6@1.6",
             "brute*4@2.4 + runner*8@0.8", "knight*8@1.3", "bat*10@0.8/s + scout*8@0.5",
             "runner*20@0.5", "knight*8@1 + brute*3@2", "brute*6@1.8 + knight*6@1.2"]),
    # 5: the desert begins; the ooze splits, the flame tower opens
    dict(region="desert", title="The dry river",
         routes=[("earth", [(300, 1080), (300, 780), (1000, 780), (1000, 520), (420, 520), (420, 220), (1560, 220),
                            (1560, 640), (1920, 640)])],
         places=10, locked=3, exclude="", start=(300, 250), rate=(0.517, 0.478), stars=(13, 18),
         growth=0.07, waves=[
             "runner*14@0.9", "ooze*4@2.5", "knight*6@1.4", "ooze*6@2", "scout*18@0.5",
             "brute*4@2.2 + ooze*3@2", "ooze*8@1.6", "knight*8@1.1 + runner*8@0.7", "ooze*10@1.3",
             "brute*6@1.8", "ooze*8@1.2 + knight*6@1"]),
    # 6: the oasis; goblin shamans heal the others
    dict(region="desert", title="The oasis",
         routes=[("earth", [(0, 860), (500, 860), (700, 660), (1100, 560), (1500, 560), (1700, 380), (1920, 380)]),
                 ("earth", [(700, 0), (760, 300), (1100, 560), (1500, 560), (1700, 380), (1920, 380)])],
         places=10, locked=3, exclude="", start=(320, 270), rate=(0.44, 0.338), stars=(13, 18),
         growth=0.07, waves=[
             "runner*16@0.8", "shaman*2@3 + runner*8@0.8", "knight*6@1.3", "ooze*6@1.8",
             "shaman*3@2 + brute*3@2.2", "scout*20@0.45", "shaman*2@2 + knight*8@1",
             "ooze*8@1.4", "brute*6@1.8 + shaman*2@2", "runner*24@0.45", "shaman*4@1.5 + knight*8@0.9",
             "brute*5@1.6 + ooze*6@1.2 + shaman*2@2"]),
    # 7: the canyon; bats come back over the sand
    dict(region="desert", title="The canyon",
         routes=[("earth", [(0, 900), (500, 900), (600, 300), (1300, 300), (1400, 800), (1920, 800)]),
                 ("sky", [(0, 520), (900, 640), (1920, 560)])],
         places=10, locked=3, exclude="", start=(330, 280), rate=(0.424, 0.31), stars=(13, 18),
         growth=0.07, waves=[
             "runner*18@0.8", "bat*10@1.1/s", "ooze*6@1.8", "shaman*3@2 + knight*6@1.2",
             "bat*14@0.8/s", "brute*6@1.8", "scout*22@0.4 + bat*6@0.8/s", "ooze*10@1.2",
             "knight*10@0.9 + shaman*3@2", "bat*16@0.6/s", "brute*6@1.5 + ooze*6@1.2",
             "runner*20@0.45 + bat*10@0.6/s"]),
    # 8: the crossroads; the herald calls its band
    dict(region="desert", title="The crossroads",
         routes=[("earth", [(0, 800), (700, 800), (1200, 300), (1920, 300)]),
                 ("earth", [(0, 300), (700, 300), (1200, 800), (1920, 800)])],
         places=11, locked=3, exclude="", start=(350, 300), rate=(0.469, 0.432), stars=(12, 18),
         growth=0.07, waves=[
             "runner*18@0.8", "herald*1@2 + runner*8@0.9", "ooze*8@1.5", "herald*2@3 + knight*6@1.2",
             "shaman*3@2 + brute*4@2", "scout*24@0.4", "herald*3@2.5", "ooze*10@1.1 + shaman*2@2",
             "knight*12@0.8", "herald*3@2 + brute*4@1.8", "runner*26@0.4 + herald*2@2",
             "brute*6@1.4 + knight*8@0.8 + shaman*3@1.5"]),
    # 9: the warlord's camp; the first boss
    dict(region="desert", title="The warlord's camp",
         routes=[("earth", [(0, 960), (600, 960), (800, 640), (1300, 640), (1500, 440), (1920, 440)]),
                 ("earth", [(400, 0), (500, 300), (900, 380), (1300, 640), (1500, 440), (1920, 440)]),
                 ("sky", [(0, 200), (1000, 420), (1920, 760)])],
         places=12, locked=3, exclude="", start=(380, 320), rate=(0.492, 0.379), stars=(12, 18),
         growth=0.065, waves=[
             "runner*20@0.7", "bat*12@0.9/s", "ooze*8@1.4 + shaman*2@2", "herald*2@2.5 + knight*8@1",
             "brute*6@1.6", "scout*26@0.4 + bat*8@0.7/s", "knight*12@0.8 + shaman*3@1.8",
             "ooze*12@1 + herald*2@2", "bat*18@0.55/s", "brute*8@1.3 + shaman*3@1.5",
             "runner*30@0.35", "herald*4@1.8 + knight*10@0.8", "warlord*1@1 + brute*4@2 + runner*12@0.6"]),
    # 10: the snow; firebrands scorch the towers
    dict(region="snow", title="The frozen ford",
         routes=[("earth", [(1920, 900), (1300, 900), (1150, 600), (600, 600), (450, 300), (0, 300)]),
                 ("sky", [(1920, 300), (900, 420), (0, 800)])],
         places=10, locked=3, exclude="", start=(400, 340), rate=(0.47, 0.49), stars=(12, 18),
         growth=0.065, waves=[
             "runner*20@0.7", "firebrand*4@2", "knight*10@1", "bat*12@0.8/s", "firebrand*6@1.6",
             "ooze*10@1.2 + shaman*2@2", "brute*6@1.5 + firebrand*4@1.5", "herald*3@2 + scout*14@0.45",
             "firebrand*8@1.2 + knight*6@1", "bat*16@0.55/s + runner*12@0.5", "brute*8@1.3 + shaman*3@1.5",
             "firebrand*10@1 + ooze*8@1", "knight*14@0.7 + herald*3@1.8"]),
    # 11: the pass; two roads meet on the ice
    dict(region="snow", title="The mountain pass",
         routes=[("earth", [(0, 840), (560, 840), (760, 560), (1200, 560), (1350, 820), (1920, 820)]),
                 ("earth", [(0, 260), (600, 260), (760, 560), (1200, 560), (1350, 820), (1920, 820)])],
         places=11, locked=3, exclude="", start=(420, 360), rate=(0.47, 0.496), stars=(12, 18),
         growth=0.065, waves=[
             "runner*22@0.6", "knight*10@1", "firebrand*6@1.5 + ooze*4@1.5", "brute*6@1.6",
             "shaman*3@2 + knight*10@0.9", "herald*3@2 + runner*14@0.5", "ooze*14@0.9", "scout*30@0.35",
             "firebrand*10@1.1 + shaman*2@2", "brute*8@1.2 + knight*8@0.9", "herald*4@1.8 + ooze*8@1",
             "firebrand*8@1 + brute*6@1.3", "knight*16@0.6 + shaman*4@1.5",
             "warlord*1@1 + runner*20@0.5"]),
    # 12: the frozen lake; three ways in
    dict(region="snow", title="The frozen lake",
         routes=[("earth", [(0, 880), (700, 880), (900, 600), (1920, 600)]),
                 ("earth", [(0, 320), (700, 320), (900, 600), (1920, 600)]),
                 ("sky", [(0, 600), (1000, 820), (1920, 900)])],
         places=11, locked=3, exclude="", start=(440, 380), rate=(0.464, 0.464), stars=(11, 18),
         growth=0.06, waves=[
             "runner*24@0.6", "bat*14@0.8/s", "knight*12@0.9", "firebrand*8@1.3 + shaman*2@2",
             "ooze*12@1 + bat*8@0.7/s", "brute*8@1.4", "herald*4@1.8 + scout*16@0.4",
             "bat*20@0.5/s", "knight*14@0.7 + firebrand*6@1.1", "brute*8@1.2 + shaman*4@1.4",
             "ooze*16@0.8 + herald*3@1.8", "firebrand*12@0.9 + bat*12@0.5/s",
             "brute*10@1 + knight*10@0.7", "warlord*1@1 + shaman*3@1.5 + ooze*8@1"]),
    # 13: the ice fields; two roads that never meet
    dict(region="snow", title="The ice fields",
         routes=[("earth", [(0, 860), (800, 860), (1000, 700), (1920, 700)]),
                 ("earth", [(0, 220), (900, 220), (1100, 400), (1920, 400)]),
                 ("sky", [(1920, 1040), (1000, 560), (0, 160)])],
         places=12, locked=3, exclude="", start=(460, 400), rate=(0.307, 0.27), stars=(11, 18),
         growth=0.06, waves=[
             "runner*26@0.55", "knight*12@0.9", "bat*16@0.7/s", "firebrand*8@1.2 + ooze*6@1.2",
             "brute*8@1.3", "shaman*4@1.6 + knight*10@0.8", "herald*4@1.6 + runner*16@0.45",
             "ooze*16@0.8", "bat*20@0.5/s + scout*16@0.4", "firebrand*12@0.9 + shaman*3@1.6",
             "brute*10@1.1 + knight*10@0.7", "herald*5@1.5 + ooze*10@0.9",
             "knight*18@0.55 + firebrand*8@0.9", "bat*24@0.4/s + brute*8@1.1",
             "warlord*1@1 + herald*3@1.6 + knight*10@0.7"]),
    # 14: the warlord's hold; the end of the road
    dict(region="snow", title="The warlord's hold",
         routes=[("earth", [(0, 960), (400, 960), (500, 700), (1000, 700), (1150, 480), (1500, 480), (1600, 250),
                            (1920, 250)]),
                 ("earth", [(1000, 0), (1050, 240), (1150, 480), (1500, 480), (1600, 250), (1920, 250)]),
                 ("sky", [(0, 300), (900, 560), (1920, 800)])],
         places=12, locked=3, exclude="", start=(480, 420), rate=(0.416, 0.332), stars=(10, 18),
         growth=0.06, waves=[
             "runner*28@0.5", "knight*14@0.8", "firebrand*10@1.1 + shaman*3@1.6", "bat*18@0.6/s",
             "ooze*16@0.8 + herald*3@1.6", "brute*10@1.2", "knight*16@0.6 + shaman*4@1.4",
             "scout*36@0.3", "firebrand*14@0.8 + ooze*8@0.9", "warlord*1@1 + brute*6@1.4",
             "bat*24@0.4/s + knight*10@0.7", "herald*6@1.4 + runner*20@0.4",
             "brute*12@1 + shaman*4@1.4", "firebrand*14@0.7 + knight*14@0.6",
             "warlord*2@6 + brute*8@1.2 + shaman*4@1.4"]),
]


# The bonus levels, by index. "endless" replaces the wave list by the rule
# of the game's EndlessWaves: the attributes of the "endless" element, then
# one (name, weight, first wave, routes, score) per creep and the boss.
BONUS = {
    # 100: the endless meadow; two gates and the sky, the waves never stop
    100: dict(region="meadow", title="The endless meadow",
              routes=[("earth", [(0, 880), (500, 880), (700, 700), (1000, 700), (1200, 500), (1600, 500), (1920, 500)]),
                      ("earth", [(0, 180), (500, 180), (700, 340), (1000, 340), (1200, 500), (1600, 500), (1920, 500)]),
                      ("sky", [(0, 560), (900, 940), (1920, 760)])],
              places=12, locked=3, exclude="", start=(300, 260), rate=(0.3, 0.27), stars=(5, 12, 20),
              endless=dict(count=6, countgrowth=0.7, healthrate=1, healthgrowth=0.12, delay=1.1, delaystep=0.02,
                           mindelay=0.4, score=5),
              mixture=[("runner", 4, 1, "0,1"), ("scout", 3, 2, "0,1"), ("brute", 1, 4, "0,1"), ("bat", 2, 5, "2"),
                       ("knight", 2, 7, "0,1"), ("ooze", 1, 9, "0,1"), ("shaman", 1, 11, "0,1"),
                       ("firebrand", 1, 13, "0,1"), ("herald", 1, 15, "0,1")],
              boss=("warlord", 10, 1.5)),
    # 101: the archers' trial; arrows and frost only, nothing sold, no bonus items
    101: dict(region="snow", title="The archers' trial",
              routes=[("earth", [(0, 820), (560, 820), (760, 560), (1160, 560), (1360, 300), (1920, 300)]),
                      ("sky", [(0, 300), (960, 700), (1920, 560)])],
              places=10, locked=2, exclude="", start=(330, 280), rate=(0.28, 0.3), stars=(12, 18),
              challenge=dict(towers="arrow,ice", nosell="yes", noitems="yes"),
              growth=0.07, waves=[
                  "runner*16@0.8", "scout*14@0.6", "bat*8@1.2/s", "knight*6@1.4", "runner*12@0.7 + scout*10@0.5",
                  "brute*5@2", "bat*12@0.8/s", "knight*8@1.1 + runner*10@0.6", "ooze*8@1.4",
                  "brute*6@1.6 + bat*8@0.7/s"]),
}


# The two challenges each campaign level offers once it is won in normal
# mode, by level index: (id, rule attributes). The ids name the game's
# texts "challenge_name_ID" and "challenge_rule_ID"; "towers" only names
# families the level already offers.
NOSELL = ("nosell", dict(nosell="yes"))
NOITEMS = ("noitems", dict(noitems="yes"))
ONELIFE = ("onelife", dict(onelife="yes"))
FASTWAVES = ("fastwaves", dict(fastwaves="yes"))


def two_families(towers):
    return ("twofamilies", dict(towers=towers))


CHALLENGES = [
    [NOSELL, two_families("arrow,cannon")],
    [NOITEMS, two_families("arrow,cannon")],
    [FASTWAVES, two_families("arrow,ice")],
    [NOSELL, ONELIFE],
    [NOITEMS, two_families("cannon,tesla")],
    [FASTWAVES, two_families("arrow,tesla")],
    [NOSELL, two_families("ice,flame")],
    [ONELIFE, NOITEMS],
    [FASTWAVES, two_families("cannon,ice")],
    [NOSELL, two_families("tesla,flame")],
    [NOITEMS, ONELIFE],
    [FASTWAVES, two_families("arrow,tesla")],
    [NOSELL, NOITEMS],
    [ONELIFE, two_families("cannon,flame")],
    [FASTWAVES, NOSELL],
]


def challenges_xml(index):
    if index >= len(CHALLENGES):
        return ""
    lines = ["  <challenges>"]
    for cid, rule in CHALLENGES[index]:
        attrs = " ".join('%s="%s"' % kv for kv in rule.items())
        lines.append('    <challenge id="%s" %s/>' % (cid, attrs))
    lines.append("  </challenges>")
    return "\n" + "\n".join(lines)


def endless_xml(lv):
    rule = " ".join('%s="%s"' % (k, fmt(v)) for k, v in lv["endless"].items())
    lines = ['    <endless %s>' % rule]
    for name, weight, first, routes in lv["mixture"]:
        attrs = 'name="creep_%s" weight="%s"' % (name, fmt(weight))
        if first > 1:
            attrs += ' from="%d"' % first
        attrs += ' routes="%s"' % routes
        if SCORE[name] != lv["endless"]["score"]:
            attrs += ' score="%d"' % SCORE[name]
        lines.append("      <creep %s/>" % attrs)
    name, every, health = lv["boss"]
    lines.append('      <boss name="creep_%s" every="%d" healthrate="%s" score="%d"/>'
                 % (name, every, fmt(health), SCORE[name]))
    lines.append("    </endless>")
    return "\n".join(lines)


def level_xml(index, lv):
    earth_idx = [i for i, (t, _) in enumerate(lv["routes"]) if t == "earth"]
    sky_idx = next((i for i, (t, _) in enumerate(lv["routes"]) if t == "sky"), None)
    mains = [pts for t, pts in lv["routes"] if t == "earth"]
    lanes_all = []
    route_xml = []
    for i, (kind, pts) in enumerate(lv["routes"]):
        left, right = offset_lane(pts, LANE), offset_lane(pts, -LANE)
        if kind == "earth":
            lanes_all += [pts, left, right]

        def lane(name, ps):
            return "      <%s>%s</%s>" % (name, "".join('<p x="%d" y="%d"/>' % (round(x), round(y)) for x, y in ps), name)
        route_xml.append('    <route name="%d" type="%s">\n%s\n%s\n%s\n    </route>'
                         % (i, kind, lane("main", pts), lane("left", left), lane("right", right)))
    # Places are scored by the road they cover, flyers' routes included, and
    # kept off the earth roads only.
    covered = mains + [pts for t, pts in lv["routes"] if t == "sky"]
    chosen = pick_places(covered, lanes_all, lv["places"], index + 1)
    # the places covering least road start closed: dig them free
    by_score = sorted(range(len(covered), len(chosen)), key=lambda k: chosen[k][1])
    locked = set(by_score[:lv["locked"]])
    place_xml = []
    for k, (p, _) in enumerate(chosen):
        place_xml.append('    <place name="p%d" x="%d" y="%d" readyToBuild="%s"/>'
                         % (k + 1, p[0], p[1], "no" if k in locked else "yes"))
    decor = decorations(lv["region"], mains, lanes_all + [pts for t, pts in lv["routes"] if t == "sky"],
                        [p for p, _ in chosen], index)
    decor_xml = ['    <%s x="%d" y="%d"/>' % (kind, p[0], p[1]) for kind, p in decor]

    if "endless" in lv:
        waves_text = endless_xml(lv)
    else:
        waves = [parse_wave(w) for w in lv["waves"]]
        boss = (1.15 + 0.08 * max(0, min(index, 14) - 9)) / lv["rate"][0]
        wave_xml_list = [wave_xml(g, i, len(waves), earth_idx, sky_idx, lv["growth"], 2.5, boss)
                         for i, g in enumerate(waves)]
        waves_text = "\n".join(wave_xml_list)
    ns, hs = lv["start"]
    nr, hr = lv["rate"]
    # Lives for the stars; an endless level counts waves survived instead.
    s1, s2, s3 = lv["stars"] if len(lv["stars"]) == 3 else (1,) + tuple(lv["stars"])
    challenge = ""
    if "challenge" in lv:
        challenge = "\n  <challenge %s/>" % " ".join('%s="%s"' % kv for kv in lv["challenge"].items())
    challenge += challenges_xml(index)
    if index >= 100:
        what = "Bonus level %d (index %d): %s" % (index - 99, index, lv["title"])
    else:
        what = "Level %d of the campaign (index %d): %s" % (index + 1, index, lv["title"])
    exclude = ' exclude="%s"' % lv["exclude"] if lv["exclude"] else ""
    hard_stars = (s1, s2, s3) if "endless" in lv else (1, 5, 9)
    return """<!-- %(what)s. Written by
     tools/levels/campaign.py. Map coordinates have y up and the origin at
     the lower left; the field is 1920 x 1080. -->
<map region="%(region)s"%(music)s>
  <normal startscore="%(ns)d" healths="10" star1="%(s1)d" star2="%(s2)d" star3="%(s3)d" rate="%(nr)s"%(ex)s wave_cooldown="15"/>
  <hard startscore="%(hs)d" healths="0" star1="%(h1)d" star2="%(h2)d" star3="%(h3)d" rate="%(hr)s"%(ex)s wave_cooldown="10"/>%(challenge)s
  <routes>
%(routes)s
  </routes>
  <towerplaces>
%(places)s
  </towerplaces>
  <waves defaultdelayonewave="15">
%(waves)s
  </waves>
  <!-- The board plays "waves" in both modes; the campaign table and the
       loading screen count the hard mode's creeps here. -->
  <waves_hard defaultdelayonewave="15">
%(waves)s
  </waves_hard>
  <decorations>
%(decor)s
  </decorations>
</map>
""" % dict(what=what, region=lv["region"], music=region_music(lv["region"]), ns=ns, hs=hs, s1=s1, s2=s2, s3=s3,
           h1=hard_stars[0], h2=hard_stars[1], h3=hard_stars[2], challenge=challenge,
           nr=fmt(nr), hr=fmt(hr), ex=exclude, routes="\n".join(route_xml), places="\n".join(place_xml),
           waves=waves_text, decor="\n".join(decor_xml))


# The battle track a region's levels name; the others let the battle draw one.
REGION_MUSIC = {"snow": "music_battle3"}


def region_music(region):
    music = REGION_MUSIC.get(region)
    return ' music="%s"' % music if music else ""


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else "assets"
    out = os.path.join(assets, "ini", "maps")
    os.makedirs(out, exist_ok=True)
    for index, lv in list(enumerate(LEVELS)) + sorted(BONUS.items()):
        with open(os.path.join(out, "map%d.xml" % index), "w") as fh:
            fh.write(level_xml(index, lv))


if __name__ == "__main__":
    main()
