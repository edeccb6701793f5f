"""Pixel statistics of screenshots, for the browser test: is there a picture, and where does the
game sit in a wide viewport."""
try:
    from PIL import Image  # Debian's python3-pil
except ImportError:
    raise SystemExit("the browser test needs Debian's python3-pil, under /usr/bin/python3 (apt-get install python3-pil)")


def load(path):
    return Image.open(path).convert("RGB")


def stats(image, box=None):
    """Mean luminance, its standard deviation, the share of the commonest colour and the number
    of distinct colours (5 bits a channel) inside box (left, top, right, bottom)."""
    region = image.crop(box) if box else image
    pixels = list(region.getdata())
    lum = [0.299 * r + 0.587 * g + 0.114 * b for r, g, b in pixels]
    mean = sum(lum) / len(lum)
    deviation = (sum((v - mean) ** 2 for v in lum) / len(lum)) ** 0.5
    counts = {}
    for r, g, b in pixels:
        key = (r >> 3, g >> 3, b >> 3)
        counts[key] = counts.get(key, 0) + 1
    return {"mean": mean, "deviation": deviation, "commonest": max(counts.values()) / len(pixels),
            "colours": len(counts)}


def mean_colour(image, box):
    region = image.crop(box)
    pixels = list(region.getdata())
    return tuple(sum(p[i] for p in pixels) / len(pixels) for i in range(3))


def colour_distance(a, b):
    return max(abs(x - y) for x, y in zip(a, b))


def picture_problem(image):
    """Why the image is not a picture of a running game (None when it is one)."""
    s = stats(image)
    if s["mean"] < 8:
        return f"black (mean luminance {s['mean']:.1f})"
    if s["commonest"] > 0.6 or s["colours"] < 40 or s["deviation"] < 8:
        return (f"nearly one colour (commonest colour {s['commonest']:.0%} of the pixels, "
                f"{s['colours']} colours, luminance deviation {s['deviation']:.1f})")
    return None


def content_columns(image, background, tolerance=12):
    """First and last column (inclusive) where some pixel of the column differs from the
    background colour by more than tolerance, or None when every column is background."""
    width, height = image.size
    pixels = image.load()
    step = max(1, height // 90)

    def differs(x):
        return any(colour_distance(pixels[x, y], background) > tolerance for y in range(0, height, step))

    columns = [x for x in range(width) if differs(x)]
    return (columns[0], columns[-1]) if columns else None
