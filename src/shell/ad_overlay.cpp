/*
 * Draws the placeholder ads as one overlay tree. The first show or hide request builds it with
 * both groups hidden; later requests find it through root_ and only switch a group on or off. The
 * close buttons send their operation to the AdOverlayPanel on the root, which hides the group and
 * tells the ads service.
 */
#include "shell/ad_overlay.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/sprite.h"
#include "platform/strings.h"
#include "shell/screen_overlay.h"

namespace derrick {

namespace {
constexpr Color kDark{0.17f, 0.17f, 0.17f, 1};
constexpr int kOrder = 900;  // over every scene's own panels
}  // namespace

const MethodTable& AdOverlayPanel::methods() const {
  static const auto table = MethodTable::of<AdOverlayPanel>({
      {"closeBanner", &AdOverlayPanel::closeBanner},
      {"closeInterstitial", &AdOverlayPanel::closeInterstitial},
  });
  return table;
}

// The player closing a placeholder is not a request of the game: the counters stay as they
// are, only the picture goes.
void AdOverlayPanel::closeBanner() {
  for (const auto& c : object().children())
    if (c->name() == "AdBanner") c->setActive(false);
  ads().bannerClosed();
}

void AdOverlayPanel::closeInterstitial() {
  for (const auto& c : object().children())
    if (c->name() == "AdInterstitial") c->setActive(false);
  // BackKey ignores the back key while this flag is set, so closing must clear it along with the
  // picture.
  ads().interstitialUp = false;
}

GameObject& OverlayAds::overlay() {
  // An id that no longer resolves leads to a fresh build, so a lost tree is replaced at the next
  // request.
  if (GameObject* o = resolve(root_)) return *o;
  GameObject& root = makeOverlayRoot("AdOverlay");
  root.add<AdOverlayPanel>();
  // Must be set before setLabels runs below: part() finds nothing until root_ resolves.
  root_ = root.id();

  GameObject& banner = makeSprite(root, "AdBanner", "shell/ad-banner", {0, -2.85f, 0}, kOrder);
  makeText(banner, "AdBannerLabel", "", {0.2f, 0, -0.01f}, 0.22f, kDark, kOrder + 1, true,
           {5.6f, 0.6f});
  makeButton(banner, "AdBannerClose", "shell/close", {3.05f, 0.05f, -0.02f}, kOrder + 2,
             {0.6f, 0.6f}, root, "closeBanner");
  banner.setActive(false);

  GameObject& full = world().create("AdInterstitial", &root);
  full.setLocalPosition({0, 0.2f, -0.5f});
  // The -0.2 cancels the group's 0.2 offset, which centres the dim on the root. Orders from 910 up
  // keep the interstitial over the banner, whose parts use 900 to 902.
  makeModalBackdrop(full, "AdInterstitialDim", kOrder + 10).setLocalPosition({0, -0.2f, 0.05f});
  makeSprite(full, "AdInterstitialCard", "shell/ad-card", {0, 0, -0.01f}, kOrder + 11);
  makeText(full, "AdInterstitialLabel", "", {0, 0.3f, -0.02f}, 0.4f, kDark, kOrder + 12, true,
           {6.4f, 1.6f});
  makeWords(full, "AdInterstitialHint", "ads.hint", {0, -1.2f, -0.02f}, 0.26f, kDark, kOrder + 12,
            false, {6.8f, 0.6f});
  makeButton(full, "AdClose", "shell/close", {3.35f, 2.15f, -0.03f}, kOrder + 13, {0.8f, 0.8f},
             root, "closeInterstitial");
  full.setActive(false);
  setLabels();
  return root;
}

GameObject* OverlayAds::part(const char* name) {
  for (GameObject* o : world().allObjects())
    if (o->name() == name && resolve(root_) && resolve(root_)->isAncestorOf(*o)) return o;
  // The ancestor test keeps an object of the same name elsewhere in the world from being taken for
  // a part of the overlay.
  return nullptr;
}

void OverlayAds::setLabels() {
  consented = consentGiven();
  std::string consent = tr(consented ? "ads.with-consent" : "ads.without-consent");
  if (GameObject* o = part("AdBannerLabel"))
    if (Text* t = o->get<Text>()) t->setWords(tr("ads.banner", {{"consent", consent}}));
  if (GameObject* o = part("AdInterstitialLabel"))
    if (Text* t = o->get<Text>()) t->setWords(tr("ads.full-screen", {{"consent", consent}}));
}

void OverlayAds::onInitialise() {
  // With no tree yet there is nothing to relabel; overlay() reads the consent itself when it
  // builds.
  if (resolve(root_)) setLabels();
}

void OverlayAds::onShowBanner() {
  overlay();
  if (GameObject* b = part("AdBanner")) b->setActive(true);
}

void OverlayAds::onHideBanner() {
  overlay();
  if (GameObject* b = part("AdBanner")) b->setActive(false);
}

void OverlayAds::onShowInterstitial() {
  overlay();
  interstitialUp = true;
  if (GameObject* i = part("AdInterstitial")) i->setActive(true);
}

}  // namespace derrick
