#!/usr/bin/python3
"""Draws the web page's home-screen icons into web/icons/ (python3-pil, DejaVu Sans Bold).

The picture is the game in one glance: a grey road with blue walls running into the distance
over grass, under the sky, and a gold coin on it. "any" icons have rounded corners on a clear
background; the maskable one fills the whole square and keeps the coin inside the central
circle that every launcher mask leaves visible. Drawn four times larger, then scaled down, for
smooth edges. Run it again after changing it and commit the PNGs:

    python3 scripts/draw-web-icons.py            # writes web/icons/*.png
    python3 scripts/draw-web-icons.py --out DIR  # somewhere else
"""
import argparse
import os
import sys

from PIL import Image, ImageDraw, ImageFont

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
SUPERSAMPLE = 4

SKY_TOP, SKY_HORIZON = (110, 180, 245), (200, 232, 255)
GRASS_LIGHT, GRASS_DARK = (122, 200, 84), (104, 182, 70)
ROAD, WALL, WALL_SHADE, DASH = (156, 160, 168), (70, 120, 200), (50, 92, 160), (245, 245, 245)
GOLD, GOLD_RIM, GOLD_DARK = (250, 196, 40), (214, 150, 20), (150, 96, 10)

# (file name, size in pixels, maskable)
ICONS = [
    ("icon-192.png", 192, False),
    ("icon-512.png", 512, False),
    ("icon-maskable-192.png", 192, True),
    ("icon-maskable-512.png", 512, True),
]


def lerp(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def draw_scene(size, coin_radius):
    """The road picture on a full square of `size` pixels."""
    image = Image.new("RGB", (size, size))
    draw = ImageDraw.Draw(image)
    horizon = round(size * 0.3)
    for y in range(horizon):
        draw.line([(0, y), (size, y)], fill=lerp(SKY_TOP, SKY_HORIZON, y / horizon))
    # Grass in bands that widen towards the viewer, like the mown stripes beside the course.
    y, band, light = horizon, size * 0.02, True
    while y < size:
        draw.rectangle([0, y, size, y + band], fill=GRASS_LIGHT if light else GRASS_DARK)
        y, band, light = y + band, band * 1.35, not light

    vanish_x = size * 0.5
    def edge(t, y):  # x of a line from the vanishing point to the bottom at fraction t
        return vanish_x + (t * size - vanish_x) * (y - horizon) / (size - horizon)

    bottom = size
    for outer, inner, colour in ((-0.34, -0.12, WALL_SHADE), (1.12, 1.34, WALL)):
        draw.polygon([(vanish_x, horizon), (edge(outer, bottom), bottom), (edge(inner, bottom), bottom)], fill=colour)
    draw.polygon([(vanish_x, horizon), (edge(-0.12, bottom), bottom), (edge(1.12, bottom), bottom)], fill=ROAD)
    # Centre dashes, longer and wider as they come closer.
    for start, end in ((0.40, 0.46), (0.52, 0.62), (0.70, 0.86), (0.95, 1.2)):
        y0, y1 = horizon + (size - horizon) * start, horizon + (size - horizon) * end
        w0, w1 = size * 0.004 + size * 0.02 * start, size * 0.004 + size * 0.02 * end
        draw.polygon([(vanish_x - w0, y0), (vanish_x + w0, y0), (vanish_x + w1, y1), (vanish_x - w1, y1)], fill=DASH)

    centre = (size * 0.5, size * 0.64)
    def disc(radius, colour):
        draw.ellipse([centre[0] - radius, centre[1] - radius, centre[0] + radius, centre[1] + radius], fill=colour)
    shadow = (centre[0] + coin_radius * 0.08, centre[1] + coin_radius * 0.1)
    draw.ellipse([shadow[0] - coin_radius, shadow[1] - coin_radius, shadow[0] + coin_radius,
                  shadow[1] + coin_radius], fill=(90, 92, 98))
    disc(coin_radius, GOLD_RIM)
    disc(coin_radius * 0.84, GOLD)
    font = ImageFont.truetype(FONT, round(coin_radius * 1.3))
    draw.text(centre, "$", font=font, fill=GOLD_DARK, anchor="mm")
    return image


def draw_icon(size, maskable):
    big = size * SUPERSAMPLE
    if maskable:
        # Launchers may cut the square to a circle of 80% of its width: the coin stays inside it.
        return draw_scene(big, big * 0.2).resize((size, size), Image.LANCZOS)
    scene = draw_scene(big, big * 0.23).convert("RGBA")
    mask = Image.new("L", (big, big), 0)
    ImageDraw.Draw(mask).rounded_rectangle([0, 0, big - 1, big - 1], radius=round(big * 0.18), fill=255)
    scene.putalpha(mask)
    return scene.resize((size, size), Image.LANCZOS)


def main(argv):
    parser = argparse.ArgumentParser(description="Draw the web page's icons.")
    parser.add_argument("--out", default=os.path.join(REPO, "web", "icons"), help="output folder")
    args = parser.parse_args(argv)
    if not os.path.isfile(FONT):
        print(f"draw-web-icons: font {FONT} not found (Debian package fonts-dejavu-core)", file=sys.stderr)
        return 1
    os.makedirs(args.out, exist_ok=True)
    for name, size, maskable in ICONS:
        path = os.path.join(args.out, name)
        draw_icon(size, maskable).save(path, optimize=True)
        print(f"draw-web-icons: {path}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
