#!/usr/bin/env python3
"""unitart: draws the battlefield art of the atlas "units" as SVG sources.

    python3 tools/art/unitart.py [ASSETS_DIR]      (default: assets)

Writes, under ASSETS_DIR/atlases/units/:
  creeps/KIND/walk_1..4.svg     the walk cycle of every creep kind
  creeps/KIND/attack_1..3.svg   the attack of the creeps that act on their way
  creeps/KIND/death_1..4.svg    the fall of every creep kind
  towers/flame1..4.svg          the flame tower's four levels
  decorations/NAME.svg          map ornaments of the three regions

The pictures follow assets/README.md: flat fills with a two-stop light
gradient from the top left, outlines in a darker shade of the fill, soft
ground shadows, the palette of the README only. The generated files are
committed; run this again after changing a drawing here.
"""
import math
import os
import sys

# role: (fill, light, dark) from the art direction's palette
PAL = {
    "grass": ("#7cb342", "#9ccc65", "#558b2f"),
    "sand": ("#e6c98a", "#f2dcaa", "#c9a35f"),
    "road": ("#b89466", "#cfae7e", "#8d6e45"),
    "wood": ("#c8904f", "#dcae72", "#7a4e24"),
    "stone": ("#9aa3a8", "#c3cace", "#5f676d"),
    "gold": ("#ffc93c", "#ffe48a", "#b77b00"),
    "red": ("#e0453a", "#f07a6c", "#8e2620"),
    "blue": ("#3f8fd2", "#79b6ea", "#23578c"),
    "green": ("#5bbd4e", "#8fdc7e", "#2f7a27"),
    "violet": ("#8e5bbd", "#b48be0", "#553477"),
    "parchment": ("#f3e3bf", "#fff6df", "#a9875a"),
    "disabled": ("#a3a3a3", "#c4c4c4", "#666666"),
}
INK = "#3b2a1f"
HIGHLIGHT = "#fff6df"


def f(v):
    s = "%.1f" % v
    return s[:-2] if s.endswith(".0") else s


class Svg:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.grads = {}
        self.items = []

    def grad(self, role):
        if role not in self.grads:
            self.grads[role] = "g%d" % len(self.grads)
        return "url(#%s)" % self.grads[role]

    def add(self, text):
        self.items.append(text)

    def begin(self, transform, opacity=None):
        op = ' opacity="%s"' % f(opacity) if opacity is not None else ""
        self.add('<g transform="%s"%s>' % (transform, op))

    def end(self):
        self.add("</g>")

    def style(self, role, sw, flat=False):
        fill, light, dark = PAL[role]
        paint = fill if flat else self.grad(role)
        return ('fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"'
                % (paint, dark, f(sw)))

    # --- shapes ---------------------------------------------------------
    def shadow(self, cx, cy, rx, ry):
        self.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#000" opacity="0.25"/>' % (f(cx), f(cy), f(rx), f(ry)))

    def ellipse(self, cx, cy, rx, ry, role, sw=3.5, flat=False):
        self.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" %s/>' % (f(cx), f(cy), f(rx), f(ry), self.style(role, sw, flat)))

    def circle(self, cx, cy, r, role, sw=3.5, flat=False):
        self.ellipse(cx, cy, r, r, role, sw, flat)

    def rect(self, x, y, w, h, role, sw=3.5, rx=3, flat=False):
        self.add('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" %s/>'
                 % (f(x), f(y), f(w), f(h), f(rx), self.style(role, sw, flat)))

    def poly(self, points, role, sw=3, flat=False):
        pts = " ".join("%s,%s" % (f(x), f(y)) for x, y in points)
        self.add('<polygon points="%s" %s/>' % (pts, self.style(role, sw, flat)))

    def path(self, d, role, sw=3, flat=False):
        self.add('<path d="%s" %s/>' % (d, self.style(role, sw, flat)))

    def limb(self, x1, y1, x2, y2, role, width):
        """A leg or arm: the fill colour over a wider outline."""
        fill, light, dark = PAL[role]
        for colour, w in ((dark, width + 3), (fill, width)):
            self.add('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="%s" stroke-linecap="round"/>'
                     % (f(x1), f(y1), f(x2), f(y2), colour, f(w)))

    def stick(self, x1, y1, x2, y2, colour, width, opacity=1):
        self.add('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="%s" stroke-linecap="round" opacity="%s"/>'
                 % (f(x1), f(y1), f(x2), f(y2), colour, f(width), f(opacity)))

    def shine(self, cx, cy, r, a0=200, a1=265, width=2.5):
        """The light's arc on the top left of a round shape."""
        p0 = (cx + r * math.cos(math.radians(a0)), cy + r * math.sin(math.radians(a0)))
        p1 = (cx + r * math.cos(math.radians(a1)), cy + r * math.sin(math.radians(a1)))
        self.add('<path d="M%s %s A%s %s 0 0 1 %s %s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" opacity="0.8"/>'
                 % (f(p0[0]), f(p0[1]), f(r), f(r), f(p1[0]), f(p1[1]), HIGHLIGHT, f(width)))

    def eye(self, x, y, r, closed=False, colour=INK):
        if closed:
            self.stick(x - r, y - r, x + r, y + r, colour, 1.6)
            self.stick(x - r, y + r, x + r, y - r, colour, 1.6)
        else:
            self.add('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (f(x), f(y), f(r), colour))

    def glow(self, cx, cy, r, colour, opacity=0.35):
        self.add('<circle cx="%s" cy="%s" r="%s" fill="%s" opacity="%s"/>' % (f(cx), f(cy), f(r), colour, f(opacity)))

    def flame(self, cx, base, w, h, flicker=0.0):
        """A flame standing on (cx, base): red outside, gold inside."""
        def tongue(scale, role):
            ww, hh = w * scale, h * scale
            lean = flicker * ww * 0.5
            d = ("M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z"
                 % (f(cx - ww), f(base), f(cx - ww * 1.1), f(base - hh * 0.55), f(cx + lean), f(base - hh),
                    f(cx + ww * 0.35 + lean * 0.5), f(base - hh * 0.5), f(cx + ww * 0.75), f(base - hh * 0.62),
                    f(cx + ww * 1.1), f(base - hh * 0.2), f(cx + ww), f(base)))
            self.path(d, role, 2 if scale > 0.8 else 0)
        tongue(1.0, "red")
        tongue(0.6, "gold")

    def text(self):
        defs = "".join(
            '<linearGradient id="%s" x1="0.2" y1="0.1" x2="0.8" y2="0.9"><stop offset="0" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s"/></linearGradient>' % (gid, PAL[role][1], PAL[role][0])
            for role, gid in self.grads.items())
        head = '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n' % (self.w, self.h, self.w, self.h)
        body = "".join("  %s\n" % item for item in self.items)
        return head + ("  <defs>%s</defs>\n" % defs if defs else "") + body + "</svg>\n"


# --- poses ---------------------------------------------------------------
# A walk frame swings the legs forward and back (s = 1, 0, -1, 0) and lifts
# the body on the passing frames. A death frame is the first walk frame
# tipping over to the side, flattening and fading, with dust at the feet.

WALK = [dict(s=1, bob=0), dict(s=0, bob=-1.5), dict(s=-1, bob=0), dict(s=0, bob=-1.5)]


class Pose:
    def __init__(self, s=0.0, bob=0.0, attack=0, dead=0, flap=0.0):
        self.s, self.bob, self.attack, self.dead, self.flap = s, bob, attack, dead, flap


def draw_frames(kind, draw, size, out_dir, attack=False, ground=(45, 83)):
    frames = {}
    for i, w in enumerate(WALK):
        frames["walk_%d" % (i + 1)] = Pose(s=w["s"], bob=w["bob"], flap=i / 4.0)
    if attack:
        for a in (1, 2, 3):
            frames["attack_%d" % a] = Pose(attack=a)
    for d in (1, 2, 3, 4):
        frames["death_%d" % d] = Pose(dead=d)
    for name, pose in frames.items():
        svg = Svg(*size)
        if pose.dead:
            gx, gy = ground
            k = pose.dead
            unit = size[0] / 90.0
            angle = [0, 22, 50, 74, 82][k]
            scale = [1, 0.97, 0.88, 0.78, 0.74][k]
            shift = [0, -2, -6, -11, -13][k] * unit
            svg.shadow(gx + 4 * unit, gy + 1, (14 + 4 * k) * unit, (4 + k) * unit)
            svg.begin("translate(%s %s) rotate(%s) scale(%s) translate(%s %s)"
                      % (f(gx + shift), f(gy), f(angle), f(scale), f(-gx), f(-gy)), opacity=[1, 1, 1, 0.85, 0.6][k])
            draw(svg, pose)
            svg.end()
            for j in range(3):
                r = 3 + 2.5 * k - j
                svg.glow(gx + (-18 + 16 * j + k * 2) * unit, gy - (2 + 3 * (j % 2)) * unit, r * unit, PAL["parchment"][0],
                         0.5 - 0.08 * k)
        else:
            draw(svg, pose)
        path = os.path.join(out_dir, kind, name + ".svg")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as fh:
            fh.write(svg.text())


def legs(svg, hips, pose, role, width, length=17):
    """Two legs from the hip points, swinging with the pose."""
    for (hx, hy), sign in zip(hips, (1, -1)):
        swing = pose.s * sign * 7
        phase = int(pose.flap * 4) % 4
        lift = 3 if (phase == 1 and sign == 1) or (phase == 3 and sign == -1) else 0
        svg.limb(hx, hy + pose.bob, hx + swing, hy + length - lift, role, width)


# --- creeps --------------------------------------------------------------

def runner(svg, p, skin="green", tunic="wood"):
    """Goblin runner: a green goblin with a spear, the common foot soldier."""
    b = p.bob
    svg.shadow(49, 83.8, 18, 5)
    legs(svg, [(41, 64.8), (49, 64.8)], p, "wood", 6, 16)
    svg.ellipse(45, 52.8 + b, 15, 17, tunic)
    svg.rect(30, 50.8 + b, 30, 5, "road", 2, 2)
    svg.ellipse(48, 28.8 + b, 13, 12, skin)
    svg.poly([(37, 22.8 + b), (23, 14.8 + b), (36, 30.8 + b)], skin, 3)
    svg.eye(54, 26.8 + b, 2.6, p.dead >= 2)
    tilt = p.s * 3
    svg.stick(57, 55.8 + b, 71 + tilt, 13.8 + b, PAL["wood"][2], 4)
    svg.poly([(71 + tilt, 3.8 + b), (76 + tilt, 15.8 + b), (67 + tilt, 13.8 + b)], "stone", 2)
    svg.shine(48, 28.8 + b, 10, 195, 255)


def scout(svg, p):
    """Wolf scout: fast and frail, on four legs."""
    b = p.bob
    svg.shadow(46, 83.8, 28, 5)
    for hx, sign in ((26, 1), (34, -1), (54, -1), (62, 1)):
        swing = p.s * sign * 6
        svg.limb(hx, 60.8 + b, hx + swing, 80.8, "stone", 4.5)
    wag = p.s * 4
    svg.add('<path d="M18 %s Q2 %s %s %s" fill="none" stroke="%s" stroke-width="7" stroke-linecap="round"/>'
            % (f(52.8 + b), f(44.8 + b), f(8 + wag), f(38.8 + b), PAL["stone"][2]))
    svg.add('<path d="M18 %s Q2 %s %s %s" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>'
            % (f(52.8 + b), f(44.8 + b), f(8 + wag), f(38.8 + b), PAL["stone"][0]))
    svg.ellipse(42, 54.8 + b, 27, 11, "stone")
    svg.poly([(62, 42.8 + b), (82, 50.8 + b), (68, 58.8 + b)], "stone", 3)
    svg.ellipse(64, 46.8 + b, 10, 9, "stone", 3)
    svg.poly([(58, 38.8 + b), (60, 26.8 + b), (66, 37.8 + b)], "stone", 2.5)
    svg.eye(68, 44.8 + b, 2.4, p.dead >= 2)
    svg.add('<path d="M24 %s Q38 %s 52 %s" fill="none" stroke="%s" stroke-width="2.5" stroke-linecap="round" opacity="0.8"/>'
            % (f(48.8 + b), f(42.8 + b), f(46.8 + b), HIGHLIGHT))


def brute(svg, p):
    """Ogre brute: slow, tough, hard to slow down."""
    b = p.bob
    svg.shadow(48, 83.8, 24, 6)
    legs(svg, [(36, 64.8), (52, 64.8)], p, "violet", 9, 16)
    svg.ellipse(44, 46.8 + b, 26, 24, "violet", 4)
    svg.ellipse(42, 52.8 + b, 18, 12, "wood", 3)
    svg.ellipse(48, 20.8 + b, 14, 12, "violet")
    svg.eye(54, 18.8 + b, 2.8, p.dead >= 2)
    svg.poly([(48, 26.8 + b), (52, 32.8 + b), (56, 26.8 + b)], "parchment", 1.5, flat=True)
    svg.begin("translate(66 %s) rotate(%s)" % (f(48 + b), f(-22 + p.s * 8)))
    svg.rect(-4, -30, 8, 36, "wood", 3)
    svg.ellipse(0, -33, 8, 11, "wood", 3)
    svg.end()
    svg.shine(44, 46.8 + b, 20, 190, 250, 3)


def knight(svg, p):
    """Knight: heavy armour that shrugs off arrows; fire and lightning get through."""
    b = p.bob
    svg.shadow(48, 83.8, 20, 5)
    legs(svg, [(39, 62.8), (49, 62.8)], p, "stone", 7, 18)
    svg.rect(28, 32.8 + b, 32, 32, "stone", 3.5, 8)
    svg.stick(44, 34.8 + b, 44, 60.8 + b, PAL["stone"][2], 2, 0.6)
    svg.ellipse(46, 22.8 + b, 13, 13, "stone")
    svg.rect(48, 20.8 + b, 11, 4, "stone", 1.5, 0, flat=True)
    if p.dead >= 2:
        svg.eye(54, 22.8 + b, 2.2, True, "#fff6df")
    else:
        svg.add('<rect x="49" y="%s" width="10" height="2.5" fill="%s"/>' % (f(21.8 + b), INK))
    svg.path("M42 %s Q26 %s 24 %s" % (f(10.8 + b), f(0.8 + b + p.s), f(16.8 + b)), "blue", 3)
    svg.path("M54 %s L74 %s L74 %s Q74 %s 64 %s Q54 %s 54 %s Z"
             % (f(34.8 + b), f(34.8 + b), f(48.8 + b), f(60.8 + b), f(66.8 + b), f(60.8 + b), f(48.8 + b)), "blue", 3)
    svg.stick(64, 36.8 + b, 64, 62.8 + b, PAL["gold"][0], 3)
    svg.shine(46, 22.8 + b, 10, 200, 260)


def bat(svg, p):
    """Giant bat: flies its own route; cannons and flames cannot reach it."""
    # Flying: the wings flap through the cycle; "s" is unused.
    up = [0, 10, 18, 8][int(p.flap * 4) % 4] if not p.dead else 4
    b = [0, -2, -3, -1][int(p.flap * 4) % 4] if not p.dead else 0
    for sign in (1, -1):
        cx = 45
        pts = [(cx - sign * 6, 46 + b), (cx - sign * 22, 24 + up + b), (cx - sign * 40, 28 + up * 1.4 + b),
               (cx - sign * 32, 49.4 + up * 0.4 + b), (cx - sign * 24, 55.6 + b), (cx - sign * 14, 58 + b)]
        svg.poly(pts, "violet", 3)
    svg.ellipse(45, 50 + b, 11, 14, "violet")
    svg.poly([(37, 40 + b), (39, 26 + b), (44, 38 + b)], "violet", 2.5)
    svg.poly([(53, 40 + b), (51, 26 + b), (46, 38 + b)], "violet", 2.5)
    closed = p.dead >= 2
    svg.eye(41, 46 + b, 2.4, closed, PAL["gold"][1])
    svg.eye(49, 46 + b, 2.4, closed, PAL["gold"][1])
    svg.shine(45, 50 + b, 8, 190, 250)


def ooze(svg, p):
    """Blue ooze: splits into three little oozes when it is slain."""
    squash = [1.0, 0.9, 1.08, 0.95][int(p.flap * 4) % 4] if not p.dead else 1.0
    w, h = 26 / squash, 24 * squash
    svg.shadow(47, 83.8, 24, 5)
    base = 82
    svg.path("M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z"
             % (f(45 - w), f(base), f(45 - w * 1.05), f(base - h * 1.1), f(45), f(base - h * 1.6),
                f(45 + w * 1.05), f(base - h * 1.1), f(45 + w), f(base),
                f(45), f(base + 3), f(45 - w), f(base)), "blue", 3.5)
    # drops inside the jelly
    svg.glow(36, base - h * 0.5, 4, PAL["blue"][1], 0.7)
    svg.glow(54, base - h * 0.35, 3, PAL["blue"][1], 0.7)
    svg.glow(46, base - h * 0.9, 5.5, PAL["blue"][2], 0.35)
    closed = p.dead >= 2
    svg.eye(39, base - h * 1.05, 3, closed)
    svg.eye(52, base - h * 1.05, 3, closed)
    svg.shine(45, base - h * 0.8, h * 0.55, 195, 250, 3)


def shaman(svg, p):
    """Goblin shaman: heals the creeps around it; kill it first."""
    b = p.bob
    raise_ = [0, 5, 10, 8][p.attack] if p.attack else 0
    svg.shadow(49, 83.8, 18, 5)
    legs(svg, [(42, 66), (50, 66)], p, "wood", 5, 14)
    svg.path("M30 %s Q45 %s 60 %s L54 %s L36 %s Z"
             % (f(72 + b), f(30 + b), f(72 + b), f(74 + b), f(74 + b)), "violet", 3.5)
    svg.rect(33, 56 + b, 24, 4, "gold", 1.5, 2)
    svg.ellipse(47, 28 + b, 12, 11, "green")
    svg.poly([(37, 23 + b), (25, 16 + b), (36, 30 + b)], "green", 3)
    svg.path("M33 %s Q47 %s 61 %s Z" % (f(22 + b), f(4 + b), f(22 + b)), "violet", 3)
    svg.eye(52, 28 + b, 2.4, p.dead >= 2)
    # the staff, raised while casting
    sx, sy = 62, 60 + b
    tx, ty = 66 + raise_ * 0.2, 18 + b - raise_
    svg.stick(sx, sy, tx, ty, PAL["wood"][2], 4)
    if p.attack:
        svg.glow(tx, ty - 4, 8 + p.attack * 5, PAL["green"][1], 0.45)
        for k in range(p.attack + 1):
            a = math.radians(60 * k + 20 * p.attack)
            svg.add('<path d="M%s %s l0 -6 M%s %s l-3 3 l6 0" stroke="%s" stroke-width="2" stroke-linecap="round" fill="none"/>'
                    % (f(tx + 14 * math.cos(a)), f(ty - 4 + 14 * math.sin(a)), f(tx + 14 * math.cos(a)),
                       f(ty - 7 + 14 * math.sin(a)), HIGHLIGHT))
    svg.circle(tx, ty - 4, 5, "green", 2.5)
    svg.shine(47, 28 + b, 9, 195, 255)


def herald(svg, p):
    """Goblin herald: stops and blows its horn; a band comes running from the gate."""
    b = p.bob
    blow = p.attack
    svg.shadow(49, 83.8, 18, 5)
    # banner on its back
    svg.stick(30, 70 + b, 26, 6 + b, PAL["wood"][2], 3)
    wave = p.s * 2
    svg.path("M26 %s L8 %s L14 %s L8 %s L26 %s Z" % (f(8 + b), f(10 + b + wave), f(17 + b), f(24 + b - wave), f(26 + b)), "red", 2.5)
    legs(svg, [(41, 64.8), (49, 64.8)], p, "wood", 6, 16)
    svg.ellipse(45, 52.8 + b, 15, 17, "red")
    svg.rect(30, 50.8 + b, 30, 5, "gold", 2, 2)
    svg.ellipse(48, 28.8 + b, 13, 12, "green")
    svg.poly([(37, 22.8 + b), (23, 14.8 + b), (36, 30.8 + b)], "green", 3)
    svg.eye(54, 26.8 + b, 2.6, p.dead >= 2)
    if blow:
        # the horn at its mouth, bell raised, with sound rings
        svg.path("M58 %s Q70 %s 82 %s L86 %s Q72 %s 58 %s Z"
                 % (f(32 + b), f(28 + b), f(14 + b), f(24 + b), f(36 + b), f(36 + b)), "gold", 2.5)
        for k in range(blow):
            r = 6 + 5 * k
            svg.add('<path d="M%s %s A%s %s 0 0 1 %s %s" fill="none" stroke="%s" stroke-width="2.5" stroke-linecap="round" opacity="%s"/>'
                    % (f(86), f(12 - r * 0.6), f(r), f(r), f(86 + r * 0.7), f(20 + r * 0.2), HIGHLIGHT, f(0.9 - 0.2 * k)))
    else:
        svg.path("M56 %s Q64 %s 70 %s L72 %s Q62 %s 56 %s Z"
                 % (f(56 + b), f(62 + b), f(58 + b), f(66 + b), f(70 + b), f(62 + b)), "gold", 2.5)
    svg.shine(48, 28.8 + b, 10, 195, 255)


def firebrand(svg, p):
    """Firebrand: a fire imp with a torch; when it falls it bursts into flames
    that scorch the towers close by. Fire does not hurt it much."""
    b = p.bob
    svg.shadow(49, 83.8, 18, 5)
    legs(svg, [(41, 64.8), (49, 64.8)], p, "red", 6, 16)
    svg.ellipse(45, 53 + b, 14, 16, "red")
    svg.rect(31, 51 + b, 28, 5, "stone", 2, 2)
    svg.ellipse(47, 30 + b, 12, 11, "red")
    svg.poly([(38, 22 + b), (34, 10 + b), (44, 20 + b)], "gold", 2)
    svg.poly([(52, 20 + b), (58, 9 + b), (58, 22 + b)], "gold", 2)
    svg.eye(53, 29 + b, 2.6, p.dead >= 2, PAL["gold"][1] if p.dead < 2 else INK)
    tilt = p.s * 2
    svg.stick(58, 58 + b, 66 + tilt, 30 + b, PAL["wood"][2], 4.5)
    svg.rect(62 + tilt, 26 + b, 8, 6, "stone", 1.5, 1)
    if p.dead < 3:
        svg.flame(66 + tilt, 27 + b, 6, 16, flicker=p.s)
    if p.dead:
        for k in range(p.dead):
            svg.flame(30 + 12 * k, 82, 4 + p.dead, 10 + 4 * p.dead, flicker=(-1) ** k)
    svg.shine(47, 30 + b, 9, 195, 255)


def warlord(svg, p):
    """Ogre warlord: the boss. Huge, armoured, and worth five lives at the gate."""
    b = p.bob * 1.5
    svg.shadow(72, 133, 40, 9)
    for (hx, sign) in ((56, 1), (84, -1)):
        swing = p.s * sign * 7
        svg.limb(hx, 100 + b, hx + swing, 128, "violet", 14)
        svg.rect(hx + swing - 9, 122, 18, 9, "stone", 3, 3)
    svg.ellipse(70, 74 + b, 40, 36, "violet", 5)
    svg.path("M42 %s Q70 %s 98 %s L92 %s Q70 %s 48 %s Z"
             % (f(58 + b), f(46 + b), f(58 + b), f(96 + b), f(106 + b), f(96 + b)), "stone", 4)
    svg.rect(46, 84 + b, 48, 7, "gold", 2.5, 3)
    svg.circle(70, 87.5 + b, 6, "gold", 2)
    svg.ellipse(72, 34 + b, 20, 18, "violet", 4)
    svg.path("M52 %s Q72 %s 92 %s L90 %s L54 %s Z" % (f(26 + b), f(4 + b), f(26 + b), f(32 + b), f(32 + b)), "stone", 3.5)
    svg.poly([(56, 18 + b), (42, 2 + b), (60, 12 + b)], "parchment", 2.5)
    svg.poly([(88, 18 + b), (102, 2 + b), (84, 12 + b)], "parchment", 2.5)
    closed = p.dead >= 2
    svg.eye(66, 42 + b, 3, closed, PAL["red"][1] if not closed else INK)
    svg.eye(80, 42 + b, 3, closed, PAL["red"][1] if not closed else INK)
    svg.poly([(68, 50 + b), (71, 56 + b), (74, 50 + b)], "parchment", 1.5, flat=True)
    # the axe
    svg.begin("translate(110 %s) rotate(%s)" % (f(76 + b), f(-18 + p.s * 7)))
    svg.rect(-4, -60, 8, 76, "wood", 3)
    svg.path("M4 -56 Q30 -50 28 -26 Q14 -34 4 -30 Z", "stone", 3)
    svg.path("M-4 -56 Q-24 -50 -22 -30 Q-12 -36 -4 -32 Z", "stone", 3)
    svg.end()
    svg.shine(70, 74 + b, 30, 190, 245, 3.5)


CREEPS = [
    ("runner", runner, (90, 90), False),
    ("scout", scout, (90, 90), False),
    ("brute", brute, (90, 90), False),
    ("knight", knight, (90, 90), False),
    ("bat", bat, (90, 90), False),
    ("ooze", ooze, (90, 90), False),
    ("shaman", shaman, (90, 90), True),
    ("herald", herald, (90, 90), True),
    ("firebrand", firebrand, (90, 90), False),
    ("warlord", warlord, (140, 140), False),
]


# --- the flame tower -----------------------------------------------------

def pad(svg, role="stone"):
    svg.shadow(78, 197.6, 48, 16)
    svg.rect(22, 167.6, 96, 26, role, 4, 4)
    svg.ellipse(70, 193.6, 48, 16, role, 4, flat=True)
    svg.add('<rect x="24" y="167.6" width="92" height="24" fill="%s"/>' % svg.grad(role))
    svg.ellipse(70, 167.6, 48, 16, role, 4)


def flame_tower(level):
    """Flame tower: a brazier that throws a cone of fire at the walkers close
    by; grows from a wooden post to a dragon-mouthed keep."""
    svg = Svg(140, 220)
    pad(svg, "road" if level == 1 else "stone")
    top = [0, 112, 98, 84, 70][level]
    if level == 1:
        svg.rect(58, top, 24, 170 - top, "wood", 3.5, 3)
        svg.stick(62, top + 18, 78, top + 40, PAL["wood"][2], 3, 0.7)
        svg.stick(78, top + 18, 62, top + 40, PAL["wood"][2], 3, 0.7)
    elif level == 2:
        svg.rect(52, top, 36, 170 - top, "stone", 3.5, 4)
        for y in range(int(top) + 14, 166, 16):
            svg.stick(54, y, 86, y, PAL["stone"][2], 2, 0.5)
    else:
        w = 44 if level == 3 else 50
        svg.path("M%s 170 L%s %s L%s %s L%s 170 Z" % (f(70 - w / 2 - 6), f(70 - w / 2), f(top), f(70 + w / 2), f(top), f(70 + w / 2 + 6)), "stone", 3.5)
        for y in range(int(top) + 12, 166, 14):
            svg.stick(70 - w / 2 + 2, y, 70 + w / 2 - 2, y, PAL["stone"][2], 2, 0.45)
        svg.rect(70 - w / 2 - 4, top - 6, w + 8, 10, "gold" if level == 4 else "stone", 3, 2)
    # the brazier bowl and its fire
    bw = [0, 20, 24, 28, 32][level]
    bowl_y = top - 4
    svg.path("M%s %s Q70 %s %s %s Z" % (f(70 - bw), f(bowl_y), f(bowl_y + 22), f(70 + bw), f(bowl_y)),
             "stone" if level < 4 else "gold", 3)
    svg.glow(70, bowl_y - 14, bw + 6, PAL["gold"][1], 0.3)
    svg.flame(70, bowl_y + 2, bw * 0.7, 26 + 6 * level)
    if level >= 3:
        # dragon mouths that throw the fire
        for sign in ([1] if level == 3 else [1, -1]):
            x = 70 + sign * (w / 2 + 2)
            y = top + 24
            svg.path("M%s %s L%s %s L%s %s L%s %s Z" % (f(x), f(y - 8), f(x + sign * 16), f(y - 4), f(x + sign * 16), f(y + 6), f(x), f(y + 8)), "red", 2.5)
            svg.eye(x + sign * 6, y - 3, 1.8, False, PAL["gold"][1])
    if level == 4:
        svg.add('<path d="M60 %s l10 -14 l10 14" fill="none" stroke="%s" stroke-width="3" stroke-linejoin="round"/>' % (f(top + 40), PAL["gold"][2]))
    svg.shine(70, bowl_y - 12, bw * 0.6, 200, 255, 3)
    return svg


# --- decorations -----------------------------------------------------------

def haystack():
    svg = Svg(110, 90)
    svg.shadow(60, 80, 42, 10)
    svg.path("M14 80 Q16 20 55 14 Q94 20 96 80 Z", "gold", 3.5)
    for x in (30, 46, 62, 78):
        svg.stick(x, 78, x + 4, 30, PAL["gold"][2], 2, 0.5)
    svg.shine(55, 50, 30, 200, 250, 3)
    return svg


def bush_flowers():
    svg = Svg(90, 70)
    svg.shadow(48, 62, 34, 8)
    for x, y, r in ((26, 44, 16), (46, 36, 20), (64, 46, 15)):
        svg.circle(x, y, r, "green")
    for x, y in ((24, 38), (44, 26), (58, 40), (36, 48), (66, 52)):
        svg.circle(x, y, 3.5, "red", 1.5, flat=True)
    return svg


def cactus():
    svg = Svg(80, 120)
    svg.shadow(44, 112, 24, 7)
    svg.rect(30, 20, 20, 92, "green", 3.5, 10)
    svg.path("M30 70 L18 70 Q12 70 12 62 L12 44 Q12 38 18 38 Q22 38 22 44 L22 60 L30 60 Z", "green", 3)
    svg.path("M50 56 L62 56 Q68 56 68 48 L68 34 Q68 28 62 28 Q58 28 58 34 L58 46 L50 46 Z", "green", 3)
    for y in range(30, 106, 14):
        svg.stick(40, y, 40, y + 6, PAL["green"][2], 1.5, 0.6)
    svg.circle(40, 18, 5, "red", 2)
    return svg


def bones():
    svg = Svg(100, 60)
    svg.shadow(52, 50, 38, 7)
    svg.begin("rotate(-12 50 40)")
    svg.rect(18, 36, 56, 8, "parchment", 2.5, 4)
    for x in (18, 74):
        svg.circle(x, 36, 5, "parchment", 2.5)
        svg.circle(x, 44, 5, "parchment", 2.5)
    svg.end()
    svg.ellipse(70, 30, 14, 12, "parchment", 3)
    svg.eye(65, 29, 3)
    svg.eye(75, 29, 3)
    return svg


def snowman():
    svg = Svg(90, 120)
    svg.shadow(48, 112, 30, 8)
    svg.circle(45, 88, 24, "parchment")
    svg.circle(45, 52, 17, "parchment")
    svg.circle(45, 26, 12, "parchment")
    svg.eye(41, 24, 2)
    svg.eye(50, 24, 2)
    svg.poly([(45, 28), (58, 31), (45, 32)], "gold", 1.5)
    svg.rect(34, 8, 22, 8, "stone", 2.5, 2)
    svg.rect(38, 2, 14, 8, "stone", 2.5, 2)
    svg.stick(30, 52, 12, 40, PAL["wood"][2], 3)
    svg.stick(60, 52, 78, 42, PAL["wood"][2], 3)
    svg.rect(32, 40, 26, 5, "red", 2, 2)
    svg.shine(45, 88, 18, 200, 255, 3)
    return svg


def snowy_pine():
    svg = Svg(90, 140)
    svg.shadow(50, 132, 30, 8)
    svg.rect(40, 104, 10, 28, "wood", 3, 2)
    for i, (y, w) in enumerate(((108, 38), (80, 31), (54, 24))):
        svg.poly([(45 - w, y), (45, y - 40), (45 + w, y)], "green", 3)
        svg.path("M%s %s Q45 %s %s %s" % (f(45 - w * 0.55), f(y - 16), f(y - 26), f(45 + w * 0.55), f(y - 16)), "parchment", 2, flat=True)
    return svg


def ice_rock():
    svg = Svg(100, 70)
    svg.shadow(54, 62, 38, 8)
    svg.poly([(14, 60), (24, 28), (48, 14), (74, 22), (88, 58)], "stone", 3.5)
    svg.poly([(48, 14), (74, 22), (62, 34), (40, 30)], "blue", 2.5)
    svg.stick(30, 46, 50, 38, PAL["stone"][1], 3)
    return svg


DECORATIONS = {
    "meadow/haystack": haystack,
    "meadow/flowers": bush_flowers,
    "desert/cactus": cactus,
    "desert/bones": bones,
    "snow/snowman": snowman,
    "snow/pine": snowy_pine,
    "snow/icerock": ice_rock,
}


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else "assets"
    units = os.path.join(assets, "atlases", "units")
    for kind, draw, size, attack in CREEPS:
        ground = (size[0] / 2, size[1] * 0.92)
        draw_frames(kind, draw, size, os.path.join(units, "creeps"), attack, ground)
    for level in (1, 2, 3, 4):
        with open(os.path.join(units, "towers", "flame%d.svg" % level), "w") as fh:
            fh.write(flame_tower(level).text())
    for name, draw in DECORATIONS.items():
        path = os.path.join(units, "decorations", name + ".svg")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as fh:
            fh.write(draw().text())


if __name__ == "__main__":
    main()
