// Drawing the difficulty curve with cairo.
#include "app/difficulty/curve_picture.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// The picture's two fonts, read straight from the DejaVu files (as the game's own text is), so
// that no font configuration of the machine comes into it.
class Fonts {
 public:
  Fonts() = default;
  // A copy would release the same faces and the same FreeType library a second time.
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;
  // The order matters: the cairo faces go first, then cairo's caches, and the FreeType library
  // last, because closing a face needs its library. After a failed Open some of the pointers are
  // still null and are skipped.
  ~Fonts() {
    for (cairo_font_face_t* face : {regular, bold}) {
      if (face) cairo_font_face_destroy(face);
    }
    cairo_debug_reset_static_data();  // cairo's font caches let go of the faces, which closes them
    if (library_) FT_Done_FreeType(library_);
  }
  bool Open(std::string& error) {
    const char* folder = std::getenv("CASHLANE_FONT_DIR");
    // An empty CASHLANE_FONT_DIR counts as unset.
    const std::string dir = folder && *folder ? folder : "/usr/share/fonts/truetype/dejavu";
    if (FT_Init_FreeType(&library_) != 0) {
      // Keeps the destructor from closing a library that never started.
      library_ = nullptr;
      error = "the fonts cannot be read (FreeType does not start)";
      return false;
    }
    return Face(dir + "/DejaVuSans.ttf", regular, error) && Face(dir + "/DejaVuSans-Bold.ttf", bold, error);
  }
  cairo_font_face_t* regular = nullptr;
  cairo_font_face_t* bold = nullptr;

 private:
  bool Face(const std::string& path, cairo_font_face_t*& out, std::string& error) {
    FT_Face face = nullptr;
    if (FT_New_Face(library_, path.c_str(), 0, &face) != 0) {
      error = "font " + path + " cannot be opened";
      return false;
    }
    out = cairo_ft_font_face_create_for_ft_face(face, 0);
    static const cairo_user_data_key_t kFace{};
    // The cairo face uses the FreeType face without owning it. Tying it on as user data closes it
    // when cairo drops its last reference, not earlier. The key is static because cairo tells user
    // data apart by the key's address.
    cairo_font_face_set_user_data(out, &kFace, face, [](void* f) { FT_Done_Face(static_cast<FT_Face>(f)); });
    return true;
  }
  FT_Library library_ = nullptr;
};

constexpr int kWidth = 1280, kHeight = 720;
// Margins in pixels around the plot, which leaves it 1150 wide and 560 high. The bottom one also
// holds the level numbers, the axis title and the legend.
constexpr double kLeft = 90, kRight = 40, kTop = 70, kBottom = 90;

struct Rgb {
  double r, g, b;
};
constexpr Rgb kInk{0.15, 0.16, 0.2}, kGrid{0.86, 0.87, 0.9}, kBand{0.45, 0.75, 0.45}, kFirst{0.13, 0.4, 0.8},
    kPassed{0.55, 0.57, 0.62}, kFlag{0.85, 0.2, 0.15};

void Colour(cairo_t* cr, Rgb c, double alpha = 1) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

// The y is the text's baseline. An alignX of 0 starts the text at x, 0.5 centres it there and 1
// ends it there, measured by the text's advance.
void Text(cairo_t* cr, const Fonts& fonts, double x, double y, const std::string& text, double size, double alignX = 0, bool bold = false) {
  cairo_set_font_face(cr, bold ? fonts.bold : fonts.regular);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  cairo_move_to(cr, x - e.x_advance * alignX, y);
  cairo_show_text(cr, text.c_str());
}

// Where a level (by its row) and a rate go on the picture.
struct Frame {
  size_t count;
  double X(size_t row) const {
    const double span = kWidth - kLeft - kRight;
    // Rows keep 2% of the width free at both sides. With 11 levels, row 0 lies at 113, row 5 at
    // 665 and row 10 at 1217. A single level goes in the middle, which also avoids dividing by
    // count - 1 = 0.
    return count <= 1 ? kLeft + span / 2 : kLeft + span * (0.02 + 0.96 * static_cast<double>(row) / static_cast<double>(count - 1));
  }
  // Picture coordinates grow downwards, so rate 1 lies at y = 70, rate 0.5 at 350 and rate 0 at
  // 630.
  double Y(double rate) const { return kTop + (kHeight - kTop - kBottom) * (1 - rate); }
};

// The labels beside the dots have little room, so the two band flags get one word and the other
// kinds keep their usual name.
const char* ShortName(DifficultyFlag::Kind kind) {
  switch (kind) {
    case DifficultyFlag::Kind::BelowBand: return "below";
    case DifficultyFlag::Kind::AboveBand: return "above";
    default: return FlagKindName(kind);
  }
}

void LegendEntry(cairo_t* cr, const Fonts& fonts, double x, double y, Rgb c, const char* label, bool band) {
  if (band) {
    Colour(cr, c, 0.3);
    cairo_rectangle(cr, x, y - 9, 26, 12);
    cairo_fill(cr);
  } else {
    Colour(cr, c);
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, x, y - 3);
    cairo_line_to(cr, x + 26, y - 3);
    cairo_stroke(cr);
  }
  Colour(cr, kInk);
  Text(cr, fonts, x + 34, y + 2, label, 14);
}

}  // namespace

// Paints from back to front: grid, band, rate lines, intervals, dots, flag labels, legend. Later
// parts cover earlier ones, so moving a step changes what stays visible. A table without rows
// still gives a picture with the grid and the legend.
bool DrawCurvePicture(const DifficultyTable& table, const DifficultyTarget& target, const std::string& path,
                      std::string& error) {
  // Declared before the surface and the context so that it is destroyed after them: its destructor
  // resets cairo's static data, which must not happen while cairo objects are alive.
  Fonts fonts;
  if (!fonts.Open(error)) {
    error = path + ": " + error;
    return false;
  }
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight), cairo_surface_destroy);
  std::unique_ptr<cairo_t, decltype(&cairo_destroy)> context(cairo_create(surface.get()), cairo_destroy);
  cairo_t* cr = context.get();
  // Cairo returns an object in an error state instead of null, so this one check covers the
  // surface and the context.
  if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
    error = path + ": cannot draw the picture: " + cairo_status_to_string(cairo_status(cr));
    return false;
  }
  const Frame f{table.rows.size()};
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);

  // Title.
  Colour(cr, kInk);
  char title[160];
  std::snprintf(title, sizeof title, "First-attempt pass rate by level: %d simulated players, seed %llu", table.players,
                static_cast<unsigned long long>(table.seed));
  Text(cr, fonts, kLeft, 36, title, 20, 0, true);

  // Grid and the rate axis.
  cairo_set_line_width(cr, 1);
  for (int p = 0; p <= 100; p += 10) {
    const double y = f.Y(p / 100.0);
    Colour(cr, kGrid);
    cairo_move_to(cr, kLeft, y);
    cairo_line_to(cr, kWidth - kRight, y);
    cairo_stroke(cr);
    Colour(cr, kInk);
    Text(cr, fonts, kLeft - 10, y + 5, std::to_string(p) + "%", 13, 1);
  }
  // The level axis: every level's number while they fit, else every fifth.
  const size_t every = f.count <= 40 ? 1 : (f.count <= 100 ? 5 : 10);
  for (size_t i = 0; i < f.count; ++i) {
    const int number = table.rows[i].key.number;
    // The choice goes by the level's number, not its row, and the first row is labelled in any
    // case: 60 levels numbered from 1 show 1, 5, 10, 15 and so on. Above 100 levels it is every
    // tenth number.
    if (f.count > 40 && number % static_cast<int>(every) != 0 && i != 0) continue;
    Colour(cr, kInk);
    Text(cr, fonts, f.X(i), kHeight - kBottom + 22, std::to_string(number), 13, 0.5);
  }
  Text(cr, fonts, (kLeft + kWidth - kRight) / 2, kHeight - kBottom + 50, "level", 15, 0.5);

  if (f.count > 0) {
    // The target band, with the target line through it.
    Colour(cr, kBand, 0.28);
    if (f.count == 1) {  // a band as wide as a level's place
      const TargetBand b = BandAt(target, table.rows[0].key.number);
      cairo_rectangle(cr, f.X(0) - 30, f.Y(b.high), 60, f.Y(b.low) - f.Y(b.high));
    } else {
      for (size_t i = 0; i < f.count; ++i) {
        const TargetBand b = BandAt(target, table.rows[i].key.number);
        i == 0 ? cairo_move_to(cr, f.X(i), f.Y(b.high)) : cairo_line_to(cr, f.X(i), f.Y(b.high));
      }
      // The outline ran along the upper edge from left to right and now returns along the lower
      // edge from right to left, so that closing it encloses the band. The decrement inside the
      // condition lets the unsigned index stop after row 0.
      for (size_t i = f.count; i-- > 0;) cairo_line_to(cr, f.X(i), f.Y(BandAt(target, table.rows[i].key.number).low));
      cairo_close_path(cr);
    }
    cairo_fill(cr);
    Colour(cr, kBand);
    cairo_set_line_width(cr, 1.5);
    const double dash[] = {6, 4};
    cairo_set_dash(cr, dash, 2, 0);
    for (size_t i = 0; i < f.count; ++i) {
      const double y = f.Y(BandAt(target, table.rows[i].key.number).rate);
      i == 0 ? cairo_move_to(cr, f.X(i), y) : cairo_line_to(cr, f.X(i), y);
    }
    cairo_stroke(cr);
    // The dash pattern stays set on the context, so without this the rate lines below would be
    // dashed too.
    cairo_set_dash(cr, nullptr, 0, 0);

    // The share that passes at all, then the first-attempt pass rate on top.
    std::vector<double> first, passed;
    for (const DifficultyRow& row : table.rows) {
      const LevelFigures fig = FiguresOf(row.totals);
      first.push_back(fig.firstAttemptPassRate);
      passed.push_back(fig.passRate);
    }
    auto line = [&](const std::vector<double>& rates, Rgb c, double width) {
      Colour(cr, c);
      cairo_set_line_width(cr, width);
      for (size_t i = 0; i < rates.size(); ++i) {
        i == 0 ? cairo_move_to(cr, f.X(i), f.Y(rates[i])) : cairo_line_to(cr, f.X(i), f.Y(rates[i]));
      }
      cairo_stroke(cr);
    };
    line(passed, kPassed, 1.5);
    // The first-attempt rates' 95% intervals, then the rates.
    Colour(cr, kFirst, 0.55);
    cairo_set_line_width(cr, 1.5);
    for (size_t i = 0; i < f.count; ++i) {
      const RateInterval interval = IntervalOf(table.rows[i].totals.passedFirst, table.rows[i].totals.players);
      // An upright line from the low to the high end with a cap 8 pixels wide at both ends. The
      // path gathers the intervals of all levels and is stroked once after the loop.
      cairo_move_to(cr, f.X(i), f.Y(interval.low));
      cairo_line_to(cr, f.X(i), f.Y(interval.high));
      for (const double end : {interval.low, interval.high}) {
        cairo_move_to(cr, f.X(i) - 4, f.Y(end));
        cairo_line_to(cr, f.X(i) + 4, f.Y(end));
      }
    }
    cairo_stroke(cr);
    line(first, kFirst, 3);
    const std::vector<DifficultyFlag> flags = TableFlags(table, target);
    const double dot = f.count > 40 ? 3.5 : 5.5;
    for (size_t i = 0; i < f.count; ++i) {
      bool flagged = false;
      // A flag's row is an index into table.rows, the same index that first and Frame::X take.
      for (const DifficultyFlag& flag : flags) flagged = flagged || flag.row == i;
      Colour(cr, flagged ? kFlag : kFirst);
      cairo_arc(cr, f.X(i), f.Y(first[i]), flagged ? dot + 2 : dot, 0, 2 * M_PI);
      cairo_fill(cr);
    }
    // Each flag's kind beside its level, stacked when a level has two.
    std::vector<int> placed(f.count, 0);
    for (const DifficultyFlag& flag : flags) {
      const double y = f.Y(first[flag.row]);
      // Labels stand above the dot, the first 14 pixels up and the second 31. Within 50 pixels of
      // the plot's top they go below the dot instead, at 24 and 41, to stay clear of the title.
      const double up = y > kTop + 50 ? -14.0 - 17 * placed[flag.row] : 24.0 + 17 * placed[flag.row];
      Colour(cr, kFlag);
      Text(cr, fonts, f.X(flag.row), y + up, ShortName(flag.kind), 12, 0.5, true);
      ++placed[flag.row];
    }
  }

  // Legend, along the bottom.
  const double ly = kHeight - 18;
  // The entries' places are fixed numbers that do not follow the label widths, so a longer label
  // needs the ones after it moved.
  LegendEntry(cr, fonts, kLeft, ly, kFirst, "first-attempt pass rate (with its 95% interval)", false);
  LegendEntry(cr, fonts, kLeft + 400, ly, kPassed, "passed at all", false);
  LegendEntry(cr, fonts, kLeft + 560, ly, kBand, "target band (rest levels higher)", true);
  Colour(cr, kFlag);
  cairo_arc(cr, kLeft + 880, ly - 3, 6, 0, 2 * M_PI);
  cairo_fill(cr);
  Colour(cr, kInk);
  Text(cr, fonts, kLeft + 894, ly + 2, "flagged level", 14);

  cairo_surface_flush(surface.get());
  const cairo_status_t written = cairo_surface_write_to_png(surface.get(), path.c_str());
  if (written != CAIRO_STATUS_SUCCESS) {
    error = path + ": cannot be written: " + cairo_status_to_string(written);
    return false;
  }
  return true;
}
