// Where things land on the screen: the letterboxed frame in any window, the corners of a
// transformed sprite, the cuts of a nine-slice and the pieces of tiles.
#include <gtest/gtest.h>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/screen_clip.h"
#include "platform/sdl/sprite_geometry.h"

namespace derrick {

namespace {
void expectNear(Vec2 a, Vec2 b, float eps = 0.01f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
}
}  // namespace

TEST(SdlLetterbox, FrameFitsEveryWindowAndPointsGoBothWays) {
  struct Case {
    Vec2 window;
    FrameRect frame;
    FrameRect world;  // the frame and the margins the world fills around it
  };
  const Case cases[] = {
      {{1200, 800}, {0, 0, 1200, 800}, {0, 0, 1200, 800}},      // exact
      {{1600, 800}, {200, 0, 1200, 800}, {0, 0, 1600, 800}},    // wide: margins left and right
      {{1200, 1000}, {0, 100, 1200, 800}, {0, 50, 1200, 900}},  // taller than 4:3: and bars
      {{3000, 1000}, {750, 0, 1500, 1000}, {1000 / 3.0f, 0, 7000 / 3.0f, 1000}},  // 3:1
      {{2400, 1600}, {0, 0, 2400, 1600}, {0, 0, 2400, 1600}},  // HiDPI pixels of 1200 x 800
      {{801, 400}, {100.5f, 0, 600, 400}, {0, 0, 801, 400}},   // odd sizes keep it centred
  };
  Engine engine;
  GameObject& camObject = engine.world().create("Main Camera");
  camObject.setPosition({1, -2, -10});
  Camera& cam = camObject.add<Camera>();
  cam.orthographicSize = 4;
  const Vec2 frameSize{1200, 800};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.window.x << "x" << c.window.y);
    FrameRect r = letterbox(c.window, 1.5f);
    EXPECT_NEAR(r.x, c.frame.x, 0.01f);
    EXPECT_NEAR(r.y, c.frame.y, 0.01f);
    EXPECT_NEAR(r.w, c.frame.w, 0.01f);
    EXPECT_NEAR(r.h, c.frame.h, 0.01f);
    FrameRect filled = worldRect(c.window, r);
    EXPECT_NEAR(filled.x, c.world.x, 0.01f);
    EXPECT_NEAR(filled.y, c.world.y, 0.01f);
    EXPECT_NEAR(filled.w, c.world.w, 0.01f);
    EXPECT_NEAR(filled.h, c.world.h, 0.01f);
    // The frame's corners are the camera's corners; a world point survives the round trip.
    auto topLeft = outputToFrame({r.x, r.y}, r, frameSize);
    ASSERT_TRUE(topLeft);
    Vec3 w = cam.screenToWorld(*topLeft, frameSize);
    EXPECT_NEAR(w.x, 1 - 6, 0.01f);
    EXPECT_NEAR(w.y, -2 + 4, 0.01f);
    Vec3 world{2.5f, -3.25f, 0};
    Vec2 out = frameToOutput(cam.worldToScreen(world, frameSize), r, frameSize);
    auto back = outputToFrame(out, r, frameSize);
    ASSERT_TRUE(back);
    Vec3 again = cam.screenToWorld(*back, frameSize);
    EXPECT_NEAR(again.x, world.x, 0.01f);
    EXPECT_NEAR(again.y, world.y, 0.01f);
    // The margins are not the scene.
    if (r.x > 1) {
      EXPECT_FALSE(outputToFrame({r.x - 1, r.y + r.h / 2}, r, frameSize));
    }
    if (r.y > 1) {
      EXPECT_FALSE(outputToFrame({r.x + r.w / 2, r.y + r.h + 1}, r, frameSize));
    }
  }
}

TEST(SdlSpriteGeometry, CornersOfARotatedScaledParentedSprite) {
  Engine engine;
  GameObject& camObject = engine.world().create("Main Camera");
  camObject.setPosition({0, 0, -10});
  Camera& cam = camObject.add<Camera>();
  cam.orthographicSize = 4;  // 100 px to the unit at 1200 x 800
  GameObject& arm = engine.world().create("arm");
  arm.setPosition({2, 2, 0});
  arm.setLocalEulerAngles({0, 0, 90});
  arm.setLocalScale({2, 1, 1});
  GameObject& hand = engine.world().create("hand");
  hand.setParent(&arm, false);
  hand.setLocalPosition({0.5f, 0, 0});
  hand.setLocalScale({1, 0.5f, 1});

  FrameRect screen{0, 0, 1200, 800};
  ScreenMap m = screenMap(hand, cam, {1200, 800}, screen);
  // The hand sits 1 unit along the arm's stretched x, which the turn points up: (2, 3).
  expectNear(m(0, 0), {800, 100});
  // Local x: stretched by both scales (1 * 2) and turned to screen up.
  expectNear(m(0.5f, 0), {800, 0});
  // Local y: halved by the hand, turned to screen left.
  expectNear(m(0, 0.5f), {775, 100});
  EXPECT_NEAR(m.scale(), 200, 0.01f);
  // In a letterboxed window the same corners move and scale with the frame.
  FrameRect boxed = letterbox({1600, 800}, 1.5f);
  expectNear(screenMap(hand, cam, {1200, 800}, boxed)(0.5f, 0), {1000, 0});
  // A zero scale draws nothing.
  arm.setLocalScale({0, 0, 1});
  EXPECT_TRUE(screenMap(hand, cam, {1200, 800}, screen).degenerate());
}

TEST(SdlSpriteGeometry, NineSliceKeepsCornersAndShrinksThemWhenTooSmall) {
  struct Case {
    Vec2 size;
    float xs[4], us[4];
  };
  // A 100 x 100 px image with 20 px borders left and right, 10 px top, 30 px bottom.
  const Case cases[] = {
      {{4, 2}, {-2, -1.8f, 1.8f, 2}, {0, 0.2f, 0.8f, 1}},        // stretched: corners stay 0.2
      {{1, 1}, {-0.5f, -0.3f, 0.3f, 0.5f}, {0, 0.2f, 0.8f, 1}},  // natural size
      {{0.2f, 1}, {-0.1f, 0, 0, 0.1f}, {0, 0.2f, 0.8f, 1}},      // narrower than both borders
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.size.x << "x" << c.size.y);
    Vec2 lo, hi;
    pivotRect(c.size, {0.5f, 0.5f}, lo, hi);
    SliceCuts cuts = nineSliceCuts(lo, hi, {100, 100}, 20, 20, 10, 30);
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(cuts.x[i], c.xs[i], 1e-4f) << i;
      EXPECT_NEAR(cuts.u[i], c.us[i], 1e-4f) << i;
    }
    // Rows run up from the bottom border (30 px) to the top one (10 px); v runs down.
    EXPECT_NEAR(cuts.y[1] - cuts.y[0], std::min(0.3f, c.size.y * 0.75f), 1e-4f);
    EXPECT_NEAR(cuts.y[3] - cuts.y[2], std::min(0.1f, c.size.y * 0.25f), 1e-4f);
    EXPECT_NEAR(cuts.v[1], 0.7f, 1e-4f);
    EXPECT_NEAR(cuts.v[2], 0.1f, 1e-4f);
  }
}

TEST(SdlSpriteGeometry, TilesCoverTheRectangleAndScrollWithTheOffset) {
  struct Case {
    Vec2 offset;
    size_t pieces;
    float firstU0, firstWidth;
  };
  const Case cases[] = {
      {{0, 0}, 3, 0, 1},              // 2.5 tiles across: two whole, one half
      {{0.25f, 0}, 3, 0.25f, 0.75f},  // scrolled a quarter: the first tile starts inside
      {{1.25f, 0}, 3, 0.25f, 0.75f},  // whole turns of the offset change nothing
      {{-0.75f, 0}, 3, 0.25f, 0.75f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "offset " << c.offset.x);
    std::vector<Piece> pieces;
    tilePieces({0, 0}, {2.5f, 1}, {1, 1}, c.offset, pieces);
    ASSERT_EQ(pieces.size(), c.pieces);
    EXPECT_NEAR(pieces[0].uv0.x, c.firstU0, 1e-4f);
    EXPECT_NEAR(pieces[0].local1.x - pieces[0].local0.x, c.firstWidth, 1e-4f);
    float covered = 0;
    for (const Piece& p : pieces) {
      covered += p.local1.x - p.local0.x;
      EXPECT_GE(p.uv0.x, -1e-4f);
      EXPECT_LE(p.uv1.x, 1 + 1e-4f);
      EXPECT_NEAR(p.uv1.x - p.uv0.x, p.local1.x - p.local0.x, 1e-4f);  // never stretched
    }
    EXPECT_NEAR(covered, 2.5f, 1e-4f);
  }
}

}  // namespace derrick

namespace derrick {

// A quad millions of pixels across is cut to the rectangle: every point lies in it, on the
// quad where its (s, t) says, and a quad inside it comes back whole.
TEST(SdlScreenClip, QuadsAreCutToTheRectangleOnTheQuad) {
  const FrameRect r{0, 0, 1200, 800};
  struct Case {
    const char* what;
    Vec2 c[4];
    int points;  // -1: any number from 3
  };
  auto turned = [](float cx, float cy, float half, float degrees) {
    const float a = degrees * kDegToRad, cs = std::cos(a) * half, sn = std::sin(a) * half;
    Case k{"turned",
           {{cx - cs + sn, cy - sn - cs},
            {cx + cs + sn, cy + sn - cs},
            {cx + cs - sn, cy + sn + cs},
            {cx - cs - sn, cy - sn + cs}},
           -1};
    return k;
  };
  Case cases[] = {
      {"inside", {{100, 100}, {300, 100}, {300, 200}, {100, 200}}, 4},
      {"outside", {{-900, 100}, {-300, 100}, {-300, 200}, {-900, 200}}, 0},
      {"covers it all", {{-1e7f, -1e7f}, {1e7f, -1e7f}, {1e7f, 1e7f}, {-1e7f, 1e7f}}, 4},
      turned(600, 400, 3e7f, 30),
      turned(5e6f, 400, 5e6f + 300, 10),
      {"not finite", {{0, 0}, {INFINITY, 0}, {1, 1}, {0, 1}}, 0}};
  cases[3].what = "turned, huge";
  cases[4].what = "turned, its corner on screen";
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ClipPoint out[8];
    int n = clipToRect(k.c, 0, 1, 0, 1, r, out);
    if (k.points >= 0)
      EXPECT_EQ(n < 3 ? 0 : n, k.points);
    else
      EXPECT_GE(n, 3);
    for (int i = 0; i < n; ++i) {
      EXPECT_GE(out[i].x, r.x - 1e-6);
      EXPECT_LE(out[i].x, r.x + r.w + 1e-6);
      EXPECT_GE(out[i].y, r.y - 1e-6);
      EXPECT_LE(out[i].y, r.y + r.h + 1e-6);
      // Where (s, t) puts it on the quad, within a pixel for a quad of millions.
      const double x = k.c[0].x + out[i].s * (double(k.c[1].x) - k.c[0].x) +
                       out[i].t * (double(k.c[3].x) - k.c[0].x);
      const double y = k.c[0].y + out[i].s * (double(k.c[1].y) - k.c[0].y) +
                       out[i].t * (double(k.c[3].y) - k.c[0].y);
      EXPECT_NEAR(x, out[i].x, 1.0);
      EXPECT_NEAR(y, out[i].y, 1.0);
    }
  }
}

}  // namespace derrick
