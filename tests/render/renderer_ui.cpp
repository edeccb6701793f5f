// The renderer's interface on a real GL context (run under xvfb-run): fills, panel alpha and
// tree order, the pillarboxed view, text, outlines and plates.
#include "tests/render/renderer_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace render {
namespace {

TEST_F(RendererTest, HorizontalFillShowsOnlyItsShare) {
  SceneObject& canvas = AddCanvas();
  SceneObject& bar = AddImage(canvas.transform(), {0, 0}, {400, 100}, Color{0, 1, 0, 1});
  Image* image = bar.GetComponent<Image>();
  image->fillMethod = FillMethod::Horizontal;
  image->fillAmount = 0.5f;
  Draw();
  // The bar spans canvas x 160..560 around the middle (y 640): filled 160..360.
  EXPECT_TRUE(Near(AtCanvas(200, 640), 0, 255, 0));
  EXPECT_FALSE(Near(AtCanvas(500, 640), 0, 255, 0));
}

TEST_F(RendererTest, RadialFillSweepsClockwiseFromTheBottom) {
  SceneObject& canvas = AddCanvas();
  SceneObject& dial = AddImage(canvas.transform(), {0, 0}, {400, 400}, Color{1, 0, 0, 1});
  Image* image = dial.GetComponent<Image>();
  image->fillMethod = FillMethod::Radial360;
  image->fillAmount = 0.25f;
  Draw();
  // The dial spans 160..560 x 440..840; a quarter turn from the bottom covers its lower left.
  EXPECT_TRUE(Near(AtCanvas(260, 540), 255, 0, 0));
  EXPECT_FALSE(Near(AtCanvas(460, 540), 255, 0, 0));
  EXPECT_FALSE(Near(AtCanvas(260, 740), 255, 0, 0));
}

TEST_F(RendererTest, PanelAlphaFadesItsSubtreeAndChildrenDrawOverParents) {
  SceneObject& canvas = AddCanvas();
  SceneObject& back = AddImage(canvas.transform(), {0, 0}, {720, 1280}, Color{0, 0, 0, 1});
  SceneObject& panel = Create("panel", true, &canvas.transform());
  panel.AddComponent<RectTransform>().Fill();
  panel.AddComponentWith<PanelGroup>([](PanelGroup& g) { g.alpha = 0.5f; });
  AddImage(panel.transform(), {0, 0}, {200, 200}, Color::White());
  AddImage(back.transform(), {0, -400}, {200, 200}, Color{0, 0, 1, 1});
  Draw();
  EXPECT_TRUE(Near(AtCanvas(360, 640), 128, 128, 128, 8));  // white at half alpha over black
  EXPECT_TRUE(Near(AtCanvas(360, 240), 0, 0, 255));         // the child over its parent
  EXPECT_TRUE(Near(AtCanvas(50, 50), 0, 0, 0));
}

TEST_F(RendererTest, AWideScreenShowsThePortraitViewPillarboxed) {
  // A screen twice as wide as the design, in the lower half of the window (180 x 160 pixels):
  // the scene and the canvas keep the design's shape in its middle (90 x 160 from x 45), with
  // the background on both sides.
  constexpr int kScreenW = kW, kScreenH = kH / 2;
  Canvas::SetScreenSize({kScreenW, kScreenH});
  EXPECT_FLOAT_EQ(Canvas::Scale(), 0.125f);
  EXPECT_FLOAT_EQ(Canvas::Offset().x, 45);
  AddCamera();
  AddShape(PrimitiveMesh::Box, {0, 0, 0}, Color{1, 0, 0, 1});
  SceneObject& canvas = AddCanvas();
  AddImage(canvas.transform(), {0, 600}, {720, 80}, Color{0, 0, 1, 1});  // a bar along the top
  renderer.DrawFrame(*engine, kScreenW, kScreenH);
  pixels = window.ReadBackBuffer(width, height);
  const Color bg = Renderer::kBackground;
  const auto background = [&](int x, int y) {
    return Near(At(x, y), static_cast<int>(bg.r * 255 + 0.5f), static_cast<int>(bg.g * 255 + 0.5f),
                static_cast<int>(bg.b * 255 + 0.5f), 2);
  };
  EXPECT_TRUE(background(5, kScreenH / 2) && background(kScreenW - 5, kScreenH / 2)) << "the sides";
  EXPECT_TRUE(background(42, kScreenH - 5)) << "the bar stays inside the view";
  EXPECT_TRUE(Near(At(kScreenW / 2, kScreenH / 2), 255, 0, 0)) << "the box in the middle of the view";
  EXPECT_TRUE(Near(At(50, kScreenH / 2), 140, 199, 242)) << "the sky beside it, inside the view";
  EXPECT_TRUE(Near(At(kScreenW / 2, kScreenH - 5), 0, 0, 255)) << "the interface over the view";
  Canvas::SetScreenSize(window.drawableSize());
}

TEST_F(RendererTest, TextLabelsDrawInsideTheirRectangleAndWrap) {
  SceneObject& canvas = AddCanvas();
  SceneObject& label = Create("label", true, &canvas.transform());
  label.AddComponentWith<RectTransform>([](RectTransform& r) { r.sizeDelta = {700, 200}; });
  auto& text = label.AddComponentWith<TextLabel>([](TextLabel& t) {
    t.text = "WIN";
    t.fontSize = 120;
    t.color = Color{1, 1, 0, 1};
  });
  Draw();
  ASSERT_TRUE(renderer.textReady());
  int yellow = 0, outside = 0;
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      if (!Near(At(x, y), 255, 255, 0, 40)) continue;
      const bool inside = std::abs(y - kH / 2) <= 25;
      (inside ? yellow : outside)++;
    }
  }
  EXPECT_GT(yellow, 50);
  EXPECT_EQ(outside, 0);
  // Wrapped into a narrow rectangle the same text takes more rows.
  auto rows = [this] {
    int used = 0;
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        if (Near(At(x, y), 255, 255, 0, 60)) {
          ++used;
          break;
        }
      }
    }
    return used;
  };
  text.text = "WIN WIN WIN";
  text.fontSize = 60;
  label.GetComponent<RectTransform>()->sizeDelta = {700, 1000};
  Draw();
  const int wide = rows();
  label.GetComponent<RectTransform>()->sizeDelta = {150, 1000};  // one word per line
  Draw();
  EXPECT_GT(rows(), wide * 2);
}

// A count that outgrows its box (a coin balance of five digits and more) shrinks to fit in it.
TEST_F(RendererTest, AShrinkingLineKeepsInsideItsRectangle) {
  SceneObject& canvas = AddCanvas();
  SceneObject& label = Create("label", true, &canvas.transform());
  label.AddComponentWith<RectTransform>([](RectTransform& r) { r.sizeDelta = {300, 200}; });
  auto& text = label.AddComponentWith<TextLabel>([](TextLabel& t) {
    t.text = "8888888";
    t.fontSize = 120;
    t.color = Color{1, 1, 0, 1};
    t.wrap = false;
  });
  // The yellow columns left and right of the rectangle (300 canvas units: 75 pixels in the middle).
  auto spill = [this](int& inside) {
    int outside = 0;
    inside = 0;
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        if (!Near(At(x, y), 255, 255, 0, 60)) continue;
        (std::abs(x - kW / 2) <= 75 / 2 + 1 ? inside : outside)++;
      }
    }
    return outside;
  };
  int inside = 0;
  Draw();
  ASSERT_TRUE(renderer.textReady());
  EXPECT_GT(spill(inside), 50) << "the long line runs past its rectangle unless it shrinks";
  text.shrinkToFit = true;
  Draw();
  EXPECT_EQ(spill(inside), 0);
  EXPECT_GT(inside, 50);
  // A line that fits keeps its size.
  text.text = "8";
  Draw();
  int rows = 0;
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      if (Near(At(x, y), 255, 255, 0, 60)) {
        ++rows;
        break;
      }
    }
  }
  EXPECT_GT(rows, 18) << "a 120-unit digit is about 22 pixels tall at this size";
}

TEST_F(RendererTest, TextAlignmentPlacesTheLineInItsRectangle) {
  SceneObject& canvas = AddCanvas();
  SceneObject& label = Create("label", true, &canvas.transform());
  label.AddComponentWith<RectTransform>([](RectTransform& r) { r.sizeDelta = {700, 200}; });
  auto& text = label.AddComponentWith<TextLabel>([](TextLabel& t) {
    t.text = "Hi";
    t.fontSize = 80;
    t.color = Color{1, 1, 0, 1};
  });
  // The leftmost and rightmost columns that show text.
  auto columns = [this] {
    int first = kW, last = -1;
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        if (Near(At(x, y), 255, 255, 0, 60)) {
          first = std::min(first, x);
          last = std::max(last, x);
        }
      }
    }
    return std::make_pair(first, last);
  };
  text.align = TextAlign::Left;
  Draw();
  const auto left = columns();
  text.align = TextAlign::Right;
  Draw();
  const auto right = columns();
  text.align = TextAlign::Center;
  Draw();
  const auto centre = columns();
  // The rectangle spans canvas x 10..710, pixels 2.5..177.5.
  EXPECT_LE(left.first, 6);
  EXPECT_GE(right.second, kW - 7);
  EXPECT_NEAR((centre.first + centre.second) / 2.0, kW / 2.0, 3);
}

TEST_F(RendererTest, AnOutlinedLabelIsRingedInItsOutlineColour) {
  SceneObject& canvas = AddCanvas();
  AddImage(canvas.transform(), {0, 0}, {720, 1280}, Color{0.5f, 0.5f, 0.5f, 1});  // a grey ground
  SceneObject& label = Create("label", true, &canvas.transform());
  label.AddComponentWith<RectTransform>([](RectTransform& r) { r.sizeDelta = {700, 200}; });
  auto& text = label.AddComponentWith<TextLabel>([](TextLabel& t) {
    t.text = "WIN";
    t.fontSize = 120;
    t.color = Color{1, 1, 0, 1};
  });
  const auto count = [this](int r, int g, int b) {
    int n = 0;
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) n += Near(At(x, y), r, g, b, 30) ? 1 : 0;
    }
    return n;
  };
  Draw();
  const int yellow = count(255, 255, 0);
  EXPECT_EQ(count(0, 0, 0), 0);
  text.outlineWidth = 6;
  text.outlineColor = Color{0, 0, 0, 1};
  Draw();
  EXPECT_GT(count(0, 0, 0), yellow / 4) << "a black ring round the letters";
  EXPECT_GT(count(255, 255, 0), yellow / 2) << "the letters themselves over it";
  EXPECT_EQ(renderer.lastFrame().uiDrawCalls, 2) << "the ring shares the text's draw";
}

TEST_F(RendererTest, APlatedLabelStandsOnAPlateFittedToItsText) {
  SceneObject& canvas = AddCanvas();
  AddImage(canvas.transform(), {0, 0}, {720, 1280}, Color{0.5f, 0.5f, 0.5f, 1});  // a grey ground
  SceneObject& label = Create("label", true, &canvas.transform());
  label.AddComponentWith<RectTransform>([](RectTransform& r) { r.sizeDelta = {700, 300}; });
  auto& text = label.AddComponentWith<TextLabel>([](TextLabel& t) {
    t.text = "WIN";
    t.fontSize = 120;
    t.color = Color{1, 1, 0, 1};
    t.plateColor = Color{0, 0, 1, 1};
    t.platePadding = {40, 20};
  });
  // The columns and rows (in pixels, a quarter of canvas units) that show a colour.
  const auto extent = [this](int r, int g, int b) {
    int x0 = kW, x1 = -1, y0 = kH, y1 = -1;
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        if (!Near(At(x, y), r, g, b, 30)) continue;
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
    }
    return std::array<int, 4>{x0, y0, x1, y1};
  };
  Draw();
  ASSERT_TRUE(renderer.textReady());
  const auto letters = extent(255, 255, 0), plate = extent(0, 0, 255);
  ASSERT_GE(letters[2], letters[0]) << "the letters show over the plate";
  ASSERT_GE(plate[2], plate[0]) << "the plate shows";
  // The plate reaches the padding (10 pixels) past the letters' sides, and no farther than the
  // padding and the line's spacing: fitted to the text, not to the label's 175-pixel rectangle.
  EXPECT_LE(plate[0], letters[0] - 8);
  EXPECT_GE(plate[2], letters[2] + 8);
  EXPECT_LT(plate[2] - plate[0], letters[2] - letters[0] + 40);
  EXPECT_LE(plate[1], letters[1] - 4);
  EXPECT_GE(plate[3], letters[3] + 4);
  text.text = "";
  Draw();
  EXPECT_LT(extent(0, 0, 255)[2], 0) << "no text, no plate";
}

}  // namespace
}  // namespace render
