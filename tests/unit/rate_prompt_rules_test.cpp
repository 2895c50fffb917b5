// How often the rate prompt may appear: only once three events are stored, at most once in
// a run, never after the player has rated, nor after two refusals.
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "platform/services.h"
#include "platform/settings.h"

namespace derrick {
namespace {

class CountingPrompt : public RatePrompt {
 public:
  int opened = 0;

 protected:
  void onOpen() override { ++opened; }
};

class RatePromptRules : public testing::EngineTest {
 protected:
  void SetUp() override { engine.settings().open({}); }  // in memory, nothing stored
};

TEST_F(RatePromptRules, StoredSettingsDecideWhetherARequestShowsTheDialog) {
  struct Case {
    const char* what;
    int events, rated, declined;
    bool shows;
  };
  const Case cases[] = {
      {"fresh settings", 0, 0, 0, false}, {"two events", 2, 0, 0, false},
      {"three events", 3, 0, 0, true},    {"rated before", 9, 1, 0, false},
      {"one refusal", 6, 0, 1, true},     {"two refusals", 9, 0, 2, false},
  };
  for (const Case& c : cases) {
    Settings& s = engine.settings();
    s.open({});
    s.setInt(RatePrompt::kEventsKey, c.events);
    if (c.rated) s.setInt(RatePrompt::kRatedKey, c.rated);
    if (c.declined) s.setInt(RatePrompt::kDeclinedKey, c.declined);
    CountingPrompt prompt;
    prompt.show();
    EXPECT_EQ(prompt.opened, c.shows ? 1 : 0) << c.what;
    EXPECT_EQ(prompt.prompts, 1) << c.what;  // every request is counted, shown or not
  }
}

TEST_F(RatePromptRules, EventsAreStoredAndTheDialogComesOnceARun) {
  CountingPrompt prompt;
  for (int visit = 0; visit < 3; ++visit) {
    prompt.show();
    prompt.countEvent();
  }
  EXPECT_EQ(prompt.opened, 0);
  EXPECT_EQ(engine.settings().getInt(RatePrompt::kEventsKey), 3);
  prompt.show();
  EXPECT_EQ(prompt.opened, 1);
  prompt.declined();
  EXPECT_EQ(engine.settings().getInt(RatePrompt::kDeclinedKey), 1);
  prompt.countEvent();
  prompt.show();
  EXPECT_EQ(prompt.opened, 1);
}

}  // namespace
}  // namespace derrick
