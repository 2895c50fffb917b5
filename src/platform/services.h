// What the phone gives the game: screen orientation, full screen, the cursor, the network,
// quitting; the advertising service and the rate prompt. The engine keeps one of each; front
// ends replace the ads and rate behaviours (an overlay that draws placeholders, a dialog).
#pragma once

#include <functional>
#include <string>

namespace derrick {

enum class Orientation { Any, LandscapeLeft };

struct AppServices {
  Orientation requestedOrientation = Orientation::Any;
  bool fullScreen = false;
  bool cursorVisible = true;
  bool quitRequested = false;
  // Fixed in headless runs; a real check of the interfaces otherwise.
  std::function<bool()> networkReachable = [] { return true; };

  void requestOrientation(Orientation o) { requestedOrientation = o; }
  void quit() { quitRequested = true; }
};

// The advertising service. The game only issues these requests; it never waits for them.
// Whatever service stands behind it shows nothing before the player's consent is stored
// ("ConsentSet" = 1): a banner asked for before then is held and appears when the service
// is initialised with consent (the menu does that as the notice is accepted); an
// interstitial asked for before then is dropped. The counters count the requests.
class Ads {
 public:
  static constexpr const char* kConsentKey = "ConsentSet";

  virtual ~Ads() = default;
  void initialise();
  void showBanner();
  void hideBanner();
  void showInterstitial();
  // The player closed the banner (a placeholder's cross): gone until it is asked for again.
  void bannerClosed();
  // As a launch finds the service: nothing asked for, counted or shown (the storm starts a
  // scene's walkthrough afresh with it).
  void restart() {
    initialised = banners = bannerHides = interstitials = 0;
    bannerUp = interstitialUp = bannerWanted_ = false;
  }
  static bool consentGiven();

  int initialised = 0, banners = 0, bannerHides = 0, interstitials = 0;
  bool bannerUp = false;  // a banner is shown now
  bool interstitialUp = false;
  bool trace = true;  // one line per request on standard error

 protected:
  virtual void onInitialise() {}
  virtual void onShowBanner() {}
  virtual void onHideBanner() {}
  virtual void onShowInterstitial() {}

 private:
  void bringBanner();
  bool bannerWanted_ = false;  // asked for and not hidden since
};

// The rate-the-game prompt: shown when the rules allow it, counted events kept in settings.
class RatePrompt {
 public:
  virtual ~RatePrompt() = default;
  void show();
  void countEvent();
  // The player asked to rate (the menu's exit dialog): no frequency rule and nothing
  // counted; the service decides what it shows (the game's dialog asks a grown-up first).
  void askToRate();
  // The player's answer to a shown dialog.
  void rated();
  void declined();

  int prompts = 0, events = 0;
  bool dialogUp = false;
  bool shownThisRun = false;
  // As a launch finds it: nothing asked for or counted in this run.
  void restart() {
    prompts = events = 0;
    dialogUp = shownThisRun = false;
  }

  static constexpr const char* kEventsKey = "RateEvents";
  static constexpr const char* kRatedKey = "RateDone";
  static constexpr const char* kDeclinedKey = "RateDeclined";
  static constexpr int kEventsNeeded = 3;
  static constexpr int kDeclinesAllowed = 2;

 protected:
  virtual void onOpen() {}
  virtual void onAskToRate() {}
};

AppServices& app();
Ads& ads();
RatePrompt& ratePrompt();
void setAds(Ads* a);
void setRatePrompt(RatePrompt* r);

}  // namespace derrick
