/*
 * Decides whether banners, interstitials and the rate dialog may appear, and leaves the showing to
 * virtual hooks. Ad requests and show() count themselves before stored settings can refuse them.
 * Callers reach the current objects through ads() and ratePrompt(), which setAds() and
 * setRatePrompt() redirect.
 */
#include "platform/services.h"

#include <cstdio>

#include "platform/settings.h"

namespace derrick {

namespace {
void traceLine(bool on, const char* what) {
  if (on) std::fprintf(stderr, "ads: %s\n", what);
}
}  // namespace

Settings& storedSettings();

bool Ads::consentGiven() { return storedSettings().getInt(kConsentKey, 0) == 1; }

void Ads::initialise() {
  ++initialised;
  traceLine(trace, "initialise");
  onInitialise();
  // Retries a banner held for consent; testing bannerUp keeps a repeated call from showing it
  // twice.
  if (bannerWanted_ && !bannerUp) bringBanner();
}

void Ads::showBanner() {
  ++banners;
  traceLine(trace, "show banner");
  bannerWanted_ = true;
  bringBanner();
}

void Ads::bringBanner() {
  // Returning here leaves bannerWanted_ set, so a later initialise() can try again.
  if (!consentGiven()) {
    traceLine(trace, "banner held until consent");
    return;
  }
  bannerUp = true;
  onShowBanner();
}

void Ads::hideBanner() {
  ++bannerHides;
  bannerWanted_ = false;
  bannerUp = false;
  traceLine(trace, "hide banner");
  onHideBanner();
}

void Ads::bannerClosed() {
  bannerWanted_ = false;
  bannerUp = false;
}

void Ads::showInterstitial() {
  ++interstitials;
  traceLine(trace, "show interstitial");
  if (!consentGiven()) {
    traceLine(trace, "interstitial dropped: no consent");
    return;
  }
  onShowInterstitial();
}

void RatePrompt::show() {
  ++prompts;
  Settings& s = storedSettings();
  if (shownThisRun || dialogUp) return;
  if (s.getInt(kRatedKey) != 0) return;
  if (s.getInt(kDeclinedKey) >= kDeclinesAllowed) return;
  // Two stored events refuse the dialog (2 < 3), a third lets it open.
  if (s.getInt(kEventsKey) < kEventsNeeded) return;
  shownThisRun = true;
  // Set before onOpen(), so an override that answers at once through rated() or declined() leaves
  // it false.
  dialogUp = true;
  onOpen();
}

void RatePrompt::askToRate() {
  if (dialogUp) return;
  onAskToRate();
}

void RatePrompt::countEvent() {
  ++events;
  // An increment, so that two games counting on one folder add up.
  storedSettings().addInt(kEventsKey, 1);
}

void RatePrompt::rated() {
  dialogUp = false;
  storedSettings().setInt(kRatedKey, 1);
}

void RatePrompt::declined() {
  dialogUp = false;
  storedSettings().addInt(kDeclinedKey, 1);
}

namespace {
AppServices appServices;
Ads defaultAds;
RatePrompt defaultRate;
Ads* currentAds = &defaultAds;
RatePrompt* currentRate = &defaultRate;
}  // namespace

AppServices& app() { return appServices; }
Ads& ads() { return *currentAds; }
RatePrompt& ratePrompt() { return *currentRate; }
// The pointer is not owned: pass null before destroying the object, which restores the default.
void setAds(Ads* a) { currentAds = a ? a : &defaultAds; }
void setRatePrompt(RatePrompt* r) { currentRate = r ? r : &defaultRate; }

}  // namespace derrick
