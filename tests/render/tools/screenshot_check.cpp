// screenshot_check: checks a screenshot of the running game. Prints one line per check and
// exits non-zero when one fails.
//   screenshot_check FILE WIDTH HEIGHT [--runner #RRGGBB,...] [--box X0,Y0,X1,Y1] [--road no]
//                    [--ahead X0,Y0,X1,Y1] [--sides #RRGGBB,FRACTION] [--colour #RRGGBB,X0,Y0,X1,Y1]
//                    [--contrast X0,Y0,X1,Y1]
// Checks: the size; more than one colour; the road's grey (neutral, mid-bright pixels) covering
// a good part of the lower half; and, with --runner, pixels of the runner's colours inside the
// box (fractions of the image, y down from the top; default the middle of the picture). Colours
// are compared by their chromaticity, so lighting and shading do not matter. With --road no, the
// road must not show (something covers the game, such as an ad) instead. --ahead: the road's grey
// covers most of that box (the road ahead of the runner). --sides: that exact colour fills the
// image's left and right FRACTION of its width (the background beside a pillarboxed view).
// --colour: pixels of that exact colour (an interface element's) lie in the box. --contrast: the
// box holds light letters on a dark ground (a label readable whatever lies behind it): light
// pixels and dark pixels each cover part of it.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/procedural_images.h"
#include "platform/render/texture_library.h"

namespace {

struct Rgb {
  float r, g, b;
};

bool ParseHex(const std::string& text, Rgb& out) {
  unsigned v = 0;
  if (text.size() != 7 || text[0] != '#' || std::sscanf(text.c_str() + 1, "%6x", &v) != 1) return false;
  out = {((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f};
  return true;
}

// Chromaticity: the colour with its brightness divided out.
void Chroma(Rgb c, float& x, float& y) {
  const float sum = c.r + c.g + c.b + 1e-4f;
  x = c.r / sum;
  y = c.g / sum;
}

bool IsRoadGrey(Rgb c) {
  const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
  return hi - lo < 0.09f && hi > 0.15f && hi < 0.85f;
}

int failures = 0;

void Check(bool ok, const std::string& what) {
  std::printf("%s: %s\n", ok ? "ok" : "FAILED", what.c_str());
  if (!ok) ++failures;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: screenshot_check FILE WIDTH HEIGHT [--runner #RRGGBB,...] [--box X0,Y0,X1,Y1]\n");
    return 2;
  }
  const std::string path = argv[1];
  const int wantW = std::atoi(argv[2]), wantH = std::atoi(argv[3]);
  std::vector<Rgb> runner;
  float box[4] = {0.35f, 0.35f, 0.65f, 0.75f};
  bool roadShown = true;
  std::vector<std::vector<float>> aheadBoxes;  // X0,Y0,X1,Y1
  std::vector<std::vector<float>> contrastBoxes;
  std::vector<std::pair<Rgb, float>> sides;    // colour, fraction of the width on each side
  std::vector<std::pair<Rgb, std::vector<float>>> colourBoxes;
  // "#RRGGBB,a,b,...": the colour and `count` numbers; false when it does not read so.
  const auto colourAnd = [](const std::string& text, size_t count, Rgb& colour, std::vector<float>& numbers) {
    std::stringstream list(text);
    std::string item;
    if (!std::getline(list, item, ',') || !ParseHex(item, colour)) return false;
    numbers.clear();
    while (std::getline(list, item, ',')) numbers.push_back(std::strtof(item.c_str(), nullptr));
    return numbers.size() == count;
  };
  for (int i = 4; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    std::stringstream list(argv[i + 1]);
    std::string item;
    if (flag == "--runner") {
      while (std::getline(list, item, ',')) {
        Rgb c{};
        if (!ParseHex(item, c)) {
          std::fprintf(stderr, "screenshot_check: bad colour \"%s\"\n", item.c_str());
          return 2;
        }
        runner.push_back(c);
      }
    } else if (flag == "--ahead" || flag == "--contrast") {
      std::vector<float>& b = (flag == "--ahead" ? aheadBoxes : contrastBoxes).emplace_back();
      while (std::getline(list, item, ',')) b.push_back(std::strtof(item.c_str(), nullptr));
      if (b.size() != 4) return 2;
    } else if (flag == "--sides" || flag == "--colour") {
      Rgb colour{};
      std::vector<float> numbers;
      if (!colourAnd(argv[i + 1], flag == "--sides" ? 1 : 4, colour, numbers)) {
        std::fprintf(stderr, "screenshot_check: bad %s value \"%s\"\n", flag.c_str(), argv[i + 1]);
        return 2;
      }
      if (flag == "--sides") sides.emplace_back(colour, numbers[0]);
      if (flag == "--colour") colourBoxes.emplace_back(colour, numbers);
    } else if (flag == "--road") {
      roadShown = std::string(argv[i + 1]) != "no";
    } else if (flag == "--box") {
      for (float& v : box) {
        if (!std::getline(list, item, ',')) return 2;
        v = std::strtof(item.c_str(), nullptr);
      }
    }
  }

  render::RgbaImage image;
  std::string error;
  if (!render::LoadImageFile(path, image, error)) {
    std::fprintf(stderr, "screenshot_check: %s\n", error.c_str());
    return 1;
  }
  // Loaded bottom row first; rows here count from the top.
  auto at = [&image](int x, int yFromTop) {
    const uint8_t* p = image.At(x, image.height - 1 - yFromTop);
    return Rgb{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
  };

  Check(image.width == wantW && image.height == wantH,
        "size " + std::to_string(image.width) + "x" + std::to_string(image.height) + ", expected " +
            std::to_string(wantW) + "x" + std::to_string(wantH));

  const Rgb first = at(0, 0);
  bool varied = false;
  for (int y = 0; y < image.height && !varied; ++y) {
    for (int x = 0; x < image.width && !varied; ++x) {
      const Rgb c = at(x, y);
      varied = std::abs(c.r - first.r) + std::abs(c.g - first.g) + std::abs(c.b - first.b) > 0.05f;
    }
  }
  Check(varied, "more than one colour");

  long grey = 0, lower = 0;
  for (int y = image.height / 2; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x, ++lower) grey += IsRoadGrey(at(x, y)) ? 1 : 0;
  }
  const double greyShare = lower ? static_cast<double>(grey) / lower : 0;
  if (roadShown) {
    Check(greyShare > 0.2, "road grey covers " + std::to_string(static_cast<int>(greyShare * 100)) +
                               "% of the lower half (more than 20% expected)");
  } else {
    Check(greyShare < 0.05, "road grey covers " + std::to_string(static_cast<int>(greyShare * 100)) +
                                "% of the lower half (under 5% expected)");
  }

  // The share of a box's pixels (fractions of the image, y down) that pass `test`.
  const auto share = [&](const float* b, auto&& test) {
    const int x0 = static_cast<int>(b[0] * image.width), x1 = static_cast<int>(b[2] * image.width);
    const int y0 = static_cast<int>(b[1] * image.height), y1 = static_cast<int>(b[3] * image.height);
    long hits = 0, total = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x, ++total) hits += test(at(x, y)) ? 1 : 0;
    }
    return total ? static_cast<double>(hits) / total : 0.0;
  };
  const auto exactly = [](Rgb want) {
    return [want](Rgb c) {
      return std::abs(c.r - want.r) < 0.02f && std::abs(c.g - want.g) < 0.02f && std::abs(c.b - want.b) < 0.02f;
    };
  };
  const auto percent = [](double v) { return std::to_string(static_cast<int>(v * 100)) + "%"; };
  for (const std::vector<float>& b : aheadBoxes) {
    const double road = share(b.data(), IsRoadGrey);
    Check(road > 0.5, "road grey covers " + percent(road) + " of the box ahead (more than 50% expected)");
  }
  const auto luminance = [](Rgb c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
  for (const std::vector<float>& b : contrastBoxes) {
    const double light = share(b.data(), [&](Rgb c) { return luminance(c) > 0.85f; });
    const double dark = share(b.data(), [&](Rgb c) { return luminance(c) < 0.3f; });
    Check(light > 0.03 && dark > 0.08, "light " + percent(light) + " and dark " + percent(dark) +
                                           " of the box (3% and 8% or more expected)");
  }
  for (const auto& [colour, fraction] : sides) {
    const float left[4] = {0, 0, fraction, 1}, right[4] = {1 - fraction, 0, 1, 1};
    const double l = share(left, exactly(colour)), r = share(right, exactly(colour));
    Check(l > 0.99 && r > 0.99, "the background fills the sides: " + percent(l) + " left, " + percent(r) + " right");
  }
  for (const auto& [colour, b] : colourBoxes) {
    const double seen = share(b.data(), exactly(colour));
    Check(seen > 0.01, "the interface colour covers " + percent(seen) + " of its box (1% or more expected)");
  }

  if (!runner.empty()) {
    const int x0 = static_cast<int>(box[0] * image.width), x1 = static_cast<int>(box[2] * image.width);
    const int y0 = static_cast<int>(box[1] * image.height), y1 = static_cast<int>(box[3] * image.height);
    std::vector<long> hits(runner.size(), 0);
    long total = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x, ++total) {
        const Rgb c = at(x, y);
        if (std::max({c.r, c.g, c.b}) < 0.08f) continue;  // too dark to tell a colour
        float cx, cy;
        Chroma(c, cx, cy);
        for (size_t k = 0; k < runner.size(); ++k) {
          float rx, ry;
          Chroma(runner[k], rx, ry);
          if (std::hypot(cx - rx, cy - ry) < 0.03f) {
            ++hits[k];
            break;
          }
        }
      }
    }
    int coloursSeen = 0;
    long matched = 0;
    for (long h : hits) {
      coloursSeen += h > 0 ? 1 : 0;
      matched += h;
    }
    const double share = total ? static_cast<double>(matched) / total : 0;
    Check(share > 0.0025 && coloursSeen >= std::min<int>(3, static_cast<int>(runner.size())),
          "runner colours near the centre: " + std::to_string(coloursSeen) + " of " +
              std::to_string(runner.size()) + " colours, " + std::to_string(share * 100) + "% of the box");
  }
  return failures ? 1 : 0;
}
